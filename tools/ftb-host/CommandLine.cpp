/*
 * Turns ftb-host's argument list and its environment into HostOptions, or raises EUsageError with
 * the reason. Each option is made in ParseHostCommandLine and read through one QCommandLineParser.
 * The explorer's options are checked in ParseExploration, which needs options.explore set first.
 * The key source is read last among the run's inputs, through ftbfile's ReadKeySource, and only
 * for an interview or an exploration. ParseGeometry and DefaultReturnPath are exposed separately,
 * so the defaults can be computed without a full command line.
 */
#include "tools/ftb-host/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QRegularExpression>

#include "data/Win1252.h"
#include "include/ftbmodule.h"
#include "tools/ftbfile/KeySourceInput.h"
#include "tools/ftbfile/NativeArguments.h"

namespace ftb::host {
namespace {

// The longest text the module takes: a length byte and up to 255 characters.
constexpr qsizetype kMaxModuleText = 255;

// The help text is ours (kHelp), so the options carry no descriptions.
QCommandLineOption Option(const char* name, const char* value = nullptr) {
    // The help comes from kHelp, so only the name and, for options taking a value, its value name
    // are set; a value name makes the parser expect an argument after the option.
    QCommandLineOption option{QString::fromLatin1(name)};
    // A null value leaves the option a flag, such as --maximised, that takes no argument.
    if (value != nullptr) option.setValueName(QString::fromLatin1(value));
    return option;
}

// The whole --help text, returned as it stands by HostHelp; its table of exit codes is the
// contract callers outside Qt rely on.
const char* const kHelp =
    "Usage: ftb-host [options]\n"
    "Hosts the family tax benefit module as a tax-return program does: loads the library,\n"
    "checks its version, runs the interview on a tax-return file, waits until the module\n"
    "says the interview left it (1131) or was closed (1132), reads the exit screen, frees\n"
    "the module (which saves the return) and unloads it. Prints \"exit screen N, saved OK\"\n"
    "or the failure. A program that is not a Qt program runs the interview this way, in a\n"
    "process of its own, and reads the result (--result json) and the exit code:\n"
    "  0  the interview left the module (1131) at the exit screen; the return is saved\n"
    "  3  the claimant closed the interview (1132); the return is saved\n"
    "  4  the interview ran, but the return could not be saved (FreeDLLResources returned 0)\n"
    "  1  no interview ran: the module, the return or the key source failed; nothing saved\n"
    "  2  the command line is wrong; nothing ran\n"
    "\n"
    "Options:\n"
    "  --file PATH          The tax-return file (default: $XDG_DATA_HOME/ftb/RETURN.TAX);\n"
    "                       a missing file is made as a new, empty return (in a folder\n"
    "                       that exists; only the default's folder is made).\n"
    "  --key-fd N           Read the key source, whose digits make the file key, from the\n"
    "                       first line of the open file descriptor N.\n"
    "  --key -              Read the key source from the first line of standard input.\n"
    "  --key TEXT           The key source itself. Every local user can read it in the\n"
    "                       process list: keep it for tests and demo returns.\n"
    "                       Without --key or --key-fd the key source is taken from the\n"
    "                       environment variable FTB_KEY_SOURCE, else asked for (not shown)\n"
    "                       on a terminal (standard input and error), else 876543210, the key of\n"
    "                       the demo returns.\n"
    "  --result json        Print the ending as one JSON object on standard output instead\n"
    "                       of the line: {\"started\", \"message\" (\"leave\", \"close\" or null),\n"
    "                       \"exit_screen\", \"saved\", \"reason\" (why not saved, else null),\n"
    "                       \"new_return\"}. The exit code says the same either way.\n"
    "  --screen N           The screen to start at (default 7803).\n"
    "  --geometry WxH+X+Y   The main window's size and place (default 860x620+10+10).\n"
    "  --maximised          Show the main window maximised.\n"
    "  --play SCRIPT        Play a scenario script instead of waiting for a person.\n"
    "  --timings            Report how long the screens took to appear, the peak memory,\n"
    "                       and the start-up of a bare Qt window in a fresh process.\n"
    "  --timings-log FILE   As --timings, and append every figure taken to FILE, one a line\n"
    "                       (start SCREEN MS, change SCREEN MS, bare MS, peak KIB).\n"
    "  --bare-window        Show a plain Qt window of content like the first screen's and\n"
    "                       report the time to its first paint (the floor of --timings).\n"
    "  --module PATH        The module library (default: libftbmodule.so.1 beside ftb-host,\n"
    "                       else in the library folder of the installation ftb-host is in).\n"
    "  --explore            Walk the interview by itself from --screen (default 7803) on a new\n"
    "                       return, answering every screen with generated answers (each radio\n"
    "                       group's first and last button, filled and cleared fields and table\n"
    "                       rows) and each move, and every box with each of its buttons; each\n"
    "                       run starts afresh and replays its route. Prints the screens and\n"
    "                       exits reached, the branches taken, exceptions, boxes without text,\n"
    "                       screens no move left and screen changes slower than 16 ms; exits 1\n"
    "                       on an exception or a screen of 7803..7859 not reached.\n"
    "  --from RETURN.json   With --explore: start on the return written from ftbfile's JSON.\n"
    "  --also N[:RETURN.json]  With --explore: explore from screen N (on the return) as well;\n"
    "                       may be given several times; the screens reached count together.\n"
    "  --bound RUNS         With --explore: runs at the most from each start (default 300).\n"
    "  --depth MOVES        With --explore: moves at the most in one run (default 150).\n"
    "  --out DIR            With --explore: write report.txt and a replay script NNN-failure.play\n"
    "                       (for --play) of every failure into DIR.\n"
    "  --map FILE           With --explore: write the screens and exits reached and the moves\n"
    "                       seen between them, each labelled by its choices, as a Graphviz\n"
    "                       DOT graph (dot -Tsvg FILE draws it).\n"
    "  --help               Show this help.\n"
    "\n"
    "A scenario script holds one command a line; # starts a comment; texts go in double\n"
    "quotes with the escapes \\\" \\\\ \\r \\n \\t. Paths are relative to the script's folder.\n"
    "  start [SCREEN] [--key KEY] [--from RETURN.json]\n"
    "                       Start the run (first command; default screen 7803, key 876543210)\n"
    "                       on a new return in a temporary folder, which is also the current\n"
    "                       folder; --from writes the return from ftbfile's JSON first. The\n"
    "                       main window's timer gets its first (2-second) tick, so every tick\n"
    "                       after it is a 60-second one.\n"
    "  click NAME           Press a button, radio button or check box (object name or caption);\n"
    "                       any other control, such as a text, is clicked in its middle.\n"
    "  type NAME \"TEXT\"     Type TEXT over what an entry field holds, then Tab out of it;\n"
    "                       \"\" clears the field.\n"
    "  cell GRID COL ROW \"TEXT\"   Type TEXT over a grid cell (\"\" clears it; row 0 is the title row).\n"
    "  pick GRID COL ROW \"ITEM\"   Take ITEM from the cell's pick list.\n"
    "  press NAME           Press the mouse button on a button, radio button or check box and\n"
    "                       let it go outside it: the press alone, no click follows.\n"
    "  clickon NAME         Click the middle of a control, also a disabled one, whose click\n"
    "                       then reaches the control behind it.\n"
    "  key NAME KEYS        Press keys in a control, for example: key XGrid1 Ctrl+Delete\n"
    "                       (up to four, in quotes: key FileEdit \"Ctrl+A, Del\").\n"
    "  keys \"TEXT\"          Type TEXT into whatever has the focus, as a person does who does\n"
    "                       not point. Each character types itself; other keys go in braces:\n"
    "                       {Tab} {Shift+Tab} {Enter} {Esc} {Space} {Up} {Down} {Left} {Right}\n"
    "                       {Home} {End} {PgUp} {PgDown} {Backspace} {Del} {Ins} {F1}..{F12},\n"
    "                       with modifiers {Alt+N} {Alt+Down} {Ctrl+Tab} {Ctrl+Delete};\n"
    "                       {{} and {}} type the braces. Fails when no control has the focus.\n"
    "  list NAME \"ITEM\"     Click the line ITEM of a list box.\n"
    "  node \"TEXT\"          Click the navigator node TEXT.\n"
    "  refused ACTION       The interview must refuse ACTION part way (a grid that does not\n"
    "                       move to the cell, say); the boxes it raises take the answer lines.\n"
    "                       The explorer writes what it saw refused this way.\n"
    "  answer BUTTON [\"TITLE\"] [\"PART OF THE TEXT\"]\n"
    "                       The next message box must match (\"*\": any title); press BUTTON.\n"
    "  input \"TEXT\" | input cancel   Answer the next input box.\n"
    "  expect screen N | expect exit N | expect history N N ...\n"
    "  expect saves N       The return the run started with was written N times (by Save to\n"
    "                       its name, the autosave or quit); counted after every action and tick.\n"
    "  expect text NAME \"TEXT\"   The control shows TEXT; a marked-up text, or a window's\n"
    "                       caption, holds the words of TEXT.\n"
    "  expect visible|hidden|enabled|disabled NAME\n"
    "  expect focus NAME    The focus is on the control NAME (a grid for its cell editor) and\n"
    "                       its window is the active one.\n"
    "  expect help N | expect help none   The help window is shown with topic N (0: its\n"
    "                       contents), or no help window is shown. Keys typed while it has\n"
    "                       the focus go to it: {F1} opens it, {Alt+S} its search box, {Esc}\n"
    "                       closes it.\n"
    "  expect cell GRID COL ROW \"TEXT\"   The grid's cell shows TEXT.\n"
    "  expect picklist GRID COL ROW \"ITEM\" ...\n"
    "                       Click the cell, drop its pick list (the screen builds it as it\n"
    "                       drops down), compare the items it offers, in order, and close it\n"
    "                       with Escape. An action: boxes it raises take the answer lines.\n"
    "  tick N | resize W H | screenshot FILE.png   (the picture is of the help window while\n"
    "                       it is the active one, else of the main window)\n"
    "  quit                 End the run as the host does (exit screen, free, unload).\n"
    "  expect field N \"TEXT\" | expect field N empty   After quit: the saved return's field;\n"
    "                       \"in LIST K\" after it reads worksheet K of worksheet list LIST.\n"
    "  keep FILE            After quit: copy the saved return to FILE, for other tools.\n";

// Parses text as a decimal int; an empty, non-numeric or out-of-range value fails toInt. For
// example, --screen abc raises: --screen needs a screen number, not "abc".
int Number(const QString& text, const char* option, const char* what) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        throw EUsageError(std::string(option) + " needs " + what + ", not \"" + text.toStdString() +
                          "\"");
    return number;
}

// References to the explorer's options, so ParseExploration can test and read them; the options
// are the locals of ParseHostCommandLine, which outlive the temporary built for the call.
struct ExploreOptions {
    const QCommandLineOption &from, &also, &bound, &depth, &out, &map;
};

// Needs options.explore already set: each explorer-only option given without it is a usage error.
void ParseExploration(const QCommandLineParser& parser, const ExploreOptions& o,
                      HostOptions& options) {
    for (const QCommandLineOption* option :
         {&o.from, &o.also, &o.bound, &o.depth, &o.out, &o.map}) {
        // The message names the option by its first name, for example "--bound goes with
        // --explore".
        if (parser.isSet(*option) && !options.explore)
            throw EUsageError("--" + option->names().constFirst().toStdString() +
                              " goes with --explore");
    }
    options.from = parser.value(o.from);
    // Each --also is N or N:RETURN.json. For "7810:a.json" the colon is at 4, giving screen 7810
    // and return "a.json". For "7810" the colon is -1; left(-1) returns the whole string, and the
    // return is left empty.
    for (const QString& start : parser.values(o.also)) {
        const qsizetype colon = start.indexOf(u':');
        options.also.push_back({Number(start.left(colon), "--also", "a screen number"),
                                colon < 0 ? QString() : start.mid(colon + 1)});
    }
    if (parser.isSet(o.bound))
        options.bound = Number(parser.value(o.bound), "--bound", "a number of runs");
    if (parser.isSet(o.depth))
        options.depth = Number(parser.value(o.depth), "--depth", "a number of moves");
    // The defaults (300 and 150) pass, so this only catches a given --bound or --depth of 0 or
    // below.
    if (options.bound < 1 || options.depth < 1)
        throw EUsageError("--bound and --depth need a number above 0");
    // Unset, --out and --map read as empty strings, which mean no report folder and no map.
    options.out = parser.value(o.out);
    options.map = parser.value(o.map);
}

}  // namespace

