/*
 * Exercises the assessment routines for renaming a spouse, asking before a worksheet is deleted,
 * and guarding a delete-all, all against an in-memory FieldStore. Each test builds its store with
 * WorksheetBuilder and plain field setters, runs one routine with a RecordingDialogs that supplies
 * scripted answers and records each message box, then compares table cells, the recorded boxes and
 * the store's modified flag. A table is a flat TextList whose rows follow one another; Cells
 * builds it from Rows and WorksheetTable reads one back from a worksheet. The builder returns a
 * zero-based worksheet index, which MayDeleteWorksheet takes plus one.
 */
#include "assessment/Integrity.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/RecordingDialogs.h"
#include "support/IntegrityFixtures.h"

namespace ftb::assessment {
namespace {

using data::FieldStore;
using data::TextList;
using platform::dbNo;
using platform::dbYes;
using platform::RecordingDialogs;
using test_support::Cells;
using test_support::Rows;
using test_support::WorksheetBuilder;
using test_support::WorksheetTable;

constexpr int kSpouses = data::kSpouseList;
constexpr int kDependants = data::kDependantList;

// Appends a spouse worksheet with the given name and returns its index in the spouse list.
int AddSpouse(FieldStore& store, const char* name) {
    return WorksheetBuilder(name).AppendTo(store, kSpouses);
}

// A dependant holding the given maintenance tables (745, 743, 744); empty ones are not kept.
int AddDependant(FieldStore& store, const Rows& action, const Rows& capitalised,
                 const Rows& received) {
    return WorksheetBuilder("Kim")
        .Table(745, action)
        .Table(743, capitalised)
        .Table(744, received)
        .AppendTo(store, kDependants);
}

// A field that was never set gives a null list, returned here as an empty TextList so expectations
// can compare against TextList{}.
TextList ClaimantTable(const FieldStore& store, int field) {
    const TextList* cells = store.GetFieldLst(field);
    return cells ? *cells : TextList{};
}

// Checks the shape shared by every confirmation in this file: a warning icon, Yes and No buttons,
// and No as the default button.
void ExpectWarningBox(const platform::MessageBox& box, const std::string& title,
                      const std::string& text) {
    EXPECT_EQ(box.title, title);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.icon, platform::DialogIcon::Warning);
    EXPECT_EQ(box.buttons, dbYes | dbNo);
    EXPECT_EQ(box.defaultButton, dbNo);
}

// --- rename ---------------------------------------------------------------------------------

TEST(RenameSpouseReferences, ChangesOnlyFirstColumnCellsEqualToTheOldNameExactly) {
    FieldStore store;
    // Only the first row matches exactly. Different case, a trailing space, or the name in the
    // last column leaves a row unchanged.
    store.SetFieldLst(1250, Cells({{"Ann Lee", "01/07/2001", "31/12/2001", "50"},
                                   {"ann lee", "01/01/2002", "31/03/2002", ""},
                                   {"Ann Lee ", "01/04/2002", "30/06/2002", ""},
                                   {"Single", "", "", "Ann Lee"}}));
    // The third column of the first row also holds the name but stays as it is, and the leading
    // space in the second row prevents a match.
    store.SetFieldLst(1291, Cells({{"Ann Lee", "01/07/2001", "Ann Lee"}, {" Ann Lee", "", ""}}));
    AddDependant(store, {{"Ann Lee", "a", "b", "c"}, {"ANN LEE", "a", "b", "c"}},
                 {{"Ann Lee", "1", "2", "3", "4", "5"}}, {});
    // The second dependant has no tables 745 and 743: they are skipped.
    AddDependant(store, {}, {}, {{"x", "Ann Lee", "", "", ""}, {"Ann Lee", "1", "2", "3", "4"}});
    // Cleared so that the final check shows the rename itself marked the store modified.
    store.SetModified(false);

    RenameSpouseReferences(store, "Ann Lee", "Ann Smith");

    EXPECT_EQ(ClaimantTable(store, 1250), Cells({{"Ann Smith", "01/07/2001", "31/12/2001", "50"},
                                                 {"ann lee", "01/01/2002", "31/03/2002", ""},
                                                 {"Ann Lee ", "01/04/2002", "30/06/2002", ""},
                                                 {"Single", "", "", "Ann Lee"}}));
    EXPECT_EQ(ClaimantTable(store, 1291),
              Cells({{"Ann Smith", "01/07/2001", "Ann Lee"}, {" Ann Lee", "", ""}}));
    EXPECT_EQ(WorksheetTable(store, kDependants, 0, 745),
              Cells({{"Ann Smith", "a", "b", "c"}, {"ANN LEE", "a", "b", "c"}}));
    EXPECT_EQ(WorksheetTable(store, kDependants, 0, 743),
              Cells({{"Ann Smith", "1", "2", "3", "4", "5"}}));
    // In the second dependant's table 744, the name in the second column of the first row stays;
    // only the first cell of the second row changes.
    EXPECT_EQ(WorksheetTable(store, kDependants, 1, 744),
              Cells({{"x", "Ann Lee", "", "", ""}, {"Ann Smith", "1", "2", "3", "4"}}));
    EXPECT_TRUE(store.Modified());
}

TEST(RenameSpouseReferences, LeavesAReturnWithoutTablesAlone) {
    FieldStore store;
    AddSpouse(store, "Ann Lee");
    RenameSpouseReferences(store, "Ann Lee", "Ann Smith");
    // With no tables to rename, the rename creates neither field; both remain of kind fkEmpty.
    EXPECT_EQ(store.GetFieldKind(1250), data::fkEmpty);
    EXPECT_EQ(store.GetFieldKind(1291), data::fkEmpty);
}

// --- deleting a spouse ----------------------------------------------------------------------

const std::string kSpouseIntro =
    "The following information has been recorded with regard to this spouse:\r\r";
const std::string kSpouseQuestion = "\r\rAre you sure you wish to continue with this deletion?";
const std::string kMaritalPart =
    "Marital status will be affected you will need to update the marital status screen";
const std::string kBlindPart =
    "Periods have been recorded in which this spouse was blind and receipt of a blind rate "
    "pension or blind rate of service pension or income support supplement.";

// One table names the spouse in some spelling, followed by a row of another spouse. The claimant's
// tables match after lower-casing and trimming, the dependants' tables only exactly; a row that
// is reported is also the row removed, whole, with the following row moving up.
TEST(MayDeleteWorksheet, SpouseReferencesAreReportedAndRemovedByEachTablesRule) {
    // field is the table under test, columns its row width, and spelling the first cell of the
    // named row. The claimant tables 1250 and 1291 match " ann lee" and "ANN LEE\t ", while
    // dependant tables reject "ann lee" and "Ann Lee ". Every part except the marital one starts
    // with "\n\r", even when it stands alone.
    struct Case {
        int field;
        std::size_t columns;
        const char* spelling;
        std::string parts;  // empty: no question and nothing removed
    } cases[] = {
        {1250, 4, " ann lee", kMaritalPart},
        {1250, 4, "ANN LEE\t ", kMaritalPart},
        {1291, 3, "Ann Lee", "\n\r" + kBlindPart},
        {745, 4, "Ann Lee", "\n\rMaintenance action on behalf of a dependant taken taken"},
        {745, 4, "ann lee", ""},
        {743, 6, "Ann Lee", "\n\rCapitalised maintenance received"},
        {743, 6, "Ann Lee ", ""},
        {744, 5, "Ann Lee", "\n\rMaintenance received"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " '" + c.spelling + "'");
        TextList named{c.spelling};
        // The named row is padded with a start date and the other row with an end date, so each
        // row has exactly the table's column count.
        named.resize(c.columns, "01/07/2001");
        TextList other{"Bob Ray"};
        other.resize(c.columns, "30/06/2002");
        const Rows rows{named, other};
        const TextList cells = Cells(rows);

        FieldStore store;
        AddSpouse(store, "Bob Ray");
        // Bob Ray comes first, so Ann Lee sits at index 1 and is deleted as worksheet 2.
        const int ann = AddSpouse(store, "Ann Lee");
        const bool claimantTable = c.field == 1250 || c.field == 1291;
        if (claimantTable) store.SetFieldLst(c.field, cells);
        // An empty first dependant means the tables under test belong to dependant 1, so a search
        // limited to the first dependant would find nothing.
        AddDependant(store, {}, {}, {});
        AddDependant(store, c.field == 745 ? rows : Rows{}, c.field == 743 ? rows : Rows{},
                     c.field == 744 ? rows : Rows{});
        RecordingDialogs dialogs;
        // One Yes for the single confirmation expected.
        dialogs.answers = {dbYes};

        // The result is true both when no question is asked and when Yes is answered.
        EXPECT_TRUE(MayDeleteWorksheet(store, dialogs, kSpouses, ann + 1));

        const TextList after = claimantTable ? ClaimantTable(store, c.field)
                                             : WorksheetTable(store, kDependants, 1, c.field);
        // When nothing matches, no box is shown and the cells are unchanged. Otherwise only Bob
        // Ray's row remains, moved up to the front.
        if (c.parts.empty()) {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(after, cells);
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            ExpectWarningBox(dialogs.shown[0], "Warning", kSpouseIntro + c.parts + kSpouseQuestion);
            EXPECT_EQ(after, other);
        }
    }
}

TEST(MayDeleteWorksheet, SpouseNamedEverywhereListsEveryPartInOrderAndClearsEveryTable) {
    FieldStore store;
    const int ann = AddSpouse(store, "Ann Lee");
    // The third row, "ann lee", also matches under the claimant rule, so two of the three rows go
    // and only the Single row is left.
    store.SetFieldLst(1250, Cells({{"Ann Lee", "01/07/2001", "31/12/2001", ""},
                                   {"Single", "01/01/2002", "30/06/2002", ""},
                                   {"ann lee", "", "", ""}}));
    // A one-row table 1291, left empty once its row is removed.
    store.SetFieldLst(1291, {"Ann Lee", "01/07/2001", "30/06/2002"});
    AddDependant(store, {{"Ann Lee", "1", "2", "3"}}, {}, {});
    AddDependant(store, {}, {{"Ann Lee", "1", "2", "3", "4", "5"}},
                 {{"Ann Lee", "1", "2", "3", "4"}});
    RecordingDialogs dialogs;
    dialogs.answers = {dbYes};

    EXPECT_TRUE(MayDeleteWorksheet(store, dialogs, kSpouses, ann + 1));

    ASSERT_EQ(dialogs.shown.size(), 1u);
    // One box lists the parts in a fixed order: marital, blind, then tables 745, 743 and 744, even
    // though these come from two different dependants.
    EXPECT_EQ(dialogs.shown[0].text,
              kSpouseIntro + kMaritalPart + "\n\r" + kBlindPart +
                  "\n\rMaintenance action on behalf of a dependant taken taken"
                  "\n\rCapitalised maintenance received\n\rMaintenance received" +
                  kSpouseQuestion);
    EXPECT_EQ(ClaimantTable(store, 1250), (TextList{"Single", "01/01/2002", "30/06/2002", ""}));
    EXPECT_EQ(ClaimantTable(store, 1291), TextList{});
    EXPECT_EQ(WorksheetTable(store, kDependants, 0, 745), TextList{});
    EXPECT_EQ(WorksheetTable(store, kDependants, 1, 743), TextList{});
    EXPECT_EQ(WorksheetTable(store, kDependants, 1, 744), TextList{});
}

TEST(MayDeleteWorksheet, SpouseDeletionRefusedWithNoChangesNothing) {
    FieldStore store;
    const int ann = AddSpouse(store, "Ann Lee");
    const TextList marital{"Ann Lee", "01/07/2001", "30/06/2002", ""};
    const TextList received{"Ann Lee", "1", "2", "3", "4"};
    store.SetFieldLst(1250, marital);
    AddDependant(store, {}, {}, {received});
    // Cleared so the test can show that refusing leaves the modified flag untouched.
    store.SetModified(false);
    RecordingDialogs dialogs;  // answers the default button, No

    EXPECT_FALSE(MayDeleteWorksheet(store, dialogs, kSpouses, ann + 1));

    // The question is still asked once, but refusing leaves both the claimant table and the
    // dependant table as they were.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(ClaimantTable(store, 1250), marital);
    EXPECT_EQ(WorksheetTable(store, kDependants, 0, 744), received);
    EXPECT_FALSE(store.Modified());
}

TEST(MayDeleteWorksheet, SpouseWithoutNameOrReferencesGoesWithoutAQuestion) {
    FieldStore store;
    AddSpouse(store, "Ann Lee");
    // Table 1250 names only Bob Ray, so deleting Ann Lee finds nothing to report.
    store.SetFieldLst(1250, {"Bob Ray", "01/07/2001", "30/06/2002", ""});
    RecordingDialogs dialogs;
    EXPECT_TRUE(MayDeleteWorksheet(store, dialogs, kSpouses, 1));  // named nowhere
    EXPECT_TRUE(MayDeleteWorksheet(store, dialogs, kSpouses, 7));  // no such worksheet
    EXPECT_TRUE(dialogs.shown.empty());
    // All four cells remain, so no row was removed.
    EXPECT_EQ(ClaimantTable(store, 1250).size(), 4u);
}

// --- deleting a dependant -------------------------------------------------------------------

TEST(MayDeleteWorksheet, DependantWithMaintenanceRecordsAsksWithOneSentencePerTable) {
    const std::string intro =
        "Maintenance information has already entered, are you sure you want to proceed with this "
        "deletion?";
    const std::string action =
        "\n\rMaintenance action test information has been recorded for this dependant.";
    const std::string capitalised =
        "\n\rThe receipt of capitalised maintenance has been recorded for this dependant.";
    const std::string received =
        "\n\rThe receipt of non-capitalised maintenance has been recorded for this dependant.";
    // Each flag gives the dependant a one-row table 745, 743 or 744. sentences is the text
    // expected after the intro, in table order.
    struct Case {
        bool action, capitalised, received;
        std::string sentences;  // empty: no question
    } cases[] = {
        {false, false, false, ""},
        {false, false, true, received},
        {true, false, true, action + received},
        {true, true, true, action + capitalised + received},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentences);
        // Both answers are tried for each case. The case without tables breaks after its first
        // pass, since no answer is read.
        for (auto answer : {dbYes, dbNo}) {
            FieldStore store;
            AddSpouse(store, "Ann Lee");
            const Rows row{{"Ann Lee", "1", "2", "3", "4", "5"}};
            const int kim = AddDependant(store, c.action ? row : Rows{},
                                         c.capitalised ? row : Rows{}, c.received ? row : Rows{});
            RecordingDialogs dialogs;
            dialogs.answers = {answer};

            const bool allowed = MayDeleteWorksheet(store, dialogs, kDependants, kim + 1);

            if (c.sentences.empty()) {
                EXPECT_TRUE(allowed);
                EXPECT_TRUE(dialogs.shown.empty());
                break;
            }
            // Yes allows the deletion and No refuses it.
            EXPECT_EQ(allowed, answer == dbYes);
            ASSERT_EQ(dialogs.shown.size(), 1u);
            ExpectWarningBox(dialogs.shown[0], "Warning", intro + c.sentences);
            // Unlike a spouse deletion, the question about a dependant removes nothing: table 744
            // keeps its row whichever answer is given.
            EXPECT_EQ(WorksheetTable(store, kDependants, kim, 744),
                      c.received ? Cells(row) : TextList{});
        }
    }
}

