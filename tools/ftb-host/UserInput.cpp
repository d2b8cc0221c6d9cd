/*
 * Drives the module's widgets as a person would: mouse clicks through QTest, and keys through
 * KeyClick and KeyText, for the player's commands. Most entry points first give the window and the
 * control the focus (Focus). They then find what to act on: a cell through GoToCell, its pick list
 * through OpenPickList, or a list line through ItemOf. When that fails they throw EStepFailure,
 * naming what was there instead. Each key goes to whatever has the focus at that moment
 * (KeyTarget), so after a Tab moves the focus, the following keys reach the new widget.
 */
#include "tools/ftb-host/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "tools/ftb-host/Controls.h"
#include "tools/ftb-host/KeyDelivery.h"
#include "tools/ftb-host/ShownText.h"

namespace ftb::host {
namespace {

// An empty list prints as "none" in failure messages.
QString ItemList(const QStringList& items) {
    return items.isEmpty() ? QStringLiteral("none") : items.join(QStringLiteral(", "));
}

// Puts the control's window in front, as a click into it would, and gives it the focus. On
// Wayland the compositor alone gives a window the keyboard (a click the player makes does not
// reach it), so the player waits for it: a window taken for active without it would be typed
// into without a keyboard.
void Focus(QWidget* control, Qt::FocusReason reason) {
    QWidget* window = control->window();
    // The window is raised only when no modal window is open or the control's own window is the
    // modal one. Under another modal window, only the control's focus is set.
    if (QApplication::activeModalWidget() == nullptr ||
        QApplication::activeModalWidget() == window) {
        window->activateWindow();
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            WaitForKeyboardWindow();
        else
            QApplication::setActiveWindow(window);
    }
    control->setFocus(reason);
}

// The widget that takes the keys now: the focus, or the control when the focus is nowhere.
QWidget* KeyTarget(QWidget* control) {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : control;
}

// Types each character as its key: Return for a line break, Tab for a tab.
void TypeKeys(QWidget* control, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            // A \r followed by \n sends a single Return, so "a\r\nb" types a, Return, b. A lone \r
            // also sends Return.
            if (i + 1 < text.size() && text[i + 1] == u'\n') continue;
            KeyClick(KeyTarget(control), Qt::Key_Return);
        } else if (c == u'\n') {
            KeyClick(KeyTarget(control), Qt::Key_Return);
        } else if (c == u'\t') {
            KeyClick(KeyTarget(control), Qt::Key_Tab);
        } else if (c.unicode() < 0x80) {
            KeyClick(KeyTarget(control), static_cast<char>(c.unicode()));
        } else {
            KeyText(KeyTarget(control), QString(c));
        }
    }
}

void Click(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// The cell's editor over the grid (a line edit inside its viewport).
QLineEdit* CellEditor(QTableWidget* grid) {
    // The first visible line edit in the viewport counts as the editor. If there is none, the step
    // fails.
    for (QLineEdit* edit : grid->viewport()->findChildren<QLineEdit*>()) {
        if (edit->isVisible()) return edit;
    }
    throw EStepFailure(grid->objectName() + QStringLiteral(" shows no cell editor"));
}

// Clicks the cell unless it is the current one already (a click on the current cell's editor
// would open or close a pick list).
QLineEdit* GoToCell(QTableWidget* grid, int col, int row) {
    RequireCell(grid, col, row);
    const int modelRow = row - 1;  // row 0 is the title row
    // The cell is clicked also when it is current but the focus is outside the grid, so the grid
    // takes the keys that follow.
    if (grid->currentRow() != modelRow || grid->currentColumn() != col ||
        !grid->isAncestorOf(QApplication::focusWidget())) {
        const QModelIndex cell = grid->model()->index(modelRow, col);
        grid->scrollTo(cell);
        Focus(grid, Qt::MouseFocusReason);
        Click(grid->viewport(), grid->visualRect(cell).center());
    }
    // The position is checked after the click, because the module may refuse the move. The row is
    // reported plus one, in script numbering, so model row 2 shows as row 3.
    if (grid->currentRow() != modelRow || grid->currentColumn() != col)
        throw EStepFailure(QStringLiteral("%1 did not move to cell %2 %3 (it is at %4 %5)")
                               .arg(grid->objectName())
                               .arg(col)
                               .arg(row)
                               .arg(grid->currentColumn())
                               .arg(grid->currentRow() + 1));
    return CellEditor(grid);
}

QListWidget* OpenPickList(QTableWidget* grid) {
    // The pick list is searched among all the grid's descendants, not just its viewport, and the
    // first visible one is taken.
    for (QListWidget* list : grid->findChildren<QListWidget*>()) {
        if (list->isVisible()) return list;
    }
    throw EStepFailure(grid->objectName() + QStringLiteral(" opened no pick list"));
}

void ClickItem(QListWidget* list, QListWidgetItem* item) {
    list->scrollToItem(item);
    Click(list->viewport(), list->visualItemRect(item).center());
}

QListWidgetItem* ItemOf(QListWidget* list, const QString& text) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text) return list->item(i);
        items.append(ScriptQuoted(list->item(i)->text()));
    }
    throw EStepFailure(QStringLiteral("%1 has no line %2 (its lines: %3)")
                           .arg(list->objectName(), ScriptQuoted(text), ItemList(items)));
}

