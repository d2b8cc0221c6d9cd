#include "controls/PasteRoute.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <memory>

namespace ftb::controls {

TPasteRoute::TPasteRoute(QLineEdit& line, TTypeText type)
    : QObject(&line), line_(line), type_(std::move(type)) {
    line.installEventFilter(this);
}

QString ClipboardText() { return QGuiApplication::clipboard()->text(); }

bool TPasteRoute::eventFilter(QObject* watched, QEvent* event) {
    // The line is asked nothing before the event is known to be one of its pastes: it sends
    // events of its own while it is being destroyed, when it is no longer a line.
    const QEvent::Type type = event->type();
    const bool paste = type == QEvent::ContextMenu || type == QEvent::MouseButtonRelease ||
                       type == QEvent::Drop;
    if (watched != &line_ || !paste || line_.isReadOnly()) return false;
    switch (type) {
        case QEvent::ContextMenu:
            ShowContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        case QEvent::MouseButtonRelease: {
            // Where the desktop has a selection, a middle click pastes it.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
                return false;
            line_.deselect();
            line_.setCursorPosition(line_.cursorPositionAt(mouse->position().toPoint()));
            type_(clipboard->text(QClipboard::Selection));
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!drop->mimeData()->hasText()) return false;
            line_.setCursorPosition(line_.cursorPositionAt(drop->position().toPoint()));
            type_(drop->mimeData()->text());
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
    }
}

// The line's own menu, with its Paste typing the clipboard's text. The entry is known by its
// caption, as the line writes it ahead of the shortcut.
void TPasteRoute::ShowContextMenu(const QPoint& globalPos) {
    const std::unique_ptr<QMenu> menu(line_.createStandardContextMenu());
    const QString paste = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) != paste) continue;
        QObject::disconnect(action, &QAction::triggered, &line_, nullptr);
        connect(action, &QAction::triggered, this, [this] { type_(ClipboardText()); });
    }
    menu->exec(globalPos);
}

}  // namespace ftb::controls
