/*
 * Walks the interview without a person, for --explore. Explore runs each start in turn, and each
 * start runs up to bound routes that Routes hands out. RunRoute starts the module in a folder of
 * its own and calls Walk. Walk goes screen by screen through Visit, which picks an answer set and
 * a move button. Answer and AnswerGrid fill the screen's parts, and each step goes through Act.
 * Act records the step and the box answers BoxShown gathered into script_, the replay. The
 * screens, exits, moves, branches and failures found are collected in found_. Failures are kept
 * once each, with the script of the first run that met them, and WriteFailures writes them to
 * --out.
 */
#include "tools/ftb-host/Explorer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <algorithm>
#include <fstream>

#include "tools/ftb-host/Controls.h"
#include "tools/ftb-host/ExceptionBoxes.h"
#include "tools/ftb-host/ExplorationMap.h"
#include "tools/ftb-host/Host.h"
#include "tools/ftb-host/IdleWait.h"
#include "tools/ftb-host/ModuleRun.h"
#include "tools/ftb-host/ShownText.h"
#include "tools/ftb-host/Timings.h"
#include "tools/ftb-host/UserInput.h"
#include "tools/ftbfile/NativeArguments.h"

namespace ftb::host {
namespace {

// Rounds of waiting for the next screen before the host reports that none came.
constexpr int kSettleRounds = 5;

// What an input box is answered with, first, before it is cancelled.
const char* const kInputAnswer = "Bob Smith";

// Drops mnemonic markers, so "&Next" becomes "Next".
QString Caption(const QAbstractButton* button) { return QString(button->text()).remove(u'&'); }

// The first line of a box's text: what the replay's answer line looks for.
QString FirstLine(const QString& text) {
    // For "Save?\r\nYes" the result is "Save?".
    return text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
}

// answers must be 0, 1 or 2; Visit passes the same numbers it casts to AnswerSet.
QString SetName(int answers) {
    static const char* const names[] = {"first answers", "second answers", "no answers"};
    return QLatin1String(names[answers]);
}

// A choice's key without the screen number it starts with.
QString WithoutScreen(const QString& key) { return key.mid(key.indexOf(QLatin1String(": ")) + 2); }

// What a screen is about, for the map: the first line of its first marked-up text, shortened.
QString HeadingOf(QWidget* screen) {
    constexpr int kLongest = 48;
    // Only leaf widgets count, so a container's gathered text is not taken for the heading.
    for (QWidget* child : screen->findChildren<QWidget*>()) {
        const bool text = IsPaintedText(child) || qobject_cast<QLabel*>(child) != nullptr;
        if (!text || !child->findChildren<QWidget*>().isEmpty()) continue;
        const QString first = Words(ShownText(child).section(u'\n', 0, 0));
        if (first.isEmpty()) continue;
        // A longer line is cut to 47 characters plus an ellipsis, 48 in all.
        return first.size() <= kLongest ? first : first.left(kLongest - 1) + QChar(0x2026);
    }
    return {};
}

// The replay's first line, for example: start 7803 --from "RETURN.json".
QString StartLine(const RunStart& start) {
    QString line = QStringLiteral("start %1").arg(start.screen);
    if (start.fromJson) line += QStringLiteral(" --from ") + ScriptQuoted(*start.fromJson);
    return line;
}

// For example "7803 on a new return"; the report lists the starts by these names, in the order of
// starts_.
QString StartName(const RunStart& start) {
    return QString::number(start.screen) + QStringLiteral(" on ") +
           (start.fromJson ? QFileInfo(*start.fromJson).fileName()
                           : QStringLiteral("a new return"));
}

}  // namespace

// Every start shares options.key. The first start is --screen with --from, and the --also starts
// follow in the order given.
Explorer::Explorer(const HostOptions& options, std::ostream& out)
    : options_(options),
      out_(out),
      // The runs change into folders of their own: --out is resolved before the first.
      outDir_(options.out.isEmpty() ? QString() : QFileInfo(options.out).absoluteFilePath()) {
    std::optional<QString> from;
    // Made absolute now, since each run works in a folder of its own.
    if (!options.from.isEmpty()) from = QFileInfo(options.from).absoluteFilePath();
    starts_.push_back({options.screen, options.key, from});
    for (const ExploreStart& also : options.also) {
        std::optional<QString> json;
        if (!also.from.isEmpty()) json = QFileInfo(also.from).absoluteFilePath();
        starts_.push_back({also.screen, options.key, json});
    }
    for (const RunStart& start : starts_) startNames_.append(StartName(start));
}

Explorer::~Explorer() = default;

// timings_ exists only once Explore has started, so this must not be called before it.
const ScreenTimings& Explorer::Timings() const { return *timings_; }

int Explorer::Explore() {
    if (!outDir_.isEmpty()) {
        if (!QDir().mkpath(outDir_))
            throw EHostError("Cannot make the folder " + ftbfile::ArgumentBytes(outDir_));
        // The replays of an earlier exploration would read as this one's.
        QDir folder(outDir_);
        // Only the numbered replays are removed; any other files in the folder are kept.
        for (const QString& old : folder.entryList({QStringLiteral("*-failure.play")}, QDir::Files))
            folder.remove(old);
    }
    // One clock over every run, so --timings reports the figures of the whole exploration.
    timings_ = std::make_unique<ScreenTimings>(false);
    // The hook is called for every screen change across every run.
    timings_->OnScreenChange = [this](int screen, double ms) {
        // A screen that passes on by itself is seen only here.
        Arrive(screen);
        if (ms <= kSlowChangeMs) return;
        // Only a screen's first slow change raises a failure. Later ones only raise the recorded
        // maximum: changes of 20 ms and then 30 ms keep 30 ms but report "took 20.0 ms".
        const bool first = found_.slowest.count(screen) == 0;
        found_.slowest[screen] = std::max(found_.slowest[screen], ms);
        if (first)
            Fail(ExploreFailure::SlowChange, screen,
                 QStringLiteral("the screen took %1 ms to appear").arg(ms, 0, 'f', 1));
    };
    QElapsedTimer clock;
    clock.start();
    for (const RunStart& start : starts_) ExploreFrom(start);
    found_.seconds = static_cast<double>(clock.elapsed()) / 1000;
    // A screen that refused every move in one run is reported as stuck only if no run, from any
    // start, ever left it. Its replay is the first run's.
    for (const auto& [screen, replay] : stuckReplays_) {
        if (found_.left.count(screen) != 0) continue;
        // Fail leaves the script empty; WriteFailures attaches script_, so the stuck run's replay
        // is placed there first.
        script_ = replay;
        Fail(ExploreFailure::CannotLeave, screen, QStringLiteral("every move was refused"));
    }
    WriteFailures();
    const std::string report = ReportOf(found_, startNames_, options_.bound);
    out_ << report << std::flush;
    if (!outDir_.isEmpty()) {
        std::ofstream(ftbfile::ArgumentBytes(OutPath(QStringLiteral("report.txt")))) << report;
        // The exploration ended without the host crashing, so the in-progress replay is not left
        // behind.
        QFile::remove(OutPath(QStringLiteral("running.play")));
    }
    if (!options_.map.isEmpty()) {
        std::ofstream map(ftbfile::ArgumentBytes(options_.map));
        map << MapOf(found_);
        // The stream is checked after writing, so a failure to open or to write is reported the
        // same way.
        if (!map) throw EHostError("Cannot write the map " + ftbfile::ArgumentBytes(options_.map));
    }
    // A failure of another kind, such as a slow change or an empty box, is reported but still
    // exits with success.
    return found_.HasException() || !found_.Unreached().empty() ? kExitFailure : kExitSuccess;
}

void Explorer::ExploreFrom(const RunStart& start) {
    // Each start gets fresh routes, so its run count and bound start again from zero.
    routes_ = Routes();
    int runs = 0;
    while (runs < options_.bound && routes_.Next()) {
        RunRoute(start);
        ++runs;
    }
    found_.runs += runs;
    // Counts a start whose bound was reached while Routes still had routes left.
    if (routes_.Left() > 0) ++found_.boundedStarts;
}

void Explorer::RunRoute(const RunStart& start) {
    // Everything per run is reset here. uses_ counts choices only within this run, and kinds_
    // stays as it is, so entry kinds probed in earlier runs are not probed again.
    uses_.clear();
    script_ = {QStringLiteral("# explored from ") + StartName(start), StartLine(start)};
    answers_.clear();
    screen_ = 0;
    lastSeen_ = 0;
    moveLabel_.clear();
    // A new answerer each run, so no box answer queued in one run carries over to the next.
    answerer_ = std::make_unique<BoxAnswerer>();
    answerer_->OnShown = [this](QDialog* box) { BoxShown(box); };
    RunInFolder folder;
    try {
        WriteRunning(script_.back());
        folder.Start(start, options_, timings_.get());
        WaitUntilIdle();
        Walk(*folder.Module());
    } catch (const std::exception& error) {
        Fail(ExploreFailure::HostFailure, screen_, QString::fromUtf8(error.what()));
    }
    // A module still running after the walk, which ran out of depth or threw, is finished here,
    // which saves the return; an unsaved ending is a failure.
    if (ModuleRun* run = folder.Module();
        run != nullptr && !folder.StartFailed() && !run->Finished()) {
        const RunEnding ending = run->Finish();
        if (!ending.saved)
            Fail(ExploreFailure::HostFailure, screen_, QString::fromStdString(EndingText(ending)));
    }
    // Attaches this run's script to the failures it found before the next run replaces script_.
    WriteFailures();
    answerer_.reset();
}

void Explorer::Walk(ModuleRun& run) {
    int moves = 0;
    while (moves < options_.depth) {
        // A non-zero message means the module reported that the interview left or was closed; the
        // exit screen ends the run.
        if (run.Message() != 0) {
            const int exit = run.ExitScreen();
            found_.exits.insert(exit);
            Arrive(exit);
            script_.append(QStringLiteral("expect exit %1").arg(exit));
            return;
        }
        QWidget* screen = ShownScreen();
        // Between two screens (a load posted again after the one that ran) the events may take
        // another round or two.
        for (int round = 0; screen == nullptr && run.Message() == 0 && round < kSettleRounds;
             ++round) {
            WaitUntilIdle();
            screen = ShownScreen();
        }
        // If the message came while waiting, the loop starts over so the exit above is recorded.
        if (run.Message() != 0) continue;
        if (screen == nullptr) {
            Fail(ExploreFailure::HostFailure, screen_,
                 QStringLiteral("no screen is shown and the module has not told the host"));
            return;
        }
        screen_ = ShownScreenNumber();
        Arrive(screen_);
        if (found_.headings.count(screen_) == 0) found_.headings[screen_] = HeadingOf(screen);
        script_.append(QStringLiteral("expect screen %1").arg(screen_));
        if (!Visit(run, screen, screen_, moves)) {
            // try_emplace keeps the first run's replay for a screen that gets stuck again in later
            // runs.
            stuckReplays_.try_emplace(screen_, script_);
            return;
        }
    }
}

// Returns false only when every choice was tried on this visit and none left the screen. moves
// counts against --depth across the whole run.
bool Explorer::Visit(ModuleRun& run, QWidget* screen, int number, int& moves) {
    const QPointer<QWidget> shown(screen);
    std::set<QString> tried;
    while (moves < options_.depth) {
        const ScreenParts parts = PartsOf(screen);
        std::vector<Choice> choices;
        std::vector<QString> keys;
        // Each move is paired with each of the three answer sets, or with "no answers" only when
        // the screen has nothing to fill. Two moves on a screen with parts make six keys.
        for (int set = parts.parts.empty() ? 2 : 0; set < 3; ++set) {
            for (QAbstractButton* move : parts.moves) {
                choices.push_back({static_cast<AnswerSet>(set), move->objectName()});
                keys.push_back(
                    QStringLiteral("%1: %2, %3").arg(number).arg(SetName(set), Caption(move)));
            }
        }
        int preferred = -1;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (tried.count(keys[i]) != 0) continue;
            // Prefers the untried key used least often in this run, the first such key when
            // several tie; Routes may still decide otherwise.
            if (preferred < 0 || uses_[keys[i]] < uses_[keys[static_cast<std::size_t>(preferred)]])
                preferred = static_cast<int>(i);
        }
        if (preferred < 0) return false;  // every choice was refused on this visit
        const int choice = routes_.Decide(keys, preferred);
        const QString& key = keys[static_cast<std::size_t>(choice)];
        tried.insert(key);
        ++uses_[key];
        found_.branches[number].insert(WithoutScreen(key));
        ++moves;
        Answer(screen, number, choices[static_cast<std::size_t>(choice)].answers);
        // The move is clicked only if answering left the same screen shown with no message.
        if (!shown.isNull() && ShownScreen() == screen && run.Message() == 0) {
            const QString move = choices[static_cast<std::size_t>(choice)].move;
            try {
                auto* button = qobject_cast<QAbstractButton*>(FindUsableControl(move));
                nextMoveLabel_ = Caption(button);
                Act(QStringLiteral("click ") + move, [button] { ClickButton(button); });
            } catch (const EStepFailure&) {
                // The answers hid or disabled the move: the choice is refused.
            }
        }
        // A screen counts as left once it is gone, replaced, or the module has sent its message.
        if (shown.isNull() || ShownScreen() != screen || run.Message() != 0) {
            found_.left.insert(number);
            return true;
        }
        // The screen stayed, so the replay expects it again before the next choice.
        script_.append(QStringLiteral("expect screen %1").arg(number));
    }
    return true;
}

