/*
 * Test helper that puts a text into a QLineEdit by one of four paste routes: Ctrl+V, Shift+Insert,
 * the context menu, or a drag-and-drop, and gives each route a printable name. The key and menu
 * routes read the application clipboard, so PasteInto fills it first. The drop route never touches
 * the clipboard and carries the text in its own mime data.
 */
#include "widgets/support/PasteActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

namespace ftb::controls::testing {

namespace {

// Opens the line's context menu and picks its Paste entry, as a person does with the mouse.
void PasteFromMenu(QLineEdit& line) {
    bool picked = false;
    // The zero timer fires inside the nested event loop the context menu runs, so the menu is
    // already open when the lambda looks for the active popup.
    QTimer::singleShot(0, [&picked] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            // Entries match by text with their "&" mnemonic, and each one whose text starts with
            // &Paste is triggered.
            if (!action->text().startsWith(QStringLiteral("&Paste"))) continue;
            picked = true;
            action->trigger();
        }
        // Closing the menu ends its loop, so the sendEvent below returns.
        menu->close();
    });
    const QPoint inside = line.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, line.mapToGlobal(inside));
    QApplication::sendEvent(&line, &event);
    // A missing Paste entry only logs a warning; the test goes on with the line unchanged.
    if (!picked) qWarning("the context menu had no Paste entry");
}

void Drop(QLineEdit& line, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPointF at(line.width() - 2, line.height() / 2);  // behind the text
    // The drag enter goes first so the line accepts the drag before the drop. Both events point at
    // the same mime data on the stack.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&line, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&line, &drop);
}

}  // namespace

void PasteInto(QLineEdit& line, const QString& text, TPasteWay way) {
    if (way == TPasteWay::Drop) {
        Drop(line, text);
        return;
    }
    // Every route except drop goes through the real application clipboard, and this replaces
    // whatever it held.
    QApplication::clipboard()->setText(text);
    switch (way) {
        case TPasteWay::CtrlV:
            QTest::keyClick(&line, Qt::Key_V, Qt::ControlModifier);
            break;
        case TPasteWay::ShiftInsert:
            QTest::keyClick(&line, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case TPasteWay::ContextMenu:
            PasteFromMenu(line);
            break;
        // Drop has already returned above; this case only makes the switch cover every value.
        case TPasteWay::Drop:
            break;
    }
}

const char* NameOf(TPasteWay way) {
    switch (way) {
        case TPasteWay::CtrlV: return "Ctrl+V";
        case TPasteWay::ShiftInsert: return "Shift+Insert";
        case TPasteWay::ContextMenu: return "context menu";
        case TPasteWay::Drop: return "drop";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

}  // namespace ftb::controls::testing
