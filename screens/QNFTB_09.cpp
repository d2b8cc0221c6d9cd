/*
 * Defines the dependant details screen: names, date of birth, sex, full time study and two
 * overseas travel questions for the dependant whose worksheet is open. On creation it picks the
 * current dependant, or a new one, and opens its worksheet. A hidden ID edit holds a display name
 * rebuilt from the name and birth edits. Leaving runs the required-answer and spouse birth date
 * checks. The Next answer stores the current index, saves the worksheet and routes by
 * qualification and the overseas answers, offering to delete the overseas table unless both
 * overseas answers are Yes.
 */
#include "screens/QNFTB_09.h"

#include <QMouseEvent>
#include <QRadioButton>
#include <string>
#include <vector>

#include "assessment/Calendar.h"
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
using interview::Edit;
using interview::Label;

// The field of the hidden ID edit, which receives the composed display name.
constexpr int kNameField = 710;
constexpr int kOverseasField = 747;
constexpr int kDetailsShownField = 1283;
constexpr int kSpouseBirthField = 715;
// Written to the previous-blocked state field every time the screen is left.
constexpr int kPrevBlockedIndex = 27;

const std::vector<std::string> kHeading = {"<s0><T1>Enter dependant's details<.>"};
const std::vector<std::string> kStudyQuestion = {
    "<S10>Was this dependant enrolled in <C12;J556>full time study<.> for the whole period ",
    "1 July <V99998> to 30 June <V99999>?"};
const std::vector<std::string> kOverseasQuestion = {
    "Has this dependant <C12;J557>travelled overseas<.> for a continuous period of",
    "26 weeks or more since 1 July <V99997>?"};
const std::vector<std::string> kThisYearQuestion = {
    "<T0>Has this dependant travelled overseas at any time during this income",
    "year (1 July <V99998> to 30 June <V99999>?)"};
const std::vector<std::string> kHint = {
    "<X10>Enter every child you cared for during the income year, one at a time. The list on the",
    "left shows the dependants entered so far: pick one to change it, or delete it there.",
};

const char kDeletionCaption[] = "Data deletion pending";
const char kDeletionMessage[] =
    "As you have not answered \"Yes\" to both the questions relating to overseas travel, any time "
    "you spent overseas by this dependant will not affect your FTB claim. The information you "
    "have allreay entered in the overseas travel table (on the next screen) will be deleted. "
    "\r\rIf you wish to continue with this deletion select \"Yes\". Select \"No\" and set the "
    "answer to both overseas questions to \"Yes\" before proceeding if you wish to save the "
    "information you have already entered in the overseas periods table.";

// Ranges and single characters the name edits accept: letters, digits, hyphen, space and
// apostrophe.
const std::string kNameCharacters = "A..Z,a..z,0..9,-, ,'";