void Explorer::Answer(QWidget* screen, int number, AnswerSet answers) {
    const QPointer<QWidget> shown(screen);
    std::set<QString> answered;
    int dateIndex = 0;
    // Answering stops as soon as the screen goes, even when parts remain.
    while (!shown.isNull() && ShownScreen() == screen) {
        // Parts are read again after each answer: an answer may show or enable others.
        const ScreenParts parts = PartsOf(screen);
        const auto next =
            std::find_if(parts.parts.begin(), parts.parts.end(),
                         [&](const ScreenPart& p) { return answered.count(p.name) == 0; });
        if (next == parts.parts.end()) return;
        // Marked before answering, so a part that fails, or is found again when the parts are
        // reread, is answered only once.
        answered.insert(next->name);
        try {
            // dateIndex goes to each date field in the screen's order, counting them for
            // SampleAnswer.
            AnswerPart(*next, number, answers, dateIndex);
        } catch (const EStepFailure&) {
            // The part went away under the answer (a box moved on, say): the screen is read
            // again.
        }
    }
}

void Explorer::AnswerPart(const ScreenPart& part, int number, AnswerSet answers, int& dateIndex) {
    const bool second = answers == AnswerSet::Second;
    QWidget* widget = part.widgets.front();
    switch (part.kind) {
        case ScreenPart::RadioGroup: {
            if (answers == AnswerSet::Empty) return;
            // First answers click the group's first button, second answers its last.
            auto* radio = qobject_cast<QAbstractButton*>(second ? part.widgets.back() : widget);
            Act(QStringLiteral("click ") + radio->objectName(), [radio] { ClickButton(radio); });
            return;
        }
        case ScreenPart::Check: {
            auto* check = qobject_cast<QCheckBox*>(widget);
            // First answers want the box checked and second answers want it clear; it is clicked
            // only when its state differs.
            if (answers == AnswerSet::Empty || check->isChecked() == !second) return;
            Act(QStringLiteral("click ") + check->objectName(), [check] { ClickButton(check); });
            return;
        }
        case ScreenPart::Field: {
            auto* field = qobject_cast<QLineEdit*>(widget);
            const QString key = QStringLiteral("%1 %2").arg(number).arg(part.name);
            // The kind of each field is probed once per screen and field name, and the result is
            // cached for every later run.
            const EntryKind kind = KindOf(key, [&] { return ProbeEntry(field, part.name); });
            QString text;
            if (answers != AnswerSet::Empty) text = SampleAnswer(kind, second, dateIndex, false);
            if (kind == EntryKind::Date) ++dateIndex;
            // Nothing is typed in a field of no kind, or into an empty field when the text is
            // empty too; otherwise empty text clears it.
            if (kind == EntryKind::Nothing || (text.isEmpty() && field->text().isEmpty())) return;
            Act(QStringLiteral("type %1 %2").arg(part.name, ScriptQuoted(text)),
                [field, text] { TypeInto(field, text); });
            return;
        }
        case ScreenPart::Grid:
            AnswerGrid(qobject_cast<QTableWidget*>(widget), number, answers);
            return;
    }
}

