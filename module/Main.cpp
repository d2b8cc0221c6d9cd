/*
 * TMainForm is the module's top-level window: a fixed toolbar of buttons above the interview
 * frame, which it builds from the run's store, dialogs, interview state, screens and help. A timer
 * started on the first show does the first frame layout after its first tick, then ticks every
 * minute to autosave a modified return. Saving, closing and the save-and-close event first store
 * the shown screen into the fields. Closing posts a close or leave message to the host. Handlers
 * run through Guarded, so errors are reported in the run's dialogs instead of escaping into Qt.
 */
#include "module/Main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "interview/Child.h"
#include "interview/Intrview.h"
#include "module/Notes.h"
#include "module/Run.h"
#include "module/Savebox.h"
#include "platform/Calculator.h"
#include "platform/KeyboardFocus.h"
#include "platform/Messages.h"
#include "platform/QtText.h"

namespace ftb::module {
namespace {

// The first tick only does the first layout; later ticks use the autosave interval.
constexpr int kFirstTickMs = 2000;
constexpr int kAutosaveTickMs = 60000;
// The autosave waits for more ticks than this after the previous one.
constexpr int kTicksBeforeAutosave = 4;
constexpr int kMinimumWidth = 500;
constexpr int kMinimumHeight = 400;

// Paths are native byte strings, and the save dialog takes and gives them as such.
QString PathText(const std::string& path) { return QFile::decodeName(path.c_str()); }
std::string NamePart(const std::string& path) {
    return QFile::encodeName(QFileInfo(PathText(path)).fileName()).toStdString();
}

}  // namespace

// run_ is a reference, so the run must outlive the window.
TMainForm::TMainForm(TModuleRun& run) : QMainWindow(nullptr), run_(run) {
    setObjectName(QStringLiteral("MainForm"));
    // The host's application must not end because the module's window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The bar stays where it is: no menu for hiding it.
    setContextMenuPolicy(Qt::NoContextMenu);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    const std::string& readCaption = run_.File().Caption();
    // A return with no caption gets the fixed product title.
    setWindowTitle(readCaption.empty() ? QStringLiteral("Ledgra'2002") : PathText(readCaption));

    speedPanel_ = new QToolBar(this);
    speedPanel_->setObjectName(QStringLiteral("SpeedPanel"));
    speedPanel_->setMovable(false);
    speedPanel_->setFloatable(false);
    speedPanel_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addToolBar(Qt::TopToolBarArea, speedPanel_);
    // New, Open and View Tax Return are shown but disabled, with no handler attached.
    AddButton("NewBtn", "New", "Start a new tax return", nullptr)->setEnabled(false);
    AddButton("OpenBtn", "Open", "Open a tax return", nullptr)->setEnabled(false);
    AddButton("SaveBtn", "Save", "Save your tax return", &TMainForm::SaveBtnClick);
    AddButton("InterviewBtn", "View Tax Return", "View your tax return", nullptr)
        ->setEnabled(false);
    speedPanel_->addSeparator();
    AddButton("HelpBtn", "Help",
              "Click on this button to display Ledgra's Table of Contents (Help).",
              &TMainForm::HelpBtnClick);
    calculBtn_ = AddButton("CalculBtn", "Calculator",
                           "Click on this button to use the standard Windows Calculator.",
                           &TMainForm::CalculBtnClick);
    AddButton("NotesBtn", "Notes",
              "Clicking on this button will allow you to compose your own notes for your tax "
              "return (use this feature as a handy jotter).",
              &TMainForm::NotesBtnClick);

    // The frame keeps its design size, below the bar, until the first layout.
    frame_ = new interview::TFrameWnd(
        this, interview::TFrameServices{run_.Store(), run_.Dialogs(), run_.Interview(),
                                        run_.Screens(), run_.Help(), *this});
    // The frame sits one pixel below the bar's hinted height, and the window is sized to hold it.
    frame_->move(0, speedPanel_->sizeHint().height() + 1);
    resize(frame_->width(), frame_->y() + frame_->height());

    // The timer is created stopped; showEvent starts it on the first show.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(kFirstTickMs);
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });

    // Construction clears the modified flag and the current path.
    run_.Store().SetModified(false);
    run_.File().SetCurrentPath({});
}

TMainForm::~TMainForm() = default;

interview::TFrameWnd* TMainForm::Frame() const { return frame_; }

TNotesForm* TMainForm::NotesForm() const { return notes_; }

