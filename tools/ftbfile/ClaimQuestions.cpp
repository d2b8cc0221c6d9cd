// The table of the questions of the claim. Words are those of the screens, with their markup
// taken out and the year tags filled in; nothing else of the record's layout lives here.
#include "tools/ftbfile/ClaimQuestions.h"

#include <array>

#include "assessment/Completion.h"

namespace ftb::ftbfile {
namespace {

using K = AnswerKind;
using enum CellKind;

// Parts of the claim.
constexpr std::string_view kEligibility = "Eligibility";
// Sections that share a part use the same constant and follow one another in kSections, so one
// part can hold several sections: kDependants, for example, covers six in a row.
constexpr std::string_view kResidency = "Residency and FAO periods";
constexpr std::string_view kYourDetails = "Your income details and periods overseas";
constexpr std::string_view kSpouses = "Spouses";
constexpr std::string_view kMarital = "Marital status";
constexpr std::string_view kSpecial = "Special circumstances";
constexpr std::string_view kDependants = "Dependants";
constexpr std::string_view kPayers = "Maintenance payers";
constexpr std::string_view kSpousal = "Spousal maintenance";
constexpr std::string_view kDependantMaintenance = "Dependant maintenance";

// Each screen's `other` is the next question's `field`, so the four answers form a chain from
// screen 7805 to 7809. Each one's `given` answer stands only once the interview has moved from
// `field` to `other`. For example, going on from 7807 to 7808 records "No" for the income support
// question.
constexpr std::array<Question, 4> kEligibilityQuestions = {{
    {K::ScreenPassed, 7805,
     "Does the following apply for the whole of the 2001-2002 income year? (FTB already claimed "
     "through the FAO or by another person, or eligibility waived for all dependants)",
     7806, {}, "No"},
    {K::ScreenPassed, 7806,
     "Do you and your children satisfy the basic FTB eligibility criteria?", 7807, {}, "Yes"},
    {K::ScreenPassed, 7807,
     "Did any of the following apply to you? (an income support payment, rent assistance, or a "
     "family adjusted taxable income equal to or below $30,806)",
     7808, {}, "No"},
    {K::ScreenPassed, 7808,
     "Do you wish to proceed with the Ledgra FTB data collection interview?", 7809, {}, "Yes"},
}};

// Only titles are given here, so every cell of table 1266 keeps the default CellKind::Text and is
// shown as stored.
constexpr std::array<Column, 3> kResidencyColumns = {
    {{"Residency Status"}, {"Start of Period"}, {"End of Period"}}};
// Table 1252 uses this pair of columns: one start and one end date per row.
constexpr std::array<Column, 2> kStartEnd = {{{"Start Date"}, {"End Date"}}};
// Question 1268 is stored as a number (1 Yes, 0 No), not as a pair of boxes. The table and the
// check box after it hold the answer in detail.
constexpr std::array<Question, 4> kResidencyQuestions = {{
    {K::YesNoNumber, 1268,
     "Were you an Australian resident for social security purposes for the whole income year "
     "1 July 2001 to 30 June 2002 or the holder of an approved visa for the purposes of FTB?"},
    {K::Table, 1266, "Your residency status throughout the entire income year", 0,
     kResidencyColumns},
    {K::CheckBox, 1267, "Not an Australian resident at any time during the income year"},
    {K::Table, 1252,
     "Periods during the income year for which you or another person claimed or intend claiming "
     "a direct payment of FTB through the FAO",
     0, kStartEnd},
}};

// Used by two tables: the claimant's periods overseas (1249) and each dependant's (747).
constexpr std::array<Column, 2> kDepartureReturn = {{{"Departure Date"}, {"Return Date"}}};
// Each YesNoPair names two boxes. `field` checked shows Yes and `other` checked shows No, so 1285
// is the Yes box and 1286 the No box of the 26-week question.
constexpr std::array<Question, 5> kYourIncomeQuestions = {{
    {K::Amount, 1246, "Tax free pensions and benefits"},
    {K::Amount, 1247, "Target foreign income"},
    {K::Amount, 1248, "Child maintenance expenditure"},
    {K::YesNoPair, 1285,
     "Have you travelled overseas for a continuous period of 26 weeks or more since 1 July 1998?",
     1286},
    {K::YesNoPair, 1287,
     "Have you travelled overseas at any time during this income year (1 July 2001 to 30 June "
     "2002?)",
     1288},
}};
// The departure question's `other` is 1249, the table just above it. It is asked only while that
// table has an open period, so with no open departure it has no answer.
constexpr std::array<Question, 2> kYourOverseasQuestions = {{
    {K::Table, 1249, "Periods overseas", 0, kDepartureReturn},
    {K::PermanentDeparture, 1289, "Was the departure by you on DATE a permanent departure?", 1249},
}};

// Given as a YesNoPair's columns, these titles replace Yes and No. For spouse fields 725/726, the
// first box checked reads "Male" and the second "Female".
constexpr std::array<Column, 2> kSex = {{{"Male"}, {"Female"}}};
// Read as a number (1 Yes, 0 No), like 1268.
constexpr std::array<Question, 1> kHadSpouseQuestions = {{
    {K::YesNoNumber, 1269,
     "Did you have a spouse at any time during the period from 1 July 2001 to 30 June 2002?"},
}};
// Field numbers are read in the worksheet the section's scope names. Here 712 is the family name
// of a spouse, while in a dependant's worksheet 712 holds the other names, and 1100 is a travel
// answer.
constexpr std::array<Question, 21> kSpouseQuestions = {{
    {K::Text, 712, "Family Name"},
    {K::Text, 713, "Given Name"},
    {K::Text, 714, "Other Names"},
    {K::Text, 715, "Date of birth"},
    {K::YesNoPair, 725, "Sex", 726, kSex},
    {K::Text, 716, "If your spouse died during the year enter the date of death here:"},
    {K::Text, 723, "Tax file number"},
    {K::CheckBox, 730, "TFN exemption claimed"},
    {K::Amount, 717, "Taxable income"},
    {K::Amount, 718, "Reportable fringe benefits"},
    {K::Amount, 719, "Net rental property losses"},
    {K::Amount, 720, "Tax free pensions and benefits"},
    {K::Amount, 721, "Target foreign income"},
    {K::Amount, 722, "Deductible child maintenance expenditure"},
    {K::Text, 1100, "Line 1"},
    {K::Text, 1101, "Line 2"},
    {K::Text, 1102, "Suburb/Town"},
    {K::Text, 1103, "State"},
    {K::Text, 1104, "Postcode"},
    {K::Text, 1105, "Country, if not Australia"},
    {K::Text, 710, "Name in the other screens"},
}};
// Each question here is a pair of boxes, with its No box in `other`.
constexpr std::array<Question, 3> kMarriageQuestions = {{
    {K::YesNoPair, 1275, "Did you have a spouse on 1 July 2001?", 1276},
    {K::YesNoPair, 1253,
     "Were you widowed or did you separate from your spouse at any time after 1 July 2001 "
     "(including the period since the end of the income year)?",
     1255},
    {K::YesNoPair, 1254,
     "Was your family a blended family at any time during the period from 1 July 2001 to "
     "30 June 2002?",
     1256},
}};

// The four titles are shown as stored, the agreed percentage included, since no column is marked
// Amount.
constexpr std::array<Column, 4> kMaritalColumns = {{{"Marital status OR spouse name"},
                                                    {"Start date"},
                                                    {"End date"},
                                                    {"Agreed percentage"}}};
// The words ask for periods covering the whole year, but table 1250 is listed as rows whatever
// they cover.
constexpr std::array<Question, 1> kMaritalQuestions = {{
    {K::Table, 1250,
     "Indicate your marital status throughout the income year. The period(s) you enter must "
     "cover the entire income year from 1 July 2001 to 30 June 2002.",
     0, kMaritalColumns},
}};

// The recipient is the first column, since the question asks about the claimant or the spouse.
constexpr std::array<Column, 3> kBlindColumns = {
    {{"Recipient"}, {"Start Date"}, {"End Date"}}};
// The Yes/No answer comes from boxes 1290 and 1299. The table of periods follows it.
constexpr std::array<Question, 2> kSpecialQuestions = {{
    {K::YesNoPair, 1290,
     "Did you or your spouse receive: the blind rate of social security pension OR the blind "
     "rate of service pension or income support supplement from the Department of Veterans' "
     "Affairs at any time throughout the income year?",
     1299},
    {K::Table, 1291, "Periods in receipt of the blind rate pension", 0, kBlindColumns},
}};

// Dependant fields 1100 and 1102 are the No boxes of the travel questions, and 1101 is the
// permanent-departure box below. The numbers sit close together but hold different answers.
constexpr std::array<Question, 9> kDependantQuestions = {{
    {K::Text, 741, "Family Name"},
    {K::Text, 711, "Given Name"},
    {K::Text, 712, "Other Names"},
    {K::Text, 713, "Date of birth"},
    {K::YesNoPair, 735, "Sex", 736, kSex},
    {K::YesNoPair, 734,
     "Was this dependant enrolled in full time study for the whole period 1 July 2001 to "
     "30 June 2002?",
     737},
    {K::YesNoPair, 748,
     "Has this dependant travelled overseas for a continuous period of 26 weeks or more since "
     "1 July 1998?",
     1100},
    {K::YesNoPair, 749,
     "Has this dependant travelled overseas at any time during this income year (1 July 2001 to "
     "30 June 2002?)",
     1102},
    {K::Text, 710, "Name in the other screens"},
}};
// As for the claimant, the departure question depends on its `other`, here the dependant's periods
// table 747.
constexpr std::array<Question, 2> kDependantOverseasQuestions = {{
    {K::Table, 747, "Periods overseas", 0, kDepartureReturn},
    {K::PermanentDeparture, 1101,
     "Was the departure by this dependant on DATE a permanent departure?", 747},
}};
// Every answer is an amount, shown in whole dollars or dollars and cents according to the field's
// kind.
constexpr std::array<Question, 6> kDependantIncomeQuestions = {{
    {K::Amount, 725, "Taxable income"},
    {K::Amount, 718, "Reportable fringe benefits"},
    {K::Amount, 719, "Net rental property losses"},
    {K::Amount, 720, "Tax free pensions and benefits"},
    {K::Amount, 723, "Target foreign income"},
    {K::Amount, 724, "Deductible child maintenance expenditure"},
}};
// The stored choice counts from 1. A value of 2 shows the second title, "Twins (not eligible for
// MBA)".
constexpr std::array<Column, 4> kBirthChoices = {{{"Single Birth (not eligible for MBA)"},
                                                  {"Twins (not eligible for MBA)"},
                                                  {"Triplets (may be eligible for MBA)"},
                                                  {"Quadruplets or greater (may be eligible for MBA)"}}};
// Only a Choice question uses its columns as named answers rather than table headings.
constexpr std::array<Question, 1> kBirthQuestions = {{
    {K::Choice, 1136, "Indicate below if this child is from a single or multiple birth.", 0,
     kBirthChoices},
}};
// YesNoState answers are stored as 2 for Yes and 1 for No. The absence date 1137 is plain text.
// 727 holds a shared care percentage shown as the care status.
constexpr std::array<Question, 7> kInitialQuestions = {{
    {K::YesNoState, 728, "Was this dependant in full time education?"},
    {K::YesNoState, 730,
     "Was this dependant receiving an income support payment or a payment under a labour market "
     "program?"},
    {K::YesNoState, 731, "Was this dependant absent without your consent?"},
    {K::Text, 1137, "Date this dependant went absent"},
    {K::YesNoState, 715,
     "Was this dependant an Australian resident for social security purposes or living with "
     "you?"},
    {K::YesNoState, 1104,
     "Was this dependant receiving a payment under a prescribed education scheme?"},
    {K::CareStatus, 727, "Care status (Shared care %)"},
}};
// The third column is shown as stored, since only columns marked Amount are formatted as money.
constexpr std::array<Column, 3> kChangeColumns = {{{"Date of change of circumstance"},
                                                   {"Dependant's new circumstance"},
                                                   {"% Care"}}};
// Lists each change after the initial circumstances as rows of date, new circumstance and care
// percentage.
constexpr std::array<Question, 1> kChangeQuestions = {{
    {K::Table, 732,
     "Changes in status between the first day of the claim and 30/06/2002", 0, kChangeColumns},
}};

// A single column: each row of table 1264 is one payer's name.
constexpr std::array<Column, 1> kPayerColumns = {{{"Name"}}};
// The check box confirms an empty payer list. Checked shows Yes, so it matters only when table
// 1264 has no rows.
constexpr std::array<Question, 2> kPayerQuestions = {{
    {K::Table, 1264, "The names of all those who paid maintenance", 0, kPayerColumns},
    {K::CheckBox, 1265,
     "You have not listed any payers which indicates that no individual in your family received "
     "any maintenance income at any time throughout the income year. Is this correct?"},
}};

// Only the fourth column is formatted as an amount. The dates and the allocated percentage are
// shown as stored.
constexpr std::array<Column, 5> kCapitalisedSpousal = {
    {{"Payer"},
     {"Start Date of Period Covered by this Capital Item"},
     {"End Date of Period Covered by this Capital Item"},
     {"Value of Capital Item Received", Amount},
     {"% Allocated for this Individual"}}};
// The same layout without the allocation column: one total per payer and period.
constexpr std::array<Column, 4> kPeriodicSpousal = {{{"Payer"},
                                                     {"Start Date of Period"},
                                                     {"End Date of Period"},
                                                     {"Total Maintenance Received", Amount}}};
// The claimant's spousal maintenance is in tables 1260 and 1261.
constexpr std::array<Question, 2> kYourSpousalQuestions = {{
    {K::Table, 1260, "Capitalised maintenance in lieu of spousal maintenance", 0,
     kCapitalisedSpousal},
    {K::Table, 1261, "Non-capitalised spousal maintenance", 0, kPeriodicSpousal},
}};
// Each spouse's tables use the same columns as the claimant's, under that worksheet's own numbers,
// 728 and 729.
constexpr std::array<Question, 2> kSpouseSpousalQuestions = {{
    {K::Table, 728, "Capitalised maintenance in lieu of spousal maintenance", 0,
     kCapitalisedSpousal},
    {K::Table, 729, "Non-capitalised spousal maintenance", 0, kPeriodicSpousal},
}};

// A maintenance action row holds text cells only, so its dates and exemption conditions appear as
// typed.
constexpr std::array<Column, 4> kActionColumns = {{{"Claimant"},
                                                   {"Date Entitled to Apply for Maintenance"},
                                                   {"Date When First Action Taken"},
                                                   {"Exemption Conditions"}}};
// Unlike the spousal tables, these name the recipient first, since the dependant's maintenance may
// go to several people.
constexpr std::array<Column, 6> kCapitalisedDependant = {
    {{"Recipient"},
     {"Payer"},
     {"Start Date of Period Covered by this Capital Item"},
     {"End Date of Period Covered by this Capital Item"},
     {"Value of Capital Item Received", Amount},
     {"% Allocated for this Dependant"}}};
constexpr std::array<Column, 5> kPeriodicDependant = {{{"Recipient"},
                                                       {"Payer"},
                                                       {"Start Date"},
                                                       {"End Date"},
                                                       {"Maintenance Received", Amount}}};
// Three tables per dependant worksheet: the action test, then capitalised, then periodic
// maintenance.
constexpr std::array<Question, 3> kDependantMaintenanceQuestions = {{
    {K::Table, 745, "Maintenance action test", 0, kActionColumns},
    {K::Table, 743, "Capitalised maintenance", 0, kCapitalisedDependant},
    {K::Table, 744, "Non-capitalised maintenance", 0, kPeriodicDependant},
}};

// Sections run in the interview's order, and claimant sections are interleaved with the
// per-worksheet ones. The array size must match the count: more initialisers fail to compile,
// while fewer would leave trailing Sections value-initialised with empty words and no questions.
constexpr std::array<Section, 19> kSections = {{
    {kEligibility, Scope::Claimant, "Are you eligible to claim through the tax system?",
     kEligibilityQuestions},
    {kResidency, Scope::Claimant, "Residency and direct FAO payments", kResidencyQuestions},
    {kYourDetails, Scope::Claimant, "Income details not included on your tax return",
     kYourIncomeQuestions},
    {kYourDetails, Scope::Claimant, "Your periods overseas", kYourOverseasQuestions},
    {kSpouses, Scope::Claimant, "Spouses during the year", kHadSpouseQuestions},
    {kSpouses, Scope::EachSpouse, "Spouse's details", kSpouseQuestions},
    {kSpouses, Scope::Claimant, "Spouse at the start, separation, blended family",
     kMarriageQuestions},
    {kMarital, Scope::Claimant, "Marital status table", kMaritalQuestions},
    {kSpecial, Scope::Claimant, "Blind rate pension", kSpecialQuestions},
    {kDependants, Scope::EachDependant, "Dependant's details", kDependantQuestions},
    {kDependants, Scope::EachDependant, "Dependant's periods overseas",
     kDependantOverseasQuestions},
    {kDependants, Scope::EachDependant, "Income details", kDependantIncomeQuestions},
    {kDependants, Scope::EachDependant, "Single or multiple birth", kBirthQuestions},
    {kDependants, Scope::EachDependant, "Initial circumstances", kInitialQuestions},
    {kDependants, Scope::EachDependant, "Changes of circumstance", kChangeQuestions},
    {kPayers, Scope::Claimant, "List of payers", kPayerQuestions},
    {kSpousal, Scope::Claimant, "Spousal maintenance received by you", kYourSpousalQuestions},
    {kSpousal, Scope::EachSpouse, "Spousal maintenance received", kSpouseSpousalQuestions},
    {kDependantMaintenance, Scope::EachDependant, "Maintenance for this dependant",
     kDependantMaintenanceQuestions},
}};

}  // namespace

// The span views a constexpr array of static storage, so it stays valid for the program's life.
std::span<const Section> ClaimSections() { return kSections; }

// Maps the completion step constants to titles. Cases must be distinct constants or the switch
// will not compile.
std::string_view StepTitle(int screenIndex) {
    switch (screenIndex) {
        case assessment::kMaritalStatusStep: return "Marital status";
        case assessment::kDependantDetailsStep: return "Dependant's details";
        case assessment::kDependantIncomeStep: return "Dependant's income";
        case assessment::kDependantCircumstancesStep: return "Dependant's initial circumstances";
        case assessment::kMaintenancePayersStep: return "List of payers";
        case assessment::kSpousalMaintenanceStep: return "Spousal maintenance";
        case assessment::kDependantMaintenanceStep: return "Dependant maintenance";
        // Any other index, including screens without a step of their own, gives an empty view.
        // Callers must check for emptiness before printing a title.
        default: return {};
    }
}

}  // namespace ftb::ftbfile
