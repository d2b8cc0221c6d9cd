/*
 * Applies the change-of-circumstance rules one after another on a working copy of the table.
 * RowsOf turns the rows into records with a parsed date and an alive flag. When the grid is
 * enabled, Redundancy deletes repeated events against the initial answers. SameDayPass runs until
 * a pass deletes nothing. Carry writes the shared care percentage forward in date order, and
 * EventAfterDeath may add a warning. ProcessRow then sorts, dated rows first, and TableOf drops
 * deleted rows. ProcessEveryRow feeds each step's table into the next, and CarryCare runs only the
 * carrying.
 */
#include "assessment/support/LiteralChangeRules.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "assessment/Calendar.h"
#include "data/Dates.h"

namespace ftb::assessment::literal {

namespace {

// Deleted rows are flagged, not erased, so every index, including ProcessRow's row, stays valid
// until TableOf. date is empty when the date text does not parse.
struct Row {
    TChangeRow cells;
    std::optional<data::Date> date;
    bool alive = true;
};

// Each date is parsed once here. The rows keep table order.
std::vector<Row> RowsOf(TChangeTable table) {
    std::vector<Row> rows;
    for (TChangeRow& cells : table) {
        const std::optional<data::Date> date = data::ParseDate(cells.date);
        rows.push_back({std::move(cells), date, true});
    }
    return rows;
}

// Keeps live rows in their current order and drops the rest.
TChangeTable TableOf(std::vector<Row> rows) {
    TChangeTable table;
    for (Row& row : rows)
        if (row.alive) table.push_back(std::move(row.cells));
    return table;
}

// True for an empty text or one made only of spaces. Tabs count as content.
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Looks up the paired event in kEventPairs from index 1. An event with no pair is returned
// unchanged, which SameDayPass detects with o != e.
std::string Opposite(const std::string& event) {
    for (std::size_t i = 1; i < kEventPairs.size(); ++i) {
        if (event == kEventPairs[i].on) return kEventPairs[i].off;
        if (event == kEventPairs[i].off) return kEventPairs[i].on;
    }
    return event;
}

// The living dated rows by date, equal dates in table order, or change rows first among them.
std::vector<std::size_t> ByDate(const std::vector<Row>& rows, bool changeRowsFirst) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].alive && rows[i].date) order.push_back(i);
    // Among equal dates, change rows come before the others only when changeRowsFirst is set.
    // stable_sort keeps table order for every other tie. Example: [study 01/10, care 01/10] gives
    // order [1, 0] when set and [0, 1] when not.
    const auto first = [&](std::size_t i) {
        return changeRowsFirst && rows[i].cells.event == kChangeOfSharedCare;
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (*rows[a].date != *rows[b].date) return *rows[a].date < *rows[b].date;
        return first(a) && !first(b);
    });
    return order;
}

// Two texts are equal as numbers when both parse completely as long, so "40" and "040" match.
// Otherwise, as with "abc", "" or " 40", the texts must match exactly.
bool SameNumber(const std::string& a, const std::string& b) {
    const auto number = [](const std::string& text) -> std::optional<long> {
        long value = 0;
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || stop != text.data() + text.size()) return std::nullopt;
        return value;
    };
    const std::optional<long> x = number(a), y = number(b);
    return x && y ? *x == *y : a == b;
}

// For each of the five states, answer 0 skips the state, answer 2 expects the pair's off event
// first, and any other answer expects the on event. The dated live rows are walked by date. An
// expected event swaps expected and redundant. A redundant event is deleted with a box. Example
// with absence answered 1: absent 01/09, study 01/11, absent 01/12 deletes the second absence.
void Redundancy(std::vector<Row>& rows, const TInitialCircumstances& initial,
                std::vector<TChangeBox>& boxes) {
    for (const int state : {ciEducation, ciPayment, ciAbsentWithoutConsent, ciResident,
                            ciSchemePayment}) {
        const int answer = initial.answers[static_cast<std::size_t>(state)];
        if (answer == 0) continue;
        std::string expected = answer == 2 ? kEventPairs[state].off : kEventPairs[state].on;
        std::string redundant = Opposite(expected);
        std::vector<std::pair<std::string, std::string>> walked;
        for (const std::size_t i : ByDate(rows, false)) {
            const std::pair<std::string, std::string> seen{rows[i].cells.date, rows[i].cells.event};
            // A repeated (date text, event) is skipped, neither toggling nor deleted, and left for
            // SameDayPass. A deleted row is never added to walked, so its twin on the same date is
            // judged redundant too.
            if (std::find(walked.begin(), walked.end(), seen) != walked.end()) continue;
            if (seen.second == redundant) {
                boxes.push_back({cbInformation,
                                 "The changes you have made have caused some changes in "
                                 "circumstance to become redundant.\rThat is " +
                                     redundant + " has been entered twice without a " + expected +
                                     " event being entered in between them. The redundant row "
                                     "will now be deleted."});
                rows[i].alive = false;
                continue;
            }
            walked.push_back(seen);
            if (seen.second == expected) std::swap(expected, redundant);
        }
    }
}