// Where a click on the button lands: a check box or radio button on its box.
QPoint ClickPoint(QAbstractButton* button) {
    QPoint at = button->rect().center();
    // The option is filled from the button together with its text, so the style's click rectangle
    // matches the box as it is drawn. Other buttons are clicked in their middle.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (qobject_cast<QCheckBox*>(button) != nullptr)
        at =
            button->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, button).center();
    else if (qobject_cast<QRadioButton*>(button) != nullptr)
        at = button->style()
                 ->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button)
                 .center();
    return at;
}

// Types `text` over the selection; an empty text deletes it, as a person clears a field.
void TypeOver(QWidget* field, const QString& text) {
    // An empty text sends Delete over the selection instead of typing nothing.
    if (text.isEmpty())
        KeyClick(KeyTarget(field), Qt::Key_Delete);
    else
        TypeKeys(field, text);
}

}  // namespace

void ClickButton(QAbstractButton* button) { Click(button, ClickPoint(button)); }

void ClickOn(QWidget* control) { Click(control, control->rect().center()); }

void PressButton(QAbstractButton* button) {
    // The guard tells whether the press destroyed the button before the release is sent.
    const QPointer<QAbstractButton> pressed(button);
    QTest::mousePress(button, Qt::LeftButton, Qt::NoModifier, ClickPoint(button));
    // What the press did may have closed the screen with the button.
    if (pressed.isNull()) return;
    // The release lands at (-1, -1), outside the button, so the press does not turn into a click.
    QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, QPoint(-1, -1));
}

void TypeInto(QWidget* field, const QString& text) {
    auto* line = qobject_cast<QLineEdit*>(field);
    auto* plain = qobject_cast<QPlainTextEdit*>(field);
    auto* rich = qobject_cast<QTextEdit*>(field);
    if (line == nullptr && plain == nullptr && rich == nullptr)
        throw EStepFailure(field->objectName() + QStringLiteral(" is not an entry field"));
    Focus(field, Qt::TabFocusReason);
    // A field that refuses the focus, such as a disabled one, fails here before any key is typed.
    if (!field->hasFocus())
        throw EStepFailure(field->objectName() + QStringLiteral(" does not take the focus"));
    // Selecting everything first makes the typed text replace the old contents.
    if (line != nullptr) line->selectAll();
    if (plain != nullptr) plain->selectAll();
    if (rich != nullptr) rich->selectAll();
    TypeOver(field, text);
    // Only a line edit is left with Tab afterwards. The plain and rich editors keep the focus.
    if (line != nullptr) KeyClick(KeyTarget(field), Qt::Key_Tab);
}

QString TypeAndStay(QLineEdit* field, const QString& text) {
    Focus(field, Qt::TabFocusReason);
    field->selectAll();
    TypeOver(field, text);
    // Returns the text as the field holds it after typing, so the caller sees what the field made
    // of the keys.
    return field->text();
}

