/*
 * Exercises the TfrmSaveBox save dialog against a temporary folder, driving it with QTest events
 * from inside its own modal loop. Run queues the test's actions on a zero timer before Execute
 * blocks, so they run while the dialog is showing. Whatever the actions leave open is cancelled,
 * and Execute's result is the chosen path or nullopt. Expected warnings and confirmations are
 * scripted on ScriptedDialogs before the actions, and a beep counter reset in SetUp counts
 * keystrokes the name edit refuses. The tests cover name checks, upper-casing with a .TAX
 * extension, overwrite questions, both lists, and filtering of keys and pastes.
 */
#include "module/Savebox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/Beep.h"
#include "dialogs/ScriptedDialogs.h"

namespace ftb::module {
namespace {

using platform::dbNo;
using platform::dbOK;
using platform::dbYes;

// The exact texts of the dialog's message boxes, matched by the scripted dialogs.
constexpr const char* kBadExtension = "File extension must be .TAX";
constexpr const char* kInvalidName = "Invalid filename";
constexpr const char* kOverwrite = "File exists - Overwrite?";

QString Latin(const char* text) { return QString::fromLatin1(text); }

// Types a character that has no key of its own on the test keyboard.
void TypeCharacter(QWidget* widget, QChar character) {
    // Both press and release go through sendEvent, so the edit handles them synchronously, as it
    // does for keys sent by QTest.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &release);
}

// A save dialog over a temporary folder whose own name is in lower case ("returns"), so a path
// that upper-cases its folder part names a folder that does not exist.
class SaveboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir(temp.path()).mkdir(Latin("returns")));
        // Both the folder the dialog starts in and the base of every expected path.
        folder = temp.filePath(Latin("returns"));
        dialogs.onFailure = [](const std::string& failure) { ADD_FAILURE() << failure; };
        // The beep count is global, so it is reset for each test.
        platform::ResetBeepCount();
    }
    void TearDown() override {
        for (const std::string& unmet : dialogs.Unmet()) ADD_FAILURE() << unmet;
    }

    void MakeFile(const QString& name) {
        QFile file(QDir(folder).filePath(name));
        // Opening for writing creates an empty file. Only its name matters to the dialog.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    std::string InFolder(const char* name) const {
        // Expected results are this folder, a slash and the name, as the std::string Execute
        // returns.
        return (folder + u'/' + Latin(name)).toStdString();
    }

    // Opens the dialog with `initialName` and lets `act` work it like the claimant; a dialog
    // that `act` leaves open is cancelled. The result of Execute.
    std::optional<std::string> Run(const std::string& initialName,
                                   const std::function<void()>& act) {
        // The zero timer fires only once Execute's modal loop is running, and it is tied to the
        // box's lifetime. Clicking Cancel afterwards makes Execute return even when act leaves the
        // dialog open, so a test cannot hang.
        QTimer::singleShot(0, box.get(), [this, act] {
            act();
            if (box->isVisible()) QTest::mouseClick(Button("CancelBtn"), Qt::LeftButton);
        });
        return box->Execute(initialName);
    }

    template <typename T>
    T* Control(const char* name) const {
        // findChild searches every descendant, not just direct children, for the object name.
        T* control = box->findChild<T*>(Latin(name));
        if (!control) ADD_FAILURE() << "the save dialog has no control " << name;
        return control;
    }
    QLineEdit* Edit() const { return Control<QLineEdit>("FileEdit"); }
    QPushButton* Button(const char* name) const { return Control<QPushButton>(name); }
    QListWidget* List(const char* name) const { return Control<QListWidget>(name); }
    static QStringList Texts(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
        return texts;
    }
    QRect ItemRect(QListWidget* list, const char* text) const {
        const QList<QListWidgetItem*> found = list->findItems(Latin(text), Qt::MatchExactly);
        if (found.isEmpty()) {
            ADD_FAILURE() << "no item " << text;
            return {};
        }
        // Items live in the list's viewport, so callers click at the centre of this rectangle in
        // viewport coordinates.
        return list->visualItemRect(found.front());
    }
    void Click(const char* listName, const char* text) {
        QListWidget* list = List(listName);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ItemRect(list, text).center());
    }
    void DoubleClick(const char* listName, const char* text) {
        QListWidget* list = List(listName);
        const QPoint at = ItemRect(list, text).center();
        // The preceding click makes the item current before the double click, as the first press
        // of a real double click would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    void Save() { QTest::mouseClick(Button("SaveBtn"), Qt::LeftButton); }

    QTemporaryDir temp;
    QString folder;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmSaveBox> box;

    // Each Open builds a new dialog and destroys any earlier one.
    void Open() { box = std::make_unique<TfrmSaveBox>(dialogs, nullptr, folder); }
};