template <typename Action>
void TMainForm::Guarded(Action&& action) noexcept {
    platform::ReportErrors(run_.Dialogs(), std::forward<Action>(action));
}

// A null handler leaves the button unconnected.
QToolButton* TMainForm::AddButton(const char* name, const char* caption, const char* hint,
                                  void (TMainForm::*handler)()) {
    auto* button = new QToolButton(speedPanel_);
    button->setObjectName(QLatin1String(name));
    button->setText(platform::FromWin1252(caption));
    button->setToolTip(platform::FromWin1252(hint));
    button->setAccessibleDescription(platform::FromWin1252(hint));
    platform::PressOnEnter(*button);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    speedPanel_->addWidget(button);
    if (handler != nullptr) connect(button, &QToolButton::clicked, this, handler);
    return button;
}

// --- The interview frame's questions -----------------------------------------------------

bool TMainForm::CloseQuery() {
    // While an interview screen is shown, the window refuses to close and warns instead.
    if (!run_.Interview().ScreenShown) return true;
    run_.Dialogs().WarningBox(kMustCompleteText);
    return false;
}

void TMainForm::CloseHandler(QObject* Sender) {
    const QObject* closeButton = frame_ ? frame_->BtnCancel() : nullptr;
    // The window itself or the frame's cancel button means closed; any other sender means leave.
    const bool closed = Sender == this || (closeButton != nullptr && Sender == closeButton);
    run_.PostToHost(closed ? platform::kCloseMessage : platform::kLeaveMessage);
}

void TMainForm::RequestLayout() { LayoutFrame(); }

// --- Layout --------------------------------------------------------------------------------

void TMainForm::LayoutFrame() {
    // The frame fills the window below the bar, one pixel lower, and its height never goes below
    // 0.
    if (!frame_) return;
    const int barBottom = speedPanel_->geometry().bottom() + 1;
    frame_->setGeometry(0, barBottom + 1, width(), std::max(0, height() - barBottom - 1));
}

void TMainForm::PlaceWindow(const QRect& bounds, bool maximised, bool minimised) {
    // The bounds are the ones the window returns to from the maximised or minimised state.
    move(bounds.topLeft());
    resize(bounds.size());
    if (maximised) {
        setWindowState(Qt::WindowMaximized);
    } else if (minimised) {
        setWindowState(Qt::WindowMinimized);
    } else {
        setWindowState(Qt::WindowNoState);
    }
    LayoutFrame();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show starts the timer and activates the window.
    if (!timerStarted_) {
        timerStarted_ = true;
        timer1_->start();
        // The claimant starts typing at once: the window has the keyboard from the start.
        platform::ActivateWindowOf(this);
    }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Until the first tick sets the flag, resizes leave the frame at its design size.
    if (layoutFollowsResize_) Guarded([this] { LayoutFrame(); });
}

// --- Timer and autosave ----------------------------------------------------------------------

void TMainForm::Timer1Timer() {
    Guarded([this] { Tick(); });
}

void TMainForm::Tick() {
    // The first tick turns on layout-on-resize, lays out once, switches to one-minute ticks, and
    // counts nothing.
    if (!layoutFollowsResize_) {
        layoutFollowsResize_ = true;
        LayoutFrame();
        timer1_->setInterval(kAutosaveTickMs);
        return;
    }
    // The count goes on while nothing is modified; it stops short of overflowing.
    if (tickCount_ < std::numeric_limits<int>::max()) ++tickCount_;
    // After a save the count restarts at 0, so a modified return is saved on the fifth minute
    // tick, roughly five minutes after the previous save.
    if (!run_.Store().Modified() || tickCount_ <= kTicksBeforeAutosave) return;
    // A tick inside a modal box or dialog would save in the middle of its handler.
    if (QApplication::activeModalWidget() != nullptr) return;
    // Stopped so that no tick arrives while the save runs.
    timer1_->stop();
    // A failing save leaves the timer stopped: it is reported once and not tried again.
    Autosave(run_.File().CurrentPath());
    timer1_->start();
    tickCount_ = 0;
}

bool TMainForm::MustComplete() const {
    // A screen demands completion when its VertScrollBarIncrement equals kMustCompleteIncrement.
    const interview::TChildForm* screen = frame_ ? frame_->Screen() : nullptr;
    return run_.Interview().ScreenShown && screen != nullptr &&
           screen->VertScrollBarIncrement == interview::kMustCompleteIncrement;
}