// Shared settings of the three name edits; only the maximum length differs: 30 for family and
// other names, 15 for the given name.
interview::TEditProps NameProps(int maxLength) {
    return {.MaxLength = maxLength,
            .NumericType = controls::ntSpecial,
            .ValidChars = kNameCharacters,
            .VarnholtDataType = controls::vtRestrictedNameText,
            .CapitaliseWords = true};
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Only spaces are stripped; e.g. "  ab  " gives "ab", and text of only spaces gives an empty
    // string.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<interview::TControlDecl> Controls() {
    std::vector<interview::TControlDecl> controls = {
        interview::Text("TextLbl1", {kTextLeft, 10, kTextWidth, kLinePixels + 3},
                        {.Lines = kHeading,
                         .CurrentSection = 0,
                         .CalculateHeight = true,
                         .Color = kScreenColour})};
    const int labelLeft = kTextLeft;
    const int editLeft = 150;
    // Rows are 28 pixels apart from y = 50; e.g. row(4) is 162.
    const auto row = [](int i) { return 50 + i * 28; };
    controls.push_back(Label("LabelFamily", 0, {labelLeft, row(0) + 2, 130, 18},
                             {.Caption = "Family Name"}));
    controls.push_back(Edit("TaxEdit1", 741, {editLeft, row(0), 220, 22}, NameProps(30)));
    controls.push_back(Label("LabelGiven", 0, {labelLeft, row(1) + 2, 130, 18},
                             {.Caption = "Given Name"}));
    controls.push_back(Edit("TaxEdit2", 711, {editLeft, row(1), 220, 22}, NameProps(15)));
    controls.push_back(Label("LabelOther", 0, {labelLeft, row(2) + 2, 130, 18},
                             {.Caption = "Other Names"}));
    controls.push_back(Edit("TaxEdit5", 712, {editLeft, row(2), 220, 22}, NameProps(30)));
    controls.push_back(Label("LabelDOB", 0, {labelLeft, row(3) + 2, 130, 18},
                             {.Caption = "Date of birth"}));
    controls.push_back(Edit("TaxEditDOB", 713, {editLeft, row(3), 100, 22},
                            {.MaxLength = 10,
                             .NumericType = controls::ntDate,
                             .ValidChars = "0..9,/",
                             .VarnholtDataType = controls::vtDate8}));
    controls.push_back(Label("LabelSex", 0, {labelLeft, row(4) + 2, 130, 18}, {.Caption = "Sex"}));
    AddYesNoPair(controls, "PanelSex", {editLeft, row(4)}, "RadioButtonMale", 735,
                 "RadioButtonFemale", 736, {.Caption = "Male"}, {.Caption = "Female"});
    // The question texts sit at rows 5, 7 and 9 with extra offsets of 10, 20 and 30, and each
    // Yes/No pair is 38 pixels below its text.
    controls.push_back(ScreenText("TextLblStudy", row(5) + 10, kStudyQuestion));
    AddYesNoPair(controls, "PanelStudy", {editLeft, row(5) + 48}, "RadioButtonEdYes", 734,
                 "RadioButtonEdNo", 737);
    controls.push_back(ScreenText("TextLblOverseas", row(7) + 20, kOverseasQuestion));
    AddYesNoPair(controls, "PanelOverseas", {editLeft, row(7) + 58}, "RadioButtonOSYes", 748,
                 "RadioButtonOSNo", 1100);
    controls.push_back(ScreenText("TextLblThisYear", row(9) + 30, kThisYearQuestion));
    AddYesNoPair(controls, "PanelThisYear", {editLeft, row(9) + 68}, "RadioButtonOSThisYearYes",
                 749, "RadioButtonOSThisYearNo", 1102);
    // Only UpdateDisplayName sets this edit's text here; being hidden, it is never typed into.
    controls.push_back(Edit("ID", kNameField, {editLeft, 0, 100, 22}).Hidden());
    controls.push_back(HintBox(kHint));
    return controls;
}

}  // namespace

TQFTB_09::TQFTB_09(interview::TScreenContext& context) : TChildForm(context) {
    ShowNextButton = true;
    ShowPrevButton = true;
    interview::Build(*this, Controls());
    // The family name recomputes on every change, all four edits on entering, and a mouse press on
    // the form too, so the hidden name tracks the edits; leaving and the Next answer recompute it
    // once more.
    const auto recompute = [this](controls::TCustomNumEdit&) { UpdateDisplayName(); };
    Find<TTaxEdit>("TaxEdit1")->OnChange = recompute;
    for (const char* name : {"TaxEdit1", "TaxEdit2", "TaxEdit5", "TaxEditDOB"})
        Find<TTaxEdit>(name)->OnEnter = recompute;
    Find<TTaxEdit>("TaxEdit1")->setToolTip(
        QStringLiteral("Enter this dependant's surname/family name."));
    Find<TTaxEdit>("TaxEdit2")->setToolTip(QStringLiteral(
        "Enter this dependant's first given name. If you have a middle name, enter it in the next "
        "field."));
    Find<TTaxEdit>("TaxEdit5")->setToolTip(QStringLiteral(
        "If this dependant has a middle name, enter it here, otherwise leave this field blank. "
        "NOTE: If you enter a middle name in this field, you MUST enter a first name in the "
        "previous field."));
    Find<TTaxEdit>("TaxEditDOB")->setToolTip(
        QStringLiteral("Enter this dependant's date of birth as dd/mm/yyyy."));
}

