/*
 * Keeps the dependant maintenance screens on one dependant at a time, whose index lives in a state
 * field. Routing picks the next dependant from the pending search (done flag empty), else from the
 * relevant dependants after the current index. Screens open that dependant's worksheet on creation
 * and leave through the routing when no entered dependant is current. They finish by setting the
 * done flag, saving the worksheet and routing again, so a finished dependant drops out of the
 * pending search.
 */
#include "screens/DependantMaintenance.h"

#include <cstdint>

#include "assessment/Calendar.h"
#include "assessment/Completion.h"
#include "controls/core/NameSubstitution.h"
#include "controls/core/StateFields.h"
#include "interview/Child.h"
#include "interview/Intrview.h"
#include "screens/DependantScreens.h"
#include "screens/MaintenanceNames.h"
#include "screens/ScreenFlow.h"
#include "screens/SpouseNames.h"
#include "screens/SpousalMaintenance.h"

namespace ftb::screens {

int CurrentDependant(const data::FieldStore& store) {
    return controls::ReadStateField(store, controls::kCurrentDependantField);
}

void SetCurrentDependant(data::FieldStore& store, int dependant) {
    controls::WriteStateField(store, controls::kCurrentDependantField, dependant);
}

data::TextList ClaimantAndSpouseNames(const data::FieldStore& store) {
    data::TextList names = {"You"};
    for (const std::string& name : SpouseDisplayNames(store)) names.push_back(name);
    return names;
}

std::string CurrentDependantName(const data::FieldStore& store) {
    return assessment::WorksheetName(store, data::kDependantList, CurrentDependant(store));
}

void OpenCurrentMaintainedDependant(interview::TChildForm& screen) {
    const int current = EnteredDependant(screen.Store());
    // The state field holds a zero-based index and worksheet positions count from one, hence
    // current + 1.
    if (current != -1) screen.Frame().OpenWorksheetListAt(data::kDependantList, current + 1);
    screen.Frame().ShowActionPanel(false);
}

bool LeaveWithoutMaintainedDependant(interview::TChildForm& screen) {
    if (EnteredDependant(screen.Store()) != -1) return false;
    DependantMaintenanceRouting(screen, nullptr);
    return true;
}

std::optional<int> NextPendingDependant(const data::FieldStore& store, platform::Dialogs& dialogs) {
    // DependantMaintenanceDone reports through the out parameter; a true result means nothing is
    // pending, so `pending` is returned only when it is false.
    std::int32_t pending = -1;
    if (assessment::DependantMaintenanceDone(store, dialogs, pending)) return std::nullopt;
    return pending;
}

bool ClearDependantMaintenance(interview::TChildForm& screen, const std::string& name) {
    return controls::ClearWithConfirmation(
        screen.Store(), screen.Dialogs(),
        {kMaintenanceActionField, kDependantCapitalisedField, kDependantNonCapitalisedField},
        "Deleting maintenance information for xxx", name, true,
        "Maintenance information has been entered for xxx are you sure you want to continue with "
        "this deletion?");
}

void DependantMaintenanceRouting(interview::TChildForm& screen, const QObject* Sender) {
    data::FieldStore& store = screen.Store();
    std::optional<int> next = NextPendingDependant(store, screen.Dialogs());
    if (!next) {
        const int current = CurrentDependant(store);
        // Falls back to the first relevant dependant with a larger index, relying on list order;
        // e.g. relevant indices 0, 2 and 5 with current 2 give 5.
        for (const TRelevantDependant& dependant : RelevantDependants(store, screen.Dialogs())) {
            if (dependant.index > current) {
                next = dependant.index;
                break;
            }
        }
    }
    if (!next) {
        MoveTo(screen, Sender, kValidateAndCompleteScreen);
        return;
    }
    // The new index is stored before MoveTo because the maintenance screens read the current
    // dependant from the store when they open its worksheet.
    SetCurrentDependant(store, *next);
    MoveTo(screen, Sender, kDependantMaintenanceScreen);
}

void MarkCurrentDependantDone(interview::TChildForm& screen) {
    screen.Store().SetFieldStr(kDependantDoneField, kDoneFlag);
    screen.Frame().SaveCurrentWorksheet();
}

void FinishCurrentDependant(interview::TChildForm& screen, const QObject* Sender) {
    // The flag must be set and the worksheet saved before the pending check, or this dependant
    // would still be found pending and routed to again.
    MarkCurrentDependantDone(screen);
    if (!NextPendingDependant(screen.Store(), screen.Dialogs()))
        MoveTo(screen, Sender, kDependantMaintenanceCompleteScreen);
    else
        DependantMaintenanceRouting(screen, Sender);
}

}  // namespace ftb::screens