TEST(MayDeleteWorksheet, OtherListsAreAllowedAtOnce) {
    FieldStore store;
    // List 20 is neither of the two lists whose references are checked, so no question is asked
    // even though table 1250 names this worksheet.
    WorksheetBuilder("Payer").AppendTo(store, 20);
    store.SetFieldLst(1250, {"Payer", "01/07/2001", "30/06/2002", ""});
    RecordingDialogs dialogs;
    EXPECT_TRUE(MayDeleteWorksheet(store, dialogs, 20, 1));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(ClaimantTable(store, 1250).size(), 4u);
}

// --- delete-all guard -----------------------------------------------------------------------

constexpr int kKeptFields[] = {1268, 1269, 1270, 1274, 1277, 1281, 1297, 1298};

// True when field is one of those that DeleteAllGuard leaves in place when it clears FTB answers.
bool IsKept(int field) {
    return std::find(std::begin(kKeptFields), std::end(kKeptFields), field) !=
           std::end(kKeptFields);
}

TEST(DeleteAllGuard, WithoutFtbAnswersAbandonsWithoutAsking) {
    FieldStore store;
    // The kept fields hold values but are not counted as FTB answers, so on their own they do not
    // trigger the guard.
    for (int field : kKeptFields) store.SetFieldStr(field, "1");
    // Values that the store counts as empty: blank text, zero, unchecked, empty list, a
    // worksheet list without worksheets.
    store.SetFieldStr(1242, "   ");
    store.SetFieldVal(1246, 0);
    store.SetFieldUnchecked(1255);
    store.SetFieldLst(1250, {});
    store.OpenWorksheetList(kDependants);
    // Field 1300 lies outside the 1242..1299 range, so its text does not count as an answer.
    store.SetFieldStr(1300, "outside");
    // The history must survive untouched when the guard finds nothing to delete.
    std::vector<std::int32_t> history{7803, 7805};
    RecordingDialogs dialogs;

    // Returns true without showing any box when there is nothing to guard.
    EXPECT_TRUE(DeleteAllGuard(store, dialogs, history));

    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(history, (std::vector<std::int32_t>{7803, 7805}));
    for (int field : kKeptFields) EXPECT_EQ(store.GetFieldStr(field), "1") << field;
}