TEST_F(SaveboxTest, ShowsItsControlsAndStartsInTheGivenFolder) {
    Open();
    EXPECT_EQ(box->windowTitle(), Latin("Save File"));
    QStringList labels;
    for (const QLabel* label : box->findChildren<QLabel*>()) labels.append(label->text());
    EXPECT_TRUE(labels.contains(Latin("Current directory:")));
    EXPECT_TRUE(labels.contains(Latin("File &name:")));
    EXPECT_EQ(Control<QLabel>("DirLabel")->text(), folder);
    EXPECT_EQ(Button("SaveBtn")->text(), Latin("&Save"));
    EXPECT_TRUE(Button("SaveBtn")->isDefault());
    EXPECT_EQ(Button("CancelBtn")->text(), Latin("&Cancel"));
    EXPECT_EQ(Button("ChangeDirBtn")->text(), Latin("Change &Dir"));

    bool shown = false;
    const auto result = Run("mine.tax", [&] {
        // Checked from inside the action because the dialog is only shown while Execute runs.
        shown = box->isVisible() && box->isModal();
        EXPECT_EQ(Edit()->text(), Latin("mine.tax"));
        EXPECT_FALSE(Button("ChangeDirBtn")->isVisible());
        EXPECT_EQ(box->width(), 285);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, std::nullopt);  // cancelled
}

// What "&Save" makes of a name: the path chosen, or the warning shown while the dialog stays.
TEST_F(SaveboxTest, ChecksTheNameOnSave) {
    struct Case {
        const char* initial;  // the name the dialog opens with
        const char* typed;    // then typed key by key after it
        const char* chosen;   // the file chosen in the folder, or nothing
        const char* message;  // the warning when nothing is chosen
    };
    // Typed text passes the edit's key filter, but an initial name does not, so the second group
    // covers characters that only arrive that way. For example, "return" gets ".TAX" and is
    // upper-cased, "return." and "a.b." have the extension added after their final point, and "
    // return  " is trimmed. ".tax" has no name before the extension, so it gets the extension
    // warning.
    const Case cases[] = {
        {"", "return", "RETURN.TAX", nullptr},
        {"", "return.", "RETURN.TAX", nullptr},
        {"", "Return.Tax", "RETURN.TAX", nullptr},
        {"", "return.txt", nullptr, kBadExtension},
        {"", ".tax", nullptr, kBadExtension},
        {"", "x.tax", "X.TAX", nullptr},
        {"", ".", nullptr, kInvalidName},
        {"", "", nullptr, kInvalidName},
        // Names that cannot be typed but may come with the initial name.
        {"my return", "", "MY RETURN.TAX", nullptr},
        {"  return  ", "", "RETURN.TAX", nullptr},
        {"old~1.tax", "", "OLD~1.TAX", nullptr},
        {"a.b.", "", "A.B.TAX", nullptr},
        {"a.tax.tax", "", nullptr, kBadExtension},
        {"a.taxi", "", nullptr, kBadExtension},
        {"Smith & Co", "", nullptr, kInvalidName},
        {"r\xEBturn", "", nullptr, kInvalidName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("initial \"") + c.initial + "\", typed \"" + c.typed + "\"");
        // A fresh dialog for each case, so no case sees an earlier case's state.
        Open();
        // A warning is scripted only for rejected names. Any other box would fail through
        // onFailure.
        if (c.message) dialogs.Expect("Warning", c.message, dbOK);
        bool stayed = false;
        const auto result = Run(c.initial, [&] {
            QTest::keyClicks(Edit(), Latin(c.typed));
            Save();
            // Read before Run cancels the dialog, to show that the warning left it open.
            stayed = box->isVisible();
        });
        if (c.chosen) {
            EXPECT_EQ(result, InFolder(c.chosen));
            EXPECT_EQ(box->ChosenPath(), InFolder(c.chosen));
        } else {
            EXPECT_TRUE(stayed);
            EXPECT_EQ(result, std::nullopt);
            EXPECT_TRUE(box->InvalidName());
            // Every rejected name sets InvalidName, but BadExtension is set only for the extension
            // warning.
            EXPECT_EQ(box->BadExtension(), std::string(c.message) == kBadExtension);
        }
        EXPECT_TRUE(dialogs.AllShown());
    }
}

TEST_F(SaveboxTest, AsksBeforeOverwritingAPickedFile) {
    MakeFile(Latin("RETURN.TAX"));
    Open();
    // Two confirmations in order: No keeps the dialog open, then Yes accepts the same file.
    dialogs.Expect("Confirm", kOverwrite, dbNo).Expect("Confirm", kOverwrite, dbYes);
    bool stayedAfterNo = false;
    const auto result = Run("", [&] {
        Click("FileList", "RETURN.TAX");
        // Clicking a file copies its name into the edit.
        EXPECT_EQ(Edit()->text(), Latin("RETURN.TAX"));
        Save();
        stayedAfterNo = box->isVisible();
        Save();
    });
    EXPECT_TRUE(stayedAfterNo);
    EXPECT_EQ(result, InFolder("RETURN.TAX"));
}

TEST_F(SaveboxTest, DoubleClickInTheFileListSaves) {
    MakeFile(Latin("RETURN.TAX"));
    MakeFile(Latin("OTHER.TAX"));
    Open();
    dialogs.Expect("Confirm", kOverwrite, dbYes);
    // The double-clicked file replaces the initial name and is saved at once, still after the
    // overwrite question.
    const auto result = Run("typed.tax", [&] { DoubleClick("FileList", "OTHER.TAX"); });
    EXPECT_EQ(result, InFolder("OTHER.TAX"));
}

// Files are listed in any letter case; an existing file picked or typed in any letter case is
// that file (the overwrite question is asked), and only a new name is put in upper case.
TEST_F(SaveboxTest, ListsTaxFilesInAnyLetterCase) {
    MakeFile(Latin("return.tax"));
    MakeFile(Latin("OTHER.TAX"));
    MakeFile(Latin("Mixed.Tax"));
    MakeFile(Latin("notes.txt"));
    MakeFile(Latin("return.tax.bak"));
    ASSERT_TRUE(QDir(folder).mkdir(Latin("folder.tax")));
    Open();
    // Only regular files ending in .tax, in any letter case, are listed. The folder named
    // folder.tax and the files with another or an extra extension are left out. The directory list
    // holds ".." and the subfolders.
    EXPECT_EQ(Texts(List("FileList")),
              QStringList({Latin("Mixed.Tax"), Latin("OTHER.TAX"), Latin("return.tax")}));
    EXPECT_EQ(Texts(List("DirList")), QStringList({Latin(".."), Latin("folder.tax")}));

    dialogs.Expect("Confirm", kOverwrite, dbYes);
    EXPECT_EQ(Run("", [&] {
                  Click("FileList", "return.tax");
                  Save();
              }),
              InFolder("return.tax"));
    EXPECT_TRUE(dialogs.AllShown());
    Open();
    dialogs.Expect("Confirm", kOverwrite, dbYes);
    // A typed name that matches an existing file in another letter case gives that file's own
    // name, after the overwrite question.
    EXPECT_EQ(Run("mixed.TAX", [&] { Save(); }), InFolder("Mixed.Tax"));
    EXPECT_TRUE(dialogs.AllShown());
    Open();
    // A new name is upper-cased and gets the extension.
    EXPECT_EQ(Run("fresh", [&] { Save(); }), InFolder("FRESH.TAX"));
}

TEST_F(SaveboxTest, TheFileListTakingTheFocusKeepsTheTypedName) {
    MakeFile(Latin("RETURN.TAX"));
    MakeFile(Latin("SECOND.TAX"));
    Open();
    const auto result = Run("", [&] {
        box->activateWindow();
        // Tab moves focus only in an active window, so the test waits for activation first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(box.get()));
        Edit()->setFocus();
        QTest::keyClicks(Edit(), Latin("mine"));
        QTest::keyClick(Edit(), Qt::Key_Tab);
        EXPECT_TRUE(List("FileList")->hasFocus());
        EXPECT_EQ(Edit()->text(), Latin("mine"));
        // Moving in the list picks a file.
        QTest::keyClick(List("FileList"), Qt::Key_End);
        // Moving the current item copies that file's name into the edit.
        EXPECT_EQ(Edit()->text(), Latin("SECOND.TAX"));
        // The name is set back so that the Return below shows the edit's text is saved, not the
        // current list item.
        Edit()->setText(Latin("mine"));
        QTest::keyClick(List("FileList"), Qt::Key_Return);  // presses "&Save"
    });
    EXPECT_EQ(result, InFolder("MINE.TAX"));
}

TEST_F(SaveboxTest, TheDirectoryListChangesTheFolder) {
    ASSERT_TRUE(QDir(folder).mkpath(Latin("sub/deeper")));
    MakeFile(Latin("top.tax"));
    MakeFile(Latin("sub/inner.tax"));
    Open();
    const auto result = Run("", [&] {
        DoubleClick("DirList", "sub");
        // Double-clicking a folder updates both the directory and its label, and refills both
        // lists from the new folder.
        EXPECT_EQ(box->Directory(), folder + Latin("/sub"));
        EXPECT_EQ(Control<QLabel>("DirLabel")->text(), folder + Latin("/sub"));
        EXPECT_EQ(Texts(List("FileList")), QStringList({Latin("inner.tax")}));
        EXPECT_EQ(Texts(List("DirList")), QStringList({Latin(".."), Latin("deeper")}));

        // Enter opens the current directory and does not press "&Save" (an empty name would
        // show a box nobody expects).
        QListWidget* dirs = List("DirList");
        // Row 0 is "..", so Enter goes back up to the starting folder.
        dirs->setCurrentRow(0);
        QTest::keyClick(dirs, Qt::Key_Return);
        EXPECT_EQ(box->Directory(), folder);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(Texts(List("FileList")), QStringList({Latin("top.tax")}));

        dirs->setCurrentRow(Texts(dirs).indexOf(Latin("sub")));
        // The keypad Enter opens the current folder just as Return does.
        QTest::keyClick(dirs, Qt::Key_Enter);
        QTest::keyClicks(Edit(), Latin("new"));
        Save();
    });
    // The folder part keeps its own case, and only the new file name is upper-cased.
    EXPECT_EQ(result, InFolder("sub/NEW.TAX"));
}

TEST_F(SaveboxTest, RefusesKeystrokesOutsideTheNameCharacters) {
    Open();
    Run("", [&] {
        QLineEdit* edit = Edit();
        // Refused: "&", the blank, "/", "é" and the second ".".
        QTest::keyClicks(edit, Latin("a&b c/d.e"));
        // This character arrives as a key event carrying text and is refused like the characters
        // above.
        TypeCharacter(edit, QChar(u'\u00E9'));
        QTest::keyClicks(edit, Latin(".f-9Z"));
        EXPECT_EQ(edit->text(), Latin("abcd.ef-9Z"));
        // One beep for each of the five refused characters.
        EXPECT_EQ(platform::BeepCount(), 5);

        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Backspace is not filtered: it removes "Z" and "9" without a beep.
        EXPECT_EQ(edit->text(), Latin("abcd.ef-"));

        // At most 36 characters.
        edit->clear();
        QTest::keyClicks(edit, QString(40, u'x'));
        // 40 characters are typed but only 36 are kept.
        EXPECT_EQ(edit->text(), QString(36, u'x'));
    });
}

TEST_F(SaveboxTest, PastingIsFilteredLikeTyping) {
    Open();
    Run("", [&] {
        QLineEdit* edit = Edit();
        QApplication::clipboard()->setText(Latin("my&return"));
        // A pasted text holding one refused character is rejected whole. The edit stays empty and
        // beeps once.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QString());
        EXPECT_EQ(platform::BeepCount(), 1);

        QApplication::clipboard()->setText(Latin("my-return.tax"));
        // Calling paste directly goes through the same filter as the shortcut.
        edit->paste();
        EXPECT_EQ(edit->text(), Latin("my-return.tax"));
        // A second point, pasted this time.
        QApplication::clipboard()->setText(Latin(".x"));
        edit->paste();
        EXPECT_EQ(edit->text(), Latin("my-return.tax"));
        EXPECT_EQ(platform::BeepCount(), 2);
    });
}

// A name that came with characters that cannot be typed can still be corrected, and undoing
// brings back what the edit held.
TEST_F(SaveboxTest, AnInitialNameWithInvalidCharactersCanBeCorrected) {
    Open();
    // The initial name holds "&" and blanks, which typing would refuse.
    Run("Smith & Co", [&] {
        QLineEdit* edit = Edit();
        // Position 7 is just after "&", so Backspace removes that character.
        edit->setCursorPosition(7);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), Latin("Smith  Co"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), Latin("Smith & Co"));
        edit->setCursorPosition(6);
        // Position 6 is just before "&". The "x" is accepted although the text around it still
        // holds characters typing would refuse.
        QTest::keyClicks(edit, Latin("x"));
        EXPECT_EQ(edit->text(), Latin("Smith x& Co"));
        EXPECT_EQ(platform::BeepCount(), 0);
    });
}

}  // namespace
}  // namespace ftb::module
