/*
 * Drives the notes window through Qt test events and checks what it writes into a shared field
 * store. Each test opens a TNotesForm over the fixture's store and scripted dialogs, types into
 * its memo, then closes it with its button or its own close. It then flushes posted deletions, so
 * the QPointer shows whether the window was destroyed. The store is read back through the notes
 * field: its kind, its text list and its modified flag. The tests cover line breaks, Windows-1252
 * bytes and a field of another kind being replaced.
 */
#include "module/Notes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "dialogs/ScriptedDialogs.h"

namespace ftb::module {
namespace {

using data::fkShortText;
using data::fkTextList;
using data::TextList;

// Object names and expected texts here are plain ASCII, so a Latin-1 conversion keeps them exactly
// as written.
QString Latin(const char* text) { return QString::fromLatin1(text); }

// Opens notes windows over one field store, as the main window's notes button does.
class NotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A scripted dialog that reports a failure turns it into a non-fatal gtest failure, so the
        // rest of the test still runs.
        dialogs.onFailure = [](const std::string& failure) { ADD_FAILURE() << failure; };
    }
    void TearDown() override {
        // The QPointer is null once the window has deleted itself, so only a window still open is
        // deleted here. Dialogs that were expected but never shown are reported after that.
        if (form) delete form.data();
        for (const std::string& unmet : dialogs.Unmet()) ADD_FAILURE() << unmet;
    }

