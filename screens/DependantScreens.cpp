/*
 * Helpers for the screens of one dependant. They resolve the current-dependant state field into an
 * entered worksheet index and open that worksheet, or a new one. They send the user to the details
 * screen when no dependant is current, and build Yes/No radio pairs, each inside its own panel so
 * the two buttons form one exclusive group.
 */
#include "screens/DependantScreens.h"

#include <utility>

#include "controls/core/StateFields.h"
#include "interview/Child.h"
#include "interview/Intrview.h"
#include "screens/DependantRouting.h"
#include "screens/ScreenFlow.h"

namespace ftb::screens {

namespace {

// The panel fits two answer buttons of kAnswerWidth with a 10-pixel gap: 70 + 10 + 70 = 150.
constexpr int kPairWidth = 150;
constexpr int kPairHeight = 20;
constexpr int kAnswerWidth = 70;

}  // namespace

int EnteredDependant(const data::FieldStore& store) {
    return controls::CurrentRecord(store, controls::kCurrentDependantField, data::kDependantList);
}

void OpenCurrentDependant(interview::TChildForm& screen) {
    const int current = EnteredDependant(screen.Store());
    if (current == -1)
        screen.Frame().OpenWorksheetList(data::kDependantList);
    else
        screen.Frame().OpenWorksheetListAt(data::kDependantList, current + 1);
}

void OpenEnteredDependant(interview::TChildForm& screen) {
    if (EnteredDependant(screen.Store()) != -1) OpenCurrentDependant(screen);
    // The action panel is hidden whether or not a worksheet was opened.
    screen.Frame().ShowActionPanel(false);
}

bool LeaveWithoutDependant(interview::TChildForm& screen) {
    if (EnteredDependant(screen.Store()) != -1) return false;
    MoveAfterAnswer(screen, kDependantDetailsScreen);
    return true;
}

void AddYesNoPair(std::vector<interview::TControlDecl>& controls, const std::string& panel,
                  QPoint at, const std::string& yes, int yesTag, const std::string& no,
                  int noTag, interview::TButtonProps yesProps, interview::TButtonProps noProps) {
    // Empty captions fall back to Yes and No, so callers pass only the captions they change, as
    // the sex pair does with Male and Female.
    if (yesProps.Caption.empty()) yesProps.Caption = "Yes";
    if (noProps.Caption.empty()) noProps.Caption = "No";
    controls.push_back(interview::Panel(panel, {at.x(), at.y(), kPairWidth, kPairHeight}));
    controls.push_back(
        interview::Radio(yes, yesTag, {0, 0, kAnswerWidth, kPairHeight}, std::move(yesProps))
            .In(panel));
    controls.push_back(interview::Radio(no, noTag, {kAnswerWidth + 10, 0, kAnswerWidth,
                                                    kPairHeight},
                                        std::move(noProps))
                           .In(panel));
}

std::optional<data::Date> DateIn(const std::string& text) { return data::ParseDate(text); }

}  // namespace ftb::screens
