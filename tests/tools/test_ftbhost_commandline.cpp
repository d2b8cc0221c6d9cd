// The command line of ftb-host: its defaults, the options, and the lines it refuses with the
// usage exit code before it touches a display or the module.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/ftb-host/CommandLine.h"
#include "tools/ftb-host/Host.h"

namespace ftb::host {
namespace {

// A fixed environment, so the defaults come out the same on every machine: the folder /data gives
// the default return /data/ftb/RETURN.TAX, and /opt/ftb gives the default module path. No key
// source is set, so the demo key applies unless --key is given.
const HostEnvironment kEnvironment{QStringLiteral("/data"), QStringLiteral("/home/claimant"),
                                   QStringLiteral("/opt/ftb"), std::nullopt, false};

// The parser reads the whole argument list with the program's name first, as ParseHostCommandLine
// is called directly below. Each test therefore passes only the options, and this adds the name in
// front.
HostOptions Parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("ftb-host"));
    return ParseHostCommandLine(arguments, kEnvironment);
}

// Returns the message of the usage error, or an empty string when the line parses. An accepted
// line then differs from every expected message, and its case fails. Any other exception leaves
// this function and fails the test.
std::string Refusal(QStringList arguments) {
    try {
        Parse(std::move(arguments));
    } catch (const EUsageError& error) {
        return error.what();
    }
    return {};
}

TEST(FtbHostCommandLine, DefaultsAreTheNewReturnInTheDataFolderAtTheFirstScreen) {
    const HostOptions options = Parse({});
    EXPECT_EQ(options.file, QStringLiteral("/data/ftb/RETURN.TAX"));
    EXPECT_EQ(options.key, QStringLiteral("876543210"));
    EXPECT_EQ(options.screen, 7803);
    // The default geometry is the one ParseGeometry reads from "860x620+10+10": 860 wide, 620
    // high, with the top-left corner at 10,10.
    EXPECT_EQ(options.geometry, (Geometry{860, 620, 10, 10}));
    EXPECT_FALSE(options.maximised);
    EXPECT_FALSE(options.timings);
    EXPECT_FALSE(options.help);
    EXPECT_TRUE(options.play.isEmpty());
    EXPECT_EQ(options.module, QStringLiteral("/opt/ftb/libftbmodule.so.1"));
}

// With an empty data folder, the return goes under the home folder in .local/share, which is the
// usual place when XDG_DATA_HOME is not set.
TEST(FtbHostCommandLine, WithoutXdgDataHomeTheReturnLivesUnderHome) {
    EXPECT_EQ(DefaultReturnPath({QString(), QStringLiteral("/home/claimant"), QString(), std::nullopt, false}),
              QStringLiteral("/home/claimant/.local/share/ftb/RETURN.TAX"));
}

TEST(FtbHostCommandLine, EveryOptionReachesTheRun) {
    const HostOptions options =
        Parse({QStringLiteral("--file"), QStringLiteral("/tmp/MY.TAX"), QStringLiteral("--key"),
               QStringLiteral("12-34"), QStringLiteral("--screen"), QStringLiteral("8001"),
               QStringLiteral("--geometry"), QStringLiteral("1024x768+0+20"),
               QStringLiteral("--maximised"), QStringLiteral("--timings"),
               QStringLiteral("--module"), QStringLiteral("/lib/other.so")});
    EXPECT_EQ(options.file, QStringLiteral("/tmp/MY.TAX"));
    EXPECT_EQ(options.key, QStringLiteral("12-34"));
    EXPECT_EQ(options.screen, 8001);
    EXPECT_EQ(options.geometry, (Geometry{1024, 768, 0, 20}));
    EXPECT_TRUE(options.maximised);
    EXPECT_TRUE(options.timings);
    EXPECT_EQ(options.module, QStringLiteral("/lib/other.so"));

    // --play is parsed on its own line because --play together with --file is refused, as the
    // refusal cases show.
    const HostOptions play = Parse({QStringLiteral("--play"), QStringLiteral("a.play")});
    EXPECT_EQ(play.play, QStringLiteral("a.play"));
    EXPECT_TRUE(Parse({QStringLiteral("--help")}).help);
}

