#pragma once
// Text that reaches an entry line without being typed key by key (the context menu's Paste, the
// selection a middle click pastes, a drop) is handed to the line's own typing, so that it passes
// the same filter of allowed characters as typing does. The paste keys are the line's own key
// handler's to route, after the screen has seen the key.
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

namespace ftb::controls {

// Types `text` into the line as its key filter would, character by character.
using TTypeText = std::function<void(const QString& text)>;

class TPasteRoute : public QObject {
    Q_OBJECT

  public:
    // Watches `line` (and is owned by it) for the pastes above; each goes to `type` instead.
    TPasteRoute(QLineEdit& line, TTypeText type);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowContextMenu(const QPoint& globalPos);

    QLineEdit& line_;
    TTypeText type_;
};

// The clipboard's text, for a paste key.
QString ClipboardText();

}  // namespace ftb::controls
