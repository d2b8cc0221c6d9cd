/*
 * Exercises the TXGrid editing grid in a real, shown window, using QTest to drive keys, clicks and
 * pastes into its in-place QLineEdit editor. Results are read back as cells, the current cell, the
 * saved text list and the beep count. The fixture activates the window and parks the focus on a
 * second line edit, so each test's Columns call enters the grid by tab reason. Error and
 * confirmation boxes go through ScriptedDialogs: each expected box must be declared before the key
 * that raises it, any other box fails through onFailure, and TearDown fails expectations left
 * unmet. One test swaps in QtDialogs, whose real message boxes are answered by a timer.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

#include "controls/GridHelpers.h"
#include "controls/XGrid.h"
#include "data/FieldStore.h"
#include "platform/Beep.h"
#include "platform/QtDialogs.h"
#include "dialogs/ScriptedDialogs.h"
#include "widgets/support/PasteActions.h"

namespace ftb::controls {
namespace {

using data::TextList;
using platform::dbCancel;
using platform::dbOK;

// Pick-list column whose items end the line as Dick, Harry, Tom, Single, so list index 1 is Harry
// and index 3 is Single in the tests below.
constexpr const char* kMarital =
    "Marital status OR spouse name|2|0|150||F|T|0||||4|1|4|Dick|Harry|Tom|Single|";
// The title holds a carriage return, which Cells keeps in row 0 but the accessibility texts read
// as a space; the tests use this as a dd/mm/yyyy date column.
constexpr const char* kStart = "Start\rdate|2|2|10||F|F||-1|0|";
// Number column that takes at most three typed characters and refuses values outside 0 to 100, as
// the tests below show.
constexpr const char* kPercent = "Agreed percentage|2|1|3|0|F|F|0|F|0|100||-1|0|F|";
// The exact confirmation text that the scripted dialog must receive for every Ctrl+Delete.
constexpr const char* kDeleteRow = "Are you sure you want to delete this row?";

// A grid in a shown, active window beside another field that takes the focus away from it.
class XGridTest : public ::testing::Test {
  protected:
    // onFailure is set before the grid exists so that even a box raised during construction fails
    // the test.
    void SetUp() override {
        dialogs.onFailure = [](const std::string& failure) { ADD_FAILURE() << failure; };
        window.resize(700, 300);
        grid = new TXGrid(&window, dialogs);
        grid->setGeometry(10, 10, 600, 200);
        other = new QLineEdit(&window);
        other->setGeometry(10, 250, 100, 22);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        // Focus changes only take effect in an active window, so the rest of the setup waits for
        // activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Parks the focus outside the grid, so the grid is first entered by the Columns call.
        other->setFocus();
        // Reset last so that beeps raised during setup never count against a test.
        platform::ResetBeepCount();
    }
    void TearDown() override {
        // Fails any box declared with Expect that no dialog used, so an expected error that never
        // appears is caught.
        for (const std::string& unmet : dialogs.Unmet()) ADD_FAILURE() << unmet;
    }

    // Gives the grid its columns as a screen description does, then the focus.
    void Columns(TextList lines) {
        // The column count is set before the descriptions so that each line maps to one column;
        // Loaded then finishes the setup before the grid takes the focus.
        grid->SetColCount(static_cast<int>(lines.size()));
        grid->SetDisplay(std::move(lines));
        grid->Loaded();
        // TabFocusReason makes the grid enter at its first tab stop, which is (1,1) when column 0
        // is not editable.
        grid->setFocus(Qt::TabFocusReason);
    }
    QLineEdit& Editor() { return grid->InplaceEditor(); }
    // Keys go to the editor itself, so each one passes through the column's typing filter and
    // beeps if it is refused.
    void Type(const char* keys) { QTest::keyClicks(&Editor(), QString::fromLatin1(keys)); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&Editor(), key, modifiers);
    }
    void ExpectError(const std::string& text) { dialogs.Expect("Error", text); }
    // The saved form lists two cells per row, row by row, and skips rows that are blank after
    // trimming.
    TextList Saved() const {
        TextList list;
        grid->SaveToList(list);
        return list;
    }
    // Returns (column, row), the same order that GoToCell and Cells take.
    std::pair<int, int> Current() const { return {grid->Col(), grid->Row()}; }

    platform::ScriptedDialogs dialogs;
    QWidget window;
    TXGrid* grid = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(XGridTest, AGridDestroyedWithTheFocusInItsEditorChecksNothing) {
    Columns({kMarital, kStart});
    grid->SetCells(1, 1, "31/13/2001");  // a cell check on the way out would refuse this
    grid->GoToCell(1, 1);
    ASSERT_TRUE(Editor().hasFocus());
    // The grid is deleted while an impossible date sits in its focused editor; a beep count of
    // zero shows that no cell check ran on the way out.
    delete grid;
    grid = nullptr;
    EXPECT_EQ(platform::BeepCount(), 0);
}

TEST_F(XGridTest, TextFormSkipsBlankRowsAndLoadsBackIntoConsecutiveRows) {
    Columns({"A|0|0|10", "B|0|0|10"});
    grid->SetCells(0, 1, "a1");
    grid->SetCells(1, 1, "b1");
    grid->SetCells(0, 2, "  ");  // blank after trimming
    grid->SetCells(1, 3, "b3");
    // Worked trace: row 1 gives "a1","b1", row 2 is blank and is dropped, row 3 gives "","b3", and
    // row 4 is empty, so four entries remain.
    const TextList form = Saved();
    EXPECT_EQ(form, (TextList{"a1", "b1", "", "b3"}));

    // Loading back fills the rows one after another, so row 3's pair lands in row 2 and row 3 is
    // cleared; the five rows (title plus four) remain.
    grid->LoadFromList(&form);
    EXPECT_EQ(grid->Cells(0, 2), "");
    EXPECT_EQ(grid->Cells(1, 2), "b3");
    EXPECT_EQ(grid->Cells(1, 3), "");
    EXPECT_EQ(grid->RowCount(), 5);
    EXPECT_EQ(Saved(), form);

    const TextList three{"x", "y", "z"};
    grid->LoadFromList(&three);
    // Three values fill row 1 and the first cell of row 2, and the saved form pads the odd count
    // with "".
    EXPECT_EQ(Saved(), (TextList{"x", "y", "z", ""}));

    TextList many;
    for (int i = 0; i < 14; ++i) many.push_back(std::to_string(i));
    grid->LoadFromList(&many);
    // Fourteen values need seven data rows plus the title row, so the grid grows from 5 rows to 8.
    EXPECT_EQ(grid->RowCount(), 8);  // rows appended; never reduced
    EXPECT_EQ(Saved(), many);
    EXPECT_EQ(Editor().text(), QStringLiteral("0"));  // the editor shows the loaded cell

    // A null list empties every cell and clears Modified, but the rows that were added stay.
    grid->LoadFromList(nullptr);
    EXPECT_TRUE(Saved().empty());
    EXPECT_EQ(grid->RowCount(), 8);
    EXPECT_FALSE(grid->Modified());
}

TEST_F(XGridTest, TitleRowHoldsTheTitlesAndCountsAsRowZero) {
    Columns({kMarital, kStart});
    EXPECT_EQ(grid->Cells(1, 0), "Start\rdate");
    // Focus enters at the first cell of the first data row, because row 0 holds the titles.
    EXPECT_EQ(Current(), std::make_pair(0, 1));
    // Title row plus four data rows.
    EXPECT_EQ(grid->RowCount(), 5);
    grid->SetColCount(3);  // a column without a line gets the default specification
    EXPECT_EQ(grid->Cells(2, 0), "Title");
    // The default specification allows 30 characters.
    EXPECT_EQ(grid->Column(2).maxLength, 30);
}

// A screen reader reads a column title as words, and the cell being edited by its title and row,
// while the screens still read and write the title as they wrote it.
TEST_F(XGridTest, ColumnTitlesReadAsWordsAndTheEditedCellByItsTitleAndRow) {
    Columns({kMarital, kStart});
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    // The column description replaces the title's carriage return with a space.
    EXPECT_EQ(table->tableInterface()->columnDescription(1), QStringLiteral("Start date"));
    // The header cells a screen reader is handed are the table's first children.
    QStringList headers;
    // Collects the accessible name of each ColumnHeader child, in child order.
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface* child = table->child(i);
        if (child != nullptr && child->role() == QAccessible::ColumnHeader)
            headers.append(child->text(QAccessible::Name));
    }
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Marital status OR spouse name"),
                                    QStringLiteral("Start date")}));
    EXPECT_EQ(grid->Cells(1, 0), "Start\rdate");

    // The empty picklist cell passes its check, so Tab moves to (1,1) and the editor is named by
    // column title and row.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Editor().accessibleName(), QStringLiteral("Start date, row 1"));
    // Renaming a title updates the editor's accessible name at once, without the cell being
    // entered again.
    grid->SetCells(1, 0, "Date\rof start");
    EXPECT_EQ(Editor().accessibleName(), QStringLiteral("Date of start, row 1"));
}

TEST_F(XGridTest, PercentageColumnLimitsTypingAndChecksTheRange) {
    Columns({kPercent, "Other|0|0|10"});
    // The fourth character "0" is refused with one beep, so "150" remains and marks the grid
    // modified.
    Type("1500");
    EXPECT_EQ(grid->Cells(0, 1), "150");
    EXPECT_EQ(platform::BeepCount(), 1);
    EXPECT_TRUE(grid->Modified());

    // The box is declared before the Tab, because the range check runs while the cell is being
    // left.
    ExpectError("Value must be between 0 and 100");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(0, 1));  // the focus stays
    EXPECT_EQ(platform::BeepCount(), 2);         // the message comes with the alert sound

    struct Case {
        const char* typed;
        const char* shown;
        long double value;
    };
    // A typed zero is stored as kExplicitZero, which keeps it apart from an empty cell; LastNumber
    // reports the value of the cell that was just accepted.
    for (const Case& c : {Case{"0", "0", data::kExplicitZero}, Case{"100", "100", 100}}) {
        SCOPED_TRACE(c.typed);
        grid->GoToCell(0, 1);
        Type(c.typed);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Current(), std::make_pair(1, 1));
        EXPECT_EQ(grid->Cells(0, 1), c.shown);
        EXPECT_EQ(grid->LastNumber(), c.value);
    }
    grid->GoToCell(0, 2);  // an empty cell passes and stays empty
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(1, 2));
    EXPECT_EQ(grid->Cells(0, 2), "");
}

TEST_F(XGridTest, NumericCellsAreReadRoundedAndRewritten) {
    // Amount rounds to two decimals and has no range; Big allows 0 to 1000000; Other is plain
    // text.
    Columns(
        {"Amount|2|1|12|0|F|F|2|T||||-1|0|F|", "Big|2|1|8|0|F|F|0|F|0|1000000|", "Other|0|0|10"});
    // No range (Min equals Max): any value passes and is shown with its decimals.
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Each case goes into its own row, so text from earlier cases never mixes in.
    int row = 1;
    for (const Case& c : {Case{"12.756", "12.76"}, Case{"0", "0.00"}, Case{"-3.5", "-3.50"},
                          Case{"-0.0005", "0.00"}}) {
        SCOPED_TRACE(c.typed);
        grid->GoToCell(0, row);
        Type(c.typed);
        Key(Qt::Key_Tab);
        EXPECT_EQ(grid->Cells(0, row), c.shown);
        EXPECT_EQ(grid->Col(), 1);
        ++row;
    }
    // A second "-" or "." is refused as typed; a "-" behind digits makes the text unreadable.
    grid->GoToCell(0, 1);
    // The second "-" and the second "." are each refused with a beep, leaving "5-.", which cannot
    // be read as a number.
    Type("5-.-.");
    EXPECT_EQ(grid->Cells(0, 1), "5-.");
    EXPECT_EQ(platform::BeepCount(), 2);
    ExpectError("5-. is an invalid numeric entry. Please re-enter amount before continuing.");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(0, 1));
    // After the error the unreadable text is cleared, while the focus stays in the cell.
    EXPECT_EQ(grid->Cells(0, 1), "");

    // The bounds are written in their shortest form.
    grid->GoToCell(1, 1);
    // Seven digits fit the column, so only the range check refuses the value, and its message
    // writes 1000000 in full.
    Type("2000000");
    ExpectError("Value must be between 0 and 1000000");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(XGridTest, DateCellsTakeDigitFormsAndRefuseImpossibleDates) {
    Columns({kStart, "Other|0|0|10"});
    // The letter is refused, and the six digits 010701 are read as day 01, month 07 and a
    // two-digit year, shown as 01/07/2001.
    Type("01a0701");
    EXPECT_EQ(platform::BeepCount(), 1);  // a letter is refused
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Cells(0, 1), "01/07/2001");
    ASSERT_TRUE(grid->LastDate());
    EXPECT_EQ(*grid->LastDate(), data::ParseDate("1/7/2001"));

    struct Case {
        const char* typed;
        const char* shown;  // nullptr: refused
    };
    // 310299 would be 31 February 1999 and 32/01/2002 has day 32, so both are refused; 1/7/01 and
    // 15011999 are padded into dd/mm/yyyy.
    for (const Case& c : {Case{"310299", nullptr}, Case{"1/7/01", "01/07/2001"},
                          Case{"15011999", "15/01/1999"}, Case{"32/01/2002", nullptr}}) {
        SCOPED_TRACE(c.typed);
        grid->GoToCell(0, 2);
        // Selecting all lets the new text replace whatever an earlier, refused case left in the
        // editor.
        Editor().selectAll();
        Type(c.typed);
        if (!c.shown) ExpectError("Enter date in dd/mm/yyyy format");
        Key(Qt::Key_Tab);
        // A refused date keeps the focus in column 0; an accepted one moves it to column 1.
        EXPECT_EQ(grid->Col(), c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_EQ(grid->Cells(0, 2), c.shown);
        }
    }
}

TEST_F(XGridTest, PicklistCellMustMatchAnItem) {
    Columns({kMarital, kStart});
    // Tom is one of the column's own items, so the cell passes and the focus moves on.
    Type("Tom");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(1, 1));

    grid->GoToCell(0, 2);
    Type("Bob");
    ExpectError("Entry must match one of the picklist entries");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(0, 2));
    EXPECT_EQ(platform::BeepCount(), 1);
}

TEST_F(XGridTest, AListTheScreenFillsHoldsTheCellToWhatItOffersAtTheRow) {
    // Row 1 offers nothing, as a row without its date does; row 2 offers two items. An empty
    // list once offered does not leave the column unchecked afterwards.
    Columns({kMarital, kStart});
    // Row 2 gets two items and every other row gets an empty list, which still refuses any text
    // except an empty cell.
    grid->OnPicklistDropdown = [&](QObject*, int col, int row, TextList& items) {
        if (col == 0) items = row == 2 ? TextList{"Ann", "Bob"} : TextList{};
    };
    Type("Tom");
    ExpectError("Entry must match one of the picklist entries");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(0, 1));
    // Backspace empties the whole picklist cell, as the later "Bob" shows by replacing "Tom"
    // entirely, so the empty cell then passes.
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(1, 1));

    grid->GoToCell(0, 2);
    Type("Tom");
    ExpectError("Entry must match one of the picklist entries");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(0, 2));
    Key(Qt::Key_Backspace);
    Type("Bob");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(1, 2));
    // Row 1 ended empty and is skipped, leaving only row 2's pair.
    EXPECT_EQ(Saved(), (TextList{"Bob", ""}));
}

TEST_F(XGridTest, PicklistOpensHighlightsSearchesAndTakesAnItem) {
    Columns({kMarital, kStart});
    long long now = 10000;
    // An injected clock makes the list's typing search time-controlled; the gap of 2001 below
    // counts as a pause.
    grid->MilliClock = [&] { return now; };
    Type("Ha");
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(grid->PicklistOpen());
    EXPECT_EQ(grid->PickList().currentRow(), 1);  // Harry starts with the cell text

    // While the list is open, keys search it instead of typing into the cell: "to" reaches Tom,
    // and after the pause "s" starts over and reaches Single.
    Type("to");  // keys go to the list: the search text is "to"
    EXPECT_EQ(grid->PickList().currentRow(), 2);
    now += 2001;  // a pause starts a new search
    Type("s");
    EXPECT_EQ(grid->PickList().currentRow(), 3);
    EXPECT_EQ(grid->Cells(0, 1), "Ha");
    // Escape closes the list without taking anything, so the cell keeps "Ha".
    Key(Qt::Key_Escape);
    EXPECT_FALSE(grid->PicklistOpen());
    EXPECT_EQ(grid->Cells(0, 1), "Ha");

    grid->SetModified(false);
    // Alt+Up also opens the list; "d" highlights Dick, and Return takes it, marks the grid
    // modified and moves on.
    Key(Qt::Key_Up, Qt::AltModifier);
    Type("d");
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid->PicklistOpen());
    EXPECT_EQ(grid->Cells(0, 1), "Dick");
    EXPECT_EQ(Current(), std::make_pair(1, 1));  // moved on
    EXPECT_TRUE(grid->Modified());
    EXPECT_EQ(platform::BeepCount(), 0);
}

TEST_F(XGridTest, DropdownHandlerReplacesTheItemsAndTakingFromTheLastColumnAppendsARow) {
    Columns({kStart, kMarital});
    std::vector<QObject*> senders;
    // The handler replaces the column's items; its sender is the editor when the list is opened by
    // a key, and the grid when the cell check asks.
    grid->OnPicklistDropdown = [&](QObject* sender, int col, int, TextList& items) {
        senders.push_back(sender);
        EXPECT_EQ(col, 1);
        items = {"Single", "Jo Smith", "Widowed"};
    };
    // (1,4) is the last cell of the last data row, so taking an item here moves on past the end
    // and appends row 5.
    grid->GoToCell(1, 4);
    Key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(grid->PicklistOpen());
    ASSERT_EQ(grid->PickList().count(), 3);
    EXPECT_EQ(senders.back(), &Editor());
    grid->TakePicklistItem(1);
    EXPECT_EQ(grid->Cells(1, 4), "Jo Smith");
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(Current(), std::make_pair(0, 5));
    EXPECT_EQ(senders.back(), grid);  // the cell check asked for the list again
    // The replaced items stay in the column's specification afterwards.
    EXPECT_EQ(grid->Column(1).items, (TextList{"Single", "Jo Smith", "Widowed"}));
}

TEST_F(XGridTest, TabAndDownAppendRowsOnlyWithRowAutoInc) {
    Columns({"A|0|0|10", "Calculated|0|0|10|0|T", "C|0|0|10", "D|0|0|10|0|T"});
    // Columns 1 and 3 are not editable, so column 2 is the last editable one.
    EXPECT_EQ(grid->LastEditableColumn(), 2);
    Key(Qt::Key_Tab);  // the calculated column is skipped
    EXPECT_EQ(Current(), std::make_pair(2, 1));

    // With RowAutoInc on, Tab from the last editable cell of the last row appends a row and goes
    // to its first column; Down does the same from the last row.
    grid->GoToCell(2, 4);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_EQ(Current(), std::make_pair(0, 5));
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->RowCount(), 7);
    EXPECT_EQ(Current(), std::make_pair(0, 6));

    grid->RowAutoInc = false;
    grid->GoToCell(2, 6);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->RowCount(), 7);
    // With RowAutoInc off, Tab wraps to the first data row instead, and Down on the last row stays
    // put.
    EXPECT_EQ(Current(), std::make_pair(0, 1));  // wraps to the first row
    grid->GoToCell(0, 6);
    Key(Qt::Key_Down);
    EXPECT_EQ(Current(), std::make_pair(0, 6));
    // Backtab from the first column goes to the last editable column of the row above.
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Current(), std::make_pair(2, 5));

    // This "x" lands in (2,5); the later keys into the calculated and the read-only cells are
    // dropped without a beep.
    Type("x");  // calculated and read-only columns take nothing, silently
    grid->GoToCell(1, 1);
    Type("x");
    grid->SetColumnReadOnly(2, true);
    EXPECT_TRUE(grid->ColumnReadOnly(2));
    grid->GoToCell(2, 1);
    Type("y");
    EXPECT_EQ(grid->Cells(1, 1), "");
    EXPECT_EQ(grid->Cells(2, 1), "");
    EXPECT_EQ(grid->Cells(2, 5), "x");
    EXPECT_EQ(platform::BeepCount(), 0);
}

TEST_F(XGridTest, CtrlDeleteAsksAndKeepsOneDataRow) {
    Columns({"A|0|0|10", "B|0|0|10"});
    // Title row plus a single data row.
    grid->SetRowCount(2);
    grid->SetCells(0, 1, "only");
    // Cancelling leaves the row and the Modified flag untouched.
    dialogs.Expect("Confirm", kDeleteRow, dbCancel);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->Cells(0, 1), "only");
    EXPECT_FALSE(grid->Modified());

    dialogs.Expect("Confirm", kDeleteRow, dbOK);
    // The only data row is cleared instead of removed, so one data row always remains.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cells(0, 1), "");
    EXPECT_TRUE(grid->Modified());

    const TextList rows{"r1", "", "r2", "", "r3", ""};
    // Six values make three rows; deleting row 2 moves r3 up into it, so the editor now shows r3.
    grid->LoadFromList(&rows);
    grid->GoToCell(0, 2);
    dialogs.Expect("Confirm", kDeleteRow, dbOK);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(Saved(), (TextList{"r1", "", "r3", ""}));
    EXPECT_EQ(Editor().text(), QStringLiteral("r3"));

    // Ctrl+Insert puts a blank row at the current row and pushes r3 down to row 3.
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(0, 2), "");
    EXPECT_EQ(grid->Cells(0, 3), "r3");

    grid->DoNotDelete = true;
    // With DoNotDelete set, an error replaces the confirmation and no row goes.
    ExpectError("Row deletion not allowed on this grid");
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(platform::BeepCount(), 0);
}

// A character the return's texts cannot hold is refused in the cell editor with the alert sound,
// never stored as "?".
TEST_F(XGridTest, CharactersWindows1252CannotHoldAreRefusedInTheCellEditor) {
    Columns({"Name|0|0|20", "Other|0|0|20"});
    Type("Zo");
    // A CJK character and an e-diaeresis, as keyboards send them.
    for (const char* typed : {"\xE6\x97\xA5", "\xC3\xAB"}) {
        // A key event with no key code and only text reaches the editor the way an input method's
        // character does.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(typed));
        QApplication::sendEvent(&Editor(), &key);
    }
    // Only the CJK character is refused; the e-diaeresis is kept.
    EXPECT_EQ(platform::BeepCount(), 1);
    Key(Qt::Key_Tab);
    // Cells returns the stored single-byte form, so the accepted e-diaeresis appears as the byte
    // \xEB.
    EXPECT_EQ(grid->Cells(0, 1), "Zo\xEB");
}

// A paste into a cell, whichever way it comes, is typed through the column's filter: a number
// column takes only its digits, a text cell no line break.
TEST_F(XGridTest, APasteIsTypedThroughTheColumnsFilterWhicheverWayItComes) {
    for (const testing::TPasteWay way : testing::kPasteWays) {
        SCOPED_TRACE(testing::NameOf(way));
        // Each paste way gets a fresh grid and beep count, so no state carries over from the
        // previous way.
        delete grid;
        grid = new TXGrid(&window, dialogs);
        grid->setGeometry(10, 10, 600, 200);
        grid->show();
        Columns({kPercent, "Name|0|0|20"});
        platform::ResetBeepCount();
        // The letter x is refused with one beep, so only the digits 42 reach the number cell.
        testing::PasteInto(Editor(), QStringLiteral("4x2"), way);
        EXPECT_EQ(Editor().text(), QStringLiteral("42"));
        EXPECT_EQ(platform::BeepCount(), 1);
        Key(Qt::Key_Tab);
        // The CR LF is dropped, so the two words join into one line.
        testing::PasteInto(Editor(), QStringLiteral("Eve\r\nMallory"), way);
        Key(Qt::Key_Tab);
        EXPECT_EQ(grid->Cells(0, 1), "42");
        EXPECT_EQ(grid->Cells(1, 1), "EveMallory");
    }
}

TEST_F(XGridTest, SortingOrdersTextIgnoringCaseAndDatesByDateWithEmptyCellsLast) {
    Columns({"Name|0|0|20", kStart});
    // Title plus six data rows; the ten values fill five of them.
    grid->SetRowCount(7);
    const TextList rows{"bob",        "01/02/2002", "",           "05/07/2001", "Alice",
                        "30/06/2002", "alan",       "01/07/2001", "Bea",        ""};
    grid->LoadFromList(&rows);
    // Key "0" sorts column 0 as text, ignoring case: alan, Alice, Bea, bob, then the row with an
    // empty name last.
    grid->SortRows("0");
    EXPECT_EQ(Saved(), (TextList{"alan", "01/07/2001", "Alice", "30/06/2002", "Bea", "", "bob",
                                 "01/02/2002", "", "05/07/2001"}));
    // Key "1" sorts by date, with 01/07/2001, 05/07/2001, 01/02/2002, 30/06/2002 first and the
    // empty date last.
    grid->SortRows("1");
    EXPECT_EQ(Saved(), (TextList{"alan", "01/07/2001", "", "05/07/2001", "bob", "01/02/2002",
                                 "Alice", "30/06/2002", "Bea", ""}));
    grid->SortRows("9, x,");  // no usable key: nothing moves
    EXPECT_EQ(grid->Cells(0, 1), "alan");
}

TEST_F(XGridTest, ExitCellCanRefuseOrRedirectAndEnterCellSeesTheTarget) {
    Columns({"A|0|0|10", "B|0|0|10", "C|0|0|10"});
    std::vector<std::pair<int, int>> entered;
    grid->OnEnterCell = [&](QObject*, int col, int row) { entered.emplace_back(col, row); };
    bool allow = false;
    // The handler sees the current cell; setting go to false refuses the move, while acol and arow
    // redirect an allowed move.
    grid->OnExitCell = [&](QObject* sender, int col, int row, int& acol, int& arow, bool& go) {
        EXPECT_EQ(sender, grid);
        EXPECT_EQ(std::make_pair(col, row), Current());
        go = allow;
        acol = 2;
        arow = 3;
    };
    Key(Qt::Key_Tab);
    // A refused move stays put and never calls OnEnterCell.
    EXPECT_EQ(Current(), std::make_pair(0, 1));
    EXPECT_TRUE(entered.empty());
    allow = true;
    Key(Qt::Key_Tab);
    // The allowed move lands on the redirected (2,3), and OnEnterCell reports that target.
    EXPECT_EQ(Current(), std::make_pair(2, 3));
    EXPECT_EQ(entered.back(), std::make_pair(2, 3));

    // An exception from a handler becomes an error box, never a crash.
    grid->OnExitCell = [](QObject*, int, int, int&, int&, bool&) {
        throw std::runtime_error("handler failed");
    };
    ExpectError("handler failed");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(2, 3));
}

TEST_F(XGridTest, FocusEntersAtTheFirstTabStopAndARefusedCellCannotBeLeft) {
    // Column 0 cannot be edited, so focus enters at (1,1).
    Columns({"Calculated|0|0|10|0|T", kPercent, kStart});
    EXPECT_EQ(Current(), std::make_pair(1, 1));
    Type("50");
    grid->GoToCell(2, 3);
    Type("310299");
    ExpectError("Enter date in dd/mm/yyyy format");
    // A mouse click elsewhere runs the date check; the refusal pulls the focus back into the
    // editor and keeps the typed text.
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(Editor().hasFocus());
    EXPECT_EQ(Current(), std::make_pair(2, 3));
    EXPECT_EQ(grid->Cells(2, 3), "310299");

    // Each \b acts as a Backspace key, clearing 310299 before the valid 310302 is typed.
    Type("\b\b\b\b\b\b310302");
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(grid->Cells(2, 3), "31/03/2002");
    // Entering again by tab starts at the first tab stop, not at the cell last left.
    grid->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Current(), std::make_pair(1, 1));
    EXPECT_EQ(grid->Cells(1, 1), "50");
}

TEST_F(XGridTest, MousePressInTheEditorTogglesThePicklistAndAPressElsewhereClosesIt) {
    Columns({kMarital, kStart});
    QTest::mouseClick(&Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(grid->PicklistOpen());
    // An empty cell gives no item to highlight.
    EXPECT_EQ(grid->PickList().currentRow(), -1);  // nothing highlighted for an empty cell
    QTest::mouseClick(&Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_FALSE(grid->PicklistOpen());

    QTest::mouseClick(&Editor(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(grid->PicklistOpen());
    // A press on another widget closes the list without taking an item or marking the grid
    // modified.
    QTest::mousePress(other, Qt::LeftButton);
    EXPECT_FALSE(grid->PicklistOpen());
    EXPECT_EQ(grid->Cells(0, 1), "");
    EXPECT_FALSE(grid->Modified());
}

// A real box runs a modal loop inside the move and moves the window's activation.
TEST_F(XGridTest, WithRealBoxesARefusedCellKeepsTheFocusAndItsTextAndLeavingShowsOneBox) {
    // QtDialogs shows real message boxes parented to the window.
    platform::QtDialogs boxes([this] { return &window; });
    TXGrid real(&window, boxes);
    real.setGeometry(10, 10, 600, 200);
    real.SetColCount(2);
    real.SetDisplay({kPercent, kStart});
    real.Loaded();
    real.show();
    QStringList texts;
    QTimer answerer;
    // Answers each modal box with OK and records its text; qFatal stops a loop of repeated
    // refusals.
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        texts << box->text();
        if (texts.size() > 5) qFatal("the grid keeps refusing");
        box->button(QMessageBox::Ok)->click();
    });
    // An interval of 0 fires on each pass of the box's modal loop.
    answerer.start(0);

    real.setFocus(Qt::TabFocusReason);
    real.GoToCell(0, 2);
    QTest::keyClicks(&real.InplaceEditor(), QStringLiteral("150"));
    QTest::keyClick(&real.InplaceEditor(), Qt::Key_Tab);
    // The focus returns only after the modal loop ends and the window is active again, so the test
    // waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return real.InplaceEditor().hasFocus(); }, 2000));
    EXPECT_EQ(texts, QStringList{QStringLiteral("Value must be between 0 and 100")});
    // The focus came back with the window's activation: the grid was not entered anew.
    EXPECT_EQ(std::make_pair(real.Col(), real.Row()), std::make_pair(0, 2));

    // Leaving by mouse raises exactly one more box and brings the focus back, while the cell keeps
    // "150".
    other->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return texts.size() == 2 && real.InplaceEditor().hasFocus(); }, 2000));
    EXPECT_EQ(real.Cells(0, 2), "150");
    EXPECT_EQ(texts.size(), 2);
}

TEST_F(XGridTest, IdentifierCellsAreCheckedThenShownGroupedAndEditedAsDigits) {
    Columns({"TFN|0|4|0", "ABN|0|3|0", "Other|0|0|10"});
    // The tenth digit is refused with a beep; nine accepted digits are shown in groups of three.
    Type("8765432109");  // nine digits at most
    EXPECT_EQ(platform::BeepCount(), 1);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->Cells(0, 1), "876 543 210");
    Type("18123456789");
    Key(Qt::Key_Tab);
    // Eleven digits are shown grouped 2-3-3-3.
    EXPECT_EQ(grid->Cells(1, 1), "18 123 456 789");
    Key(Qt::Key_Backtab);
    EXPECT_EQ(grid->Cells(1, 1), "18123456789");  // entering filters to the digits

    grid->GoToCell(0, 2);
    // Nine digits that the column's own check refuses, so the focus stays in the cell.
    Type("876543211");
    ExpectError("Invalid Tax File Number (TFN)");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(0, 2));
}

TEST_F(XGridTest, TextColumnsApplyCharCaseAndValidCharacters) {
    Columns({"Code|0|0|5|0|F|F|1|a..c,A..C,-", "Ellipsis|0|0|5|0|F|T|0||||0|2|"});
    // Typed letters come out in upper case, and "x", which lies outside a..c, A..C and "-", is
    // refused with one beep.
    Type("ab-xC");
    EXPECT_EQ(grid->Cells(0, 1), "AB-C");
    EXPECT_EQ(platform::BeepCount(), 1);  // x is not allowed

    std::vector<std::pair<int, int>> clicked;
    // Ctrl+Return and a click on the editor's button each call the handler with the current cell.
    grid->OnElippsisclicked = [&](QObject*, int col, int row) { clicked.emplace_back(col, row); };
    grid->GoToCell(1, 2);
    Key(Qt::Key_Return, Qt::ControlModifier);
    const QPoint button = grid->InplaceEditor().ButtonRect().center();
    QTest::mouseClick(&Editor(), Qt::LeftButton, Qt::NoModifier, button);
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{1, 2}, {1, 2}}));

    Type("abc");
    // In a column with a button, a single Backspace empties the whole cell instead of removing one
    // character.
    Key(Qt::Key_Backspace);  // a Button column's Backspace empties the cell
    EXPECT_EQ(grid->Cells(1, 2), "");
}

TEST_F(XGridTest, ScalingKeepsHiddenColumnsAndTheLeftEdge) {
    Columns({"A|0|0|10", "B|0|0|10"});
    grid->SetColWidths(0, 100);
    grid->SetColWidths(1, -1);
    // Worked scale of 3/2: width 100 becomes 150, the hidden width -1 stays, the row height
    // becomes 30, the top 10 becomes 15, the size 600x200 becomes 900x300, and the left edge stays
    // 10.
    grid->ScaleBy(3, 2);
    EXPECT_EQ(grid->ColWidths(0), 150);
    EXPECT_EQ(grid->ColWidths(1), -1);
    EXPECT_EQ(grid->DefaultRowHeight(), 30);
    EXPECT_EQ(grid->geometry(), QRect(10, 15, 900, 300));
}

TEST(GridHelpersTest, HalfRowIsAFilledFirstCellBesideAnEmptySecond) {
    platform::ScriptedDialogs dialogs;
    // Needs no window: GridHasHalfRow reads only the loaded cells.
    TXGrid grid(nullptr, dialogs);
    grid.SetColCount(2);
    struct Case {
        TextList rows;
        bool half;
    };
    const Case cases[] = {
        {{}, false},
        {{"01/07/2001", "30/06/2002", "", "", "02/02/2002", ""}, true},
        {{" ", ""}, true},  // spaces count as filled
        {{"", "30/06/2002"}, false},
        {{"a", " "}, false},
    };
    // One half row anywhere is enough, as the second case's third row "02/02/2002","" shows; a
    // second cell that holds only spaces counts as filled, so "a"," " is not a half row.
    for (const Case& c : cases) {
        grid.LoadFromList(&c.rows);
        EXPECT_EQ(GridHasHalfRow(grid), c.half) << ::testing::PrintToString(c.rows);
    }
}

TEST_F(XGridTest, ARowIsFilledWithTheKeyboardAloneAndF4WorksThePickList) {
    Columns({kMarital, kPercent});
    ASSERT_EQ(Current(), std::make_pair(0, 1));
    // F4 opens the list with nothing highlighted; two Downs reach index 1, Harry.
    Key(Qt::Key_F4);
    ASSERT_TRUE(grid->PicklistOpen());
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_F4);  // closes it as Alt+Down does, taking the highlighted item
    EXPECT_FALSE(grid->PicklistOpen());
    EXPECT_EQ(grid->Cells(0, 1), "Harry");
    EXPECT_EQ(Current(), std::make_pair(1, 1));
    Type("50");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(0, 2));
    Key(Qt::Key_F4);
    Key(Qt::Key_Up);
    Key(Qt::Key_Return);
    EXPECT_EQ(grid->Cells(0, 2), "Dick");
    // Taking Dick by Return moved the focus to (1,2), so Shift+Backtab returns to (0,2).
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Current(), std::make_pair(0, 2));
    Key(Qt::Key_Up);
    EXPECT_EQ(Current(), std::make_pair(0, 1));
    EXPECT_EQ(Saved(), (TextList{"Harry", "50", "Dick", ""}));
    // F4 in a column without a pick list types nothing and opens nothing.
    grid->GoToCell(1, 1);
    // F4 in the number column must neither type anything nor beep.
    Key(Qt::Key_F4);
    EXPECT_FALSE(grid->PicklistOpen());
    EXPECT_EQ(platform::BeepCount(), 0);
}

TEST_F(XGridTest, CtrlTabLeavesTheGridWhileTabMovesBetweenItsCells) {
    auto* before = new QPushButton(QStringLiteral("Before"), &window);
    before->setGeometry(620, 10, 60, 22);
    before->show();
    // Tab order runs before, then the grid, then other, so leaving the grid with Ctrl+Tab or
    // Ctrl+Shift+Backtab lands on a known widget.
    QWidget::setTabOrder(before, grid);
    QWidget::setTabOrder(grid, other);
    Columns({"A|0|0|10", "B|0|0|10"});
    Key(Qt::Key_Tab);
    EXPECT_EQ(Current(), std::make_pair(1, 1));
    EXPECT_TRUE(Editor().hasFocus());
    // Ctrl+Tab leaves the grid instead of moving between its cells.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(other->hasFocus());

    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Editor().hasFocus());
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());
}

}  // namespace
}  // namespace ftb::controls