void Explorer::AnswerGrid(QTableWidget* grid, int number, AnswerSet answers) {
    const bool second = answers == AnswerSet::Second;
    const QPointer<QTableWidget> alive(grid);
    int dateIndex = 0;
    // Only row 1 of each column is answered. The loop stops if the grid is deleted or hidden by an
    // answer.
    for (int col = 0; col < grid->columnCount() && !alive.isNull() && grid->isVisible(); ++col) {
        const QString key = QStringLiteral("%1 %2 %3").arg(number).arg(grid->objectName()).arg(col);
        const EntryKind kind = KindOf(key, [&] {
            try {
                // A column whose cell offers a pick list is a pick list; otherwise the opened
                // cell's editor is probed.
                PicklistItems(grid, col, 1);
                return EntryKind::PickList;
            } catch (const EStepFailure&) {
                return ProbeEntry(OpenCell(grid, col, 1), grid->objectName());
            }
        });
        const QString cell = QStringLiteral("%1 %2 1").arg(grid->objectName()).arg(col);
        if (answers == AnswerSet::Empty || kind == EntryKind::Nothing) {
            if (CellText(grid, col, 1).isEmpty()) continue;
            Act(QStringLiteral("cell %1 \"\"").arg(cell),
                [grid, col] { TypeIntoCell(grid, col, 1, QString()); });
        } else if (kind == EntryKind::PickList) {
            QString picked;
            // The replay's line is only known once the item is picked.
            Act(QString(), [&] { picked = PickEndOfList(grid, col, 1, second); },
                QStringLiteral("pick %1 \"\"").arg(cell));
            script_.back() = QStringLiteral("pick %1 %2").arg(cell, ScriptQuoted(picked));
            // A pick list that offers no item leaves a comment in the replay instead of a pick.
            if (picked.isEmpty()) script_.back() = QStringLiteral("# %1 offers nothing").arg(cell);
        } else {
            const QString text = SampleAnswer(kind, second, dateIndex, true);
            if (kind == EntryKind::Date) ++dateIndex;
            Act(QStringLiteral("cell %1 %2").arg(cell, ScriptQuoted(text)),
                [grid, col, text] { TypeIntoCell(grid, col, 1, text); });
        }
    }
}

