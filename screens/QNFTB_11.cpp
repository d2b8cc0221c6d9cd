/*
 * Builds an income screen for the open dependant with six whole-dollar amounts, and checks those
 * amounts before the interview moves on. The kAmounts table drives everything: the layout, the
 * tooltips, the search for an empty amount and the order in which values go to DependantIncome. A
 * forward move with an amount left empty is passed to RequireFilled by the leave check. Next first
 * aims at the initial-circumstances screen. When every amount is filled, the income is over the
 * limit and the dependant is not under kIncomeTestAge at the year start, Next records the income
 * reason and sends the claimant to the not-qualified screen instead.
 */
#include "screens/QNFTB_11.h"

#include <array>
#include <string>
#include <vector>

#include "assessment/Calendar.h"
#include "assessment/FamilyTests.h"
#include "controls/TaxEdit.h"
#include "controls/core/NameSubstitution.h"
#include "controls/core/StateFields.h"
#include "interview/Intrview.h"
#include "interview/ScreenBuilder.h"
#include "interview/ScreenHelpers.h"
#include "screens/DependantRouting.h"
#include "screens/DependantScreens.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenLayout.h"

namespace ftb::screens {

namespace {

using controls::TTaxEdit;

// One amount on the screen: the edit's control name, the field tag given to its Edit, the label
// text and the tooltip set after Build.
struct TAmountField {
    const char* name;
    int tag;
    const char* label;  // a help link
    const char* hint;
};

// In the order of the screen, which is the order in which an empty one is reported.
const std::array<TAmountField, 6> kAmounts = {{
    {"TaxEdit4", 725, "<C12;J558>Taxable income<.>", "Enter this dependant's taxable income"},
    {"TaxEdit6", 718, "<C12;J559>Reportable fringe benefits<.>",
     "Enter this dependant's reportable fringe benefits"},
    {"TaxEdit1", 719, "<C12;J560>Net rental property losses<.>",
     "Enter this dependant's net rental property losses"},
    {"TaxEdit2", 720, "<C12;J561>Tax free pensions and benefits<.>",
     "Enter this dependant'stax free pensions and benefits"},
    {"TaxEdit3", 723, "<C12;J562>Target foreign income<.>",
     "Enter this dependant's target foreign income"},
    {"TaxEdit5", 724, "<C12;J563>Deductible child maintenance expenditure<.>",
     "Enter this dependant's child maintenance expenditure"},
}};

// Heading under the name caption; it asks for "0" so that a zero is never mistaken for an empty
// edit.
const std::vector<std::string> kHeading = {
    "<T1>Enter the  income details for the above dependant. For amounts that are zero enter "
    "\"0\"<.>"};
const std::vector<std::string> kHint = {
    "<X10>A dependant aged 16 or more, or aged 5 to 15 and not in full-time study for the whole",
    "year, counts for FTB only while their adjusted taxable income is within the income limit.",
};
// Passed to RequireFilled when the leave check finds an empty amount.
const char kAllFieldsMessage[] =
    "Please fill in all the fields on this screen. Where there is no income or expenditure enter "
    "\"0\"";
// A dependant under this age on 1 July 2001 counts whatever their income.
constexpr int kIncomeTestAge = 16;

// Lays out the name caption and heading, then one label and edit pair for each amount, 32 pixels
// apart from 90 down. Each label sits 2 pixels lower than its edit so they line up. For example,
// the third pair has its edit at 154 and its label at 156.
std::vector<interview::TControlDecl> Controls(const std::string& nameCaption) {
    std::vector<interview::TControlDecl> controls = {
        ScreenText("TextLblName", 10, {"<T1>" + nameCaption + "<.>"}),
        ScreenText("TextLbl1", 40, kHeading),
    };
    int top = 90;
    for (const TAmountField& amount : kAmounts) {
        controls.push_back(interview::Text(std::string("Label") + amount.name,
                                           {kTextLeft, top + 2, 330, 19},
                                           {.Lines = {amount.label}, .Color = kScreenColour}));
        // Each edit takes whole dollars only: no decimals, at most 8 characters, digits only.
        controls.push_back(interview::Edit(amount.name, amount.tag, {350, top, 110, 22},
                                           {.Decimals = 0,
                                            .MaxLength = 8,
                                            .NumericType = controls::ntCurrency,
                                            .ValidChars = "0..9",
                                            .VarnholtDataType = controls::vtDollar}));
        top += 32;
    }
    controls.push_back(HintBox(kHint));
    return controls;
}

}  // namespace

// The caption's DName is replaced from the store before Build. The tooltips are set only after
// Build, because Find looks up edits that Build created from the same kAmounts names.
TQFTB_11::TQFTB_11(interview::TScreenContext& context) : TChildForm(context) {
    ShowNextButton = true;
    ShowPrevButton = true;
    interview::Build(*this, Controls(controls::WithDependantName("Income details for DName",
                                                                 context.Store)));
    for (const TAmountField& amount : kAmounts)
        Find<TTaxEdit>(amount.name)->setToolTip(QString::fromLatin1(amount.hint));
}

void TQFTB_11::FormCreate() {
    OpenEnteredDependant(*this);
}

// When LeaveWithoutDependant returns true, neither the Next handler nor the leave check is
// registered.
void TQFTB_11::FormShow(QObject* /*Sender*/) {
    if (LeaveWithoutDependant(*this)) return;
    RegisterNextYesNo(*this, [this](QObject* Sender) { ChildFormYesNoClick(Sender); });
    RegisterLeaveCheck(*this, [this] { ChildFormClose(); });
}

// Searches in kAmounts order, so the first empty amount on screen is the one reported. Returns
// null only when every amount has a value.
controls::TTaxEdit* TQFTB_11::FirstEmptyAmount() const {
    for (const TAmountField& amount : kAmounts) {
        TTaxEdit* edit = Find<TTaxEdit>(amount.name);
        if (interview::EditIsEmpty(*edit)) return edit;
    }
    return nullptr;
}

// Backward moves are never checked. A forward move with an empty amount hands that edit to
// RequireFilled with kAllFieldsMessage.
void TQFTB_11::ChildFormClose() {
    if (Frame().BackwardMove()) return;
    if (TTaxEdit* empty = FirstEmptyAmount())
        interview::RequireFilled(Run(), Dialogs(), *empty, kAllFieldsMessage, true);
}

void TQFTB_11::ChildFormYesNoClick(QObject* /*Sender*/) {
    // With an amount missing the leave check that follows keeps the claimant here and says so.
    Run().SetScreen(kInitialCircumstancesScreen);
    // An empty amount leaves the destination at the initial-circumstances screen, where the leave
    // check then stops the move.
    if (FirstEmptyAmount()) return;
    // The open worksheet is stored only when the screen is left: the amounts are read from the
    // screen, in the way the assessment reads them from the stored worksheet.
    const auto value = [this](int i) { return Find<TTaxEdit>(kAmounts[i].name)->NumValue(); };
    // The index follows kAmounts order: 0 is TaxEdit4 (taxable income) and 5 is TaxEdit5
    // (maintenance). Reordering kAmounts would feed the amounts into the wrong parts of the
    // income.
    const assessment::Currency income = assessment::DependantIncome({.TaxableIncome = value(0),
                                                                     .FringeBenefits = value(1),
                                                                     .RentalLosses = value(2),
                                                                     .Pensions = value(3),
                                                                     .ForeignIncome = value(4),
                                                                     .MaintenancePaid = value(5)});
    // Income at or below the limit keeps the initial-circumstances destination.
    if (income <= assessment::kDependantIncomeLimit) return;
    const std::optional<data::Date> birth = OpenDependantBirth(Store());
    // Only a known birth date can exempt the dependant. For example, a dependant aged 15 at
    // kYearStart stays on the normal route, and a dependant with no birth date goes on to the
    // income test.
    if (birth && assessment::AgeAt(*birth, assessment::kYearStart) < kIncomeTestAge) return;
    // The reason is written before the destination is replaced.
    controls::WriteStateField(Store(), kNotQualifiedField, kIncomeReason);
    Run().SetScreen(kNotQualifiedScreen);
}

}  // namespace ftb::screens
