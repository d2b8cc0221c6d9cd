/*
 * Tests the name helpers against a store holding two dependant worksheets and four spouse
 * worksheets, one of which has no name. A current-record state field holds a zero-based record
 * index, so record r is worksheet r + 1 of its list. The helpers use that index to put names into
 * captions, find records by name and check range. Clearing with confirmation runs through scripted
 * dialogs that compare each prompt with the caption and message expected.
 */
#include "controls/core/NameSubstitution.h"

#include <gtest/gtest.h>

#include "controls/core/StateFields.h"
#include "dialogs/ScriptedDialogs.h"

namespace ftb::controls {
namespace {

using data::FieldStore;

// Stores worksheets 1.. of a list with the given names (an empty name leaves field 710 absent).
void AddWorksheets(FieldStore& store, int list, const std::vector<std::string>& names) {
    store.OpenWorksheetList(list);
    for (std::size_t i = 0; i < names.size(); ++i) {
        store.ResetPerWorksheetFields();
        if (!names[i].empty()) store.SetFieldStr(710, names[i]);
        store.SetFieldVal(711, 1);  // keeps a worksheet whose name is absent
        store.StoreWorksheet(list, static_cast<int>(i) + 1);
        if (names[i].empty()) {
            // StoreWorksheet names a nameless worksheet; take that name out again.
            auto* entries = store.GetWorksheetList(list);
            std::erase_if(*entries, [&](const data::WorksheetEntry& e) {
                return e.worksheet == i + 1 && e.field == 710;
            });
        }
    }
}

class NameSubstitutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddWorksheets(store, data::kDependantList, {"Alex Smith", "Sam Smith"});
        // Spouse records 0 and 2 are both Jo, record 1 has no name and record 3 is Kim; the
        // lookups and range checks below depend on these positions.
        AddWorksheets(store, data::kSpouseList, {"Jo", "", "Jo", "Kim"});
    }
    FieldStore store;
};

TEST_F(NameSubstitutionTest, DependantNameReplacesOnlyTheFirstExactPlaceholder) {
    WriteStateField(store, kCurrentDependantField, 1);
    // Record 1 is worksheet 2, hence Sam Smith rather than Alex Smith.
    EXPECT_EQ(WithDependantName("Income details for DName", store), "Income details for Sam Smith");
    // Only the first case-exact DName is replaced; the second one and the lower-case one stay.
    EXPECT_EQ(WithDependantName("DName and DName, dname", store), "Sam Smith and DName, dname");
    WriteStateField(store, kCurrentDependantField, 5);
    // Record 5 lies past the two dependants, so the placeholder becomes nothing.
    EXPECT_EQ(WithDependantName("for DName.", store), "for .");
    store.SetFieldStr(kCurrentDependantField, "");
    EXPECT_EQ(WithDependantName("for DName.", store), "for .");
}

TEST_F(NameSubstitutionTest, SpouseOrClaimantWordingMakesTheVerbsAgree) {
    const std::string caption = "Receipt of spousal maintenance for\r\nSName";
    WriteStateField(store, kCurrentSpouseField, -1);
    EXPECT_EQ(WithClaimantWording(caption), "Receipt of spousal maintenance for\r\nYou");
    WriteStateField(store, kCurrentSpouseField, 3);
    EXPECT_EQ(WithSpouseName(caption, store), "Receipt of spousal maintenance for\r\nKim");
    // The spouse form replaces only the first SName; the verb markers match in any case and take
    // the singular has and was.
    EXPECT_EQ(WithSpouseName("SName HAVEHAS, SName wasWere", store), "Kim has, SName was");
    // The claimant form replaces every SName in any case and takes the plural have and were, to
    // agree with You.
    EXPECT_EQ(WithClaimantWording("sname haveHas; SNAME WASWERE"), "You have; You were");
}

