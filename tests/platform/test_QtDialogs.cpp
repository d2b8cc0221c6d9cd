/*
 * Drives the Qt message and input boxes behind Dialogs the way a user would. Each test queues an
 * inspection with WhenBoxShows before calling a box method that blocks. The queued callback then
 * runs inside that box's event loop and reads, answers or closes the modal box. The checks cover
 * each box's title, icon, buttons and default, what a screen reader is told, how text is converted
 * both ways, what is returned and where the focus goes afterwards. The last two tests use the
 * keyboard helpers PressOnEnter and TabStopFollowsCheck on plain widgets.
 */
#include "platform/QtDialogs.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "platform/KeyboardFocus.h"

namespace ftb::platform {
namespace {

// Runs `inspect` on the modal box as soon as it shows.
void WhenBoxShows(std::function<void(QWidget*)> inspect) {
    // A zero timer fires only when events are next processed, that is inside the modal loop the
    // box method starts. It must be queued before the blocking call.
    QTimer::singleShot(0, [inspect] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr) << "no modal box is shown";
        inspect(box);
    });
}

struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Records title, text, icon, buttons and default before clicking, because the click closes the
// box; a widget that is not a message box gives an empty record.
Seen AnswerWith(QWidget* widget, QMessageBox::StandardButton answer) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    Seen seen;
    if (box == nullptr) return seen;
    seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
            box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton};
    box->button(answer)->click();
    return seen;
}

class QtDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 200);
        edit = new QLineEdit(&window);
        window.show();
        window.activateWindow();
        edit->setFocus();
    }
    QWidget window;
    QLineEdit* edit = nullptr;
    // Members are built in declaration order, so the window exists before dialogs, which receives
    // it through a function as the parent of its boxes.
    QtDialogs dialogs{[this] { return &window; }};
};

TEST_F(QtDialogsTest, EachBoxHasItsTitleIconButtonsAndDefault) {
    using B = QMessageBox;
    struct Case {
        std::function<void(Dialogs&)> show;
        QString title;
        B::Icon icon;
        B::StandardButtons buttons;
        B::StandardButton defaultButton;
    } cases[] = {
        {[](Dialogs& d) { d.Error("x"); }, QStringLiteral("Error"), B::Critical, B::Ok, B::Ok},
        {[](Dialogs& d) { d.Information("x"); }, QStringLiteral("Information"), B::Information, B::Ok, B::Ok},
        {[](Dialogs& d) { d.Question("x"); }, QStringLiteral("Question"), B::Question, B::Yes | B::No, B::Yes},
        {[](Dialogs& d) { d.Warning("Delete", "x"); }, QStringLiteral("Delete"), B::Warning, B::Yes | B::No, B::No},
        {[](Dialogs& d) { d.Confirm("x"); }, QStringLiteral("Confirm"), B::Question, B::Yes | B::No, B::Yes},
        {[](Dialogs& d) { d.WarningBox("x"); }, QStringLiteral("Warning"), B::Warning, B::Ok, B::Ok},
        {[](Dialogs& d) { d.Plain("Note", "x"); }, QStringLiteral("Note"), B::NoIcon, B::Ok, B::Ok},
        {[](Dialogs& d) { d.OkCancel("Sure", "x"); }, QStringLiteral("Sure"), B::Question, B::Ok | B::Cancel, B::Ok},
    };
    for (const auto& c : cases) {
        Seen seen;
        // Each box is answered with its own default button, so every box closes; seen is filled
        // before show returns.
        WhenBoxShows([&](QWidget* box) { seen = AnswerWith(box, c.defaultButton); });
        c.show(dialogs);
        EXPECT_EQ(seen.title, c.title);
        EXPECT_EQ(seen.icon, c.icon) << c.title.toStdString();
        EXPECT_EQ(seen.buttons, c.buttons) << c.title.toStdString();
        EXPECT_EQ(seen.defaultButton, c.defaultButton) << c.title.toStdString();
    }
}

TEST_F(QtDialogsTest, ReturnsTheButtonPressedAndGivesTheFocusBack) {
    // Answering No to a question returns false.
    WhenBoxShows([](QWidget* box) { AnswerWith(box, QMessageBox::No); });
    EXPECT_FALSE(dialogs.Question("Go on?"));
    // Processing events lets the main window become active again before activation and focus are
    // checked.
    QApplication::processEvents();
    EXPECT_TRUE(window.isActiveWindow());
    EXPECT_EQ(QApplication::focusWidget(), edit);

    WhenBoxShows([](QWidget* box) { AnswerWith(box, QMessageBox::Yes); });
    EXPECT_TRUE(dialogs.Warning("Warning", "Delete it?"));
}

