/*
 * Exercises the family assessment functions over a return built in a FieldStore. Covered are the
 * adjusted taxable income of claimant, spouse, dependant and family, the age and income test, the
 * dependant test for each purpose, the claimant test, the base-rate and higher income thresholds,
 * the family circumstance test, and the lists of maintenance-relevant dependants and spouses.
 * ReturnBuilder and WorksheetBuilder write fields, amounts and table rows, and Child and Spouse
 * give a dependant and a partner that pass unless a test changes something. RecordingTrace keeps
 * each line, step result and date the functions report, so tests can check the order of steps and
 * where a test stops, while RecordingDialogs keeps the message boxes shown. Dates are mostly
 * judged from kYearStart, 1 July 2001, and amounts compare as Currency in dollars or
 * ten-thousandths of a dollar.
 */
#include "assessment/FamilyTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assessment/support/ReturnBuilder.h"
#include "data/FieldStore.h"
#include "dialogs/RecordingDialogs.h"

namespace ftb::assessment {
namespace {

using test_support::Dependant;
using test_support::Dmy;
using test_support::ReturnBuilder;
using test_support::WorksheetBuilder;

// Reasons written into rows of table 732, each row a date, a reason and a value. The tests depend
// on these exact texts starting an absence, a study period or a care change.
const std::string kWentAbsent = "Went absent without claimant's consent";
const std::string kStartStudy = "Commenced or resumed full time education";
const std::string kCareChange = "Change of shared care %";

// Exact text of the error box SpouseATI shows for a spouse with a missing amount. It names Sam,
// the spouse in the tests that expect it.
const std::string kMissingIncome =
    "You have not entered some of the income details required for Sam please complete this "
    "data entry by going to \"Spouse Details\" from the navigation panel at a later stage.";

// A dependant who counts on every date of the year unless the test changes something: full
// care, living with the claimant, no income.
WorksheetBuilder Child(const std::string& name, const std::string& birth) {
    // 727 holds the care percentage, which other cases set to 5, 9 and 10. 715 answers residency:
    // 2 counts, while 1 or no answer fails the day test.
    return Dependant(name, birth).Amount(727, 100).Amount(715, 2);
}

// A spouse with all six income amounts present; the explicit zero stands for a typed 0.
WorksheetBuilder Spouse(const std::string& name, long double taxableIncome) {
    WorksheetBuilder spouse(name);
    spouse.Amount(717, taxableIncome);
    // The explicit zero keeps 718 to 722 present; a plain 0 would leave the field absent and make
    // SpouseATI show its error.
    for (int field = 718; field <= 722; ++field) spouse.Amount(field, data::kExplicitZero);
    return spouse;
}

// Keeps each report as a string, so a test can compare the whole sequence or count one line with
// Count. Step results read as the label followed by " = yes" or " = no", and dates are formatted
// as day/month/year.
struct RecordingTrace : TraceSink {
    std::vector<std::string> events;
    void WriteLine(const std::string& text) override { events.push_back(text); }
    void ReportStep(const std::string& label, bool result) override {
        events.push_back(label + (result ? " = yes" : " = no"));
    }
    void ReportDate(Date date) override { events.push_back("date " + data::FormatDate(date)); }
    long Count(const std::string& event) const {
        return std::count(events.begin(), events.end(), event);
    }
};

// ret writes into store, which is declared first and so constructed before it. dialogs and trace
// record what the functions show and report.
class FamilyTest : public ::testing::Test {
protected:
    data::FieldStore store;
    ReturnBuilder ret{store};
    platform::RecordingDialogs dialogs;
    RecordingTrace trace;
};

// ---------------------------------------------------------------------------------------------
// Adjusted taxable income.

TEST_F(FamilyTest, ClaimantIncomeIsExactWithTinyValuesAsZero) {
    // Only 96, the share of 126, 1248 and the loss in 199 move the total here. Currency units are
    // ten-thousandths of a dollar, so 206609951 units is 20660.9951.
    ret.Amount(96, 20000.49L)
        .Amount(126, 1000.01L)               // x 0.51 = 510.0051
        .Amount(1246, 0.004L)                // below 0.005: 0
        .Amount(1247, data::kExplicitZero)   // a typed 0: 0
        .Amount(1248, 100)
        .Amount(199, -250.5L);               // a loss is added back
    // 20000.49 + 510.0051 - 100 + 250.5 = 20660.9951
    EXPECT_EQ(ClaimantATI(store), Currency::FromUnits(206609951));
    ret.Amount(199, 300);  // positive: no effect
    EXPECT_EQ(ClaimantATI(store), Currency::FromUnits(204104951));  // 20410.4951
}

TEST_F(FamilyTest, TheShareOfField126IsRoundedHalfToEvenToFourPlaces) {
    ret.Amount(126, 0.015L);  // 0.015 x 0.51 = 0.00765: 76.5 ten-thousandths -> 76
    // 76 units is 0.0076: the half of 76.5 goes to the even neighbour.
    EXPECT_EQ(ClaimantATI(store), Currency::FromUnits(76));
}

TEST_F(FamilyTest, DependantIncomeRoundsEachFieldToCentsThenTheTotalToDollars) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, long double>> amounts;
        std::int64_t dollars;
    } cases[] = {
        // 8078.505 -> 8078.50 (half to even) -> 8078 (half to even); straight to dollars: 8079.
        {"cents first", {{725, 8078.505L}}, 8078},
        {"even dollar", {{725, 4039.25L}, {718, 4039.25L}}, 8078},      // 8078.50
        {"odd dollar", {{725, 4039.25L}, {720, 4039.75L}}, 8079},       // 8079.00
        {"all five less 724",
         {{725, 5000}, {718, 1000}, {719, 1000}, {720, 1000}, {723, 1000}, {724, 920.5L}},
         8080},                                                         // 9000 - 920.50 = 8079.50
        {"explicit zero", {{725, 100}, {718, data::kExplicitZero}}, 100},
        {"nothing entered", {}, 0},
    };
    // Each case uses its own store. The cases show DependantATI rounding each field to cents,
    // subtracting 724 and rounding the total to whole dollars half to even. An explicit zero adds
    // nothing, and no fields at all give 0.
    for (const auto& c : cases) {
        data::FieldStore s;
        WorksheetBuilder child("Ann");
        for (const auto& [field, value] : c.amounts) child.Cents(field, value);
        const int index = ReturnBuilder(s).AddDependant(child);
        EXPECT_EQ(DependantATI(s, index), Currency::FromDollars(c.dollars)) << c.what;
    }
}