// Every field 1242..1299 holds an answer, and so do the four worksheet lists of the claim.
FieldStore EveryFtbAnswerEntered() {
    FieldStore store;
    for (int field = 1242; field <= 1299; ++field) store.SetFieldStr(field, "answer");
    // Fields 1241, 1300 and 96 lie outside the FTB answers and are expected to survive a Yes.
    store.SetFieldStr(1241, "answer");
    store.SetFieldStr(1300, "answer");
    store.SetFieldVal(96, 52000);
    // The four worksheet lists of the claim each get one worksheet.
    for (int list : {19, 20, 22, 26}) WorksheetBuilder("Someone").AppendTo(store, list);
    return store;
}

TEST(DeleteAllGuard, AsksOnceWithTheCaptionAndALoneCarriageReturn) {
    FieldStore store = EveryFtbAnswerEntered();
    std::vector<std::int32_t> history{7803, 7805};
    RecordingDialogs dialogs;
    // No refuses. The guard returns false and changes neither the history nor the answers.
    dialogs.answers = {dbNo};

    EXPECT_FALSE(DeleteAllGuard(store, dialogs, history));

    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The two sentences are joined by a single carriage return, unlike the "\r\r" used in the
    // spouse warning.
    ExpectWarningBox(dialogs.shown[0], "Warning You Are About to Delete Data",
                     "You have previously entered FTB data, are you sure you want to continue "
                     "with this deletion?\rIf you select \"Yes\" all FTB data will be lost.");
    EXPECT_EQ(history.size(), 2u);
    for (int field = 1242; field <= 1299; ++field)
        EXPECT_EQ(store.GetFieldStr(field), "answer") << field;
    EXPECT_TRUE(store.WorksheetListHasEntries(22));
}

