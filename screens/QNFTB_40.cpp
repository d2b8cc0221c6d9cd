/*
 * Asks whether the dependant's first departure without a return date was permanent. The
 * constructor reads the dependant's overseas table straight from the store and puts that date into
 * the question. The answer sets a hidden checkbox bound to the departed field. A permanent
 * departure before the start of the income year needs confirmation, and leads to the another-child
 * screen when confirmed or back to the overseas table when not. Every other answer goes where the
 * dependant routing says.
 */
#include "screens/QNFTB_40.h"

#include <QCheckBox>
#include <vector>

#include "assessment/Calendar.h"
#include "assessment/OverseasPeriods.h"
#include "controls/core/NameSubstitution.h"
#include "controls/core/StateFields.h"
#include "interview/Intrview.h"
#include "interview/ScreenBuilder.h"
#include "screens/DependantRouting.h"
#include "screens/DependantScreens.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenLayout.h"

namespace ftb::screens {

namespace {

// Field holding the overseas periods table, the same one the overseas screen's grid is bound to.
constexpr int kOverseasField = 747;
constexpr int kDepartedField = 1101;
constexpr int kOverseasScreen = 7828;
const char kDatePlaceholder[] = "00/00/0000";

const char kQuestion[] =
    "<T1>Was the departure by this dependant on 00/00/0000 a <C12;J557>permanent<.;T1> "
    "departure?";
const std::vector<std::string> kHint = {
    "<X10><s1>If this dependant left Australia for good select <T1>Yes<.>. If this was a "
    "departure with an",
    "unknown return date select <T1>No<.>.",
};

}  // namespace

TQFTB_40::TQFTB_40(interview::TScreenContext& context) : TChildForm(context) {
    ShowYesButton = true;
    ShowNoButton = true;
    // The dependant's stored table: the worksheet is opened only once the screen exists.
    data::TextList table;
    // The dependant is found through the current-dependant state field, because its worksheet is
    // not loaded yet.
    context.Store.GetWorksheetLines(
        data::kDependantList,
        controls::ReadStateField(context.Store, controls::kCurrentDependantField), kOverseasField,
        table);
    // departure_ stays empty when every period has a return date.
    departure_ = assessment::FirstOpenDeparture(assessment::OverseasRowsOf(table));
    interview::Build(
        *this,
        {
            ScreenText("TextLbl1", 10,
                       {controls::ReplaceAllIgnoringCase(kQuestion, kDatePlaceholder,
                                                         controls::MarkupLiteral(departure_))}),
            ScreenText("TextLblName", 50,
                       {"<T1>" +
                        controls::WithDependantName("Periods overseas for DName", context.Store) +
                        "<.>"}),
            interview::Check("CheckBoxPermanentDeparture", kDepartedField, {10, 80, 20, 20})
                .Hidden(),
            HintBox(kHint),
        });
}

void TQFTB_40::FormCreate() { OpenEnteredDependant(*this); }

void TQFTB_40::FormShow(QObject* /*Sender*/) {
    if (LeaveWithoutDependant(*this)) return;
    RegisterNextYesNo(*this, [this](QObject* Sender) { ChildFormYesNoClick(Sender); });
    ShowYesNo(*this);
}

void TQFTB_40::ChildFormYesNoClick(QObject* Sender) {
    const bool permanent = IsYes(*this, Sender);
    // No takes a Yes back: the dependant has not departed for good.
    Find<QCheckBox>("CheckBoxPermanentDeparture")->setChecked(permanent);
    // An empty or unparsable departure_ gives no date, which skips the warning below.
    const std::optional<data::Date> departed = DateIn(departure_);
    // Only a Yes with a departure before assessment::kYearStart raises the ineligibility warning.
    if (permanent && departed && *departed < assessment::kYearStart) {
        const bool confirmed = AskWarning(
            "You have entered a permanent departure date before the start of the income year, "
            "consequently this child will not be regarded as a dependant for FTB purposes this "
            "income year.\r\rIf this permanent departure date is correct click \"Yes\", otherwise "
            "select \"No\" and correct your departure date.",
            "Ineligible for FTB");
        // Declining returns to the overseas table so the departure date can be corrected.
        MoveAfterAnswer(*this, confirmed ? kAnotherChildScreen : kOverseasScreen);
        return;
    }
    MoveAfterAnswer(*this, DependantRoute(Store()));
}

}  // namespace ftb::screens
