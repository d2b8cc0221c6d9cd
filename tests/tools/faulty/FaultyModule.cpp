// A module with faults for the explorer to find, built as a library the host loads like the real
// one: its frame shows 7803, whose Next reports an exception the way ReportErrors shows one and
// then moves to 7804; 7804's Yes shows a box without text and moves to 7806, which is drawn and
// passes on to 7805 by itself; 7804's No leaves for 8001; 7805 refuses every move. Just the
// exports and the widgets the host reads.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "include/ftbmodule.h"

namespace {

// State that the exports and the button handlers share for one run. RunFTBModule replaces it whole
// at the start of each run. The QPointer window becomes null once the window is deleted.
struct Run {
    QPointer<QMainWindow> window;
    QObject* host = nullptr;
    int exitScreen = 0;
};
Run run;

// The button is a child of the frame, so it is deleted with the window. The host finds it by its
// object name, not by its caption.
QPushButton* Button(QWidget* frame, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption), frame);
    button->setObjectName(QLatin1String(name));
    return button;
}

void Show(int number);

// The exit screen is stored for GetFailedScreenIndex, and the screen widget Show placed under
// ClientPanel is deleted. The event is posted rather than sent, so the host handles it only after
// the click handler has returned.
void Leave(int exit) {
    run.exitScreen = exit;
    delete run.window->findChild<QWidget*>(QStringLiteral("ClientPanel"))->findChild<QWidget*>();
    QCoreApplication::postEvent(run.host, new QEvent(static_cast<QEvent::Type>(FTB_LEAVE_MESSAGE)));
}

// exec runs a nested event loop and blocks the handler until the box is dismissed. Only then does
// the caller's next step, the move to another screen, take place.
void Box(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, run.window);
    box.exec();
}

// Only one screen widget is kept under ClientPanel: the old one is deleted before the new one is
// made. Label1 carries the screen number, which Shown reads back. On 7804 only Yes and No are
// visible; on every other number only Next is.
void Show(int number) {
    QWidget* frame = run.window->findChild<QWidget*>(QStringLiteral("FrameWnd"));
    QWidget* panel = frame->findChild<QWidget*>(QStringLiteral("ClientPanel"));
    delete panel->findChild<QWidget*>();
    auto* screen = new QWidget(panel);
    screen->setObjectName(QStringLiteral("Screen"));
    screen->resize(200, 100);
    frame->findChild<QLabel*>(QStringLiteral("Label1"))->setText(QString::number(number));
    (new QLabel(QStringLiteral("Screen ") + QString::number(number), screen))->move(10, 10);
    screen->show();
    frame->findChild<QPushButton*>(QStringLiteral("BtnNext"))->setVisible(number != 7804);
    frame->findChild<QPushButton*>(QStringLiteral("BtnYes"))->setVisible(number == 7804);
    frame->findChild<QPushButton*>(QStringLiteral("BtnNo"))->setVisible(number == 7804);
}

QWidget* PanelScreen() {
    return run.window->findChild<QWidget*>(QStringLiteral("ClientPanel"))->findChild<QWidget*>();
}

int Shown() {
    return run.window->findChild<QLabel*>(QStringLiteral("Label1"))->text().toInt();
}

}  // namespace

extern "C" {

// Gives 0 when the host's version equals FTB_MODULE_VERSION, and 1 otherwise.
__attribute__((visibility("default"))) int32_t CheckVersion(int32_t version) {
    return version == FTB_MODULE_VERSION ? 0 : 1;
}

// Only the host window and the start screen are used. The host window value is taken as the
// QObject that receives the leave event.
__attribute__((visibility("default"))) void RunFTBModule(uintptr_t, uintptr_t hostWindow,
                                                         const unsigned char*,
                                                         const unsigned char*, int32_t start,
                                                         int32_t, int32_t, int32_t, int32_t,
                                                         int32_t, int32_t) {
    run = Run{};
    run.host = reinterpret_cast<QObject*>(hostWindow);
    run.window = new QMainWindow;
    run.window->setObjectName(QStringLiteral("MainForm"));
    auto* frame = new QWidget(run.window);
    frame->setObjectName(QStringLiteral("FrameWnd"));
    run.window->setCentralWidget(frame);
    (new QWidget(frame))->setObjectName(QStringLiteral("ClientPanel"));
    (new QLabel(frame))->setObjectName(QStringLiteral("Label1"));
    // On 7805 Next does nothing. On any other screen it shows the error box first and only then
    // moves to 7804.
    QObject::connect(Button(frame, "BtnNext", "&Next"), &QPushButton::clicked, [] {
        if (Shown() == 7805) return;  // refuses
        Box(QStringLiteral("Error"),
            QStringLiteral("vector::_M_range_check: __n (which is 2) >= this->size() (which is 2)"));
        Show(7804);
    });
    // repaint draws 7806 at once. The zero-delay timer then moves to 7805 when control returns to
    // the event loop. The timer's context is the window, so the timer is dropped if the window is
    // deleted first.
    QObject::connect(Button(frame, "BtnYes", "Yes"), &QPushButton::clicked, [] {
        Box(QStringLiteral("Information"), QString());
        Show(7806);
        PanelScreen()->repaint();
        QTimer::singleShot(0, run.window, [] { Show(7805); });
    });
    QObject::connect(Button(frame, "BtnNo", "No"), &QPushButton::clicked, [] { Leave(8001); });
    run.window->resize(400, 300);
    run.window->show();
    Show(start);
}

// Stays 0 unless No was pressed on 7804, which sets it to 8001.
__attribute__((visibility("default"))) int32_t GetFailedScreenIndex(void) {
    return run.exitScreen;
}

// Deleting the window also deletes the frame, the buttons and the screen, and nulls run.window.
// The function always returns 1.
__attribute__((visibility("default"))) int32_t FreeDLLResources(void) {
    delete run.window;
    return 1;
}

}  // extern "C"