TEST(DeleteAllGuard, YesClearsEveryFtbAnswerAndTheHistoryButKeepsTheRest) {
    FieldStore store = EveryFtbAnswerEntered();
    std::vector<std::int32_t> history{7803, 7805, 7806};
    RecordingDialogs dialogs;
    dialogs.answers = {dbYes};

    EXPECT_TRUE(DeleteAllGuard(store, dialogs, history));

    // Yes empties the history vector whatever it held.
    EXPECT_TRUE(history.empty());
    for (int field = 1242; field <= 1299; ++field) {
        // Inside 1242..1299, only the kept fields keep their value; every other field becomes
        // empty.
        if (IsKept(field))
            EXPECT_EQ(store.GetFieldStr(field), "answer") << field;
        else
            EXPECT_TRUE(store.FieldIsEmpty(field)) << field;
    }
    for (int list : {19, 20, 22, 26}) {
        EXPECT_FALSE(store.WorksheetListHasEntries(list)) << list;
        // The field at list + kWorksheetListField that backs each list is also reset to fkEmpty.
        EXPECT_EQ(store.GetFieldKind(list + data::kWorksheetListField), data::fkEmpty) << list;
    }
    EXPECT_EQ(store.GetFieldStr(1241), "answer");
    EXPECT_EQ(store.GetFieldStr(1300), "answer");
    EXPECT_EQ(store.GetFieldVal(96), 52000);
    // The deletion marks the store modified.
    EXPECT_TRUE(store.Modified());
}

}  // namespace
}  // namespace ftb::assessment