TEST_F(FamilyTest, SpouseIncomeRoundsEachFieldToCentsAndIsNotRoundedAsAWhole) {
    // Each field is rounded to cents half to even, so 30000.005 becomes 30000.00 and 100.015
    // becomes 100.02. 722 is subtracted, and the total keeps its cents.
    const int sam = ret.AddSpouse(WorksheetBuilder("Sam")
                                      .Cents(717, 30000.005L)  // -> 30000.00
                                      .Cents(718, data::kExplicitZero)
                                      .Cents(719, 100.015L)    // -> 100.02
                                      .Cents(720, 50)
                                      .Cents(721, 25.25L)
                                      .Cents(722, 1000));
    // 30000 + 0 + 100.02 + 50 + 25.25 - 1000 = 29175.27
    EXPECT_EQ(SpouseATI(store, dialogs, sam), Currency::FromUnits(291752700));
    // With all six amounts present no error box is shown.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FamilyTest, AMissingSpouseAmountShowsTheMessageEachTimeTheIncomeIsComputed) {
    // Field 718 entered as 0 itself is not kept in the worksheet: absent.
    const int sam = ret.AddSpouse(Spouse("Sam", 30000).Amount(718, 0));
    // The absent amount counts as 0, so the income is still 30000. Each call shows the error
    // again, so two calls give two boxes.
    EXPECT_EQ(SpouseATI(store, dialogs, sam), Currency::FromDollars(30000));
    EXPECT_EQ(SpouseATI(store, dialogs, sam), Currency::FromDollars(30000));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].title, "Error");
    EXPECT_EQ(dialogs.shown[0].text, kMissingIncome);
    EXPECT_EQ(dialogs.shown[0].buttons, platform::dbOK);
}