void TMainForm::Autosave(const std::string& path) {
    // With no path yet, the autosave goes through Save, which shows the save box.
    if (path.empty()) {
        Save();
        return;
    }
    // The path is recorded even when the checks below skip the save.
    run_.File().SetCurrentPath(path);
    const interview::TRunState& state = run_.Interview();
    if (state.ScreenShown && (state.LeaveCheck || MustComplete())) return;
    run_.SaveReturn(path);
    run_.Store().SetModified(false);
}

// --- The buttons --------------------------------------------------------------------------

void TMainForm::SaveBtnClick() {
    Guarded([this] { Save(); });
}

// Writes the shown screen's controls to the fields, plus the current worksheet when a worksheet
// list is current.
void TMainForm::KeepShownScreen() {
    if (!run_.Interview().ScreenShown || !frame_) return;
    frame_->SaveScreenToFields();
    if (run_.Store().CurrentWorksheetList() != 0) frame_->SaveCurrentWorksheet();
}

void TMainForm::Save() {
    // A shown screen must allow leaving before anything is saved; otherwise the save stops here
    // with nothing changed.
    if (run_.Interview().ScreenShown) {
        if (MustComplete()) {
            run_.Dialogs().WarningBox(kMustCompleteText);
            return;
        }
        if (!frame_->CanLeaveScreen()) return;
    }
    QToolTip::hideText();
    KeepShownScreen();

    TfrmSaveBox saveBox(run_.Dialogs(), this);
    // saveBox_ lets CloseWindows reject the box while Execute is still running.
    saveBox_ = &saveBox;
    // The focus captured before the box opens is restored once it closes, whether or not a name
    // was chosen.
    const platform::TFocusReturn focus;
    const std::optional<std::string> chosen =
        saveBox.Execute(NamePart(run_.File().CurrentPath()));
    focus.Restore(this);
    if (!chosen) return;
    const std::string& path = *chosen;
    run_.File().SetCurrentPath(path);
    // A failing save leaves the modified flag and the caption as they were.
    run_.SaveReturn(path);
    run_.Store().SetModified(false);
    setWindowTitle(QStringLiteral("Ledgra'2002 - ") + PathText(path));
}

void TMainForm::HelpBtnClick() {
    Guarded([this] { run_.Help().ShowContents(); });
}

void TMainForm::CalculBtnClick() {
    // The button stays disabled while the launch runs and is re-enabled afterwards, since Guarded
    // does not let errors escape.
    calculBtn_->setEnabled(false);
    Guarded([this] {
        const std::string found = platform::LaunchCalculator();
        if (found.size() < 3) run_.Dialogs().Information("Can't find " + found + "...");
        QCoreApplication::processEvents();
    });
    calculBtn_->setEnabled(true);
}

void TMainForm::NotesBtnClick() {
    Guarded([this] {
        // Only one notes window exists at a time; clicking again shows and raises the existing
        // one.
        if (!notes_) {
            notes_ = new TNotesForm(run_.Store(), run_.Dialogs(), this);
            // Closing destroys the window later; from now on it counts as gone. The focus goes
            // back where it was once the window has gone.
            notes_->OnClosed = [this, focus = platform::TFocusReturn()] {
                notes_ = nullptr;
                // Restoring is deferred to a later turn of the event loop, after the notes window
                // has gone.
                QTimer::singleShot(0, this, [this, focus] { focus.Restore(this); });
            };
        }
        notes_->show();
        notes_->raise();
        platform::ActivateWindowOf(notes_);
    });
}

// --- Closing and the end of the run ------------------------------------------------------------

bool TMainForm::event(QEvent* event) {
    // The host's save-and-close request arrives as a posted event of this custom type.
    if (event->type() == static_cast<QEvent::Type>(platform::kSaveAndCloseMessage)) {
        Guarded([this] { SaveAndClose(); });
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::SaveAndClose() {
    KeepShownScreen();
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    // If CloseQuery throws, mayClose stays false. If CloseHandler throws, mayClose is already true
    // and the close is accepted.
    Guarded([this, &mayClose] {
        mayClose = CloseQuery();
        if (mayClose) CloseHandler(this);
    });
    event->setAccepted(mayClose);
}

// Closes the notes window and rejects the save box if one is open.
void TMainForm::CloseWindows() {
    if (notes_) notes_->close();
    if (saveBox_) saveBox_->reject();
}

void TMainForm::EndRun() {
    // Stopping the timer ends autosaves, and disabling the window ends input for the rest of the
    // run.
    timer1_->stop();
    setEnabled(false);
}

}  // namespace ftb::module
