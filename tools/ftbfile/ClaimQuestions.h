#pragma once
// The questions of the interview as the record of a claim lists them: each part of the claim in
// the interview's order, each question in the words its screen shows (markup taken out, the year
// tags filled in), the field that holds its answer and how that answer is read.
#include <span>
#include <string_view>

namespace ftb::ftbfile {

enum class AnswerKind {
    ScreenPassed,       // no field: `given` when the interview went on from screen `field` to `other`
    YesNoPair,          // `field` checked: Yes (or column 1's title); `other`: No (column 2's)
    CheckBox,           // checked: Yes; otherwise No
    YesNoNumber,        // 1: Yes; 0: No
    YesNoState,         // 2: Yes; 1: No
    Text,               // as typed
    Amount,             // whole dollars or dollars and cents, by the kind of the field
    Choice,             // a number n from 1 naming the title of column n
    CareStatus,         // the shared care percentage as the care status
    PermanentDeparture, // `field` checked: Yes; asked only while table `other` has an open period
    Table,              // the rows of a list of `columns.size()` cells
};

// How a table cell is shown: as stored, or as an amount.
enum class CellKind { Text, Amount };

struct Column {
    std::string_view title;
    CellKind kind = CellKind::Text;
};

struct Question {
    AnswerKind kind;
    int field;
    std::string_view words;
    int other = 0;
    std::span<const Column> columns = {};
    std::string_view given = {};
};

// Whose answers a section holds: the claimant's, or those of each spouse or each dependant
// worksheet in turn.
enum class Scope { Claimant, EachSpouse, EachDependant };

struct Section {
    std::string_view part;  // the part of the claim it belongs to (a heading of its own)
    Scope scope;
    std::string_view heading;
    std::span<const Question> questions;
};

// Every section in the interview's order.
std::span<const Section> ClaimSections();

// The title of the step a completion finding leads to, by its screen index; empty when the
// screen has none of its own.
std::string_view StepTitle(int screenIndex);

}  // namespace ftb::ftbfile