// A probe that fails counts as Nothing, and the result is cached either way.
EntryKind Explorer::KindOf(const QString& key, const std::function<EntryKind()>& probe) {
    if (const auto known = kinds_.find(key); known != kinds_.end()) return known->second;
    // While probing, BoxShown neither records boxes nor consults the routes, and it cancels input
    // boxes.
    probing_ = true;
    EntryKind kind = EntryKind::Nothing;
    try {
        kind = probe();
    } catch (const EStepFailure&) {
    }
    // Waits before clearing probing_, so boxes the probe raised are still handled as part of it.
    WaitUntilIdle();
    probing_ = false;
    kinds_[key] = kind;
    return kind;
}

void Explorer::Act(const QString& line, const std::function<void()>& action,
                   const QString& refusedLine) {
    WriteRunning(line.isEmpty() ? refusedLine : line);
    // An edge on the map is labelled with the move button's caption when Visit set one, else with
    // this action's script line.
    moveLabel_ = nextMoveLabel_.isEmpty() ? (line.isEmpty() ? refusedLine : line) : nextMoveLabel_;
    nextMoveLabel_.clear();
    // answers_ collects the answer lines of the boxes this action raises; they precede its line in
    // the replay.
    answers_.clear();
    // Starts the timer that the next screen change is measured against.
    timings_->CommandStarts();
    try {
        action();
    } catch (const EStepFailure& error) {
        // The action did part of its work (its boxes were shown and answered) before the
        // interview refused it: the replay does the same and expects the refusal.
        script_.append(answers_);
        script_.append(QStringLiteral("refused %1  # %2")
                           .arg(line.isEmpty() ? refusedLine : line,
                                QString::fromUtf8(error.what())));
        WaitUntilIdle();
        WriteFailures();
        // Rethrown, so Visit or Answer treats the step as refused.
        throw;
    }
    WaitUntilIdle();
    script_.append(answers_);
    script_.append(line);
    WriteFailures();
}

