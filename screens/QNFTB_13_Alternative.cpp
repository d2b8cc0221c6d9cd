/*
 * Runs the change-of-circumstance screen for the current dependant as a three-column grid of date,
 * event and care percentage. Hidden numeric edits hold copies of the initial circumstances.
 * Initial() reads them, and the grid is enabled only when every required copy has text. Each
 * assessment call (CarryCare, ProcessEveryRow, ProcessRow, EventsOffered) takes the grid as read
 * by Table() together with Initial(). Its outcome goes through Apply, which shows the message
 * boxes in order and writes a changed table back into the grid. Dates are checked against dayZero_
 * as each date cell is left, and again for all rows at the leave check, which also requires
 * complete rows. Next saves the screen, then routes by ChangesRoute.
 */
#include "screens/QNFTB_13_Alternative.h"

#include <QMouseEvent>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "assessment/Calendar.h"
#include "controls/TaxEdit.h"
#include "controls/Textlbl.h"
#include "controls/XGrid.h"
#include "controls/core/NameSubstitution.h"
#include "interview/Intrview.h"
#include "interview/ScreenBuilder.h"
#include "interview/ScreenHelpers.h"
#include "interview/TableChecks.h"
#include "screens/DependantRouting.h"
#include "screens/DependantScreens.h"
#include "screens/HintSections.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenLayout.h"