void LeaveField(QWidget* field) { KeyClick(KeyTarget(field), Qt::Key_Tab); }

QLineEdit* OpenCell(QTableWidget* grid, int col, int row) { return GoToCell(grid, col, row); }

void TypeIntoCell(QTableWidget* grid, int col, int row, const QString& text) {
    QLineEdit* editor = GoToCell(grid, col, row);
    editor->selectAll();
    TypeOver(editor, text);
    KeyClick(KeyTarget(editor), Qt::Key_Tab);
}

void PickInCell(QTableWidget* grid, int col, int row, const QString& item) {
    QLineEdit* editor = GoToCell(grid, col, row);
    // Alt+Down drops the pick list of the cell's editor.
    KeyClick(KeyTarget(editor), Qt::Key_Down, Qt::AltModifier);
    QListWidget* list = OpenPickList(grid);
    ClickItem(list, ItemOf(list, item));
}

QString PickEndOfList(QTableWidget* grid, int col, int row, bool last) {
    QLineEdit* editor = GoToCell(grid, col, row);
    KeyClick(KeyTarget(editor), Qt::Key_Down, Qt::AltModifier);
    QListWidget* list = OpenPickList(grid);
    // An empty list is closed with Escape, and an empty text tells the caller that nothing was
    // picked.
    if (list->count() == 0) {
        KeyClick(KeyTarget(editor), Qt::Key_Escape);
        return {};
    }
    QListWidgetItem* item = list->item(last ? list->count() - 1 : 0);
    const QString text = item->text();
    ClickItem(list, item);
    return text;
}

QStringList PicklistItems(QTableWidget* grid, int col, int row) {
    QLineEdit* editor = GoToCell(grid, col, row);
    KeyClick(KeyTarget(editor), Qt::Key_Down, Qt::AltModifier);
    QListWidget* list = OpenPickList(grid);
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items.append(list->item(i)->text());
    KeyClick(KeyTarget(editor), Qt::Key_Escape);
    // After Escape the list must have closed. Otherwise the step fails.
    if (list->isVisible())
        throw EStepFailure(grid->objectName() + QStringLiteral(" kept its pick list open"));
    return items;
}

void PressKeys(QWidget* control, const QKeySequence& keys) {
    Focus(control, Qt::OtherFocusReason);
    for (int i = 0; i < keys.count(); ++i) {
        // Each combination of the sequence is clicked in turn with its own modifiers.
        const QKeyCombination combination = keys[i];
        KeyClick(KeyTarget(control), combination.key(), combination.keyboardModifiers());
    }
}

void ClickListLine(QListWidget* list, const QString& item) { ClickItem(list, ItemOf(list, item)); }

void ClickNode(const QString& text) {
    QStringList shown;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* tree = qobject_cast<QTreeWidget*>(widget);
        if (tree == nullptr || !tree->isVisible()) continue;
        for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
            QTreeWidgetItem* node = *it;
            // A node counts as shown only when every ancestor is expanded and the node is not
            // hidden. Nodes that are not shown are neither clicked nor listed in the failure
            // message.
            bool open = true;
            for (QTreeWidgetItem* up = node->parent(); up != nullptr; up = up->parent())
                open &= up->isExpanded();
            if (!open || node->isHidden()) continue;
            if (node->text(0) != text) {
                shown.append(ScriptQuoted(node->text(0)));
                continue;
            }
            // A matching node in a disabled tree or window fails the step instead of being
            // clicked.
            if (!tree->isEnabled() || !tree->window()->isEnabled())
                throw EStepFailure(tree->objectName() + QStringLiteral(" is disabled"));
            tree->scrollToItem(node);
            Click(tree->viewport(), tree->visualItemRect(node).center());
            return;
        }
    }
    // The message lists the shown nodes of every visible tree, in the order the trees and nodes
    // were visited.
    throw EStepFailure(QStringLiteral("no navigator shows the node %1 (nodes shown: %2)")
                           .arg(ScriptQuoted(text), ItemList(shown)));
}

}  // namespace ftb::host