// The words a screen reader reads in a window: the names of its texts.
QStringList TextsOf(QAccessibleInterface* node, int depth = 0) {
    QStringList texts;
    // The depth limit bounds the walk over the accessibility tree; only static texts with a name
    // are collected.
    if (node == nullptr || depth > 16) return texts;
    if (node->role() == QAccessible::StaticText && !node->text(QAccessible::Name).isEmpty())
        texts.append(node->text(QAccessible::Name));
    for (int i = 0; i < node->childCount(); ++i) texts += TextsOf(node->child(i), depth + 1);
    return texts;
}

// A screen reader is told that a message box is an alert (an input box a dialog) and reads
// its title and text.
TEST_F(QtDialogsTest, EachBoxIsPublishedAsAnAlertOrDialogWithItsText) {
    struct Case {
        std::function<void(Dialogs&)> show;
        QAccessible::Role role;
        QString title, text;
    } cases[] = {
        {[](Dialogs& d) { d.Error("The return cannot be saved."); }, QAccessible::AlertMessage,
         QStringLiteral("Error"), QStringLiteral("The return cannot be saved.")},
        {[](Dialogs& d) { d.Warning("Delete", "Delete this row?"); }, QAccessible::AlertMessage,
         QStringLiteral("Delete"), QStringLiteral("Delete this row?")},
        {[](Dialogs& d) { d.Input("Name", "Who pays?", ""); }, QAccessible::Dialog,
         QStringLiteral("Name"), QStringLiteral("Who pays?")},
    };
    for (const auto& c : cases) {
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        QStringList texts;
        WhenBoxShows([&](QWidget* box) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(box);
            ASSERT_NE(node, nullptr);
            role = node->role();
            name = node->text(QAccessible::Name);
            texts = TextsOf(node);
            // Message and input boxes are both dialogs, so reject closes either without answering.
            qobject_cast<QDialog*>(box)->reject();
        });
        c.show(dialogs);
        EXPECT_EQ(role, c.role) << c.title.toStdString();
        EXPECT_EQ(name, c.title);
        // All texts found are printed joined by "|" if the expected one is missing.
        EXPECT_TRUE(texts.contains(c.text)) << texts.join(u'|').toStdString();
    }
}

TEST_F(QtDialogsTest, LineBreaksAndWindows1252TextsAreShownAsTheSystemWritesThem) {
    Seen seen;
    WhenBoxShows([&](QWidget* box) { seen = AnswerWith(box, QMessageBox::Ok); });
    dialogs.Error("one\r\ntwo\rthree\nfour\n\r\x95 five");
    // "\r\n", a lone "\r" and "\n" each become one line break, so "\n\r" gives two. The
    // Windows-1252 byte 0x95 is shown as the bullet U+2022.
    EXPECT_EQ(seen.text, QString::fromUtf8("one\ntwo\nthree\nfour\n\n\u2022 five"));
}

TEST_F(QtDialogsTest, InputBoxGivesTheTextOrNothingWhenCancelled) {
    WhenBoxShows([](QWidget* box) {
        auto* input = qobject_cast<QInputDialog*>(box);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), QStringLiteral("Name"));
        EXPECT_EQ(input->textValue(), QStringLiteral("Sam"));
        // The reply is returned in Windows-1252, so "ë" comes back as the byte 0xEB.
        input->setTextValue(QString::fromUtf8("Zo\u00EB"));
        input->accept();
    });
    EXPECT_EQ(dialogs.Input("Name", "Who?", "Sam"), std::optional<std::string>("Zo\xEB"));

    WhenBoxShows([](QWidget* box) { qobject_cast<QDialog*>(box)->reject(); });
    // Cancelling gives no value, not an empty string.
    EXPECT_EQ(dialogs.Input("Name", "Who?", "Sam"), std::nullopt);
}