namespace ftb::screens {

namespace {

using assessment::TChangeBox;
using assessment::TChangeOutcome;
using assessment::TChangeTable;
using controls::ReplaceAllIgnoringCase;
using controls::TTaxEdit;

// Field tag of the grid itself.
constexpr int kChangesField = 732;
// Stored check field read into initial.studyAllYear.
constexpr int kStudyAllYearField = 734;
// Grid column indexes, in the order Table() packs each row.
constexpr int kDateCol = 0;
constexpr int kEventCol = 1;
constexpr int kCareCol = 2;
constexpr int kColumns = 3;
// The hint sections: one per column, the percentage's depending on the row's event.
constexpr int kCareSection = 2;
constexpr int kCareNotAllowedSection = 3;

// Last day a change may have; used in the message, in the hint and in RefuseDate.
const char kYearEndText[] = "30/06/2002";

// Template with Dayzero, CurrentYearEnd and DStatus placeholders, which ShowTexts replaces
// ignoring case.
const char kMessage[] =
    "<s0><T1;L10;X0>Use the table to indicate any changes in status that occurred between\r\n"
    "Dayzero and CurrentYearEnd. If there have been no changes in status\r\nleave this table "
    "blank.<.><L12>\r\n<L10><T0>You have entered the initial circumstances for this dependant "
    "as follows: DStatus<.>";
// Sections s0 to s3 match the date, event and care columns plus the care-not-allowed case.
// ShowTexts fills in DayZero, Date2 and CCare.
const char kHint[] =
    "<s0>Enter date of change of circumstance (between DayZero and Date2).\r\n<s1>Select the "
    "change of circumstance from the drop down list.\r\n<s2>Enter the new \"Shared care %\" from "
    "0 (no care) to 100 (full care).\r\n<s3>Change only permitted if \"New Circumstance\" is "
    "CCare.";
const char kFillInitialFirst[] = "Fill out all the initial circumstance fields first.";

// The hidden copies of the initial circumstances: control name and field, by index of the
// event pair table.
struct THiddenCopy {
    // Control name of a hidden copy; Initial() looks the edit up by it.
    const char* name;
    // Field tag the hidden edit is declared with.
    int tag;
};
// Kept apart from kStateCopies because its text, not a rounded number, goes into initial.care.
constexpr THiddenCopy kCareCopy = {"TaxEditCarePer", 727};
// The order is significant: kStateCopies[i - 1] fills initial.answers[i], so answers[0] is never
// set from these copies.
constexpr THiddenCopy kStateCopies[] = {
    {"TaxEditFTEd", 728},  {"TaxEditSS", 730},     {"TaxEditAWOL", 731},
    {"TaxEditAussie", 715}, {"TaxEditPE", 1104},
};
// The grid can be used once these hold an answer (the prescribed education answer is not
// needed).
constexpr const char* kRequiredCopies[] = {"TaxEditFTEd", "TaxEditSS", "TaxEditAWOL",
                                           "TaxEditAussie", "TaxEditCarePer"};

// Vertical positions of the name label, the message label and the grid. kMessageLines empty lines
// reserve the message's space until ShowTexts fills it.
constexpr int kTop = 10;
constexpr int kMessageTop = 34;
constexpr int kMessageLines = 11;
constexpr int kGridTop = 228;

// Formats the day after dayZero, which is the earliest date a change may have.
std::string FirstAllowedDay(data::Date dayZero) {
    return data::FormatDate(dayZero + std::chrono::days{1});
}

}  // namespace

// Builds the grid disabled, with the first row used for column titles. It then adds the hidden
// copies and caches the grid. FormShow decides whether the grid is enabled.
TQFTB_13_Alternative::TQFTB_13_Alternative(interview::TScreenContext& context)
    : TChildForm(context) {
    ShowNextButton = true;
    ShowPrevButton = true;
    const std::string name = controls::WithDependantName("Change of circumstance for DName ",
                                                         context.Store);
    // The message label starts as kMessageLines empty lines, and ShowTexts replaces them once
    // dayZero_ is known. The grid's row 0 holds the titles, which is why Table() starts at row 1.
    std::vector<interview::TControlDecl> controls = {
        ScreenText("TextLblName", kTop, {"<T1>" + name + "<.>"}),
        ScreenText("TextLbl1", kMessageTop, std::vector<std::string>(kMessageLines)),
        interview::Grid(
            "XGrid1", kChangesField, {kTextLeft, kGridTop, kTextWidth, 170},
            {.ColCount = kColumns,
             .RowCount = 6,
             .Display = {"Date of change\rof circumstance|2|2|10||F|F||-1|0|",
                         "Dependant's new\rcircumstance|2|0|200||F|T|0||||9|1|7|commenced "
                         "studying full time|ceased studying full time|commenced/returned to "
                         "your care|ceased being under your care|begun/resumed receiving certain "
                         "SSE payments|ceased receiving certain SSE payments|went|",
                         "% Care|2|1|3|0|F|F|0|F|0|100||-1|0|F|"},
             .TitleLines = 2,
             .ColWidths = {120, 405, 80},
             .DefaultRowHeight = 26,
             .OnEnterCell = [this](QObject*, int Col, int Row) { XGrid1EnterCell(Col, Row); },
             .OnExitCell = [this](QObject*, int Col, int Row, int&, int&,
                                  bool& EnterExitCell) { XGrid1ExitCell(Col, Row, EnterExitCell); },
             .OnPicklistDropdown =
                 [this](QObject*, int Col, int Row, data::TextList& Picklist) {
                     // The grid events are forwarded to the member handlers, which ignore the
                     // sender.
                     XGrid1PicklistDropdown(Col, Row, Picklist);
                 }})
            .Disabled(),
        HintBox({""}, 0, 1),
    };
    // The hidden copies sit at 0,0 and are never shown; Initial() and FormShow read them by name.
    for (const THiddenCopy& copy : kStateCopies)
        controls.push_back(interview::Edit(copy.name, copy.tag, {0, 0, 30, 22},
                                           {.NumericType = controls::ntNumeric})
                               .Hidden());
    controls.push_back(interview::Edit(kCareCopy.name, kCareCopy.tag, {0, 0, 30, 22},
                                       {.NumericType = controls::ntNumeric})
                           .Hidden());
    interview::Build(*this, std::move(controls));
    // Cached after Build; every handler and Table() use grid_.
    grid_ = Find<controls::TXGrid>("XGrid1");
}

void TQFTB_13_Alternative::FormCreate() { OpenEnteredDependant(*this); }

// Order matters here. dayZero_ must be set before ShowTexts and before any date check. CarryCare
// is applied only when the initial circumstances are complete, and before ProcessEveryRow, so
// every row is then processed against the carried care values.
void TQFTB_13_Alternative::FormShow(QObject* /*Sender*/) {
    if (LeaveWithoutDependant(*this)) return;
    RegisterNextYesNo(*this, [this](QObject* Sender) { ChildFormYesNoClick(Sender); });
    RegisterLeaveCheck(*this, [this] { ChildFormClose(); });
    dayZero_ = assessment::DayZero(OpenDependantBirth(Store()));
    ShowTexts();
    bool complete = true;
    for (const char* copy : kRequiredCopies)
        complete = complete && !Find<TTaxEdit>(copy)->Text().empty();
    grid_->setEnabled(complete);
    const assessment::TInitialCircumstances initial = Initial();
    // CarryCare gives only a table, so it is wrapped in an outcome with no boxes.
    if (complete) Apply({assessment::CarryCare(Table(), initial.care), {}});
    Apply(assessment::ProcessEveryRow(Table(), initial, complete));
}

// Fills both texts with the allowed day range, the initial status and the shared-care event name.
// The placeholders are matched ignoring case.
void TQFTB_13_Alternative::ShowTexts() {
    std::string message = ReplaceAllIgnoringCase(kMessage, "Dayzero", FirstAllowedDay(dayZero_));
    message = ReplaceAllIgnoringCase(message, "DStatus", assessment::StatusLines(Initial()));
    message = ReplaceAllIgnoringCase(message, "CurrentYearEnd", kYearEndText);
    auto* text = Find<controls::TTextLbl>("TextLbl1");
    text->SetText(message);
    text->SetCurrentSection(0);  // the message is section 0
    std::string hint = ReplaceAllIgnoringCase(kHint, "DayZero", FirstAllowedDay(dayZero_));
    hint = ReplaceAllIgnoringCase(hint, "Date2", kYearEndText);
    hint = ReplaceAllIgnoringCase(
        hint, "CCare", std::string("\"") + assessment::kChangeOfSharedCare + "\"");
    Find<controls::TTextLbl>("TextLblYellowBox")->SetText(hint);
}

// Rounds each non-empty state copy to an int and leaves empty ones as 0; for example, text "2"
// gives 2. answers.size() must not exceed kStateCopies' count plus one, or kStateCopies[i - 1]
// would read past its end.
assessment::TInitialCircumstances TQFTB_13_Alternative::Initial() const {
    assessment::TInitialCircumstances initial;
    for (int i = 1; i < static_cast<int>(initial.answers.size()); ++i) {
        auto* copy = Find<TTaxEdit>(kStateCopies[i - 1].name);
        initial.answers[static_cast<std::size_t>(i)] =
            copy->Text().empty() ? 0 : static_cast<int>(std::lround(copy->NumValue()));
    }
    initial.care = Find<TTaxEdit>(kCareCopy.name)->Text();
    initial.studyAllYear = Store().FieldChecked(kStudyAllYearField);
    return initial;
}

// Skips the title row, so grid row r becomes table entry r - 1. The handlers convert Row to an
// index the same way.
TChangeTable TQFTB_13_Alternative::Table() const {
    TChangeTable table;
    for (int row = 1; row < grid_->RowCount(); ++row)
        table.push_back({grid_->Cells(kDateCol, row), grid_->Cells(kEventCol, row),
                         grid_->Cells(kCareCol, row)});
    return table;
}

// Shows every box in the order given, by kind. It reloads the grid only when the processed table
// differs from what is shown, and then marks the grid modified so the change counts as an edit.
void TQFTB_13_Alternative::Apply(const TChangeOutcome& outcome) {
    for (const TChangeBox& box : outcome.boxes) {
        switch (box.kind) {
            case assessment::cbPlain: Dialogs().Plain(interview::kPlainBoxTitle, box.text); break;
            case assessment::cbInformation: ShowInformation(box.text); break;
            case assessment::cbError: ShowError(box.text); break;
        }
    }
    TChangeTable shown = Table();
    if (outcome.table == shown) return;
    // The rows the processing removed leave empty rows at the bottom of the grid.
    const data::TextList cells = assessment::CellsOf(outcome.table);
    // LoadFromList fills the grid from the flattened cells of the processed table.
    grid_->LoadFromList(&cells);
    grid_->SetModified(true);
}

void TQFTB_13_Alternative::mousePressEvent(QMouseEvent* event) {
    // A press on the disabled grid reaches the screen behind it.
    if (!grid_->isEnabled() && grid_->geometry().contains(event->position().toPoint())) {
        // The message is shown through Guarded.
        Guarded([this] { Dialogs().Plain(interview::kPlainBoxTitle, kFillInitialFirst); });
        return;
    }
    TChildForm::mousePressEvent(event);
}

// Records the cell and its text on entry, so that leaving the same care cell can pass the text as
// it was before editing. The care column's hint depends on whether the row's event is the
// shared-care change.
void TQFTB_13_Alternative::XGrid1EnterCell(int Col, int Row) {
    enteredCol_ = Col;
    enteredRow_ = Row;
    enteredText_ = grid_->Cells(Col, Row);
    if (Col != kCareCol)
        ShowHintSection(*this, Col);
    else
        ShowHintSection(*this, grid_->Cells(kEventCol, Row) == assessment::kChangeOfSharedCare
                                   ? kCareSection
                                   : kCareNotAllowedSection);
}

// A date outside the allowed days is refused. Setting EnterExitCell to false keeps the cell, and
// the row is not processed.
void TQFTB_13_Alternative::XGrid1ExitCell(int Col, int Row, bool& EnterExitCell) {
    if (Col == kDateCol && !DateAllowed(grid_->Cells(Col, Row))) {
        RefuseDate();
        EnterExitCell = false;
        return;
    }
    assessment::TRowProcessing options;
    options.gridEnabled = grid_->isEnabled();
    // The entered care text is passed only when the cell being left is the care cell that was
    // entered. For example, entering column 2 of row 3 and leaving column 2 of row 3 passes it.
    if (Col == kCareCol && enteredCol_ == kCareCol && enteredRow_ == Row)
        options.enteredCare = enteredText_;
    // Row - 1 turns the grid row into the table index.
    Apply(assessment::ProcessRow(Table(), static_cast<std::size_t>(Row - 1), Initial(), options));
}

// Only the event column has an offer. Its boxes are shown before the picklist is replaced with the
// events offered for that row.
void TQFTB_13_Alternative::XGrid1PicklistDropdown(int Col, int Row, data::TextList& Picklist) {
    if (Col != kEventCol) return;
    assessment::TEventOffer offer =
        assessment::EventsOffered(Table(), static_cast<std::size_t>(Row - 1), Initial());
    Apply(offer.outcome);
    Picklist = std::move(offer.events);
}

// Accepts an empty cell. Text that does not parse as a date is refused.
bool TQFTB_13_Alternative::DateAllowed(const std::string& text) const {
    if (text.empty()) return true;
    const std::optional<data::Date> date = data::ParseDate(text);
    return date && assessment::ChangeDateAllowed(*date, dayZero_);
}

void TQFTB_13_Alternative::RefuseDate() {
    ShowError("Please enter a date between " + FirstAllowedDay(dayZero_) + " and " + kYearEndText +
              ".");
}

// A date the table was given before the birth date moved past it is refused as when its cell is
// left, whichever row it is in, so no change outside the allowed days is stored. A table that
// cannot be edited yet is not held to it: the claimant could not correct it there.
bool TQFTB_13_Alternative::DatesAllowed() {
    if (!grid_->isEnabled()) return true;
    for (int row = 1; row < grid_->RowCount(); ++row) {
        if (DateAllowed(grid_->Cells(kDateCol, row))) continue;
        RefuseDate();
        // Moves the claimant to the refused date cell so it can be corrected.
        grid_->GoToCell(kDateCol, row);
        return false;
    }
    return true;
}

// Backward moves skip the checks. Because of the || short-circuit, RequiredCells runs only when
// every date was accepted, so at most one refusal is shown.
void TQFTB_13_Alternative::ChildFormClose() {
    if (Frame().BackwardMove()) return;
    if (!DatesAllowed() || !interview::RequiredCells(*grid_, "", true, Dialogs()))
        Run().ScreenValid = false;
}

// Fields and worksheet are saved before ChangesRoute is asked for the next screen from the store.
void TQFTB_13_Alternative::ChildFormYesNoClick(QObject* /*Sender*/) {
    Frame().SaveScreenToFields();
    Frame().SaveCurrentWorksheet();
    Run().SetScreen(ChangesRoute(Store()));
}

}  // namespace ftb::screens