// Same day here means identical date text, so "1/09/2001" and "01/09/2001" never meet. Each live
// row deletes every other live row, earlier or later, with the same date and the same or opposite
// event, with one box per deletion. Example: Dead, StartScheme, StopScheme, StartScheme on one
// date deletes the StopScheme and then the second StartScheme. Returns whether anything was
// deleted.
bool SameDayPass(std::vector<Row>& rows, std::vector<TChangeBox>& boxes) {
    bool deleted = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].alive || Blank(rows[i].cells.date) || rows[i].cells.event.empty()) continue;
        const std::string d = rows[i].cells.date, e = rows[i].cells.event, o = Opposite(e);
        for (std::size_t j = 0; j < rows.size(); ++j) {
            if (j == i || !rows[j].alive || rows[j].cells.date != d) continue;
            if (rows[j].cells.event == e)
                boxes.push_back({cbInformation, "There are two identical events (" + e +
                                                    ") occurring on the same day (" + d +
                                                    "). One of these events will now be deleted."});
            else if (o != e && rows[j].cells.event == o)
                boxes.push_back(
                    {cbInformation,
                     "Opposite change of circumstance events are not permitted to be entered for "
                     "the same day.As you have recorded opposite events (" +
                         e + "," + o + ") occurring on the same day (" + d + ").\"" + o +
                         "\" will now be deleted.You should update the change of circumstance "
                         "table to ensure the event you record for " +
                         d + " is the latest event that occurred on that day."});
            else
                continue;
            rows[j].alive = false;
            deleted = true;
        }
    }
    return deleted;
}

// Walks the dated live rows by date, change rows first on each date, starting from initialCare.
// Other rows take the current percentage. A change row with a percentage makes it current and
// copies it to every live row of the same parsed date. A change row with an empty cell changes
// nothing. Only messageRow can produce the error: when its non-empty cell differs as a number from
// the current value, before being overwritten.
void Carry(std::vector<Row>& rows, const std::string& initialCare,
           std::optional<std::size_t> messageRow, const std::string& enteredCare,
           std::vector<TChangeBox>& boxes) {
    std::string current = initialCare;
    for (const std::size_t i : ByDate(rows, true)) {
        TChangeRow& row = rows[i].cells;
        if (row.event != kChangeOfSharedCare) {
            if (messageRow == i && !row.care.empty() && !SameNumber(row.care, current))
                boxes.push_back({cbError,
                                 "You can only change this value when the event you have just "
                                 "entered is Change of shared care %. This value has been changed "
                                 "back to " +
                                     enteredCare});
            row.care = current;
        } else if (!row.care.empty()) {
            current = row.care;
            for (Row& other : rows)
                if (other.alive && other.date == rows[i].date) other.cells.care = current;
        }
    }
}

// ProcessEveryRow recognises this warning by its exact text.
const char kDeath[] =
    "You have recorded dependant change of circumstances after \t\rthe date of the dependant's "
    "death.\t\rThese changes will be ignored by Ledgra.";

// The earliest death date only moves earlier and the latest date only moves later, so returning at
// the first crossing gives the same answer as checking at the end. The answer is true exactly when
// some live dated row falls strictly after the earliest death. A row on the death date does not
// count.
bool EventAfterDeath(const std::vector<Row>& rows) {
    std::optional<data::Date> death, latest;
    for (const Row& row : rows) {
        if (!row.alive || !row.date) continue;
        if (row.cells.event == kDeceased && (!death || *row.date < *death)) death = row.date;
        if (!latest || *row.date > *latest) latest = row.date;
        if (death && *death < *latest) return true;
    }
    return false;
}

}  // namespace

TChangeOutcome ProcessRow(TChangeTable table, std::size_t row, const TInitialCircumstances& initial,
                          const TRowProcessing& options) {
    TChangeOutcome outcome;
    // An out-of-range row, a blank date or an empty event returns the table untouched: no boxes
    // and no sort.
    if (row >= table.size() || Blank(table[row].date) || table[row].event.empty()) {
        outcome.table = std::move(table);
        return outcome;
    }
    std::vector<Row> rows = RowsOf(std::move(table));
    if (options.gridEnabled) Redundancy(rows, initial, outcome.boxes);
    // Repeats until a pass deletes nothing.
    while (SameDayPass(rows, outcome.boxes)) {
    }
    std::optional<std::size_t> messageRow;
    // A row deleted by the earlier rules is not judged for its percentage.
    if (options.enteredCare && rows[row].alive) messageRow = row;
    Carry(rows, initial.care, messageRow, options.enteredCare.value_or(""), outcome.boxes);
    if (options.deathWarning && EventAfterDeath(rows)) outcome.boxes.push_back({cbError, kDeath});
    // Dated rows come before undated ones and go in date order. Ties, and all undated rows, keep
    // their order. Deleted rows are sorted too and only dropped by TableOf.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (!b.date) return a.date.has_value();
        return a.date && *a.date < *b.date;
    });
    outcome.table = TableOf(std::move(rows));
    return outcome;
}

// Each row index refers to the table as sorted and shrunk by the steps before it. The loop bound
// is read again after every step.
TChangeOutcome ProcessEveryRow(TChangeTable table, const TInitialCircumstances& initial,
                               bool gridEnabled) {
    TChangeOutcome outcome{std::move(table), {}};
    bool warned = false;
    for (std::size_t row = 0; row < outcome.table.size(); ++row) {
        TRowProcessing options;
        options.gridEnabled = gridEnabled;
        // The death warning is offered until a box with its exact text has been seen, so it
        // appears at most once.
        options.deathWarning = !warned;
        TChangeOutcome step = literal::ProcessRow(std::move(outcome.table), row, initial, options);
        for (TChangeBox& box : step.boxes) {
            warned = warned || box.text == kDeath;
            outcome.boxes.push_back(std::move(box));
        }
        outcome.table = std::move(step.table);
    }
    return outcome;
}

// Carries percentages with no messages, no deletions and no sort, so rows keep their table order.
TChangeTable CarryCare(TChangeTable table, const std::string& initialCare) {
    std::vector<Row> rows = RowsOf(std::move(table));
    std::vector<TChangeBox> none;
    Carry(rows, initialCare, std::nullopt, "", none);
    return TableOf(std::move(rows));
}

}  // namespace ftb::assessment::literal