void Explorer::BoxShown(QDialog* dialog) {
    if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
        const QString prompt =
            QStringLiteral("%1: input %2, ").arg(screen_).arg(input->labelText());
        // While probing, an input box is always cancelled; otherwise the routes choose, preferring
        // to type.
        const int choice =
            probing_
                ? 1
                : routes_.Decide({prompt + QStringLiteral("typed"), prompt + QStringLiteral("cancelled")},
                         0);
        ScriptCommand line;
        line.kind = CommandKind::Input;
        line.cancel = choice == 1;
        line.text = QLatin1String(kInputAnswer);
        if (!probing_)
            answers_.append(line.cancel ? QStringLiteral("input cancel")
                                        : QStringLiteral("input ") + ScriptQuoted(line.text));
        answerer_->Queue(line);
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(dialog);
    const QList<QAbstractButton*> buttons = box->buttons();
    // A box without buttons is left to the answerer, so it is neither recorded nor chosen on.
    if (buttons.isEmpty()) return;  // the answerer closes it and reports it in full
    const QString title = box->windowTitle();
    const QString text = box->text();
    if (!probing_ && IsExceptionReport(title, text))
        Fail(ExploreFailure::Exception, screen_, ScriptQuoted(text));
    if (!probing_ && text.trimmed().isEmpty())
        Fail(ExploreFailure::EmptyBox, screen_, QStringLiteral("the box ") + ScriptQuoted(title));
    // The default button's index, or 0 when there is none, since indexOf then returns -1.
    const int preferred = std::max<int>(
        0, static_cast<int>(buttons.indexOf(static_cast<QAbstractButton*>(box->defaultButton()))));
    int choice = preferred;
    if (!probing_) {
        std::vector<QString> keys;
        for (QAbstractButton* button : buttons)
            keys.push_back(QStringLiteral("%1: %2 \"%3\", %4")
                               .arg(screen_)
                               .arg(title, FirstLine(text).left(60), Caption(button)));
        choice = routes_.Decide(keys, preferred);
        found_.branches[screen_].insert(WithoutScreen(keys[static_cast<std::size_t>(choice)]));
        // The box's answer joins the current move's label, for example "Next; Confirm: Yes".
        moveLabel_ += QStringLiteral("; %1: %2").arg(title, Caption(buttons.value(choice)));
    }
    ScriptCommand line;
    line.kind = CommandKind::Answer;
    line.name = Caption(buttons.value(choice));
    line.text = title;
    line.part = FirstLine(text);
    if (!probing_)
        answers_.append(QStringLiteral("answer %1 %2 %3")
                            .arg(line.name, ScriptQuoted(title), ScriptQuoted(line.part)));
    answerer_->Queue(line);
}

