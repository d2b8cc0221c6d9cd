/*
 * Sends synthetic keys through QTest and waits until the target has handled them. Each sender
 * wraps its QTest call in Deliver, which watches the target for a key release and spins the event
 * loop until one is seen, the target is destroyed, or five seconds pass. WaitForKeyboardWindow
 * waits separately for a window to hold the keyboard.
 */
#include "tools/ftb-host/KeyDelivery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <functional>

namespace ftb::host {
namespace {

// Long enough for any bus to answer; a key that never arrives does not hold the player forever.
constexpr int kMostWaitMs = 5000;

class ReleaseSeen : public QObject {
  public:
    bool seen = false;

  protected:
    // Returns false, so the target still gets the event; any key release ends the wait, not only
    // that of the key sent.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) seen = true;
        return false;
    }
};

void Deliver(QWidget* target, const std::function<void()>& send) {
    // The QPointer shows whether the target was deleted during the wait, so the filter is removed
    // only from a live widget.
    QPointer<QWidget> watched = target;
    ReleaseSeen release;
    target->installEventFilter(&release);
    send();
    QElapsedTimer waited;
    waited.start();
    // The control may go with the key (a button that loads the next screen).
    while (!release.seen && !watched.isNull() && waited.elapsed() < kMostWaitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!watched.isNull()) watched->removeEventFilter(&release);
}

}  // namespace

void WaitForKeyboardWindow() {
    constexpr int kStepMs = 20, kMostSteps = 100;
    // Settled means an active modal that holds the focus or, with no modal, any active window;
    // polling stops after 100 steps of 20 ms, about two seconds, settled or not.
    auto settled = [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return QApplication::activeWindow() != nullptr;
        const QWidget* focus = QApplication::focusWidget();
        return modal->isActiveWindow() && focus != nullptr && focus->window() == modal;
    };
    for (int step = 0; step < kMostSteps && !settled(); ++step) QTest::qWait(kStepMs);
}

void KeyClick(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    Deliver(target, [&] { QTest::keyClick(target, key, modifiers); });
}

void KeyClick(QWidget* target, char character) {
    Deliver(target, [&] { QTest::keyClick(target, character); });
}

void KeyText(QWidget* target, const QString& text) {
    Deliver(target, [&] {
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, Qt::NoModifier);
    });
}

}  // namespace ftb::host