TEST_F(NameSubstitutionTest, LookUpByNameTakesTheFirstPresentExactMatch) {
    // Records 0 and 2 both match Jo; the lower index is returned.
    EXPECT_EQ(FindSpouseByName(store, "Jo"), 0);
    EXPECT_EQ(FindSpouseByName(store, "Kim"), 3);
    // Matching is exact in case, and in spaces as the trailing-space lookup below shows.
    EXPECT_EQ(FindSpouseByName(store, "jo"), -1);
    EXPECT_EQ(FindSpouseByName(store, ""), -1);  // the nameless worksheet 2 is skipped
    EXPECT_EQ(FindDependantByName(store, "Sam Smith"), 1);
    EXPECT_EQ(FindDependantByName(store, "Sam Smith "), -1);
}

TEST_F(NameSubstitutionTest, ClearWithConfirmationAsksOnlyWhenSomethingIsThere) {
    platform::ScriptedDialogs dialogs;
    std::vector<std::string> failures;
    dialogs.onFailure = [&](const std::string& f) { failures.push_back(f); };

    // Both fields are empty, so nothing is asked and the call reports success.
    EXPECT_TRUE(ClearWithConfirmation(store, dialogs, {1246, 1247}, "Deleting maintenance information for xxx",
                                      "Jo", true, "Delete it for XXX?"));
    EXPECT_TRUE(dialogs.shown.empty());

    store.SetFieldVal(1246, 1200);
    store.SetFieldStr(1247, "Payer");
    store.SetModified(false);
    // With the flag true, xxx in the caption and XXX in the message become the name.
    dialogs.Expect("Deleting maintenance information for Jo", "Delete it for Jo?", platform::dbNo);
    EXPECT_FALSE(ClearWithConfirmation(store, dialogs, {1246, 1247},
                                       "Deleting maintenance information for xxx", "Jo", true,
                                       "Delete it for XXX?"));
    // A No answer leaves the value and the modified flag as they were.
    EXPECT_EQ(store.GetFieldVal(1246), 1200);
    EXPECT_FALSE(store.Modified());

    // With the flag false, the caption and the message are shown exactly as given.
    dialogs.Expect("Deleting for xxx", "Sure?", platform::dbYes);
    EXPECT_TRUE(ClearWithConfirmation(store, dialogs, {1246, 1247}, "Deleting for xxx", "Jo", false,
                                      "Sure?"));
    EXPECT_TRUE(store.FieldIsEmpty(1246));
    EXPECT_TRUE(store.FieldIsEmpty(1247));
    EXPECT_TRUE(store.Modified());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].defaultButton, platform::dbNo);
    EXPECT_EQ(dialogs.shown[1].icon, platform::DialogIcon::Warning);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// 1280 and 1279 name a record only between 0 and the last worksheet; anything else is none.
TEST_F(NameSubstitutionTest, ACurrentRecordNamesOnlyAWorksheetEntered) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"0", 0}, {"1", 1}, {"2", -1}, {"7", -1}, {"-1", -1}, {"-2", -1}, {"", -1}, {"x", -1}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        store.SetFieldStr(kCurrentDependantField, text);
        EXPECT_EQ(CurrentRecord(store, kCurrentDependantField, data::kDependantList), expected);
    }
    WriteStateField(store, kCurrentSpouseField, 4);
    // Four spouse worksheets make 3 the last record, so 4 is out of range.
    EXPECT_EQ(CurrentRecord(store, kCurrentSpouseField, data::kSpouseList), -1);
    WriteStateField(store, kCurrentSpouseField, 3);
    EXPECT_EQ(CurrentRecord(store, kCurrentSpouseField, data::kSpouseList), 3);
}

TEST(StateFields, ReadMinusOneWhenEmptyOrUnreadable) {
    FieldStore store;
    EXPECT_EQ(ReadStateField(store, 1280), -1);
    WriteStateField(store, 1280, 12);
    EXPECT_EQ(store.GetFieldStr(1280), "12");
    EXPECT_EQ(ReadStateField(store, 1280), 12);
    // Text that is not a number, even text of blanks alone, reads as -1 rather than 0.
    store.SetFieldStr(1280, "abc");
    EXPECT_EQ(ReadStateField(store, 1280), -1);
    store.SetFieldStr(1280, "   ");
    EXPECT_EQ(ReadStateField(store, 1280), -1);
}

}  // namespace
}  // namespace ftb::controls
