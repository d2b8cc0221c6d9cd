/*
 * Runs the maintenance action test for the dependant being maintained: a four-column grid of
 * claimant, date entitled to apply, date of first action and exemption condition. Entering a cell
 * picks a hint section from its column, and the claimant column's picklist is filled with the
 * claimant and spouse names. On a forward leave, ChildFormClose checks required cells and date
 * order, then chooses the next screen. With no action date or exemption anywhere, it either
 * refuses an empty grid or, after a base-rate warning, finishes the dependant. Otherwise it goes
 * to the capitalised question when there are payers, or marks the dependant done and moves on.
 */
#include "screens/QNFTB_19.h"

#include <QPushButton>

#include "controls/XGrid.h"
#include "controls/core/NameSubstitution.h"
#include "interview/Intrview.h"
#include "interview/ScreenBuilder.h"
#include "interview/ScreenHelpers.h"
#include "interview/TableChecks.h"
#include "screens/DependantMaintenance.h"
#include "screens/DependantScreens.h"
#include "screens/HintSections.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenLayout.h"

namespace ftb::screens {

namespace {

// Grid column indexes, in the order of the Display entries below.
constexpr int kClaimantColumn = 0;
constexpr int kEntitledColumn = 1;
constexpr int kFirstActionColumn = 2;
constexpr int kExemptionColumn = 3;
// The exemption column's hint when the row has a date of first action, and when it has none.
constexpr int kExemptionWithActionSection = 4;
// ShowColumnHint maps columns 0 to 2 to sections 1 to 3 by Col + 1. The exemption column instead
// uses one of these two sections.
constexpr int kExemptionWithoutActionSection = 5;

const std::vector<std::string> kHeading = {
    "<S10;T1>Give details of any time when you or your spouse were <C12;J577>entitled to claim or "
    "apply for",
    "maintenance<.;T1> for this dependant. If <C12;J577>maintenance action<.;T1> has been taken "
    "for more than one",
    "period of entitlement use additional rows as necessary.<.>",
};

const std::vector<std::string> kHint = {
    "<s1><X10>Choose who was entitled to take maintenance action for this dependant: you or a",
    "spouse.",
    "<s2><X10>Enter the date first entitled to apply: the latest of the child's birth, the child",
    "entering your care and the separation from the child's other parent.",
    "<s3><X10>Enter the date maintenance action was first taken. Without it only Part A base rate",
    "is paid for this dependant, unless an exemption condition applies.",
    "<s4><X10>Choose an exemption condition only if one applied to you or your spouse; with a",
    "date of first action entered none is needed.",
    "<s5><X10>Choose an exemption condition if one applied. With neither a date of first action",
    "nor an exemption condition only Part A base rate is paid for this dependant.",
};

const char* const kNoEntitlementError =
    "You must enter the date on which you or your spouse were first entitled to claim or apply "
    "for maintenance for this dependant.\r\rIf you or your spouse were not entitled to receive or "
    "apply for maintenance for this dependant you should click \"Prev\" and answer \"No\" to the "
    "question on the previous screen.";

const char* const kBaseRateWarning =
    "Are you sure you wish to continue?\r\n\r\nAs you have not entered a date on which "
    "maintenance action was taken or a maintenance exemption condition you will only be "
    "entitled to Part A base rate for this dependant.\r\n\r\nIf you select \"Yes\" you will not "
    "be required to provide further maintenance income information for this dependant.";

const char* const kOrderError =
    "The date when first maintenance action is taken must be on or after the date you were "
    "entitled to apply for maintenance.";

const controls::TXGrid& GridOf(const interview::TChildForm& screen) {
    return *screen.Find<controls::TXGrid>("XGrid1");
}

// Whether some row has a date of first action or an exemption condition.
bool AnyActionOrExemption(const controls::TXGrid& grid) {
    // Starts at row 1, past the title row. It stops at the first row with either cell filled, so
    // an all-blank grid gives false.
    for (int row = 1; row < grid.RowCount(); ++row)
        if (!grid.Cells(kFirstActionColumn, row).empty() ||
            !grid.Cells(kExemptionColumn, row).empty())
            return true;
    // Also reached when RowCount is 1 or less, because the loop body never runs.
    return false;
}

}  // namespace

TQFTB_19::TQFTB_19(interview::TScreenContext& context) : TChildForm(context) {
    ShowNextButton = true;
    ShowPrevButton = true;
    interview::Build(
        *this,
        {
            ScreenText("TextLblName", 10,
                       {"<T1>" +
                        controls::WithDependantName("Maintenance action test for DName",
                                                    context.Store) +
                        "<.>"}),
            ScreenText("TextLbl1", 35, kHeading),
            interview::Grid(
                "XGrid1", kMaintenanceActionField, {15, 100, 600, 200},
                {.ColCount = 4,
                 .RowCount = 20,
                 .Display = {"Claimant|2|0|100|0|F|T|0||||2|1|2|1|2|F|F|",
                             "Date Entitled to Apply\rfor Maintenance|2|2|10||F|F||-1|0|F|F|",
                             "Date When First\rAction Taken|2|2|10||F|F||-1|0|F|F|",
                             "Exemption\rConditions|2|0|52|0|F|T|0||||6|1|6|Violence or fear of "
                             "violence|Harmful disruptive effect|Trauma associated with proving "
                             "paternity|Unsuccessfully tried to prove paternity|Conception "
                             "through artificial insemination|Other exceptional "
                             "circumstances|F|F|"},
                 .TitleLines = 3,
                 .ColWidths = {130, 130, 130, 190},
                 .OnEnterCell = [this](QObject*, int Col,
                                       int Row) { ShowColumnHint(Col, Row); },
                 .OnPicklistDropdown =
                     [this](QObject*, int Col, int, data::TextList& Picklist) {
                         // Only the claimant column's picklist is replaced. The exemption column
                         // keeps the six conditions listed in its Display entry.
                         if (Col == kClaimantColumn) Picklist = ClaimantAndSpouseNames(Store());
                     }}),
            HintBox(kHint, 1, 2),
        });
}

void TQFTB_19::FormCreate() {
    // With no current dependant (-1) but at least one dependant worksheet, the first dependant is
    // selected so that there is one to open.
    if (CurrentDependant(Store()) == -1 && Store().HighestWorksheetNumber(data::kDependantList) > 0)
        SetCurrentDependant(Store(), 0);
    OpenCurrentMaintainedDependant(*this);
}

void TQFTB_19::FormShow(QObject* /*Sender*/) {
    if (LeaveWithoutMaintainedDependant(*this)) return;
    // The whole validation and routing runs as this leave check, not from a button handler.
    RegisterLeaveCheck(*this, [this] { ChildFormClose(); });
    // Section 1 is the claimant hint, matching the column the grid starts in.
    ShowHintSection(*this, 1);
}

void TQFTB_19::ShowColumnHint(int Col, int Row) {
    // For columns 0 to 2 the section is Col + 1, so the entitlement column (1) shows section 2.
    if (Col != kExemptionColumn) {
        ShowHintSection(*this, Col + 1);
        return;
    }
    // Example: entering the exemption cell of row 3 while that row's first-action cell is blank
    // shows section 5. With a date there it shows section 4.
    ShowHintSection(*this, GridOf(*this).Cells(kFirstActionColumn, Row).empty()
                               ? kExemptionWithoutActionSection
                               : kExemptionWithActionSection);
}

// Rows where either date does not parse are skipped. Equal dates pass because the test is strict.
// The first row with the action before the entitlement shows the error and stops the scan.
bool TQFTB_19::ActionsAfterEntitlement() const {
    const controls::TXGrid& grid = GridOf(*this);
    for (int row = 1; row < grid.RowCount(); ++row) {
        const auto entitled = DateIn(grid.Cells(kEntitledColumn, row));
        const auto action = DateIn(grid.Cells(kFirstActionColumn, row));
        if (entitled && action && *action < *entitled) {
            ShowError(kOrderError);
            return false;
        }
    }
    return true;
}

// The dates are checked before the dependant is marked done or the routing moves 1280, so that a
// refused move leaves the dependant as it was.
void TQFTB_19::ChildFormClose() {
    if (Frame().BackwardMove()) return;
    const controls::TXGrid& grid = GridOf(*this);
    // The Next button is captured once and passed as the sender to the dependant-finishing and
    // routing calls below.
    const QObject* next = Frame().BtnNext();
    // The || short-circuits, so the date order is only checked when the required cells pass.
    // Either failure keeps the screen open.
    if (!interview::RequiredCells(grid, "2,3", true, Dialogs()) || !ActionsAfterEntitlement()) {
        Run().ScreenValid = false;
        return;
    }
    if (!AnyActionOrExemption(grid)) {
        // An empty grid cannot be treated as the base-rate case, because no entitlement was
        // entered.
        if (interview::GridIsEmpty(grid)) {
            ShowError(kNoEntitlementError);
            Run().ScreenValid = false;
        } else if (!AskWarning(kBaseRateWarning, "Warning")) {
            Run().ScreenValid = false;
        } else {
            FinishCurrentDependant(*this, next);
        }
        return;
    }
    // At least one payer name sends the interview to the capitalised maintenance question for this
    // dependant.
    if (interview::PayerListHasNames(Store())) {
        Run().SetScreen(kDependantCapitalisedQuestionScreen);
        return;
    }
    // With no payer there is no maintenance to ask about. The questions then end at the
    // validation screen 7858 rather than at 7857.
    MarkCurrentDependantDone(*this);
    // Another dependant still pending restarts the maintenance routing for it. Otherwise the
    // interview goes to validation.
    if (NextPendingDependant(Store(), Dialogs()))
        DependantMaintenanceRouting(*this, next);
    else
        Run().SetScreen(kValidateAndCompleteScreen);
}

}  // namespace ftb::screens
