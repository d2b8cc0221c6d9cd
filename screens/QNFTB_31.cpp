/*
 * Asks with Yes and No whether capitalised maintenance was received for the dependant being
 * maintained. Yes goes to the capitalised maintenance table. No offers to delete any capitalised
 * data held for the dependant. The interview moves to the non-capitalised screen when the data is
 * cleared, and to the table when it is not. ClearCapitalised loads the dependant's worksheet
 * before clearing and stores it back afterwards.
 */
#include "screens/QNFTB_31.h"

#include "controls/core/NameSubstitution.h"
#include "interview/Intrview.h"
#include "interview/ScreenBuilder.h"
#include "screens/CapitalisedMaintenanceHint.h"
#include "screens/DependantMaintenance.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenLayout.h"

namespace ftb::screens {

namespace {

const std::vector<std::string> kQuestion = {
    "<T1;S10>Did you, your spouse or the dependant listed receive <C12;J580>capitalised "
    "maintenance<.;T1> in lieu of",
    "maintenance for this dependant?<.>",
};

}  // namespace

TQFTB_31::TQFTB_31(interview::TScreenContext& context) : TChildForm(context) {
    ShowYesButton = true;
    ShowNoButton = true;
    interview::Build(
        *this,
        {
            ScreenText("TextLblName", 10,
                       {"<T1>" +
                        controls::WithDependantName("Capitalised maintenance for DName",
                                                    context.Store) +
                        "<.>"}),
            ScreenText("TextLbl1", 45, kQuestion),
            HintBox(kCapitalisedMaintenanceHint),
        });
}

void TQFTB_31::FormShow(QObject* /*Sender*/) {
    // Without a maintained dependant, no Yes/No handler is registered.
    if (LeaveWithoutMaintainedDependant(*this)) return;
    RegisterNextYesNo(*this, [this](QObject* Sender) { ChildFormYesNoClick(Sender); });
    ShowYesNo(*this);
}

void TQFTB_31::ChildFormYesNoClick(QObject* Sender) {
    if (IsYes(*this, Sender)) {
        MoveAfterAnswer(*this, kDependantCapitalisedTableScreen);
        return;
    }
    // Refusing the deletion leads to the table, where the kept entries can be seen or changed.
    MoveAfterAnswer(*this, ClearCapitalised() ? kDependantNonCapitalisedScreen
                                              : kDependantCapitalisedTableScreen);
}

bool TQFTB_31::ClearCapitalised() {
    // Worksheets are numbered one above the zero-based dependant index, so dependant 0 is
    // worksheet 1.
    const int worksheet = CurrentDependant(Store()) + 1;
    Frame().LoadWorksheetAt(data::kDependantList, worksheet);
    const bool cleared = controls::ClearWithConfirmation(
        Store(), Dialogs(), {kDependantCapitalisedField},
        "Deleting capitalised maintenance information for xxx", Store().GetFieldText(710), true,
        "Capitalised maintenance information has been entered for xxx are you sure you want to "
        "continue with this deletion?");
    // The worksheet is stored back whether or not the clear went ahead.
    Frame().StoreWorksheetAt(data::kDependantList, worksheet);
    return cleared;
}

}  // namespace ftb::screens