// Accepts only four groups of 1 to 5 digits, so every value fits an int and X and Y cannot be
// negative. "860x620+10+10" gives width 860, height 620, left 10, top 10. "0x620+10+10" matches
// the pattern but is refused by the width check.
std::optional<Geometry> ParseGeometry(const QString& text) {
    // Static, so the pattern is compiled once across calls.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,5})x(\\d{1,5})\\+(\\d{1,5})\\+(\\d{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    Geometry geometry{match.captured(1).toInt(), match.captured(2).toInt(),
                      match.captured(3).toInt(), match.captured(4).toInt()};
    if (geometry.width <= 0 || geometry.height <= 0) return std::nullopt;
    return geometry;
}

// With an empty XDG_DATA_HOME the base is HOME's .local/share; for a home H that gives
// H/.local/share/ftb/RETURN.TAX.
QString DefaultReturnPath(const HostEnvironment& environment) {
    const QString data = environment.xdgDataHome.isEmpty()
                             ? QDir(environment.home).filePath(QStringLiteral(".local/share"))
                             : environment.xdgDataHome;
    return QDir(data).filePath(QStringLiteral("ftb/RETURN.TAX"));
}

// arguments[0] is taken as the program name by parse(). The checks run in this order: unknown
// options and positional arguments first, then --play and --explore conflicts, the path length,
// --result, the key source, and the numeric options last.
HostOptions ParseHostCommandLine(const QStringList& arguments, const HostEnvironment& environment) {
    const QCommandLineOption file = Option("file", "PATH");
    const QCommandLineOption key = Option("key", "TEXT");
    const QCommandLineOption keyFd = Option("key-fd", "N");
    const QCommandLineOption result = Option("result", "FORM");
    const QCommandLineOption screen = Option("screen", "N");
    const QCommandLineOption geometry = Option("geometry", "WxH+X+Y");
    const QCommandLineOption maximised = Option("maximised");
    const QCommandLineOption play = Option("play", "SCRIPT");
    const QCommandLineOption timings = Option("timings");
    const QCommandLineOption timingsLog = Option("timings-log", "FILE");
    const QCommandLineOption bareWindow = Option("bare-window");
    const QCommandLineOption module = Option("module", "PATH");
    const QCommandLineOption help = Option("help");
    const QCommandLineOption explore = Option("explore");
    const QCommandLineOption from = Option("from", "RETURN.json");
    const QCommandLineOption also = Option("also", "N[:RETURN.json]");
    const QCommandLineOption bound = Option("bound", "RUNS");
    const QCommandLineOption depth = Option("depth", "MOVES");
    const QCommandLineOption out = Option("out", "DIR");
    const QCommandLineOption map = Option("map", "FILE");
    QCommandLineParser parser;
    // A single dash is read as a long option, so -file means --file rather than the letters -f -i
    // -l -e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({file, key, keyFd, result, screen, geometry, maximised, play, timings,
                       timingsLog, bareWindow, module, help, explore, from, also, bound, depth,
                       out, map});
    if (!parser.parse(arguments)) throw EUsageError(parser.errorText().toStdString());
    if (!parser.positionalArguments().isEmpty())
        throw EUsageError("unexpected argument \"" +
                          parser.positionalArguments().constFirst().toStdString() + "\"");

    HostOptions options;
    options.help = parser.isSet(help);
    options.play = parser.value(play);
    const bool keyGiven = parser.isSet(key) || parser.isSet(keyFd);
    // --play and --file, --key, --key-fd or --screen conflict: the script's start command supplies
    // these itself.
    if (!options.play.isEmpty() && (parser.isSet(file) || keyGiven || parser.isSet(screen)))
        throw EUsageError(
            "--play makes its own return: the script's start command takes the "
            "start screen and the key, and --file does not apply");
    options.explore = parser.isSet(explore);
    ParseExploration(parser, {from, also, bound, depth, out, map}, options);
    if (options.explore && (!options.play.isEmpty() || parser.isSet(file)))
        throw EUsageError("--explore makes its own returns: --play and --file do not apply");
    options.fileGiven = parser.isSet(file);
    options.file = options.fileGiven ? parser.value(file) : DefaultReturnPath(environment);
    // The length is measured in the bytes the path is passed as, not in QChars, and the default
    // path is checked too. A path of 256 bytes fails here even when it is fewer characters.
    if (ftbfile::ArgumentBytes(options.file).size() > static_cast<std::size_t>(kMaxModuleText))
        throw EUsageError("the path of the tax-return file is longer than 255 characters");
    if (parser.isSet(result)) {
        if (parser.value(result) != QLatin1String("json"))
            throw EUsageError("--result takes json, not \"" + parser.value(result).toStdString() +
                              "\"");
        // JSON output describes one interview's ending, so it is refused with a script or an
        // exploration.
        if (!options.play.isEmpty() || options.explore)
            throw EUsageError("--result json goes with an interview, not --play or --explore");
        options.jsonResult = true;
    }
    // A script's start command takes its own key source; an exploration asks for none.
    if (options.play.isEmpty() && !options.help) {
        ftbfile::KeySourceRequest request;
        if (parser.isSet(key)) request.text = parser.value(key).toStdString();
        if (parser.isSet(keyFd)) request.descriptor = parser.value(keyFd).toStdString();
        request.environment = environment.keySource;
        // An exploration never prompts: it would otherwise stop for input before its unattended
        // runs.
        request.terminal = environment.terminal && !options.explore;
        try {
            // A nullopt result leaves options.key at its default, kDefaultKeySource. A result is
            // taken as Windows-1252 bytes and stored as UTF-8.
            if (const std::optional<std::string> source = ftbfile::ReadKeySource(request))
                options.key = QString::fromStdString(data::Win1252ToUtf8(*source));
        } catch (const ftbfile::EKeySourceError& error) {
            // A key source that cannot be read, such as a bad --key-fd, becomes a usage error, so
            // it exits with the usage code.
            throw EUsageError(error.what());
        }
    }
    if (parser.isSet(screen))
        options.screen = Number(parser.value(screen), "--screen", "a screen number");
    if (parser.isSet(geometry)) {
        const std::optional<Geometry> given = ParseGeometry(parser.value(geometry));
        if (!given)
            throw EUsageError("--geometry needs WxH+X+Y (for example 860x620+10+10), not \"" +
                              parser.value(geometry).toStdString() + "\"");
        options.geometry = *given;
    }
    options.maximised = parser.isSet(maximised);
    options.timingsLog = parser.value(timingsLog);
    // --timings-log alone turns timings on as well.
    options.timings = parser.isSet(timings) || parser.isSet(timingsLog);
    options.bareWindow = parser.isSet(bareWindow);
    // Without --module, the library is FTB_MODULE_SONAME in environment.moduleDir.
    options.module = parser.isSet(module)
                         ? parser.value(module)
                         : QDir(environment.moduleDir).filePath(QStringLiteral(FTB_MODULE_SONAME));
    return options;
}

// Returns a copy of kHelp as a std::string.
std::string HostHelp() { return kHelp; }

}  // namespace ftb::host
