/*
 * Asks whether the current child is from a single or multiple birth, using four radio buttons in a
 * panel. The choice is kept as a number from 1 to 4 in a hidden edit tagged with field 1136.
 * Clicking a radio writes its number there. FormShow turns a 0 into 1 and checks the radio whose
 * number matches the rounded value. Next saves the worksheet and goes to the another-child screen;
 * there is no leave check.
 */
#include "screens/QNFTB_14.h"

#include <QRadioButton>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "controls/TaxEdit.h"
#include "interview/Intrview.h"
#include "interview/ScreenBuilder.h"
#include "interview/ScreenHelpers.h"
#include "screens/DependantRouting.h"
#include "screens/DependantScreens.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenLayout.h"

namespace ftb::screens {

namespace {

constexpr int kBirthsField = 1136;

// Control name and caption of one radio button.
struct TBirth {
    const char* name;
    const char* caption;
};
// Radio button n stands for the value n of field 1136.
const std::array<TBirth, 4> kBirths = {{
    {"RadioButton1", "Single Birth (not eligible for MBA)"},
    {"RadioButton2", "Twins (not eligible for MBA)"},
    {"RadioButton3", "Triplets (may be eligible for MBA)"},
    {"RadioButton4", "Quadruplets or greater (may be eligible for MBA)"},
}};

// Heading placed above the panel of radio buttons.
const std::vector<std::string> kHeading = {
    "<T1>Indicate below if this child is from a single or multiple birth. <.>"};
const std::vector<std::string> kHint = {
    "<X10>The multiple birth allowance (MBA) is paid with FTB for triplets or more children",
    "born at the same time, while they are under the age of 6.",
};

}  // namespace

TQFTB_14::TQFTB_14(interview::TScreenContext& context) : TChildForm(context) {
    ShowNextButton = true;
    ShowPrevButton = true;
    std::vector<interview::TControlDecl> controls = {ScreenText("TextLbl1", 10, kHeading)};
    controls.push_back(interview::Panel("PanelBirths", {30, 60, 420, 130}));
    // Radio i stands for the value i + 1 and sits 30 pixels below the one before it inside the
    // panel. For example, i = 2 is triplets, with value 3 at y 60.
    for (std::size_t i = 0; i < kBirths.size(); ++i) {
        const int births = static_cast<int>(i) + 1;
        controls.push_back(
            interview::Radio(kBirths[i].name, 0, {0, static_cast<int>(i) * 30, 420, 22},
                             {.Caption = kBirths[i].caption,
                              .OnClick = [this, births](QObject*) { ChooseBirth(births); }})
                .In("PanelBirths"));
    }
    // Hidden edit that holds the birth count for field 1136; the radios only show it.
    controls.push_back(interview::Edit("TaxEditMultiBirth", kBirthsField, {460, 60, 40, 22},
                                       {.NumericType = controls::ntNumeric})
                           .Hidden());
    controls.push_back(HintBox(kHint));
    interview::Build(*this, std::move(controls));
}

void TQFTB_14::FormCreate() {
    OpenEnteredDependant(*this);
}

void TQFTB_14::FormShow(QObject* /*Sender*/) {
    if (LeaveWithoutDependant(*this)) return;
    RegisterNextYesNo(*this, [this](QObject* Sender) { ChildFormYesNoClick(Sender); });
    auto* births = Find<controls::TTaxEdit>("TaxEditMultiBirth");
    // An unanswered count (0) defaults to a single birth.
    if (births->NumValue() == 0) births->SetNumValue(1);
    const long double chosen = births->NumValue();
    // Exactly one radio is checked, the one whose number equals the rounded value. For example, 3
    // checks RadioButton3.
    for (std::size_t i = 0; i < kBirths.size(); ++i)
        interview::SetRadioState(*Find<QRadioButton>(kBirths[i].name),
                                 std::lround(chosen) == static_cast<long>(i) + 1);
}

// Writes the clicked radio's number into the hidden edit.
void TQFTB_14::ChooseBirth(int births) {
    Find<controls::TTaxEdit>("TaxEditMultiBirth")->SetNumValue(births);
}

void TQFTB_14::ChildFormYesNoClick(QObject* /*Sender*/) {
    // The worksheet is saved before the screen changes.
    Frame().SaveCurrentWorksheet();
    Run().SetScreen(kAnotherChildScreen);
}

}  // namespace ftb::screens
