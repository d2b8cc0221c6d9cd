/*
 * Checks the platform services that need no window of their own. These are the calculator's search
 * order and lookup, the parsing and loading of help text, the viewer's page for a missing help
 * file, the beep counter, posted against sent messages, and scripted answers to message boxes.
 * Each test builds what it uses and shares no state with the others, except the beep count, which
 * it resets first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <set>

#include "platform/Beep.h"
#include "platform/Calculator.h"
#include "platform/Help.h"
#include "platform/HelpFile.h"
#include "platform/Messages.h"
#include "dialogs/ScriptedDialogs.h"

namespace ftb::platform {
namespace {

TEST(Calculator, SearchesTheWindowsDirectoryThenTheDesktopCalculatorsOnThePath) {
    // The Windows directory gives its three CALC.EXE places first. Then each program name is tried
    // in every PATH folder in order, so gnome-calculator in both folders comes before xcalc, which
    // ends the list.
    auto candidates = CalculatorCandidates("/win", "/usr/bin:/opt/bin");
    ASSERT_GE(candidates.size(), 5u);
    EXPECT_EQ(candidates[0], "/win/CALC.EXE");
    EXPECT_EQ(candidates[1], "/win/SYSTEM/CALC.EXE");
    EXPECT_EQ(candidates[2], "/win/SYSTEM32/CALC.EXE");
    EXPECT_EQ(candidates[3], "/usr/bin/gnome-calculator");
    EXPECT_EQ(candidates[4], "/opt/bin/gnome-calculator");
    EXPECT_EQ(candidates.back(), "/opt/bin/xcalc");
    // Without a Windows directory the list starts with the PATH candidates.
    EXPECT_EQ(CalculatorCandidates(nullptr, "/usr/bin").front(), "/usr/bin/gnome-calculator");

    std::set<std::string> present = {"/win/SYSTEM32/CALC.EXE", "/usr/bin/xcalc"};
    auto exists = [&](const std::string& f) { return present.count(f) > 0; };
    // FindCalculator returns the first candidate the check accepts: SYSTEM32 comes before
    // /usr/bin/xcalc here; with nothing to search it returns an empty string.
    EXPECT_EQ(FindCalculator(candidates, exists), "/win/SYSTEM32/CALC.EXE");
    EXPECT_EQ(FindCalculator(CalculatorCandidates(nullptr, "/usr/bin"), exists), "/usr/bin/xcalc");
    EXPECT_EQ(FindCalculator(CalculatorCandidates(nullptr, nullptr), exists), "");
}

TEST(HelpFile, ReadsTopicsByContextNumberAndSkipsTheHeader) {
    // The first line is skipped as the header. A topic starts at "# " followed by a number and a
    // title, and "\r\n" loses its "\r". Blank lines around a topic's text are dropped. "#not a
    // topic" lacks that form and stays as text of 7.
    HelpFile file = HelpFile::Parse(
        "This line describes the file.\n"
        "# 542 Family tax benefit\r\n"
        "\n"
        "First paragraph.\n"
        "\n"
        "Second paragraph.\n"
        "# 7 Short\n"
        "#not a topic\n");
    ASSERT_EQ(file.Topics().size(), 2u);
    ASSERT_NE(file.Find(542), nullptr);
    EXPECT_EQ(file.Find(542)->title, "Family tax benefit");
    EXPECT_EQ(file.Find(542)->text, "First paragraph.\n\nSecond paragraph.");
    EXPECT_EQ(file.Find(7)->text, "#not a topic");
    EXPECT_EQ(file.Find(8), nullptr);
    // A file that cannot be found yields no topics rather than an error.
    EXPECT_TRUE(HelpFile::Load("/nonexistent/FTB2002.HLP").Topics().empty());
}

TEST(Help, AMissingHelpFileIsNamedInTheViewer) {
    Help help("/nonexistent/FTB2002.HLP");
    // Asking for a topic still opens the viewer, which names the missing file instead of the
    // topic.
    help.ShowTopic(999);
    ASSERT_NE(help.Viewer(), nullptr);
    EXPECT_TRUE(help.Viewer()->isVisible());
    EXPECT_EQ(help.Viewer()->PageText(),
              QStringLiteral("The help file /nonexistent/FTB2002.HLP was not found. Help cannot be "
                             "shown until the module is installed again."));
    help.Close();
    EXPECT_FALSE(help.Viewer()->isVisible());
}

TEST(Beep, IsCounted) {
    ResetBeepCount();
    Beep();
    Beep();
    EXPECT_EQ(BeepCount(), 2);
}

class Receiver : public QObject {
public:
    std::vector<int> received;
    // Records every event's type and accepts it, so the order of delivery can be compared.
    bool event(QEvent* e) override {
        received.push_back(static_cast<int>(e->type()));
        return true;
    }
};

TEST(Messages, APostedMessageArrivesOnTheNextEventProcessingASentOneAtOnce) {
    Receiver receiver;
    // A posted message waits in the queue until posted events are processed; a sent one is
    // delivered inside the call, so close arrives before leave.
    PostMessage(&receiver, kLeaveMessage);
    EXPECT_TRUE(receiver.received.empty());
    SendMessage(&receiver, kCloseMessage);
    EXPECT_EQ(receiver.received, std::vector<int>{kCloseMessage});
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.received, (std::vector<int>{kCloseMessage, kLeaveMessage}));
}

TEST(ScriptedDialogs, AnswersTheExpectedBoxesAndReportsTheRestInFull) {
    ScriptedDialogs dialogs;
    std::vector<std::string> failures;
    dialogs.onFailure = [&](const std::string& f) { failures.push_back(f); };
    // Expect returns the object, so answers chain in the order the boxes should come; "Error" is
    // expected but never shown.
    dialogs.Expect("Question", "Go on?", dbNo).Expect("Error", "Never shown");

    EXPECT_FALSE(dialogs.Question("Go on?"));
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(dialogs.Unmet(),
              std::vector<std::string>{"expected box never came: title \"Error\", text \"Never shown\""});

    // A box nobody expected goes to onFailure. The report names it and also quotes the expectation
    // still waiting.
    dialogs.Information("Surprise");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("unexpected box: title \"Information\", text \"Surprise\""),
              std::string::npos);
    EXPECT_NE(failures[0].find("\"Never shown\""), std::string::npos);
    EXPECT_TRUE(dialogs.AllShown());
}

}  // namespace
}  // namespace ftb::platform