void TQFTB_09::FormCreate() {
    data::FieldStore& store = Store();
    // -2 asks for a new dependant; any other value that names no dependant entered (-1, or an
    // index past the last) starts at the first one, when there is one.
    int current = -1;
    if (controls::ReadStateField(store, controls::kCurrentDependantField) != -2) {
        current = EnteredDependant(store);
        // Example: with state -1 and three dependant worksheets, current becomes 0 and the first
        // is opened; with none, -1 stays and a new worksheet is opened.
        if (current == -1 && store.HighestWorksheetNumber(data::kDependantList) > 0) current = 0;
    }
    // The resolved index is written back before opening, since OpenCurrentDependant reads it from
    // the store.
    controls::WriteStateField(store, controls::kCurrentDependantField, current);
    OpenCurrentDependant(*this);
    // Shown here so the user can pick another dependant; a valid leave hides it again.
    Frame().ShowActionPanel(true);
}

void TQFTB_09::FormShow(QObject* /*Sender*/) {
    Store().SetFieldChecked(kDetailsShownField);
    RegisterNextYesNo(*this, [this](QObject* Sender) { ChildFormYesNoClick(Sender); });
    RegisterLeaveCheck(*this, [this] { ChildFormClose(); });
}

void TQFTB_09::mousePressEvent(QMouseEvent* event) {
    // The display name is refreshed before the press is passed on to the base class.
    Guarded([this] { UpdateDisplayName(); });
    TChildForm::mousePressEvent(event);
}

void TQFTB_09::UpdateDisplayName() {
    const std::string family = Find<TTaxEdit>("TaxEdit1")->Text();
    const std::string birth = Find<TTaxEdit>("TaxEditDOB")->Text();
    const std::string trimmedBirth = Trimmed(birth);
    std::string name;
    // Composed only when the family name and birth date are present, with "/  /" counting as an
    // empty date; e.g. given "Ann", other "", family "Lee", birth "01/02/2015" give "Ann  Lee
    // (01/02/2015)", two spaces when there is no other name. Otherwise the ID is cleared.
    if (!Trimmed(family).empty() && !trimmedBirth.empty() && trimmedBirth != "/  /")
        name = Find<TTaxEdit>("TaxEdit2")->Text() + " " + Find<TTaxEdit>("TaxEdit5")->Text() +
               " " + family + " (" + birth + ")";
    Find<TTaxEdit>("ID")->SetText(name);
}

void TQFTB_09::CheckRequiredAnswers(bool show) {
    interview::TRunState& run = Run();
    platform::Dialogs& dialogs = Dialogs();
    const auto edit = [this](const char* name) -> TTaxEdit& { return *Find<TTaxEdit>(name); };
    // Every Require call gets the same run and show flag, so with show false the checks only leave
    // their outcome in run.ScreenValid.
    const auto pair = [&](const char* yes, const char* no, const char* message) {
        interview::RequireChoice(run, dialogs, *Find<QRadioButton>(yes), *Find<QRadioButton>(no),
                                 message, show);
    };
    interview::RequireFilled(run, dialogs, edit("TaxEdit1"),
                             "Please enter this dependant's \"Family Name\".", show);
    interview::RequireFilled(run, dialogs, edit("TaxEdit2"),
                             "Please enter this dependant's \"Given Name\".", show);
    pair("RadioButtonMale", "RadioButtonFemale", "Please enter this dependant's \"Sex\".");
    interview::RequireFilled(run, dialogs, edit("TaxEditDOB"),
                             "Please enter this dependant's \"Date of Birth\"", show);
    pair("RadioButtonEdYes", "RadioButtonEdNo",
         "Please enter whether this dependant was in full time education for the whole year.");
    pair("RadioButtonOSYes", "RadioButtonOSNo",
         "Please answer both questions pertaining to travel overseas.");
    pair("RadioButtonOSThisYearYes", "RadioButtonOSThisYearNo",
         "Please answer both questions pertaining to travel overseas.");
    // The birth date is compared with the year end only when every required answer passed, so one
    // error box is shown at a time.
    if (!run.ScreenValid) return;
    const std::optional<data::Date> birth = DateIn(edit("TaxEditDOB").Text());
    // Text that does not parse as a date gives nothing and passes this check.
    if (birth && *birth > assessment::kYearEnd) {
        run.ScreenValid = false;
        if (show)
            ShowError("Check dependant's date of birth. Date of birth cannot be later than the end "
                      "of the year.");
    }
}