TEST(FtbHostCommandLine, TheKeySourceComesFromTheOptionsElseTheEnvironmentElseTheDemoKey) {
    HostEnvironment environment = kEnvironment;
    // The environment gives the key source as UTF-8 bytes. The two bytes after "Zo" must come back
    // as the one character U+00EB.
    environment.keySource = "Zo\xC3\xAB 44";  // UTF-8, as the environment carries text
    const QStringList program{QStringLiteral("ftb-host")};
    EXPECT_EQ(ParseHostCommandLine(program, environment).key, QStringLiteral("Zo\u00EB 44"));
    // A --key on the line wins over the key source from the environment.
    EXPECT_EQ(ParseHostCommandLine(program + QStringList{QStringLiteral("--key"),
                                                         QStringLiteral("55")},
                                   environment)
                  .key,
              QStringLiteral("55"));
    // kEnvironment has no key source, so the demo key applies.
    EXPECT_EQ(Parse({}).key, QStringLiteral("876543210"));
    EXPECT_FALSE(Parse({}).jsonResult);
    EXPECT_TRUE(Parse({QStringLiteral("--result"), QStringLiteral("json")}).jsonResult);
}

TEST(FtbHostCommandLine, TheExplorerTakesItsStartsBoundsAndFolder) {
    const HostOptions defaults = Parse({QStringLiteral("--explore")});
    EXPECT_TRUE(defaults.explore);
    EXPECT_EQ(defaults.screen, 7803);
    EXPECT_TRUE(defaults.from.isEmpty());
    EXPECT_TRUE(defaults.also.empty());
    EXPECT_EQ(defaults.bound, 300);
    EXPECT_EQ(defaults.depth, 150);
    EXPECT_TRUE(defaults.out.isEmpty());

    // --also can be given more than once, and each value is added in order. A value splits at its
    // first colon only: "7814:d/b:c.json" gives screen 7814 and the path "d/b:c.json", keeping the
    // later colon. "7841" has no colon, so its path is empty.
    const HostOptions options = Parse(
        {QStringLiteral("--explore"), QStringLiteral("--screen"), QStringLiteral("7827"),
         QStringLiteral("--from"), QStringLiteral("a.json"), QStringLiteral("--also"),
         QStringLiteral("7841"), QStringLiteral("--also"), QStringLiteral("7814:d/b:c.json"),
         QStringLiteral("--bound"), QStringLiteral("20"), QStringLiteral("--depth"),
         QStringLiteral("9"), QStringLiteral("--out"), QStringLiteral("found")});
    EXPECT_EQ(options.screen, 7827);
    EXPECT_EQ(options.from, QStringLiteral("a.json"));
    EXPECT_EQ(options.also, (std::vector<ExploreStart>{{7841, QString()},
                                                       {7814, QStringLiteral("d/b:c.json")}}));
    EXPECT_EQ(options.bound, 20);
    EXPECT_EQ(options.depth, 9);
    EXPECT_EQ(options.out, QStringLiteral("found"));
}

TEST(FtbHostCommandLine, GeometryIsWidthHeightAndTheTopLeftCorner) {
    EXPECT_EQ(ParseGeometry(QStringLiteral("860x620+10+10")), (Geometry{860, 620, 10, 10}));
    EXPECT_EQ(ParseGeometry(QStringLiteral("1x1+0+0")), (Geometry{1, 1, 0, 0}));
    // Each of these is refused: a missing corner, a width or height of 0, a minus sign before an
    // offset, a capital X, a missing width, a trailing space, a width of 123456, and an empty
    // string.
    for (const char* bad : {"860x620", "0x620+1+1", "860x0+1+1", "860x620-10+10", "860X620+1+1",
                            "x620+1+1", "860x620+1+1 ", "123456x1+0+0", ""})
        EXPECT_FALSE(ParseGeometry(QString::fromLatin1(bad))) << bad;
}