void Explorer::Arrive(int screen) {
    if (screen >= kFirstScreen && screen <= kLastScreen) found_.screens.insert(screen);
    // The same screen seen again makes no move. lastSeen_ is 0 at the start of each run, so the
    // first arrival makes no edge.
    if (screen == lastSeen_) return;
    if (lastSeen_ != 0)
        found_.moves[{lastSeen_, screen}].insert(moveLabel_.isEmpty() ? QStringLiteral("by itself")
                                                                        : moveLabel_);
    moveLabel_.clear();
    lastSeen_ = screen;
}

void Explorer::Fail(ExploreFailure::Kind kind, int screen, const QString& detail) {
    // Each fault once, with the replay of the first run that met it.
    const bool known = std::any_of(found_.failures.begin(), found_.failures.end(),
                                   [&](const ExploreFailure& f) {
                                       return f.kind == kind && f.screen == screen &&
                                              f.detail == detail;
                                   });
    // The replay is left empty here; WriteFailures fills it with the current script.
    if (!known) found_.failures.push_back({kind, screen, detail, {}, {}});
}

void Explorer::WriteFailures() {
    // Only failures added since the last call are written, so each file is written once.
    for (std::size_t i = failuresWritten_; i < found_.failures.size(); ++i) {
        ExploreFailure& failure = found_.failures[i];
        failure.script = QStringList{QStringLiteral("# %1 at screen %2: %3")
                                         .arg(KindName(failure.kind))
                                         .arg(failure.screen)
                                         .arg(failure.detail)} +
                         script_;
        if (outDir_.isEmpty()) continue;
        // Numbered by position from 1, with three digits: the first failure goes to
        // 001-failure.play.
        failure.file =
            OutPath(QStringLiteral("%1-failure.play").arg(i + 1, 3, 10, QLatin1Char('0')));
        std::ofstream file(ftbfile::ArgumentBytes(failure.file));
        file << failure.script.join(u'\n').toStdString() << '\n';
    }
    failuresWritten_ = found_.failures.size();
}

void Explorer::WriteRunning(const QString& next) const {
    // Should the host itself crash, the run so far is left to replay.
    if (outDir_.isEmpty()) return;
    // Overwritten before every action, so it always holds the replay up to the action now running.
    std::ofstream file(ftbfile::ArgumentBytes(OutPath(QStringLiteral("running.play"))));
    file << script_.join(u'\n').toStdString() << "\n# the action running: " << next.toStdString()
         << '\n';
}

QString Explorer::OutPath(const QString& name) const {
    // outDir_ is absolute, so the path holds whatever folder the current run is in.
    return outDir_ + QLatin1Char('/') + name;
}

}  // namespace ftb::host
