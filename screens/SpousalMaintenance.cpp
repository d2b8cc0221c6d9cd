/*
 * Keeps track of which individual the spousal maintenance screens are asking about: the claimant,
 * or a spouse worksheet. That choice is stored in a state field. The choice decides the caption
 * wording, which of two fields a screen uses, which answers are cleared and where the done flag is
 * saved. SetCurrentIndividual must run before the screen reads the current individual.
 * SpousalRouting then sends the interview back to the spousal screen for the next pending
 * individual, or on to the completion screen once SpousalMaintenanceDone reports nothing left.
 */
#include "screens/SpousalMaintenance.h"

#include <cstdint>

#include "assessment/Calendar.h"
#include "assessment/Completion.h"
#include "controls/core/NameSubstitution.h"
#include "controls/core/StateFields.h"
#include "interview/Child.h"
#include "interview/Intrview.h"
#include "screens/ScreenFlow.h"

namespace ftb::screens {

namespace {

// State field set to 0 by SpousalRouting once no individual is pending.
constexpr int kPendingStateField = 1282;

}  // namespace

// A 1279 that names no spouse entered stands for "You", as -1 does.
int CurrentIndividual(const data::FieldStore& store) {
    return controls::CurrentRecord(store, controls::kCurrentSpouseField, data::kSpouseList);
}

// Every per-individual choice below goes through this test, so a stored index that names no spouse
// gets claimant wording, fields and clearing.
bool ClaimantIsCurrent(const data::FieldStore& store) {
    return CurrentIndividual(store) == kClaimantIndividual;
}

// The value is written without a check. One that names no spouse is read back as the claimant.
void SetCurrentIndividual(data::FieldStore& store, int individual) {
    controls::WriteStateField(store, controls::kCurrentSpouseField, individual);
}

// pending starts as the claimant and is handed to SpousalMaintenanceDone. When that call reports
// not done, whatever pending then holds is returned.
std::optional<int> NextPendingIndividual(const data::FieldStore& store) {
    std::int32_t pending = kClaimantIndividual;
    if (assessment::SpousalMaintenanceDone(store, true, pending)) return std::nullopt;
    return pending;
}

std::string WithIndividualName(std::string caption, const data::FieldStore& store) {
    return ClaimantIsCurrent(store) ? controls::WithClaimantWording(std::move(caption))
                                    : controls::WithSpouseName(std::move(caption), store);
}

// Returns claimantField when the claimant is current, otherwise spouseField.
int IndividualField(const data::FieldStore& store, int claimantField, int spouseField) {
    return ClaimantIsCurrent(store) ? claimantField : spouseField;
}

// The claimant has no spouse-list worksheet to open. A spouse opens at its index plus one, so
// individual 0 opens position 1, and the action panel is then hidden.
void OpenCurrentSpouse(interview::TChildForm& screen) {
    if (ClaimantIsCurrent(screen.Store())) return;
    screen.Frame().OpenWorksheetListAt(data::kSpouseList, CurrentIndividual(screen.Store()) + 1);
    screen.Frame().ShowActionPanel(false);
}

// Returns whatever ClearWithConfirmation returns for the claimant's two maintenance fields. No
// name is passed, unlike the spouse variant.
bool ClearClaimantMaintenance(interview::TChildForm& screen) {
    return controls::ClearWithConfirmation(
        screen.Store(), screen.Dialogs(),
        {kClaimantCapitalisedField, kClaimantNonCapitalisedField},
        "Deleting your maintenance information", {}, false,
        "Maintenance information has been entered for you. Are you sure you want to continue "
        "with this deletion?");
}

// Same clearing for a spouse's two fields. The spouse's name is passed along with captions
// containing "xxx".
bool ClearSpouseMaintenance(interview::TChildForm& screen, const std::string& name) {
    return controls::ClearWithConfirmation(
        screen.Store(), screen.Dialogs(), {kSpouseCapitalisedField, kSpouseNonCapitalisedField},
        "Deleting maintenance information for xxx", name, true,
        "Maintenance information has been entered for xxx are you sure you want to continue with "
        "this deletion?");
}

// The spouse's name is read from the spouse-list worksheet at the current index.
bool ClearCurrentIndividualMaintenance(interview::TChildForm& screen) {
    const data::FieldStore& store = screen.Store();
    if (ClaimantIsCurrent(store)) return ClearClaimantMaintenance(screen);
    return ClearSpouseMaintenance(
        screen, assessment::WorksheetName(store, data::kSpouseList, CurrentIndividual(store)));
}

// The claimant's flag is saved with the screen's fields. A spouse's flag is saved with the current
// worksheet.
void MarkCurrentIndividualDone(interview::TChildForm& screen) {
    if (ClaimantIsCurrent(screen.Store())) {
        screen.Store().SetFieldStr(kClaimantDoneField, kDoneFlag);
        screen.Frame().SaveScreenToFields();
    } else {
        screen.Store().SetFieldStr(kSpouseDoneField, kDoneFlag);
        screen.Frame().SaveCurrentWorksheet();
    }
}

// Each call either routes to the next pending individual, making it current first, or clears the
// pending state field and moves to the completion screen.
void SpousalRouting(interview::TChildForm& screen, const QObject* Sender) {
    const std::optional<int> pending = NextPendingIndividual(screen.Store());
    if (!pending) {
        controls::WriteStateField(screen.Store(), kPendingStateField, 0);
        MoveTo(screen, Sender, kSpousalMaintenanceCompleteScreen);
        return;
    }
    SetCurrentIndividual(screen.Store(), *pending);
    MoveTo(screen, Sender, kSpousalMaintenanceScreen);
}

}  // namespace ftb::screens
