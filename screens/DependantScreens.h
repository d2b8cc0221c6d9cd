#pragma once
// What the screens of one dependant share: opening the current dependant's worksheet, the
// registered leave check, the Yes/No pairs that sit in a panel of their own so that each pair
// is one group, and reading the dependant's dates.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/Dates.h"
#include "data/FieldStore.h"
#include "interview/ScreenBuilder.h"

class QRadioButton;

namespace ftb::interview {
class TChildForm;
}

namespace ftb::screens {

// The index of the current dependant (1280) when it names a dependant entered, else -1.
int EnteredDependant(const data::FieldStore& store);

// Opens the current dependant's worksheet of list 22, a new one when 1280 names no dependant.
void OpenCurrentDependant(interview::TChildForm& screen);

// The screens of a dependant already entered, which only show or complete its answers. On
// creation: opens its worksheet when 1280 names one, and hides the worksheet panel.
void OpenEnteredDependant(interview::TChildForm& screen);
// On show: with no current dependant (1280 names none) the details screen 7827 is loaded
// instead, and the result is true; the screen then records nothing.
bool LeaveWithoutDependant(interview::TChildForm& screen);

// A borderless panel holding a Yes and a No radio button, side by side at its top left.
void AddYesNoPair(std::vector<interview::TControlDecl>& controls, const std::string& panel,
                  QPoint at, const std::string& yes, int yesTag, const std::string& no,
                  int noTag, interview::TButtonProps yesProps = {},
                  interview::TButtonProps noProps = {});

// The date in an entry field's text; nothing when blank or not a date.
std::optional<data::Date> DateIn(const std::string& text);

}  // namespace ftb::screens
