// The explorer end to end, on a module with known faults (tests/tools/faulty): it finds the
// exception, the box without text and the screen no move leaves, reports what it reached (also
// a screen that passes on by itself) and did not, exits 1, writes its replays where --out says
// (also when it is relative, though the runs change folders), its replay of the exception plays
// as a scenario, and its map holds the moves it saw.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sstream>
#include <string>

#include "tools/ftb-host/Host.h"

namespace ftb::host {
namespace {

QString Text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(FtbHostExplore, FindsTheFaultsOfAModuleAndReplaysThem) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString home = QDir::currentPath();
    QDir::setCurrent(work.path());
    const QDir out(work.filePath(QStringLiteral("explore")));
    // The module and --out are named relative to the current folder, which is not the runs' own.
    const QString module = QDir::current().relativeFilePath(QStringLiteral(FTB_FAULTY_MODULE));
    const QString outDir = QStringLiteral("explore");
    const QString map = out.filePath(QStringLiteral("map.dot"));
    ASSERT_FALSE(QDir::isAbsolutePath(module));
    std::ostringstream report, err;
    const int code = RunHost({QStringLiteral("ftb-host"), QStringLiteral("--module"), module,
                              QStringLiteral("--explore"), QStringLiteral("--out"), outDir,
                              QStringLiteral("--map"), map},
                             report, err);
    EXPECT_EQ(code, kExitFailure) << err.str();
    const std::string text = report.str();
    EXPECT_NE(text.find("screens reached: 4 of 57: 7803 7804 7805 7806\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("screens not reached: 7807 7808"), std::string::npos) << text;
    EXPECT_NE(text.find("exits reached: 8001\n"), std::string::npos) << text;
    EXPECT_NE(text.find("exception at screen 7803: \"vector::_M_range_check"), std::string::npos)
        << text;
    EXPECT_NE(text.find("empty box at screen 7804: the box \"Information\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("screen not left at screen 7805: every move was refused"),
              std::string::npos)
        << text;
    // Each fault once (a slow screen change may come on top on a busy machine).
    for (const char* fault : {"\n  exception at", "\n  empty box at", "\n  screen not left at"}) {
        const auto first = text.find(fault);
        EXPECT_NE(first, std::string::npos) << fault;
        EXPECT_EQ(text.find(fault, first + 1), std::string::npos) << fault;
    }
    EXPECT_NE(text.find("explore: FAILED (an exception or a failure of the host, 53 screens not "
                        "reached)\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(Text(out.filePath(QStringLiteral("report.txt"))).toStdString(), text);
    // Every replay the report names is there, in --out.
    const QRegularExpression replayNamed(QStringLiteral("\\(replay: ([^)]*)\\)"));
    int replays = 0;
    for (const QRegularExpressionMatch& named : replayNamed.globalMatch(QString::fromStdString(text))) {
        const QFileInfo replay(named.captured(1));
        EXPECT_TRUE(replay.exists()) << replay.filePath().toStdString();
        EXPECT_EQ(replay.absolutePath(), out.absolutePath());
        ++replays;
    }
    EXPECT_GE(replays, 3) << text;

    // The map: each screen with its caption, the exit, and each move seen with its choices.
    const QString graph = Text(map);
    for (const char* line :
         {"\"7803\" [label=\"7803\\nScreen 7803\"];", "\"exit 8001\" [label=\"exit\\n8001\"",
          "\"7803\" -> \"7804\" [label=\"Next; Error: OK\"];",
          "\"7804\" -> \"7806\" [label=\"Yes; Information: OK\"];",
          "\"7806\" -> \"7805\" [label=\"by itself\"];",
          "\"7804\" -> \"exit 8001\" [label=\"No\"];"})
        EXPECT_TRUE(graph.contains(QLatin1String(line))) << line << "\n" << graph.toStdString();

    // The exception's replay: the answer to its box comes before the click that raised it.
    const QString replay = out.filePath(QStringLiteral("001-failure.play"));
    const QString script = Text(replay);
    EXPECT_TRUE(script.contains(QStringLiteral(
        "start 7803\nexpect screen 7803\nanswer OK \"Error\" \"vector::_M_range_check")))
        << script.toStdString();
    EXPECT_TRUE(script.contains(QStringLiteral("\nclick BtnNext\n"))) << script.toStdString();
    std::ostringstream played, playErr;
    EXPECT_EQ(RunHost({QStringLiteral("ftb-host"), QStringLiteral("--module"), module,
                       QStringLiteral("--play"), replay},
                      played, playErr),
              kExitSuccess)
        << played.str() << playErr.str();
    QDir::setCurrent(home);
}

}  // namespace
}  // namespace ftb::host