    void Open() {
        form = new TNotesForm(store, dialogs);
        // Counts each close so the tests can check that the callback ran exactly once per window.
        form->OnClosed = [this] { ++closed; };
        form->show();
    }
    QPlainTextEdit* Memo() const {
        // Controls are found by object name. A missing one is reported and null is returned.
        auto* memo = form->findChild<QPlainTextEdit*>(Latin("Notes"));
        if (!memo) ADD_FAILURE() << "the notes window has no memo Notes";
        return memo;
    }
    QPushButton* CloseButton() const {
        auto* button = form->findChild<QPushButton*>(Latin("CloseBtn"));
        if (!button) ADD_FAILURE() << "the notes window has no close button";
        return button;
    }
    // keyClicks sends one key event per character, so the memo receives real typing rather than a
    // setText.
    void Type(const char* text) { QTest::keyClicks(Memo(), Latin(text)); }
    void NewLine() { QTest::keyClick(Memo(), Qt::Key_Return); }
    // Closes the window with its button and lets the deferred deletion happen.
    void CloseWithButton() {
        QTest::mouseClick(CloseButton(), Qt::LeftButton);
        // The window's deletion is posted rather than immediate, so it is flushed here before any
        // test looks at form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Null while the field holds no text list.
    const TextList* Lines() const { return store.GetFieldLst(kNotesField); }

    data::FieldStore store;
    platform::ScriptedDialogs dialogs;
    QPointer<TNotesForm> form;
    int closed = 0;
};

TEST_F(NotesTest, ShowsItsTexts) {
    Open();
    EXPECT_EQ(form->windowTitle(), Latin("Your Tax Return Notes"));
    EXPECT_TRUE(form->isWindow());
    QStringList labels;
    for (const QLabel* label : form->findChildren<QLabel*>()) labels.append(label->text());
    // Exactly one label is expected, so adding another label to the window fails this check.
    EXPECT_EQ(labels, QStringList(Latin("Use the following notepad to jot down anything you want "
                                        "to remember while completing your tax return.  This "
                                        "will NOT be sent to the Varnholt.")));
    EXPECT_EQ(CloseButton()->text(), Latin("&Close"));
    EXPECT_EQ(CloseButton()->toolTip(), Latin("Leave the notepad"));
}

TEST_F(NotesTest, TypedLineIsKeptInTheFieldAndShownAgain) {
    Open();
    EXPECT_EQ(Memo()->toPlainText(), QString());
    Type("Ask about the receipts");
    CloseWithButton();
    EXPECT_TRUE(form.isNull());  // destroyed
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(store.GetFieldKind(kNotesField), fkTextList);
    ASSERT_NE(Lines(), nullptr);
    EXPECT_EQ(*Lines(), TextList{"Ask about the receipts"});
    // Typing marks the store modified. The next two rounds show that an unchanged close neither
    // sets the flag nor clears it.
    EXPECT_TRUE(store.Modified());

    store.SetModified(false);
    Open();
    EXPECT_EQ(Memo()->toPlainText(), Latin("Ask about the receipts"));
    CloseWithButton();
    EXPECT_FALSE(store.Modified());  // nothing changed
    EXPECT_EQ(*Lines(), TextList{"Ask about the receipts"});

    store.SetModified(true);
    Open();
    CloseWithButton();
    EXPECT_TRUE(store.Modified());  // left as it was
}

TEST_F(NotesTest, KeepsTheLinesAsTheyWereBroken) {
    Open();
    Type("one");
    NewLine();
    NewLine();
    Type("three");
    NewLine();  // a break at the end adds no line
    form->close();  // the window's own close writes back as well
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(closed, 1);
    // The two Returns between "one" and "three" give one empty middle line, and the trailing
    // Return adds no fourth line.
    EXPECT_EQ(*Lines(), (TextList{"one", "", "three"}));

    // Emptying the memo leaves an empty list.
    Open();
    Memo()->selectAll();
    QTest::keyClick(Memo(), Qt::Key_Delete);
    CloseWithButton();
    ASSERT_NE(Lines(), nullptr);
    // Still a list rather than null: an emptied memo writes back an empty list.
    EXPECT_EQ(*Lines(), TextList{});
}

TEST_F(NotesTest, LinesAreWindows1252Texts) {
    // The field holds single-byte Windows-1252 texts. The memo shows their Unicode characters, and
    // typed characters are encoded back into that code page on close.
    store.SetFieldLst(kNotesField, TextList{"\x95 tax \x80", "caf\xE9"});
    Open();
    EXPECT_EQ(Memo()->toPlainText(), QString::fromUtf8("\u2022 tax \u20AC\ncaf\u00E9"));
    Memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(Memo(), Qt::Key_Space);
    // This character has no key of its own, so a key press carrying it as text is sent straight to
    // the memo.
    QKeyEvent half(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(u'\u00BD')));
    QApplication::sendEvent(Memo(), &half);
    CloseWithButton();
    // The space and the sent character are appended to the last line, each encoded back to one
    // byte.
    EXPECT_EQ(*Lines(), (TextList{"\x95 tax \x80", "caf\xE9 \xBD"}));
}

TEST_F(NotesTest, AFieldWithoutATextListBecomesOne) {
    // A text list field without its list gets an empty one when the window is shown.
    store.SetFieldKind(kNotesField, fkTextList);
    // Setting only the kind leaves the field with no list behind it.
    ASSERT_EQ(Lines(), nullptr);
    Open();
    ASSERT_NE(Lines(), nullptr);
    EXPECT_TRUE(Lines()->empty());
    CloseWithButton();

    // Another kind of value is not shown, and the notes replace it.
    store.SetFieldKind(kNotesField, data::fkEmpty);
    store.SetFieldStr(kNotesField, "old");
    // Setting a string on an emptied field makes its kind short text.
    ASSERT_EQ(store.GetFieldKind(kNotesField), fkShortText);
    Open();
    EXPECT_EQ(Memo()->toPlainText(), QString());
    Type("new");
    CloseWithButton();
    EXPECT_EQ(store.GetFieldKind(kNotesField), fkTextList);
    EXPECT_EQ(*Lines(), TextList{"new"});
    // After the notes replace the short text, the field's string value reads as empty.
    EXPECT_EQ(store.GetFieldStr(kNotesField), "");
}

}  // namespace
}  // namespace ftb::module