TEST(FtbHostCommandLine, RefusesLinesItCannotRun) {
    // 256 characters, one more than the limit of 255 that the key and file messages name.
    const QString longText(256, u'7');
    struct Case {
        QStringList arguments;
        std::string message;
    };
    // With --play, --key-fd is refused with the same message as --file. --result json is refused
    // with --explore. A file path of "/" and 256 more characters, 257 in all, is over the limit.
    const Case cases[] = {
        {{QStringLiteral("--geometry"), QStringLiteral("big")},
         "--geometry needs WxH+X+Y (for example 860x620+10+10), not \"big\""},
        {{QStringLiteral("--screen"), QStringLiteral("first")},
         "--screen needs a screen number, not \"first\""},
        {{QStringLiteral("--colour")}, "Unknown option 'colour'."},
        {{QStringLiteral("--file")}, "Missing value after '--file'."},
        {{QStringLiteral("RETURN.TAX")}, "unexpected argument \"RETURN.TAX\""},
        {{QStringLiteral("--play"), QStringLiteral("a.play"), QStringLiteral("--file"),
          QStringLiteral("x")},
         "--play makes its own return: the script's start command takes the start screen and "
         "the key, and --file does not apply"},
        {{QStringLiteral("--bound"), QStringLiteral("5")}, "--bound goes with --explore"},
        {{QStringLiteral("--explore"), QStringLiteral("--bound"), QStringLiteral("0")},
         "--bound and --depth need a number above 0"},
        {{QStringLiteral("--explore"), QStringLiteral("--also"), QStringLiteral("x:a.json")},
         "--also needs a screen number, not \"x\""},
        {{QStringLiteral("--explore"), QStringLiteral("--file"), QStringLiteral("x")},
         "--explore makes its own returns: --play and --file do not apply"},
        {{QStringLiteral("--key"), QStringLiteral("\u2713")},
         "the key source holds a character that Windows-1252 cannot hold"},
        {{QStringLiteral("--key"), longText}, "the key source is longer than 255 characters"},
        {{QStringLiteral("--key"), QStringLiteral("1"), QStringLiteral("--key-fd"),
          QStringLiteral("0")},
         "give the key source one way: --key or --key-fd, not both"},
        {{QStringLiteral("--play"), QStringLiteral("a.play"), QStringLiteral("--key-fd"),
          QStringLiteral("3")},
         "--play makes its own return: the script's start command takes the start screen and "
         "the key, and --file does not apply"},
        {{QStringLiteral("--result"), QStringLiteral("xml")}, "--result takes json, not \"xml\""},
        {{QStringLiteral("--explore"), QStringLiteral("--result"), QStringLiteral("json")},
         "--result json goes with an interview, not --play or --explore"},
        {{QStringLiteral("--file"), QStringLiteral("/") + longText},
         "the path of the tax-return file is longer than 255 characters"},
    };
    // When a case fails, its arguments are printed joined by spaces, so the failing line can be
    // seen.
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.arguments), c.message) << c.arguments.join(u' ').toStdString();
}

// --help prints the usage to out, writes nothing to err, and exits with success. A usage error
// writes the message and a hint line to err and exits with kExitUsage. Neither one starts a
// display.
TEST(FtbHostCommandLine, HelpAndUsageErrorsNeedNoDisplay) {
    std::ostringstream out, err;
    EXPECT_EQ(RunHost({QStringLiteral("ftb-host"), QStringLiteral("--help")}, out, err),
              kExitSuccess);
    // rfind at position 0 checks that the usage text starts with this line.
    EXPECT_EQ(out.str().rfind("Usage: ftb-host [options]\n", 0), 0u);
    EXPECT_NE(out.str().find("expect field N \"TEXT\""), std::string::npos);
    EXPECT_NE(out.str().find("expect picklist GRID COL ROW \"ITEM\" ..."), std::string::npos);
    EXPECT_NE(out.str().find("press NAME"), std::string::npos);
    EXPECT_NE(out.str().find("--explore"), std::string::npos);
    EXPECT_EQ(err.str(), "");

    std::ostringstream out2, err2;
    EXPECT_EQ(RunHost({QStringLiteral("ftb-host"), QStringLiteral("--screen")}, out2, err2),
              kExitUsage);
    EXPECT_EQ(err2.str(),
              "Missing value after '--screen'.\nRun 'ftb-host --help' for the options.\n");
}

}  // namespace
}  // namespace ftb::host
