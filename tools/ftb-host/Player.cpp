/*
 * Plays a parsed script against the module through the Qt event queue, one command per
 * low-priority step event, so each command runs only after the events the earlier ones posted.
 * Checks run and pass at once; answer and input lines are queued for the answerer, which passes
 * each one when a box takes it. An action is recorded in running_ together with the modal window
 * open when it began, and idle probes decide when it is done: either its code has returned, or it
 * now waits in a modal window of its own, and the next steps then run inside that window's event
 * loop. The first failure prints its line, ends the script and closes boxes and modal windows so
 * the waiting actions unwind; Play then ends the run and prints the counts.
 */
#include "tools/ftb-host/Player.h"

#include "tools/ftb-host/KeyboardCommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "data/Win1252.h"
#include "tools/ftb-host/Controls.h"
#include "tools/ftb-host/KeyboardCommands.h"
#include "tools/ftb-host/ShownText.h"
#include "tools/ftb-host/Timings.h"
#include "tools/ftb-host/UserInput.h"
#include "tools/ftbfile/NativeArguments.h"

namespace ftb::host {
namespace {

// Modal windows closed one after the other at the most when a failed script ends.
constexpr int kMostModalWindows = 100;

// A stored 0 means the type is not registered yet, so the first call registers it and every later
// call returns the same number.
QEvent::Type EventType(int& type) {
    if (type == 0) type = QEvent::registerEventType();
    return static_cast<QEvent::Type>(type);
}
// One stored event type number for each of the three event kinds, filled on first use.
int stepType = 0, idleType = 0, closeType = 0;
QEvent::Type StepEvent() { return EventType(stepType); }
QEvent::Type IdleEvent() { return EventType(idleType); }
QEvent::Type CloseModalsEvent() { return EventType(closeType); }

// Asks whether the queue is idle after an action: posted at low priority, so it arrives only
// once every event posted meanwhile at the normal priority has been handled.
class IdleProbe : public QEvent {
  public:
    // Carries the index of the action whose idleness is asked, so a probe still queued after its
    // action has ended can be told apart from one for an action that still runs.
    explicit IdleProbe(std::size_t index) : QEvent(IdleEvent()), index(index) {}
    std::size_t index;
};

// Carries how many more modal windows may still be closed; each pass closes one and reposts itself
// with one less.
class CloseModals : public QEvent {
  public:
    explicit CloseModals(int left) : QEvent(CloseModalsEvent()), left(left) {}
    int left;
};

// The message and input boxes, which the answerer deals with, as opposed to the module's own modal
// windows.
bool IsBox(const QWidget* widget) {
    return qobject_cast<const QMessageBox*>(widget) != nullptr ||
           qobject_cast<const QInputDialog*>(widget) != nullptr;
}

// Throws a step failure that names the control when it is not of the wanted widget class, so the
// script learns why its command does not fit.
template <typename Widget>
Widget* As(QWidget* control, const char* what) {
    auto* widget = qobject_cast<Widget*>(control);
    if (widget == nullptr)
        throw EStepFailure(control->objectName() + QStringLiteral(" is not ") +
                           QLatin1String(what));
    return widget;
}

// The frame is looked up again on every call rather than kept, so each check sees the frame as it
// is now.
QWidget* Frame() { return FindControl(QStringLiteral("FrameWnd"), Match::Name, true); }

// Looks up a child of the frame by its object name and fails the step when there is none.
template <typename Widget>
Widget* FramePart(const char* name) {
    auto* part = Frame()->findChild<Widget*>(QLatin1String(name));
    if (part == nullptr)
        throw EStepFailure(QStringLiteral("the frame has no ") + QLatin1String(name));
    return part;
}

// The main window's timer named Timer1, which Tick drives by hand.
QTimer* MainTimer() {
    auto* timer = MainWindow()->findChild<QTimer*>(QStringLiteral("Timer1"));
    if (timer == nullptr) throw EStepFailure(QStringLiteral("the main window has no timer Timer1"));
    return timer;
}

// Space-separated numbers for messages, e.g. {1, 3, 5} gives "1 3 5"; an empty list gives the word
// "empty" so the message never ends in nothing.
QString Numbers(const QList<int>& numbers) {
    QStringList texts;
    for (int n : numbers) texts.append(QString::number(n));
    return texts.isEmpty() ? QStringLiteral("empty") : texts.join(u' ');
}

QString MessageOf(const std::exception& error) { return QString::fromUtf8(error.what()); }

// The folder of a path by its text alone, so that a name that is not UTF-8 keeps its bytes (see
// NativeArguments): the file system is not asked.
QString FolderOf(const QString& path) {
    // A relative path is joined to the current folder, e.g. "s/a.ftb" run from "/work" gives
    // "/work/s/a.ftb".
    const QString absolute =
        QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    // Only '/' is looked for, so the path is expected in Qt's separator form.
    const qsizetype slash = absolute.lastIndexOf(QLatin1Char('/'));
    // A slash at index 0 (as in "/a.ftb") or none at all gives the root folder; otherwise
    // everything before the last slash, here "/work/s".
    return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

}  // namespace

// notes_ holds one note per command, indexed like commands_, so an action's note survives until
// its idle probe passes it.
Player::Player(std::vector<ScriptCommand> commands, const QString& scriptPath,
               const HostOptions& options, std::ostream& out, ScreenTimings* timings)
    : commands_(std::move(commands)),
      scriptName_(scriptPath),
      scriptFolder_(FolderOf(scriptPath)),
      options_(options),
      out_(out),
      timings_(timings),
      notes_(commands_.size()) {
    // An answer or input line is reported as passed when a box takes it, not when Step queues it.
    answerer_.OnAnswered = [this](const ScriptCommand& line) { Pass(line); };
}

Player::~Player() = default;

// The first step is posted rather than called, so the script starts only once Play's loop handles
// events.
int Player::Play() {
    PostStep();
    // Waits while steps are left and also while an action is still inside its code; after a
    // failure the closed modal windows let those actions return and leave running_.
    while (!done_ || !running_.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Ends the module's run even after a failure, before the counts are printed.
    EndRun();
    // At most one failure is ever counted, since Fail reports only the first one.
    out_ << passed_ << " passed, " << (failed_ ? 1 : 0) << " failed\n" << std::flush;
    return failed_ ? 1 : 0;
}

// The three custom event types are handled here; any other event goes to QObject.
bool Player::event(QEvent* event) {
    const QEvent::Type type = event->type();
    try {
        if (type == StepEvent()) {
            Step();
        } else if (type == IdleEvent()) {
            ActionIdle(static_cast<IdleProbe*>(event)->index);
        } else if (type == CloseModalsEvent()) {
            CloseModalWindows(static_cast<CloseModals*>(event)->left);
        } else {
            return QObject::event(event);
        }
    } catch (const std::exception& error) {
        // An error thrown outside Step's own handling is charged to the command last taken: next_
        // has already moved past it, and the clamp makes a next_ of 0 name the first command.
        Fail(commands_[std::clamp<std::size_t>(next_, 1, commands_.size()) - 1].line,
             MessageOf(error));
    }
    return true;
}

// Low priority puts the next step behind every normal-priority event the last command posted.
void Player::PostStep() {
    QCoreApplication::postEvent(this, new QEvent(StepEvent()), Qt::LowEventPriority);
}

void Player::PostIdleProbe(std::size_t index) {
    QCoreApplication::postEvent(this, new IdleProbe(index), Qt::LowEventPriority);
}

// Runs the command at next_ and decides when the following step is posted; for an action that
// moment is ActionIdle's.
void Player::Step() {
    if (done_) return;
    if (next_ >= commands_.size()) {
        done_ = true;
        return;
    }
    // next_ moves on before the command runs, because an action may start a nested event loop in
    // which later steps already run.
    const std::size_t index = next_++;
    const ScriptCommand& command = commands_[index];
    // Answer and input lines run nothing themselves: they wait in the answerer for the box they
    // belong to.
    if (command.kind == CommandKind::Answer || command.kind == CommandKind::Input) {
        answerer_.Queue(command);
        PostStep();
        return;
    }
    // A check that fails ends the script without posting another step; one that passes posts the
    // next at once.
    if (!IsAction(command.kind)) {
        try {
            notes_[index] = RunCheck(command);
        } catch (const std::exception& error) {
            Fail(command.line, MessageOf(error));
            return;
        }
        Pass(command, notes_[index]);
        PostStep();
        return;
    }
    // The modal widget open now is kept, so ActionIdle does not take a window that was already
    // open for the action's own.
    running_.emplace_back(index, QApplication::activeModalWidget());
    // Posted before the action runs, so the probe can be handled by the event loop of a modal
    // window the action opens.
    PostIdleProbe(index);
    if (timings_ != nullptr) timings_->CommandStarts();
    // When a box mismatched, the answerer's message and line are reported instead of the action's
    // error, whose message would only show the consequence.
    auto failed = [&](const std::exception& error) {
        // A box that did not match explains more than what the action saw afterwards.
        if (const auto& mismatch = answerer_.Failure(); mismatch && !mismatch->message.isEmpty())
            Fail(mismatch->line != 0 ? mismatch->line : command.line, mismatch->message);
        else
            Fail(command.line, MessageOf(error));
    };
    try {
        notes_[index] = RunAction(command);
        NoteSaves();
        if (command.refused)
            Fail(command.line, QStringLiteral("expected the interview to refuse it, and it did not"));
    } catch (const EStepFailure& error) {
        if (command.refused)
            notes_[index] = QStringLiteral("refused: ") + MessageOf(error);
        else
            failed(error);
    } catch (const std::exception& error) {
        failed(error);
    }
    // Removing the entry tells the pending probe that the code has returned; a refused command
    // that was not refused has already failed above.
    std::erase_if(running_, [index](const auto& action) { return action.first == index; });
}

// Handles the low-priority probe for one action, reposting it until the action is done and then
// passing the action and posting the next step.
void Player::ActionIdle(std::size_t index) {
    if (done_) return;
    const auto action = std::find_if(running_.begin(), running_.end(),
                                     [index](const auto& a) { return a.first == index; });
    if (action != running_.end()) {
        // The action's code still runs: the command is done only when it waits for the person
        // in a modal window of its own (not a box, which the answers take care of).
        QWidget* modal = QApplication::activeModalWidget();
        // Still busy: no modal window, the same one as when the action began, or a box. Any other
        // modal window means the action now waits for a person, so the script goes on inside it.
        if (modal == nullptr || modal == action->second || IsBox(modal)) {
            PostIdleProbe(index);
            return;
        }
    }
    // Reached when the action's code has returned or waits in its own modal window; answer
    // problems are checked before the action passes.
    const ScriptCommand& command = commands_[index];
    if (const auto& mismatch = answerer_.Failure()) {
        Fail(mismatch->line != 0 ? mismatch->line : command.line, mismatch->message);
        return;
    }
    // Answers the action should have used but no box asked for; only the first one is reported.
    const std::deque<ScriptCommand> left = answerer_.TakeUnconsumed();
    if (!left.empty()) {
        const ScriptCommand& line = left.front();
        Fail(line.line, QStringLiteral("expected %1, no box was shown")
                            .arg(line.kind == CommandKind::Input ? QStringLiteral("an input box")
                                                                 : QStringLiteral("a box")));
        return;
    }
    Pass(command, notes_[index]);
    PostStep();
}

// Prints the script path in its native bytes, the line, "ok" and the command's source text, and
// any note in parentheses.
void Player::Pass(const ScriptCommand& command, const QString& note) {
    ++passed_;
    out_ << ftbfile::ArgumentBytes(scriptName_) << ':' << command.line << ": ok "
         << command.source.toStdString();
    if (!note.isEmpty()) out_ << " (" << note.toStdString() << ')';
    out_ << '\n' << std::flush;
}

// Prints the failure with the script path and line, then begins shutting the interview down.
void Player::Fail(int line, const QString& message) {
    // Only the first failure counts; later ones, including those caused by the shutdown, are
    // dropped.
    if (failed_) return;
    failed_ = true;
    done_ = true;
    out_ << ftbfile::ArgumentBytes(scriptName_) << ':' << line << ": " << message.toStdString() << '\n'
         << std::flush;
    // The open boxes are closed first, then the module's modal windows one after another by the
    // posted events.
    answerer_.CloseEveryBox();
    // Posted at low priority, so each close is handled once what the previous one caused has
    // settled.
    QCoreApplication::postEvent(this, new CloseModals(kMostModalWindows), Qt::LowEventPriority);
}

// Closes the active modal window, rejecting it when it is a dialog, and posts itself again until
// none is open or the count is used up.
void Player::CloseModalWindows(int left) {
    QWidget* modal = QApplication::activeModalWidget();
    // With left at 0 it stops even though a modal window may remain, so windows that keep
    // reopening cannot loop forever.
    if (modal == nullptr || left == 0) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
    QCoreApplication::postEvent(this, new CloseModals(left - 1), Qt::LowEventPriority);
}

// Finishes a run that was started, is not yet finished and whose folder started; a return not
// saved is charged to the script's last line, but after an earlier failure it is not reported.
void Player::EndRun() {
    if (folder_ && run_ != nullptr && !run_->Finished() && !folder_->StartFailed()) {
        // The host ends every run it started, also one that a failed command left behind.
        try {
            const RunEnding ending = run_->Finish();
            if (!ending.saved)
                Fail(commands_.back().line, QStringLiteral("at the end of the script: ") +
                                                QString::fromStdString(EndingText(ending)));
        } catch (const std::exception& error) {
            Fail(commands_.back().line, MessageOf(error));
        }
    }
    // run_ belongs to folder_, so it is cleared before the folder is released.
    run_ = nullptr;
    folder_.reset();
}

// Paths in the script are relative to the script's own folder, not to the current one.
QString Player::ScriptPath(const QString& relative) const {
    return QDir::isAbsolutePath(relative) ? relative : scriptFolder_ + QLatin1Char('/') + relative;
}

// Performs one action and returns its note; only Tick and Quit give one.
QString Player::RunAction(const ScriptCommand& command) {
    // Every action except Start needs a live run, e.g. a click after Quit fails with "the run has
    // ended".
    if (command.kind != CommandKind::Start && (run_ == nullptr || run_->Finished()))
        throw EStepFailure(QStringLiteral("the run has ended"));
    switch (command.kind) {
        case CommandKind::Start:
            Start(command);
            break;
        case CommandKind::Click: {
            // A Click finds its control by name or caption; buttons get a button click, anything
            // else a mouse click on the control.
            QWidget* control = FindUsableControl(command.name, Match::NameOrCaption);
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                ClickButton(button);
            else
                ClickOn(control);
            break;
        }
        case CommandKind::Type:
            TypeInto(FindUsableControl(command.name), command.text);
            break;
        case CommandKind::Cell:
            TypeIntoCell(As<QTableWidget>(FindUsableControl(command.name), "a grid"),
                         command.number, command.row, command.text);
            break;
        case CommandKind::Pick:
            PickInCell(As<QTableWidget>(FindUsableControl(command.name), "a grid"), command.number,
                       command.row, command.text);
            break;
        case CommandKind::Press:
            PressButton(As<QAbstractButton>(FindUsableControl(command.name, Match::NameOrCaption),
                                            "a button"));
            break;
        case CommandKind::ClickOn:
            ClickOn(FindControl(command.name));
            break;
        case CommandKind::ExpectPicklist:
            ExpectPicklist(command);
            break;
        case CommandKind::Key:
            PressKeys(FindUsableControl(command.name),
                      QKeySequence::fromString(command.text, QKeySequence::PortableText));
            break;
        case CommandKind::Keys:
            PressKeysInFocus(ParseKeyNotation(command.text));
            break;
        case CommandKind::List:
            ClickListLine(As<QListWidget>(FindUsableControl(command.name), "a list box"),
                          command.text);
            break;
        case CommandKind::Node:
            ClickNode(command.name);
            break;
        case CommandKind::Tick:
            // The note says why fewer ticks than asked were delivered.
            return TickTimer(command.number);
        case CommandKind::Resize:
            MainWindow()->resize(command.number, command.row);
            break;
        case CommandKind::Quit:
            return Quit();
        // Kinds that are not actions do nothing here.
        default:
            break;
    }
    return {};
}

// Runs one check, throwing on a mismatch; only ExpectExit, Screenshot and Keep return a note.
QString Player::RunCheck(const ScriptCommand& command) {
    switch (command.kind) {
        case CommandKind::ExpectScreen:
            ExpectScreen(command.number);
            break;
        case CommandKind::ExpectExit:
            return ExpectExit(command.number);
        case CommandKind::ExpectText:
            ExpectText(command.name, command.text);
            break;
        case CommandKind::ExpectVisible:
        case CommandKind::ExpectHidden:
        case CommandKind::ExpectEnabled:
        case CommandKind::ExpectDisabled:
            ExpectState(command);
            break;
        case CommandKind::ExpectHistory:
            ExpectHistory(command.numbers);
            break;
        case CommandKind::ExpectField:
            ExpectField(command);
            break;
        case CommandKind::ExpectSaves:
            ExpectSaves(command.number);
            break;
        case CommandKind::ExpectFocus:
            ExpectFocus(command.name);
            break;
        case CommandKind::ExpectHelp:
            ExpectHelp(command.number);
            break;
        case CommandKind::ExpectCell:
            ExpectCell(command);
            break;
        case CommandKind::Screenshot:
            return Screenshot(command.text);
        case CommandKind::Keep:
            return Keep(command.text);
        default:
            break;
    }
    return {};
}

// Starts the module in a new run folder, replacing the previous folder and run.
void Player::Start(const ScriptCommand& command) {
    folder_ = std::make_unique<RunInFolder>();
    std::optional<QString> from;
    // A "from" path is taken relative to the script's folder.
    if (command.from) from = ScriptPath(*command.from);
    folder_->Start({command.screen.value_or(kDefaultStartScreen),
                    command.key.value_or(QLatin1String(kDefaultKeySource)), from},
                   options_, timings_);
    run_ = folder_->Module();
    taxFile_ = folder_->TaxFile();
    keySource_ = folder_->KeySource();
    // The tax file's stamp at start is the baseline, so only later writes count as saves.
    stamp_ = StampOf(taxFile_);
}

// Delivers up to the given number of timer ticks, letting the events of each tick run and counting
// saves after each.
QString Player::TickTimer(int ticks) {
    QTimer* timer = MainTimer();
    for (int i = 0; i < ticks; ++i) {
        // A stopped timer (after a failed autosave) ticks no more.
        if (!timer->isActive()) return QStringLiteral("the timer is stopped");
        // Each tick is handled fully, and a save it causes is counted, before the timer's state is
        // looked at again.
        DeliverTick(timer);
        QCoreApplication::processEvents();
        NoteSaves();
    }
    return {};
}

// Counts a save each time the tax file's stamp differs from the last one seen, so several writes
// between two looks count as one.
void Player::NoteSaves() {
    if (taxFile_.empty()) return;
    const FileStamp now = StampOf(taxFile_);
    // An unchanged stamp means no save since the last look.
    if (now == stamp_) return;
    stamp_ = now;
    ++saves_;
}

// Ends the run as the person quitting would; the ending text is the note, and a return not saved
// fails the step.
QString Player::Quit() {
    const RunEnding ending = run_->Finish();
    const QString text = QString::fromStdString(EndingText(ending));
    if (!ending.saved) throw EStepFailure(QStringLiteral("expected the answers saved, ") + text);
    return text;
}

// Saves a PNG of the help window or the main window, creating the picture's folder first.
QString Player::Screenshot(const QString& file) {
    const QString path = ScriptPath(file);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The help window while it is the active one, else the module's main window.
    QWidget* window = QApplication::activeWindow();
    // Any other active window, a box included, gives way to the main window.
    if (window == nullptr || window->objectName() != QLatin1String("HelpViewer")) window = MainWindow();
    if (!window->grab().save(path, "PNG"))
        throw EStepFailure(QStringLiteral("cannot write the picture ") + path);
    return path;
}

// Copies the saved return next to the script and returns the copy's path as the note.
QString Player::Keep(const QString& file) {
    const QString path = ScriptPath(file);
    // QFile::copy does not overwrite, so an earlier copy is removed first.
    QFile::remove(path);
    if (!QFile::copy(QFile::decodeName(taxFile_.c_str()), path))
        throw EStepFailure(QStringLiteral("cannot copy the saved return to ") + path);
    return path;
}

// Checks that a screen is shown and that the frame's Label1 shows its number.
void Player::ExpectScreen(int number) {
    // The label is read first, so a failure with no screen shown can still name the last screen.
    const QString shown = FramePart<QLabel>("Label1")->text();
    if (ShownScreen() == nullptr)
        throw EStepFailure(
            QStringLiteral("expected screen %1, no screen is shown (the last was %2)")
                .arg(number)
                .arg(shown));
    // Compared as text: the label must hold exactly the decimal number, e.g. 12 matches "12" only.
    if (shown != QString::number(number))
        throw EStepFailure(
            QStringLiteral("expected screen %1, the frame shows screen %2").arg(number).arg(shown));
}

// A negative topic means no help window must be visible; otherwise the visible help window must
// show that topic.
void Player::ExpectHelp(int topic) {
    QWidget* viewer = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("HelpViewer") && window->isVisible()) viewer = window;
    if (viewer == nullptr) {
        // No help window and none wanted: the check passes.
        if (topic < 0) return;
        throw EStepFailure(QStringLiteral("expected help topic %1, no help window is shown").arg(topic));
    }
    // Where several visible help windows exist, the last one listed is read.
    const int shown = viewer->property("topic").toInt();
    if (topic < 0)
        throw EStepFailure(QStringLiteral("expected no help window, it shows topic %1").arg(shown));
    if (shown != topic)
        throw EStepFailure(
            QStringLiteral("expected help topic %1, the help window shows %2").arg(topic).arg(shown));
}

// Checks the screen the module reports after it has told the host a message; the note gives that
// message.
QString Player::ExpectExit(int number) {
    const int message = run_->Message();
    // A message of 0 means the module has not told the host yet, so there is no exit to compare.
    if (message == 0)
        throw EStepFailure(QStringLiteral("expected exit %1, the module has not told the host "
                                          "(the frame shows screen %2)")
                               .arg(number)
                               .arg(FramePart<QLabel>("Label1")->text()));
    const int exit = run_->ExitScreen();
    if (exit != number)
        throw EStepFailure(QStringLiteral("expected exit %1, GetFailedScreenIndex returned %2 "
                                          "(message %3)")
                               .arg(number)
                               .arg(exit)
                               .arg(message));
    return QStringLiteral("message %1").arg(message);
}

// Compares what a control shows with the expected text, by words for controls that match by words.
void Player::ExpectText(const QString& name, const QString& text) {
    QWidget* control = FindControl(name);
    const QString shown = ShownText(control);
    const bool words = MatchesByWords(control);
    // By words, the expected text's words must be contained in the shown text's words; otherwise
    // the two texts must be equal.
    if (words ? Words(shown).contains(Words(text)) : shown == text) return;
    throw EStepFailure(QStringLiteral("expected %1 to %2 %3, it shows %4")
                           .arg(name,
                                words ? QStringLiteral("hold the words") : QStringLiteral("show"),
                                ScriptQuoted(text), ScriptQuoted(shown)));
}

// Visibility is judged over every control with the name, enabled state over the one control found.
void Player::ExpectState(const ScriptCommand& command) {
    const QString& name = command.name;
    if (command.kind == CommandKind::ExpectVisible || command.kind == CommandKind::ExpectHidden) {
        const std::vector<QWidget*> all = ControlsNamed(name);
        if (all.empty()) throw EStepFailure(QStringLiteral("there is no control ") + name);
        // One visible control is enough to count as visible, so hidden passes only when all of
        // them are hidden.
        const bool visible =
            std::any_of(all.begin(), all.end(), [](const QWidget* w) { return w->isVisible(); });
        const bool wanted = command.kind == CommandKind::ExpectVisible;
        if (visible != wanted)
            throw EStepFailure(
                QStringLiteral("expected %1 %2, it is %3")
                    .arg(name, wanted ? QStringLiteral("visible") : QStringLiteral("hidden"),
                         visible ? QStringLiteral("visible") : QStringLiteral("hidden")));
        return;
    }
    // The enabled state is read from the control FindControl returns for the name.
    const bool enabled = FindControl(name, Match::Name, true)->isEnabled();
    const bool wanted = command.kind == CommandKind::ExpectEnabled;
    if (enabled != wanted)
        throw EStepFailure(
            QStringLiteral("expected %1 %2, it is %3")
                .arg(name, wanted ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                     enabled ? QStringLiteral("enabled") : QStringLiteral("disabled")));
}

// Compares the frame's ScreenHistory property with the expected list, entry by entry and in order.
void Player::ExpectHistory(const std::vector<int>& numbers) {
    const QVariant history = Frame()->property("ScreenHistory");
    // An invalid property means the frame does not have it at all.
    if (!history.isValid())
        throw EStepFailure(QStringLiteral("the frame does not show its screen history"));
    const QList<int> seen = history.value<QList<int>>();
    const QList<int> expected(numbers.begin(), numbers.end());
    if (seen != expected)
        throw EStepFailure(QStringLiteral("expected the history %1, it is %2")
                               .arg(Numbers(expected), Numbers(seen)));
}

// Compares the number of saves counted so far with the expected number.
void Player::ExpectSaves(int saves) {
    // Looks once more first, so a save since the last action or tick is counted.
    NoteSaves();
    if (saves_ != saves)
        throw EStepFailure(
            QStringLiteral("expected the return saved %1 times, it was saved %2 times")
                .arg(saves)
                .arg(saves_));
}

// Reads a field from the saved return, or from one worksheet of it, and compares it with the
// expected text or checks it is empty.
void Player::ExpectField(const ScriptCommand& command) {
    // The return without a worksheet is opened on the first use and kept for the later field
    // checks.
    if (!saved_) saved_.emplace(taxFile_, keySource_);
    // A worksheet is read from a return of its own, so the lines without one still read the
    // per-worksheet fields as the return holds them.
    std::optional<SavedReturn> worksheet;
    // The first two numbers select the worksheet; a fresh return is opened for each such line, so
    // the shared one keeps its own state.
    if (!command.numbers.empty()) {
        worksheet.emplace(taxFile_, keySource_);
        worksheet->OpenWorksheet(command.numbers[0], command.numbers[1]);
    }
    const SavedReturn& saved = worksheet ? *worksheet : *saved_;
    const QString seen = QString::fromStdString(saved.FieldText(command.number));
    // An empty field is tested by FieldIsEmpty rather than by its text; the text only goes into
    // the message.
    if (command.empty) {
        if (saved.FieldIsEmpty(command.number)) return;
        throw EStepFailure(QStringLiteral("expected field %1 empty, the saved return holds %2")
                               .arg(command.number)
                               .arg(ScriptQuoted(seen)));
    }
    if (seen != command.text)
        throw EStepFailure(QStringLiteral("expected field %1 to read %2, the saved return holds %3")
                               .arg(command.number)
                               .arg(ScriptQuoted(command.text), ScriptQuoted(seen)));
}

// Compares the text shown in one cell of a grid, found by the command's two numbers, with the
// expected text.
void Player::ExpectCell(const ScriptCommand& command) {
    const QString shown = CellText(As<QTableWidget>(FindControl(command.name), "a grid"),
                                   command.number, command.row);
    if (shown != command.text)
        throw EStepFailure(QStringLiteral("expected cell %1 %2 of %3 to show %4, it shows %5")
                               .arg(command.number)
                               .arg(command.row)
                               .arg(command.name, ScriptQuoted(command.text), ScriptQuoted(shown)));
}

// The grid's pick list for one cell must offer exactly the expected items in the same order.
void Player::ExpectPicklist(const ScriptCommand& command) {
    const QStringList offered =
        PicklistItems(As<QTableWidget>(FindUsableControl(command.name), "a grid"), command.number,
                      command.row);
    // On a mismatch every item is quoted as the script writes it, so blanks and spaces stay
    // visible in the message.
    if (offered == command.items) return;
    QStringList expected, seen;
    for (const QString& item : command.items) expected.append(ScriptQuoted(item));
    for (const QString& item : offered) seen.append(ScriptQuoted(item));
    throw EStepFailure(QStringLiteral("expected the pick list of cell %1 %2 of %3 to offer %4, "
                                      "it offers %5")
                           .arg(command.number)
                           .arg(command.row)
                           .arg(command.name, expected.join(u' '), seen.join(u' ')));
}

}  // namespace ftb::host