void TQFTB_09::CheckSpouseBirthDates() {
    const std::string birth = Find<TTaxEdit>("TaxEditDOB")->Text();
    // An empty birth edit skips the check; otherwise the spouse birth fields are compared as text,
    // so "1/2/2015" and "01/02/2015" do not match.
    if (interview::EditIsEmpty(*Find<TTaxEdit>("TaxEditDOB"))) return;
    const data::FieldStore& store = Store();
    for (int spouse = 0; spouse < assessment::WorksheetCount(store, data::kSpouseList); ++spouse) {
        const auto stored = store.GetWorksheetValue(data::kSpouseList, spouse, kSpouseBirthField);
        // Only a text value is compared; a spouse whose birth field holds another type is skipped.
        const auto* text = std::get_if<std::string>(&stored);
        if (!text || *text != birth) continue;
        const std::string message =
            "This dependant has the same date of birth as a spouse already entered " +
            assessment::WorksheetName(store, data::kSpouseList, spouse) + "." + "\r\n" +
            "Are you sure this dependant's date of birth is correct?" + "\r\n\r\n" +
            "If there is an error spouse's record you should go back to " +
            "the spouse screen and fix this after entering all this dependant's details.";
        // Only the first matching spouse is warned about; declining blocks leaving, accepting lets
        // it go on.
        if (!AskWarning(message, "Warning")) Run().ScreenValid = false;
        return;
    }
}

void TQFTB_09::ChildFormClose() {
    // Written first, whatever the checks below decide.
    controls::WriteStateField(Store(), controls::kPrevBlockedField, kPrevBlockedIndex);
    UpdateDisplayName();
    // The checks run only when the screen has data; otherwise the validity set before this handler
    // decides alone.
    if (interview::ScreenHasData(this, Dialogs())) {
        CheckRequiredAnswers(true);
        if (Run().ScreenValid) CheckSpouseBirthDates();
    }
    if (!Run().ScreenValid) return;
    // On a valid leave the open worksheet's one-based number minus one becomes the current
    // dependant, so a newly entered dependant becomes current.
    controls::WriteStateField(Store(), controls::kCurrentDependantField,
                              Store().CurrentWorksheet() - 1);
    Frame().ShowActionPanel(false);
}

void TQFTB_09::ChildFormYesNoClick(QObject* /*Sender*/) {
    const bool named = !interview::EditIsEmpty(*Find<TTaxEdit>("TaxEdit1")) &&
                       !interview::EditIsEmpty(*Find<TTaxEdit>("TaxEditDOB"));
    // Without both a family name and a birth date, or with no data, the answer goes to
    // kAnotherChildScreen and nothing is saved.
    if (!named || !interview::ScreenHasData(this, Dialogs())) {
        Run().SetScreen(kAnotherChildScreen);
        return;
    }
    UpdateDisplayName();
    data::FieldStore& store = Store();
    // The index is stored and the worksheet saved before DependantRoute is given the store.
    controls::WriteStateField(store, controls::kCurrentDependantField,
                              store.CurrentWorksheet() - 1);
    Frame().SaveCurrentWorksheet();
    const int route = DependantRoute(store);
    Run().SetScreen(route);
    // A dependant routed to kNotQualifiedScreen gets no overseas handling.
    if (route == kNotQualifiedScreen) return;
    // Both overseas answers Yes replace the route with the overseas table screen, and no deletion
    // is offered.
    if (Find<QRadioButton>("RadioButtonOSYes")->isChecked() &&
        Find<QRadioButton>("RadioButtonOSThisYearYes")->isChecked()) {
        Run().SetScreen(kDependantOverseasScreen);
        return;
    }
    // The overseas table is offered for deletion only once the answers would let the claimant
    // leave; otherwise the leave check that follows reports what is missing first.
    CheckRequiredAnswers(false);
    const bool answersComplete = Run().ScreenValid;
    // Reset after reading, so this silent check does not by itself block the screen; with
    // incomplete answers the route stands and the table is kept.
    Run().ScreenValid = true;
    if (!answersComplete) return;
    // When the overseas field is not empty afterwards, as when the deletion box is declined, the
    // details screen replaces the route so the answers can be changed.
    if (!controls::ClearWithConfirmation(store, Dialogs(), {kOverseasField}, kDeletionCaption, {},
                                         false, kDeletionMessage))
        Run().SetScreen(kDependantDetailsScreen);
}

}  // namespace ftb::screens