TEST_F(FamilyTest, FamilyIncomeAddsThePartnerOnTheDateOnly) {
    ret.AddSpouse(Spouse("Sam", 34470.51L).Amount(718, 0));  // incomplete: shows the message
    ret.Table(1250, {{"Sam", "01/01/2002", "30/06/2002", "50"}});
    ret.Amount(96, 20000.49L);
    // On 31 December no row of table 1250 names Sam, so only the claimant's income counts. Sam's
    // income is not computed, which is why no box appears yet.
    EXPECT_EQ(FamilyATI(store, dialogs, Dmy("31/12/2001")), Currency::FromValue(20000.49L));
    EXPECT_TRUE(dialogs.shown.empty());
    // 20000.49 + 34470.51 = 54471 exactly.
    EXPECT_EQ(FamilyATI(store, dialogs, Dmy("01/01/2002")), Currency::FromDollars(54471));
    EXPECT_EQ(FamilyATI(store, dialogs, Dmy("02/01/2002")), Currency::FromDollars(54471));
    // Each date inside Sam's row computes the partner's income and shows the missing-amount box
    // once: two dates, two boxes.
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Age and income test.

TEST_F(FamilyTest, AgeAndIncomeTestOnADate) {
    struct Case {
        const char* birth;  // ages on 1 July 2001
        long double income;
        bool studying;
        bool passes;
    } cases[] = {
        {"01/07/1998", 9000, false, true},   // 3: passes whatever the income
        {"01/07/1991", 9000, false, false},  // 10, not studying, over the limit
        {"01/07/1991", 8078, false, true},
        {"01/07/1991", 9000, true, true},
        {"01/07/1984", 8078, false, true},   // 17
        {"01/07/1984", 8079, false, false},  // the limit itself fails
        {"01/07/1984", 9000, true, false},   // study does not help at 17
        {"01/07/1979", 8078, true, true},    // 22 needs both
        {"01/07/1979", 0, false, false},
        {"01/07/1979", 8079, true, false},
        {"01/07/1976", 0, true, false},      // 25
        {"01/03/2002", 0, false, false},     // not yet born
    };
    // Each case has its own store, with 728 at 2 marking study. Read together, a child of 3 passes
    // at any income, and one of 10 passes with income below 8079 or with study. A child of 17
    // passes only below 8079, and one of 22 only with both. At 25, or before birth, the test
    // fails.
    for (const auto& c : cases) {
        data::FieldStore s;
        WorksheetBuilder child = Dependant("Ann", c.birth);
        child.Amount(725, c.income);
        if (c.studying) child.Amount(728, 2);
        const int index = ReturnBuilder(s).AddDependant(child);
        EXPECT_EQ(AgeAndIncomeTestOnDate(s, index, kYearStart), c.passes)
            << c.birth << " income " << static_cast<double>(c.income) << " studying "
            << c.studying;
    }
}

TEST_F(FamilyTest, AgeAndIncomeTestForTheYearJudgesStudyOverTheYearAndAcceptsTheUnborn) {
    // Ten years old, income 9000, not studying on 1 July but starting on 1 February 2002.
    const int starts = ret.AddDependant(Dependant("Ann", "01/07/1991")
                                            .Amount(725, 9000)
                                            .Amount(728, 1)
                                            .Table(732, {{"01/02/2002", kStartStudy, ""}}));
    // On 1 July Ann neither studies nor earns below the limit, so the test on that date fails. The
    // year test sees the study row starting on 1 February and passes.
    EXPECT_FALSE(AgeAndIncomeTestOnDate(store, starts, kYearStart));
    EXPECT_TRUE(AgeAndIncomeTestForYear(store, starts, kYearStart));
    const int bornInYear = ret.AddDependant(Dependant("Ben", "01/03/2002"));      // age -1
    const int bornLater = ret.AddDependant(Dependant("Cat", "01/03/2003"));       // age -2
    const int noBirthDate = ret.AddDependant(WorksheetBuilder("Dan"));
    // A child born during the year, aged -1, passes the year test; one born after it, aged -2,
    // fails, and so does one with no birth date.
    EXPECT_TRUE(AgeAndIncomeTestForYear(store, bornInYear, kYearStart));
    EXPECT_FALSE(AgeAndIncomeTestForYear(store, bornLater, kYearStart));
    EXPECT_FALSE(AgeAndIncomeTestForYear(store, noBirthDate, kYearStart));
}

// ---------------------------------------------------------------------------------------------
// Dependant test.

struct DependantCase {
    const char* what;
    WorksheetBuilder dependant;
    int purpose;
    const char* date;
    bool counts;
};

// Builds each dependant in a fresh store and runs DependantTest for the case's purpose on the
// parsed date, naming the case when it fails.
void ExpectDependantCases(const std::vector<DependantCase>& cases) {
    for (const auto& c : cases) {
        data::FieldStore s;
        const int index = ReturnBuilder(s).AddDependant(c.dependant);
        EXPECT_EQ(DependantTest(s, index, c.purpose, Dmy(c.date)), c.counts)
            << c.what << ", purpose " << c.purpose << ", " << c.date;
    }
}

TEST(DependantTest, CountsUntil98DaysIntoAnAbsenceOrAfterADeath) {
    // With 731 set to 1, the row dated 1 August 2001 begins the absence that the 98-day count runs
    // from.
    const auto absent = Child("Ann", "01/01/1995")
                            .Amount(731, 1)
                            .Table(732, {{"01/08/2001", kWentAbsent, ""}});
    // A Deceased row on 1 October 2001. The maintenance purpose keeps counting until the date less
    // 98 days reaches the following day. The higher income threshold also still counts on 7
    // January, while the day test counts only on the day of death.
    const auto died = Child("Ann", "01/01/1995").Table(732, {{"01/10/2001", "Deceased", ""}});
    ExpectDependantCases({
        // 06/11/2001 - 98 = 31/07/2001, before the absence began; 07/11/2001 - 98 = 01/08/2001.
        {"absent", absent, dpMaintenance, "06/11/2001", true},
        {"absent", absent, dpMaintenance, "07/11/2001", false},
        {"absent", absent, dpHigherIncomeThreshold, "07/11/2001", false},
        // 07/01/2002 - 98 = 01/10/2001 < day after death; 08/01/2002 - 98 = 02/10/2001.
        {"died", died, dpMaintenance, "07/01/2002", true},
        {"died", died, dpMaintenance, "08/01/2002", false},
        {"died", died, dpHigherIncomeThreshold, "07/01/2002", true},
        {"died", died, dpDayTest, "01/10/2001", true},
        {"died", died, dpDayTest, "02/10/2001", false},
    });
}

TEST(DependantTest, AppliesEachConditionToItsPurposes) {
    // Each case changes one condition of a child who otherwise counts. Care must reach 10 % for
    // maintenance, and a child counts from its birthday. At 17 a child fails maintenance but
    // counts for the higher income threshold, unless 1104 or 730 is 2 or the income reaches 8079.
    // A departure counts on its own date but not the next.
    ExpectDependantCases({
        {"care 9 %", Child("Ann", "01/01/1995").Amount(727, 9), dpMaintenance, "01/08/2001",
         false},
        {"care 10 %", Child("Ann", "01/01/1995").Amount(727, 10), dpMaintenance, "01/08/2001",
         true},
        {"care unknown", Dependant("Ann", "01/01/1995").Amount(715, 2), dpHigherIncomeThreshold,
         "01/08/2001", false},
        {"born 01/03/2002", Child("Ann", "01/03/2002"), dpMaintenance, "28/02/2002", false},
        {"born 01/03/2002", Child("Ann", "01/03/2002"), dpMaintenance, "01/03/2002", true},
        {"aged 17", Child("Ann", "01/01/1984"), dpMaintenance, "01/08/2001", false},
        {"aged 17", Child("Ann", "01/01/1984"), dpHigherIncomeThreshold, "01/08/2001", true},
        {"aged 17 on a scheme", Child("Ann", "01/01/1984").Amount(1104, 2),
         dpHigherIncomeThreshold, "01/08/2001", false},
        {"aged 10 on a scheme", Child("Ann", "01/01/1991").Amount(1104, 2), dpMaintenance,
         "01/08/2001", true},
        {"on a payment", Child("Ann", "01/01/1991").Amount(730, 2), dpHigherIncomeThreshold,
         "01/08/2001", false},
        {"not resident", Child("Ann", "01/01/1991").Amount(715, 1), dpDayTest, "01/08/2001",
         false},
        {"residency unanswered", Dependant("Ann", "01/01/1991").Amount(727, 100), dpDayTest,
         "01/08/2001", false},
        // Overseas since 01/03/2001: over 26 weeks on 01/12/2001, which only purpose 1 judges.
        {"overseas", Child("Ann", "01/01/1991").Table(747, {{"01/03/2001", ""}}),
         dpMaintenance, "01/12/2001", false},
        {"overseas", Child("Ann", "01/01/1991").Table(747, {{"01/03/2001", ""}}),
         dpHigherIncomeThreshold, "01/12/2001", true},
        {"overseas 3 years", Child("Ann", "01/01/1991").Table(747, {{"01/07/1998", ""}}),
         dpDayTest, "01/07/2001", false},
        {"departed", Child("Ann", "01/01/1991").Check(1101).Table(747, {{"01/09/2001", ""}}),
         dpHigherIncomeThreshold, "01/09/2001", true},
        {"departed", Child("Ann", "01/01/1991").Check(1101).Table(747, {{"01/09/2001", ""}}),
         dpHigherIncomeThreshold, "02/09/2001", false},
        {"income over the limit", Child("Ann", "01/01/1984").Amount(725, 8079),
         dpHigherIncomeThreshold, "01/08/2001", false},
    });
}

TEST(DependantTest, ADependantWithoutABirthDateNeverCounts) {
    const auto undated = WorksheetBuilder("Ann").Amount(727, 100).Amount(715, 2);
    const auto unreadable = Child("Ann", "31/02/1995");
    // Both the missing and the impossible date fail each of the three purposes.
    for (int purpose : {dpHigherIncomeThreshold, dpMaintenance, dpDayTest})
        ExpectDependantCases({{"no birth date", undated, purpose, "01/08/2001", false},
                              {"unreadable birth date", unreadable, purpose, "01/08/2001", false}});
}

TEST_F(FamilyTest, TheDependantTestReportsItsStepsWithTheirLabels) {
    const int ann = ret.AddDependant(Child("Ann", "01/01/1995"));
    // Passing a trace reports the date first, then each step with its label; the labels are
    // compared word for word.
    EXPECT_TRUE(DependantTest(store, ann, dpMaintenance, kYearStart, trace));
    const std::vector<std::string> passing = {
        "date 01/07/2001",
        "Under 16 if for maintenace purposes = yes",
        "Permanent Departure = yes",
        "In receipt of Social security = yes",
        "Shared care >= 10 % = yes",
        "Absent Without consent = yes",
        "Overseas = yes",
        "Overseas More than 3 years = yes",
        "Australian Residency = yes",
        "Alive = yes",
        "Income Thresholds = yes",
    };
    EXPECT_EQ(trace.events, passing);

    // Failing at the care step: the labels marked always follow with the failed result; the
    // overseas and alive steps do not run and say nothing. Purpose 0 judges no 26 weeks.
    const int ben = ret.AddDependant(Child("Ben", "01/01/1995").Amount(727, 5));
    trace.events.clear();
    EXPECT_FALSE(DependantTest(store, ben, dpHigherIncomeThreshold, kYearStart, trace));
    EXPECT_EQ(trace.events, (std::vector<std::string>{
                                "date 01/07/2001",
                                "Under 16 if for maintenace purposes = yes",
                                "Permanent Departure = yes",
                                "In receipt of Social security = yes",
                                "Shared care >= 10 % = no",
                                "Absent Without consent = no",
                                "Australian Residency = no",
                                "Income Thresholds = no",
                            }));
}

// ---------------------------------------------------------------------------------------------
// Claimant test.

TEST_F(FamilyTest, TheClaimantTestStopsAtTheFirstFailingStep) {
    // An empty store passes all four claimant steps; the labels, double spaces included, are
    // matched word for word.
    EXPECT_TRUE(ClaimantTest(store, kYearStart, trace));
    EXPECT_EQ(trace.events, (std::vector<std::string>{
                                "Residency = yes",
                                "Overseas  = yes",
                                "Greater than 3 Years OS  = yes",
                                "Overseas Permanent Departure  = yes",
                            }));
    // Table 1249 rows are a start and an end, here left open. By 1 December the claimant has been
    // away over 26 weeks, and the test stops after the Overseas step.
    ret.Table(1249, {{"01/03/2001", ""}});  // over 26 weeks away on 01/12/2001
    trace.events.clear();
    EXPECT_FALSE(ClaimantTest(store, Dmy("01/12/2001"), trace));
    EXPECT_EQ(trace.events, (std::vector<std::string>{"Residency = yes", "Overseas  = no"}));

    // With 1290 checked and a row in 1291, the test fails before reporting any step, although the
    // overseas row is still present.
    ret.Check(1290).Table(1291, {{"You", "01/07/2001", "30/06/2002"}});  // blind-rate pension
    trace.events.clear();
    EXPECT_FALSE(ClaimantTest(store, kYearStart, trace));
    EXPECT_TRUE(trace.events.empty());
}

// ---------------------------------------------------------------------------------------------
// Thresholds and the family circumstance test.

TEST_F(FamilyTest, ThresholdsCountTheChildrenOfTheDate) {
    // With no dependant, both thresholds equal a default Currency.
    EXPECT_EQ(BaseRateThreshold(store, kYearStart), Currency());
    EXPECT_EQ(HigherIncomeThreshold(store, kYearStart), Currency());
    ret.AddDependant(Child("Ann", "01/07/1995"));   // 6 on 1 July 2001
    ret.AddDependant(Child("Ben", "02/07/1988"));   // 12: turns 13 the next day
    ret.AddDependant(Child("Cat", "01/01/1987"));   // 14
    // 29857 + 2 x 7251 + 10110 + 1 + 1 = 54471; 74095 + 3 x 3139 = 83512.
    EXPECT_EQ(BaseRateThreshold(store, kYearStart), Currency::FromDollars(54471));
    EXPECT_EQ(HigherIncomeThreshold(store, kYearStart), Currency::FromDollars(83512));
    ret.AddDependant(Child("Dan", "01/01/1984"));   // 17: counts for the HIT only
    ret.AddDependant(Child("Eve", "01/01/1995").Amount(727, 5));  // counts for neither
    EXPECT_EQ(BaseRateThreshold(store, kYearStart), Currency::FromDollars(54471));
    // Dan adds 3139 to the HIT, giving 83512 + 3139 = 86651; Eve's 5 % care leaves both thresholds
    // unchanged.
    EXPECT_EQ(HigherIncomeThreshold(store, kYearStart), Currency::FromDollars(86651));
    // On 02/07/2001 Ben is 13: 29857 + 7251 + 2 x 10110 + 1 + 1 = 57330.
    EXPECT_EQ(BaseRateThreshold(store, Dmy("02/07/2001")), Currency::FromDollars(57330));
}

TEST_F(FamilyTest, TheBaseRateThresholdAddsOneAtEachCountReached) {
    struct Case {
        int under13;
        int from13To15;
        std::int64_t threshold;
    } cases[] = {
        {1, 0, 37109},   // 29857 + 7251 + 1
        {4, 0, 58863},   // 29857 + 29004 + 1 + 1
        {0, 1, 39968},   // 29857 + 10110 + 1
        {0, 3, 60189},   // 29857 + 30330 + 1 + 1
        {0, 5, 80410},   // 29857 + 50550 + 1 + 1 + 1
        {3, 2, 71832},   // 29857 + 21753 + 20220 + 1 + 1
    };
    // Each case uses its own store and adds children aged 6 or 14 on 1 July 2001. The added ones
    // depend on the mix, not only the total: five teens get three, while three young children and
    // two teens get two.
    for (const auto& c : cases) {
        data::FieldStore s;
        ReturnBuilder family(s);
        for (int i = 0; i < c.under13; ++i) family.AddDependant(Child("Young", "01/07/1995"));
        for (int i = 0; i < c.from13To15; ++i) family.AddDependant(Child("Teen", "01/01/1987"));
        EXPECT_EQ(BaseRateThreshold(s, kYearStart), Currency::FromDollars(c.threshold))
            << c.under13 << " under 13, " << c.from13To15 << " aged 13 to 15";
    }
}

TEST_F(FamilyTest, TheFamilyIncomeMustBeBelowTheBaseRateThresholdAndNotAboveTheHit) {
    ret.Check(1255).Check(1275);  // Sam is the partner all year
    ret.AddSpouse(Spouse("Sam", 34470.51L));
    ret.AddDependant(Child("Ann", "01/07/1995"));
    ret.AddDependant(Child("Ben", "01/07/1995"));
    ret.AddDependant(Child("Cat", "01/01/1987"));
    // Base-rate threshold 54471, HIT 83512. 20000.49 + 34470.51 is exactly the threshold.
    ret.Amount(96, 20000.49L);
    // The income equals the base-rate threshold of 54471 and fails: it must be strictly below it.
    EXPECT_FALSE(FamilyCircumstanceTest(store, dialogs, kYearStart, trace));
    EXPECT_EQ(trace.Count("Family circumstance 01/07/2001 Failed"), 1);
    ret.Amount(96, 20000.48L);
    // One cent less passes, and the trace holds the threshold line and the passed line once each.
    EXPECT_TRUE(FamilyCircumstanceTest(store, dialogs, kYearStart, trace));
    EXPECT_EQ(trace.Count("Passed Threshold Base rate and HIT for 01/07/2001"), 1);
    EXPECT_EQ(trace.Count("Family circumstance 01/07/2001 Passed"), 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FamilyTest, AFamilyIncomeEqualToTheHitPassesWhenBelowTheBaseRateThreshold) {
    // Seven children aged 14: base-rate threshold 29857 + 7 x 10110 + 3 = 100630 and HIT
    // 74095 + 7 x 3139 = 96068, so the HIT is the lower bound.
    for (int i = 0; i < 7; ++i) ret.AddDependant(Child("Teen", "01/01/1987"));
    EXPECT_EQ(BaseRateThreshold(store, kYearStart), Currency::FromDollars(100630));
    // The HIT of 96068 is below the base-rate threshold, so an income equal to it passes and one
    // cent more fails.
    ret.Amount(96, 96068);
    EXPECT_TRUE(FamilyCircumstanceTest(store, dialogs, kYearStart));
    ret.Amount(96, 96068.01L);
    EXPECT_FALSE(FamilyCircumstanceTest(store, dialogs, kYearStart));
}

TEST_F(FamilyTest, TheFamilyTestWritesItsFrameAndSkipsTheIncomeWhenTheClaimantFails) {
    ret.Check(1255).Check(1275);
    ret.AddSpouse(Spouse("Sam", 10000).Amount(718, 0));  // would show the message
    ret.AddDependant(Child("Ann", "01/07/1995"));
    ret.Table(1266, {{"Not Australian resident", "01/07/2001", "30/06/2002"}});
    // With the claimant not resident, the test stops at residency. The partner's income, which
    // would show the error box, is therefore never computed.
    EXPECT_FALSE(FamilyCircumstanceTest(store, dialogs, kYearStart, trace));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(trace.events, (std::vector<std::string>{
                                "<BR><B><i>Start family circumstance test</B></i>",
                                "Residency = no",
                                "Family circumstance 01/07/2001 Failed",
                                "<BR><B><i>End family circumstance test</B></i><BR>",
                            }));
    // Resident again: now the income is computed, and the partner's missing amount is shown.
    store.SetFieldVal(1268, 1);
    EXPECT_TRUE(FamilyCircumstanceTest(store, dialogs, kYearStart));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kMissingIncome);
}

TEST_F(FamilyTest, AFamilyWithoutCountedChildrenFailsUnlessItsIncomeIsNegative) {
    // Without counted children both thresholds are 0, and an income of 0 is not below 0.
    EXPECT_FALSE(FamilyCircumstanceTest(store, dialogs, kYearStart));
    ret.Amount(1248, 10);  // maintenance paid: an income of -10
    EXPECT_TRUE(FamilyCircumstanceTest(store, dialogs, kYearStart));
}

// ---------------------------------------------------------------------------------------------
// Maintenance-relevant dependants and the spouse list.

TEST_F(FamilyTest, MaintenanceRelevantDependantsAreTheChildrenUnder16WhoCountOnSomeDate) {
    ret.Amount(96, 40000);  // 2 children under 13: threshold 44360, HIT 80373
    ret.AddDependant(Child("Ann", "01/07/1995"));
    ret.AddDependant(Child("Old", "01/01/1984"));  // 17: no candidate
    ret.AddDependant(WorksheetBuilder("Dan").Amount(727, 100).Amount(715, 2));  // no birth date
    ret.AddDependant(Child("Cat", "01/07/1995"));
    data::TextList lines = {"stale"};
    // The list is replaced, not appended to, and each line is the dependant's index and name. Old
    // and Dan are skipped but keep their positions, so Cat is 3. Income 40000 lies below 44360, so
    // the family passes on 1 July.
    MaintenanceRelevantDependants(store, dialogs, lines);
    EXPECT_EQ(lines, (data::TextList{"0=Ann", "3=Cat"}));
}

TEST_F(FamilyTest, NoCandidateMeansNoTestIsRun) {
    ret.AddDependant(Child("Old", "01/01/1984"));
    ret.AddDependant(Child("Rich", "01/01/1991").Amount(725, 9000));  // fails the year test
    data::TextList lines = {"stale"};
    // Old is too old and Rich fails the age and income test for the year, leaving no candidate. No
    // family test runs, no trace line appears and the list is still cleared.
    MaintenanceRelevantDependants(store, dialogs, lines, trace);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(trace.events.empty());
}

TEST_F(FamilyTest, AChildBornDuringTheYearIsFoundOnItsBirthday) {
    // Before 1 March 2002 there is no counted child and both thresholds are 0; on the birthday
    // the threshold is 29857 + 7251 + 1 = 37109.
    ret.Amount(96, 30000);
    ret.AddDependant(Child("Baby", "01/03/2002"));
    data::TextList lines;
    MaintenanceRelevantDependants(store, dialogs, lines, trace);
    // The family fails on 1 July with thresholds of 0 and passes on the birthday, when Baby
    // counts.
    EXPECT_EQ(lines, (data::TextList{"0=Baby"}));
    EXPECT_EQ(trace.Count("Family circumstance 01/07/2001 Failed"), 1);
    EXPECT_EQ(trace.Count("Family circumstance 01/03/2002 Passed"), 1);
}

TEST_F(FamilyTest, TheWalkStopsOnceEveryCandidateIsFound) {
    ret.Amount(96, 30000);
    // Change dates in list order: 01/07/2001, Ann's birthday 01/01/2002, her care changes
    // 01/04/2002 and 01/05/2002, then Baby's birthday 01/03/2002. Ann is found on the first;
    // Baby (born 01/03/2002) on the third, 01/04/2002; the walk stops there.
    ret.AddDependant(Child("Ann", "01/01/1995")
                         .Table(732, {{"01/04/2002", kCareChange, "100"},
                                      {"01/05/2002", kCareChange, "100"}}));
    ret.AddDependant(Child("Baby", "01/03/2002"));
    data::TextList lines;
    MaintenanceRelevantDependants(store, dialogs, lines, trace);
    EXPECT_EQ(lines, (data::TextList{"0=Ann", "1=Baby"}));
    // Three start lines mean three family tests ran, on 1 July, 1 January and 1 April; the walk
    // ends there without testing 1 May or 1 March.
    EXPECT_EQ(trace.Count("<BR><B><i>Start family circumstance test</B></i>"), 3);
    EXPECT_EQ(trace.Count("Family circumstance 01/04/2002 Passed"), 1);
}

TEST_F(FamilyTest, ADependantIsFoundOnlyOnADateOnWhichBothTestsPass) {
    // The claimant is resident only from 01/10/2001, so the family test fails on 01/07/2001,
    // the only date on which Ann counts: her care falls to 5 % on 01/10/2001. From then the
    // family passes (Ben counts: threshold 37109, income 30000) but Ann does not. A walk that
    // kept what passed on different dates, or stopped a dependant at its first failing date
    // instead of its first passing one, would list her.
    ret.Amount(96, 30000);
    ret.Table(1266, {{"Not Australian resident", "01/07/2001", "30/09/2001"},
                     {"Australian resident", "01/10/2001", "30/06/2002"}});
    ret.AddDependant(Child("Ann", "01/01/1995").Table(732, {{"01/10/2001", kCareChange, "5"}}));
    ret.AddDependant(Child("Ben", "01/03/1994"));
    data::TextList lines;
    MaintenanceRelevantDependants(store, dialogs, lines, trace);
    // Ben, 7 on 1 July, counts on each of these dates, so he is found on 1 October once the
    // claimant is resident.
    EXPECT_EQ(lines, (data::TextList{"1=Ben"}));
    EXPECT_EQ(trace.Count("Family circumstance 01/07/2001 Failed"), 1);
    EXPECT_EQ(trace.Count("Family circumstance 01/10/2001 Passed"), 1);
    // Ann is still looked for on the later dates: her walk has not found her.
    EXPECT_EQ(trace.Count("Family circumstance 01/03/2002 Passed"), 1);
}

TEST_F(FamilyTest, AChangeDateOutsideTheYearCanMakeADependantRelevant) {
    // Kim stopped living with the claimant on 01/06/2000, so she counts on no day of the year;
    // the marital row starting 01/01/2000 makes that day a change date, and on it both tests
    // pass: income 10000 + 10000 against a threshold of 37109.
    ret.Amount(96, 10000).Amount(1268, 1);
    ret.AddSpouse(Spouse("Sam", 10000));
    ret.Table(1250, {{"Sam", "01/01/2000", "30/06/2002", "50"}});
    ret.AddDependant(
        Child("Kim", "01/01/1992")
            .Table(732, {{"01/06/2000",
                          "Ceased being an Australian resident / ceased living with the claimant",
                          ""}}));
    data::TextList lines;
    MaintenanceRelevantDependants(store, dialogs, lines, trace);
    // Kim is listed from that single date, and Sam's amounts are complete, so no box is shown.
    EXPECT_EQ(lines, (data::TextList{"0=Kim"}));
    EXPECT_EQ(trace.Count("Family circumstance 01/01/2000 Passed"), 1);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FamilyTest, TheSpouseListHoldsEverySpouseWhateverTheMaritalTableSays) {
    data::TextList lines = {"stale"};
    // With no spouse the stale line is removed and the list stays empty.
    SpouseList(store, lines);
    EXPECT_TRUE(lines.empty());
    ret.AddSpouse(WorksheetBuilder("Alex"));
    ret.AddSpouse(WorksheetBuilder("Sam"));
    ret.Table(1250, {{"Single", "01/07/2001", "30/06/2002", ""}});
    SpouseList(store, lines);
    // Both spouses are listed as index and name, although the table's only row names neither.
    EXPECT_EQ(lines, (data::TextList{"0=Alex", "1=Sam"}));
}

}  // namespace
}  // namespace ftb::assessment