TEST_F(QtDialogsTest, EscapeGivesTheSafeAnswerAndTheFocusGoesBackToTheControlThatHadIt) {
    // A second field takes the focus, so the test shows the focus goes back to the control that
    // last had it, not to the first one.
    auto* second = new QLineEdit(&window);
    second->move(0, 40);
    second->show();
    second->setFocus();
    QApplication::processEvents();
    struct Case {
        const char* name;
        std::function<bool(Dialogs&)> show;
    } cases[] = {
        {"Question", [](Dialogs& d) { return d.Question("x"); }},
        {"Warning", [](Dialogs& d) { return d.Warning("Delete", "x"); }},
        {"OkCancel", [](Dialogs& d) { return d.OkCancel("Sure", "x"); }},
    };
    for (const Case& c : cases) {
        // Escape must give false for each of the three: No for the Yes/No boxes, Cancel for
        // OkCancel.
        WhenBoxShows([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
        EXPECT_FALSE(c.show(dialogs)) << c.name;
        QApplication::processEvents();
        EXPECT_TRUE(window.isActiveWindow()) << c.name;
        EXPECT_EQ(QApplication::focusWidget(), second) << c.name;
    }
    // Enter presses the box's focused button.
    WhenBoxShows([](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(message, nullptr);
        // No is focused although Yes is the question's default, so the answer shows that Return
        // presses the focused button.
        message->button(QMessageBox::No)->setFocus();
        QTest::keyClick(message->button(QMessageBox::No), Qt::Key_Return);
    });
    EXPECT_FALSE(dialogs.Question("x"));
}

TEST_F(QtDialogsTest, EnterPressesAFocusedButtonOutsideADialogAsSpaceDoes) {
    auto* push = new QPushButton(QStringLiteral("&Next"), &window);
    auto* tool = new QToolButton(&window);
    tool->setFocusPolicy(Qt::TabFocus);
    PressOnEnter(*push);
    PressOnEnter(*tool);
    push->show();
    tool->show();
    int pushed = 0, tooled = 0;
    QObject::connect(push, &QPushButton::clicked, [&] { ++pushed; });
    QObject::connect(tool, &QToolButton::clicked, [&] { ++tooled; });
    // Return, keypad Enter and Space each give one click; Ctrl+Return gives none, so each button
    // counts three.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(push),
                                    static_cast<QAbstractButton*>(tool)}) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);  // not a press
    }
    EXPECT_EQ(pushed, 3);
    EXPECT_EQ(tooled, 3);
    // The button's letter with Alt clicks it before the key is released, not 100 ms later.
    window.show();
    QApplication::setActiveWindow(&window);
    tool->setFocus();
    // Alt+N matches the "&" letter of "&Next" and clicks on the press itself. The button is not
    // left down, and the release adds no second click.
    QTest::keyPress(&window, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(pushed, 4);
    EXPECT_FALSE(push->isDown());
    QTest::keyRelease(&window, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(pushed, 4);
}

// Tab enters a Yes/No pair on its answer, also one the program gave, and on its first button
// while it has none; Shift+Tab comes back to the same answer.
TEST_F(QtDialogsTest, TabEntersAPairOfRadioButtonsOnItsAnswer) {
    auto* before = new QLineEdit(&window);
    auto* pair = new QWidget(&window);
    auto* yes = new QRadioButton(QStringLiteral("Yes"), pair);
    auto* no = new QRadioButton(QStringLiteral("No"), pair);
    auto* after = new QLineEdit(&window);
    // Each radio button's tab stop is tied to its checked state, so Tab enters the pair on the
    // checked one.
    for (QRadioButton* radio : {yes, no}) TabStopFollowsCheck(*radio);
    QWidget::setTabOrder(before, yes);
    QWidget::setTabOrder(yes, no);
    QWidget::setTabOrder(no, after);
    for (QWidget* widget : std::initializer_list<QWidget*>{before, pair, yes, no, after})
        widget->show();
    QApplication::setActiveWindow(&window);
    // Puts the focus on a widget, presses Tab, with Shift if given, and returns where the focus
    // went.
    const auto tabFrom = [](QWidget* from, Qt::KeyboardModifiers modifiers) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    };
    // With neither checked, Tab enters the pair on its first button.
    EXPECT_EQ(tabFrom(before, Qt::NoModifier), yes);
    // Checked from code, not by a click, and Tab still follows it.
    no->setChecked(true);  // as the binding sets a stored answer
    EXPECT_EQ(tabFrom(before, Qt::NoModifier), no);
    EXPECT_EQ(tabFrom(after, Qt::ShiftModifier), no);
    yes->setChecked(true);
    EXPECT_EQ(tabFrom(before, Qt::NoModifier), yes);
    // Tab from the checked button leaves the pair; it does not stop on the other button.
    EXPECT_EQ(tabFrom(yes, Qt::NoModifier), after);
}

}  // namespace
}  // namespace ftb::platform
