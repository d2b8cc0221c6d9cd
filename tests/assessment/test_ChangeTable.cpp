/*
 * Tests the change-of-circumstance table code: which events are offered at a row, how one row is
 * processed, how every row is processed and how percentages are carried. Each case compares whole
 * tables and boxes in order, so expected message texts are rebuilt by helpers that must match the
 * code's wording byte for byte. Random tables are then checked against the literal rule
 * implementation. Status lines and the first allowed change date are checked last.
 */
#include "assessment/ChangeTable.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "assessment/Calendar.h"
#include "assessment/support/LiteralChangeRules.h"

namespace ftb::assessment {

// Rows and boxes as text when a comparison fails.
void PrintTo(const TChangeRow& row, std::ostream* out) {
    *out << "{\"" << row.date << "\", \"" << row.event << "\", \"" << row.care << "\"}";
}
// gtest finds these overloads by argument-dependent lookup because they share the namespace of the
// row and box types.
void PrintTo(const TChangeBox& box, std::ostream* out) { *out << box.kind << ": " << box.text; }

namespace {

// Event texts are compared as strings throughout, so each must equal the code's event text
// exactly.
const std::string kStartStudy = "Commenced or resumed full time education";
const std::string kStopStudy = "Ceased full time education";
const std::string kStartPayment =
    "Commenced receiving pension / benefit / payment under labour market program";
const std::string kStopPayment =
    "Ceased receiving pension / benefit / payment under labour market program";
const std::string kWentAbsent = "Went absent without claimant's consent";
const std::string kEndAbsence = "End of period of absence without consent";
const std::string kLeftResidency =
    "Ceased being an Australian resident / ceased living with the claimant";
const std::string kGainedResidency =
    "Gained Australian residency for social security purposes / began living with the claimant";
const std::string kStartScheme = "Commenced receiving payments under a prescribed education scheme";
const std::string kStopScheme = "Ceased receiving payments under a prescribed education scheme";
const std::string kCare = "Change of shared care %";
const std::string kDead = "Deceased";

// Must equal the literal rules' warning text exactly, tabs and carriage returns included, because
// ProcessEveryRow there matches on the text.
const std::string kDeathMessage =
    "You have recorded dependant change of circumstances after \t\rthe date of the dependant's "
    "death.\t\rThese changes will be ignored by Ledgra.";

// The redundant event is the first argument and the expected one the second, as the message names
// them.
std::string Redundancy(const std::string& redundant, const std::string& expected) {
    return "The changes you have made have caused some changes in circumstance to become "
           "redundant.\rThat is " +
           redundant + " has been entered twice without a " + expected +
           " event being entered in between them. The redundant row will now be deleted.";
}
std::string Duplicate(const std::string& event, const std::string& date) {
    return "There are two identical events (" + event + ") occurring on the same day (" + date +
           "). One of these events will now be deleted.";
}
// The kept event is named before the deleted one, and the deleted one is named again in quotes.
std::string Opposites(const std::string& kept, const std::string& deleted,
                      const std::string& date) {
    return "Opposite change of circumstance events are not permitted to be entered for the same "
           "day.As you have recorded opposite events (" +
           kept + "," + deleted + ") occurring on the same day (" + date + ").\"" + deleted +
           "\" will now be deleted.You should update the change of circumstance table to ensure "
           "the event you record for " +
           date + " is the latest event that occurred on that day.";
}
// earlier is the percentage the row was entered with, not the carried one.
std::string CareRefused(const std::string& earlier) {
    return "You can only change this value when the event you have just entered is Change of "
           "shared care %. This value has been changed back to " +
           earlier;
}

// Not studying, no payment, not absent, resident, no scheme payment; fully in care.
TInitialCircumstances Child(std::string care = "100") {
    TInitialCircumstances initial;
    // Entry 0 is 0, and RandomTables::Initial also fills only from index 1.
    initial.answers = {0, 1, 1, 1, 2, 1};
    initial.care = std::move(care);
    return initial;
}

// With the grid disabled, ProcessRow skips the redundancy rule.
TRowProcessing GridDisabled() {
    TRowProcessing options;
    options.gridEnabled = false;
    return options;
}
// The row's "% Care" cell is the cell left; it held `entered` when it was entered.
TRowProcessing CareTyped(std::string entered) {
    TRowProcessing options;
    // Setting enteredCare is what makes the processed row the one whose percentage may be refused.
    options.enteredCare = std::move(entered);
    return options;
}

TChangeBox Info(std::string text) { return {cbInformation, std::move(text)}; }
TChangeBox Err(std::string text) { return {cbError, std::move(text)}; }

// ---------------------------------------------------------------------------------------------
// The events offered at a row

struct OfferCase {
    // Also the test name suffix, so it must be a valid identifier.
    const char* name;
    TInitialCircumstances initial;
    TChangeTable table;
    std::size_t row;
    std::vector<std::string> offered;
};

// Order matters, since the offered vector is compared as a whole.
const std::vector<std::string> kBase = {kStartStudy,   kStartPayment,  kStartScheme, kWentAbsent,
                                        kLeftResidency, kCare,          kDead};

// Swaps each matching entry in place, so positions stay the same.
std::vector<std::string> Replaced(std::vector<std::string> list, const std::string& from,
                                  const std::string& to) {
    for (std::string& item : list)
        if (item == from) item = to;
    return list;
}

TInitialCircumstances AllOn() {
    TInitialCircumstances initial = Child();
    // With all five states answered 2, every pair offers its off event, as the EveryStateOn case
    // expects.
    initial.answers = {0, 2, 2, 2, 2, 2};
    return initial;
}

TInitialCircumstances StudiedAllYear() {
    TInitialCircumstances initial = Child();
    initial.answers[ciEducation] = 2;
    // With study for the whole year, no study event is offered at all.
    initial.studyAllYear = true;
    return initial;
}

class EventsOfferedTest : public ::testing::TestWithParam<OfferCase> {};

TEST_P(EventsOfferedTest, OffersTheEventsThatMakeSenseOnTheRowsDate) {
    const OfferCase& c = GetParam();
    // Asking for the events at a dated row must not change the table or show a box.
    const TEventOffer offer = EventsOffered(c.table, c.row, c.initial);
    EXPECT_EQ(offer.events, c.offered);
    EXPECT_TRUE(offer.outcome.boxes.empty());
    EXPECT_EQ(offer.outcome.table, c.table);
}

// Rows dated before the asked row, or on the same date, are applied in date order; later rows are
// not. Example: stop 01/12/2001 listed before start 01/10/2001 still leaves study off at
// 01/03/2002, so the base list is offered. "1/02/2002" and "01/02/2002" are both valid dates. An
// undated row is offered nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, EventsOfferedTest,
    ::testing::Values(
        OfferCase{"NewRow", Child(), {{"1/02/2002", "", ""}}, 0, kBase},
        OfferCase{"EveryStateOn",
                  AllOn(),
                  {{"1/02/2002", "", ""}},
                  0,
                  {kStopStudy, kStopPayment, kStopScheme, kEndAbsence, kLeftResidency, kCare,
                   kDead}},
        OfferCase{"UnansweredOffersTheOnForm",
                  [] {
                      TInitialCircumstances initial = Child();
                      // An unanswered state offers its on event.
                      initial.answers[ciResident] = 0;
                      return initial;
                  }(),
                  {{"1/02/2002", "", ""}},
                  0,
                  Replaced(kBase, kLeftResidency, kGainedResidency)},
        OfferCase{"AfterAStartOfStudy",
                  Child(),
                  {{"01/02/2002", kStartStudy, "100"}, {"01/03/2002", "", ""}},
                  1,
                  Replaced(kBase, kStartStudy, kStopStudy)},
        OfferCase{"OnTheSameDateAsAStartOfStudy",
                  Child(),
                  {{"01/02/2002", kStartStudy, "100"}, {"01/02/2002", "", ""}},
                  1,
                  Replaced(kBase, kStartStudy, kStopStudy)},
        OfferCase{"ALaterRowIsNotApplied",
                  Child(),
                  {{"01/03/2002", kStartStudy, "100"}, {"01/02/2002", "", ""}},
                  1,
                  kBase},
        OfferCase{"EarlierRowsAppliedInDateOrder",
                  Child(),
                  {{"01/12/2001", kStopStudy, "100"},
                   {"01/10/2001", kStartStudy, "100"},
                   {"01/03/2002", "", ""}},
                  2,
                  kBase},
        OfferCase{"WholeYearStudyOffersNoStudyEvent",
                  StudiedAllYear(),
                  {{"1/02/2002", "", ""}},
                  0,
                  {kStartPayment, kStartScheme, kWentAbsent, kLeftResidency, kCare, kDead}},
        OfferCase{"UndatedRowOffersNothing", Child(), {{"", "", ""}}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventsOffered, AnEventWithoutADateIsEmptiedWithAPlainBox) {
    // The event is emptied and the percentage kept, with a single plain box.
    const TEventOffer offer = EventsOffered({{"", kDead, "100"}}, 0, Child());
    EXPECT_TRUE(offer.events.empty());
    ASSERT_EQ(offer.outcome.boxes.size(), 1u);
    EXPECT_EQ(offer.outcome.boxes[0].kind, cbPlain);
    EXPECT_EQ(offer.outcome.boxes[0].text,
              "You can not enter a value unless a date is entered in the left column");
    EXPECT_EQ(offer.outcome.table, (TChangeTable{{"", "", "100"}}));
}

// ---------------------------------------------------------------------------------------------
// The processing of a row

struct ProcessCase {
    const char* name;
    TInitialCircumstances initial;
    // row indexes before. after is the table once sorted and shrunk.
    TChangeTable before;
    std::size_t row;
    TRowProcessing options;
    TChangeTable after;
    // Compared in order.
    std::vector<TChangeBox> boxes;
};

class ProcessRowTest : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessRowTest, GivesTheConsistentTableAndTheBoxesInOrder) {
    const ProcessCase& c = GetParam();
    // Each case gives the whole table and the boxes in the order they must appear.
    const TChangeOutcome outcome = ProcessRow(c.before, c.row, c.initial, c.options);
    EXPECT_EQ(outcome.table, c.after);
    EXPECT_EQ(outcome.boxes, c.boxes);
}

// Examples: in CareCarriedUntilTheNextChange the 01/08 row predates both changes and gets the
// initial 100, the 01/11 row gets 40, and the 01/03 row's typed 40 becomes 70 without a box
// because row 0 is processed. In SameDayDuplicates the first row deletes the second, so 40
// survives. ARowWithoutAnEventIsLeftAlone also stays unsorted.
INSTANTIATE_TEST_SUITE_P(
    Rules, ProcessRowTest,
    ::testing::Values(
        ProcessCase{"TwoAbsencesWithoutAnEndBetween",
                    Child(),
                    {{"01/09/2001", kWentAbsent, "100"},
                     {"01/12/2001", kWentAbsent, "100"},
                     {"01/11/2001", kStartStudy, "100"}},
                    1,
                    {},
                    {{"01/09/2001", kWentAbsent, "100"}, {"01/11/2001", kStartStudy, "100"}},
                    {Info(Redundancy(kWentAbsent, kEndAbsence))}},
        ProcessCase{"AnEndBetweenKeepsBothAbsences",
                    Child(),
                    {{"01/12/2001", kWentAbsent, "100"},
                     {"01/10/2001", kEndAbsence, "100"},
                     {"01/09/2001", kWentAbsent, "100"}},
                    0,
                    {},
                    {{"01/09/2001", kWentAbsent, "100"},
                     {"01/10/2001", kEndAbsence, "100"},
                     {"01/12/2001", kWentAbsent, "100"}},
                    {}},
        ProcessCase{"AnEventBackToTheInitialStateIsRedundant",
                    Child(),
                    {{"01/09/2001", kGainedResidency, "100"}},
                    0,
                    {},
                    {},
                    {Info(Redundancy(kGainedResidency, kLeftResidency))}},
        ProcessCase{"ARedundantRowAndItsTwinOfTheSameDateBothGo",
                    Child(),
                    {{"01/09/2001", kGainedResidency, "100"},
                     {"01/09/2001", kGainedResidency, "100"}},
                    0,
                    {},
                    {},
                    {Info(Redundancy(kGainedResidency, kLeftResidency)),
                     Info(Redundancy(kGainedResidency, kLeftResidency))}},
        ProcessCase{"NoRedundancyWhileTheGridIsDisabled",
                    Child(),
                    {{"01/09/2001", kGainedResidency, "100"}},
                    0,
                    GridDisabled(),
                    {{"01/09/2001", kGainedResidency, "100"}},
                    {}},
        ProcessCase{"AnUnansweredStateHasNoRedundantEvent",
                    [] {
                        // Resident unanswered, so no residency event is redundant.
                        TInitialCircumstances initial = Child();
                        initial.answers[ciResident] = 0;
                        return initial;
                    }(),
                    {{"01/09/2001", kGainedResidency, "100"}},
                    0,
                    {},
                    {{"01/09/2001", kGainedResidency, "100"}},
                    {}},
        ProcessCase{"SameDayOpposites",
                    Child(),
                    {{"01/03/2002", kStartScheme, "100"}, {"01/03/2002", kStopScheme, "100"}},
                    0,
                    {},
                    {{"01/03/2002", kStartScheme, "100"}},
                    {Info(Opposites(kStartScheme, kStopScheme, "01/03/2002"))}},
        ProcessCase{"SameDayDuplicates",
                    Child(),
                    {{"01/03/2002", kCare, "40"}, {"01/03/2002", kCare, "60"}},
                    1,
                    {},
                    {{"01/03/2002", kCare, "40"}},
                    {Info(Duplicate(kCare, "01/03/2002"))}},
        ProcessCase{"RepeatedUntilNothingIsDeleted",
                    Child(),
                    {{"01/03/2002", kDead, "100"},
                     {"01/03/2002", kStartScheme, "100"},
                     {"01/03/2002", kStopScheme, "100"},
                     {"01/03/2002", kStartScheme, "100"}},
                    1,
                    {},
                    {{"01/03/2002", kDead, "100"}, {"01/03/2002", kStartScheme, "100"}},
                    {Info(Opposites(kStartScheme, kStopScheme, "01/03/2002")),
                     Info(Duplicate(kStartScheme, "01/03/2002"))}},
        ProcessCase{"CareCarriedUntilTheNextChange",
                    Child(),
                    {{"01/10/2001", kCare, "40"},
                     {"01/11/2001", kStartStudy, ""},
                     {"01/02/2002", kCare, "70"},
                     {"01/03/2002", kWentAbsent, "40"},
                     {"01/08/2001", kStartPayment, ""}},
                    0,
                    {},
                    {{"01/08/2001", kStartPayment, "100"},
                     {"01/10/2001", kCare, "40"},
                     {"01/11/2001", kStartStudy, "40"},
                     {"01/02/2002", kCare, "70"},
                     {"01/03/2002", kWentAbsent, "70"}},
                    {}},
        ProcessCase{"AChangeGoesFirstAmongItsDate",
                    Child(),
                    {{"01/10/2001", kStartStudy, ""}, {"01/10/2001", kCare, "40"}},
                    0,
                    {},
                    {{"01/10/2001", kStartStudy, "40"}, {"01/10/2001", kCare, "40"}},
                    {}},
        ProcessCase{"PercentageTypedIntoAResidencyRow",
                    Child(),
                    {{"01/10/2001", kCare, "40"}, {"01/11/2001", kLeftResidency, "70"}},
                    1,
                    CareTyped("40"),
                    {{"01/10/2001", kCare, "40"}, {"01/11/2001", kLeftResidency, "40"}},
                    {Err(CareRefused("40"))}},
        ProcessCase{"DeathThenALaterEvent",
                    Child(),
                    {{"01/04/2002", kStartStudy, "100"}, {"01/03/2002", kDead, "100"}},
                    0,
                    {},
                    {{"01/03/2002", kDead, "100"}, {"01/04/2002", kStartStudy, "100"}},
                    {Err(kDeathMessage)}},
        ProcessCase{"SortKeepsTheOrderOfEqualDatesAndPutsUndatedRowsLast",
                    Child(),
                    {{"", "", ""},
                     {"01/12/2001", kStartStudy, "100"},
                     {"01/10/2001", kStartPayment, "100"},
                     {"01/10/2001", kWentAbsent, "100"}},
                    1,
                    {},
                    {{"01/10/2001", kStartPayment, "100"},
                     {"01/10/2001", kWentAbsent, "100"},
                     {"01/12/2001", kStartStudy, "100"},
                     {"", "", ""}},
                    {}},
        ProcessCase{"ARowWithoutAnEventIsLeftAlone",
                    Child(),
                    {{"01/12/2001", "", ""}, {"01/10/2001", kStartPayment, "55"}},
                    0,
                    {},
                    {{"01/12/2001", "", ""}, {"01/10/2001", kStartPayment, "55"}},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProcessRow, ARowThatDeletesItselfIsNotJudgedAfterwards) {
    // The row left is the redundant second absence, with a percentage typed into it: it goes,
    // and no message speaks of its percentage.
    const TChangeOutcome outcome =
        ProcessRow({{"01/09/2001", kWentAbsent, "100"}, {"01/12/2001", kWentAbsent, "70"}}, 1,
                   Child(), CareTyped("100"));
    // Redundancy deletes row 1, so no message row is set and no percentage error appears.
    EXPECT_EQ(outcome.table, (TChangeTable{{"01/09/2001", kWentAbsent, "100"}}));
    EXPECT_EQ(outcome.boxes,
              (std::vector<TChangeBox>{Info(Redundancy(kWentAbsent, kEndAbsence))}));
}

TEST(ProcessRow, OnlyTheRowTypedIntoSpeaksOfItsPercentage) {
    // A change row deleted without processing leaves a later row with the old percentage: the
    // next processing corrects it silently, and the row typed into keeps its own message.
    const TChangeOutcome outcome =
        ProcessRow({{"01/11/2001", kStartStudy, "40"}, {"01/12/2001", kWentAbsent, "70"}}, 1,
                   Child(), CareTyped("100"));
    // Row 0's 40 has no change row behind it and becomes the initial 100 silently. Row 1's 70
    // differs from 100 and is refused with the entered "100".
    EXPECT_EQ(outcome.table, (TChangeTable{{"01/11/2001", kStartStudy, "100"},
                                           {"01/12/2001", kWentAbsent, "100"}}));
    EXPECT_EQ(outcome.boxes, (std::vector<TChangeBox>{Err(CareRefused("100"))}));
}

TEST(ProcessEveryRow, WarnsOfEventsAfterADeathOnce) {
    // Every row's step would find the study and absence rows after the death. Only the first step
    // warns, and nothing is deleted, so three rows remain.
    const TChangeOutcome outcome = ProcessEveryRow({{"01/03/2002", kDead, "100"},
                                                    {"01/04/2002", kStartStudy, "100"},
                                                    {"01/05/2002", kWentAbsent, "100"}},
                                                   Child(), true);
    EXPECT_EQ(outcome.table.size(), 3u);
    EXPECT_EQ(outcome.boxes, (std::vector<TChangeBox>{Err(kDeathMessage)}));
}

TEST(CarryCare, RefreshesThePercentagesWithoutAMessage) {
    // The 01/11 row is listed first but still takes 40 from the 01/10 change. The undated row is
    // untouched, and the order is kept.
    EXPECT_EQ(CarryCare({{"01/11/2001", kStartStudy, "70"}, {"01/10/2001", kCare, "40"},
                         {"", "", ""}},
                        "100"),
              (TChangeTable{{"01/11/2001", kStartStudy, "40"},
                            {"01/10/2001", kCare, "40"},
                            {"", "", ""}}));
}

// ---------------------------------------------------------------------------------------------
// The processing against the rules applied literally, on random tables

// A random table built to make the rules meet: few days, each written in several ways (the
// same-day rule compares the texts, the others the dates), blank and impossible dates, every
// event, unknown and empty events, percentages equal as numbers but not as texts.
struct RandomTables {
    // Seeded by the tests, so every run draws the same tables.
    std::mt19937 random;

    // count must be at least 1. Each caller passes a literal or a size plus one.
    std::size_t Pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }
    // A braced list binds as the array, so Pick({"100", "0"}) chooses among the literals.
    template <typename T, std::size_t N>
    const T& Pick(const T (&choices)[N]) {
        return choices[Pick(N)];
    }

    TInitialCircumstances Initial() {
        TInitialCircumstances initial;
        for (std::size_t i = 1; i < initial.answers.size(); ++i)
            initial.answers[i] = static_cast<int>(Pick(3));
        initial.care = Pick({"100", "0", "40", ""});
        initial.studyAllYear = Pick(4) == 0;
        return initial;
    }

    TChangeTable Table(std::size_t maxRows) {
        static const std::string dates[] = {
            "01/09/2001", "1/09/2001",  " 1/9/01", "01/10/2001", "1/10/2001", "01/11/2001",
            "15/03/2002", "15/3/2002",  "31/02/2002", "", "  ", "x"};
        static const std::string events[] = {
            kStartStudy, kStopStudy,    kStartPayment, kStopPayment,     kWentAbsent,
            kEndAbsence, kLeftResidency, kGainedResidency, kStartScheme, kStopScheme,
            kCare,       kCare,          kDead,          "went",         ""};
        static const std::string cares[] = {"", "100", "40", "040", "70", "0", "abc"};
        // Sizes run from 0 to maxRows, so empty tables are included.
        TChangeTable table(Pick(maxRows + 1));
        for (TChangeRow& row : table) row = {Pick(dates), Pick(events), Pick(cares)};
        return table;
    }
};

// Printed with a failed assertion so the failing case can be written out again as a fixed test.
std::string Described(const TChangeTable& table, const TInitialCircumstances& initial) {
    std::ostringstream text;
    text << "answers";
    for (const int answer : initial.answers) text << ' ' << answer;
    text << ", care \"" << initial.care << "\", study all year " << initial.studyAllYear;
    for (const TChangeRow& row : table)
        text << "\n  {\"" << row.date << "\", \"" << row.event << "\", \"" << row.care << "\"}";
    return text.str();
}

TEST(ChangeTableProperty, ShowingTheTableGivesWhatProcessingEveryRowInTurnGives) {
    RandomTables tables{std::mt19937(20020630)};
    for (int n = 0; n < 3000; ++n) {
        const TInitialCircumstances initial = tables.Initial();
        // 2500 tables of at most 12 rows, then 500 of up to 60.
        const TChangeTable table = tables.Table(n < 2500 ? 12 : 60);
        const bool gridEnabled = tables.Pick(4) != 0;
        const TChangeOutcome fast = ProcessEveryRow(table, initial, gridEnabled);
        const TChangeOutcome literal = literal::ProcessEveryRow(table, initial, gridEnabled);
        ASSERT_EQ(fast.table, literal.table) << Described(table, initial);
        ASSERT_EQ(fast.boxes, literal.boxes) << Described(table, initial);
        ASSERT_EQ(CarryCare(table, initial.care), literal::CarryCare(table, initial.care))
            << Described(table, initial);
    }
}

TEST(ChangeTableProperty, LeavingACellGivesWhatTheRulesGive) {
    RandomTables tables{std::mt19937(20010701)};
    for (int n = 0; n < 3000; ++n) {
        const TInitialCircumstances initial = tables.Initial();
        const TChangeTable table = tables.Table(12);
        // The row can be one past the end, which covers the out-of-range early return.
        const std::size_t row = tables.Pick(table.size() + 1);
        TRowProcessing options;
        options.gridEnabled = tables.Pick(4) != 0;
        options.deathWarning = tables.Pick(2) == 0;
        // Half the time no percentage is marked as typed. Otherwise "" is one of the choices.
        if (tables.Pick(2) == 0) options.enteredCare = tables.Pick({"", "100", "55"});
        const TChangeOutcome fast = ProcessRow(table, row, initial, options);
        const TChangeOutcome literal = literal::ProcessRow(table, row, initial, options);
        ASSERT_EQ(fast.table, literal.table) << "row " << row << ", " << Described(table, initial);
        ASSERT_EQ(fast.boxes, literal.boxes) << "row " << row << ", " << Described(table, initial);
    }
}

// ---------------------------------------------------------------------------------------------
// Status lines and dates

TEST(StatusLines, DescribeEachInitialCircumstanceWithTheBullet) {
    TInitialCircumstances initial = Child("35");
    // Payment answered 2 gives the Receiving wording. Care 35 gives the shared care line, which
    // comes first.
    initial.answers[ciPayment] = 2;
    EXPECT_EQ(StatusLines(initial),
              "\r\n<X0>\x95<X10>In shared care (shared care % = 35)"
              "\r\n<X0>\x95<X10>Not enrolled in full time education"
              "\r\n<X0>\x95<X10>Receiving a pension / benefit / payment under labour market "
              "program"
              "\r\n<X0>\x95<X10>Not receiving payments under a prescribed education scheme"
              "\r\n<X0>\x95<X10>Not absent without consent"
              "\r\n<X0>\x95<X10>Australian resident for social security purposes or living with "
              "the claimant");
}

TEST(StatusLines, FullCareNoCareAndStudyForTheWholeYear) {
    const std::string rest =
        "\r\n<X0>\x95<X10>Enrolled and remained enrolled in full time education for whole income "
        "year"
        "\r\n<X0>\x95<X10>Not receiving a pension / benefit / payment under labour market program"
        "\r\n<X0>\x95<X10>Not receiving payments under a prescribed education scheme"
        "\r\n<X0>\x95<X10>Not absent without consent"
        "\r\n<X0>\x95<X10>Australian resident for social security purposes or living with the "
        "claimant";
    TInitialCircumstances initial = StudiedAllYear();
    // "100" gives the Fully line and "0" the Not line, and the study line uses the whole-year
    // wording.
    EXPECT_EQ(StatusLines(initial),
              "\r\n<X0>\x95<X10>Fully in your care (shared care % = 100)" + rest);
    initial.care = "0";
    EXPECT_EQ(StatusLines(initial), "\r\n<X0>\x95<X10>Not in your care (shared care % = 0)" + rest);
}

TEST(ChangeDates, TheFirstAllowedDayFollowsDayZero) {
    // A birth before kYearStart gives kYearStart as day zero. A birth inside the year gives the
    // birth date. No birth date also gives kYearStart.
    const data::Date born1995 = *data::ParseDate("03/04/1995");
    const data::Date born2002 = *data::ParseDate("10/03/2002");
    EXPECT_EQ(DayZero(born1995), kYearStart);
    EXPECT_EQ(DayZero(born2002), born2002);
    EXPECT_EQ(DayZero(std::nullopt), kYearStart);
    // The neighbouring dates show a change must fall strictly after day zero and no later than
    // kYearEnd. A dependant born on 10/03/2002 cannot have a change on that day.
    EXPECT_FALSE(ChangeDateAllowed(*data::ParseDate("1/07/2001"), DayZero(born1995)));
    EXPECT_TRUE(ChangeDateAllowed(*data::ParseDate("2/07/2001"), DayZero(born1995)));
    EXPECT_TRUE(ChangeDateAllowed(kYearEnd, DayZero(born1995)));
    EXPECT_FALSE(ChangeDateAllowed(*data::ParseDate("1/07/2002"), DayZero(born1995)));
    EXPECT_FALSE(ChangeDateAllowed(born2002, DayZero(born2002)));
}

}  // namespace
}  // namespace ftb::assessment
