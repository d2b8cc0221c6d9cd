/*
 * Implements the ftbfile command-line tool. RunFtbfile picks a Command from the static table by
 * the first argument, and RunCommand builds a QCommandLineParser from that command's options and
 * positional pairs, checks the number of arguments and calls the command's run function. The run
 * functions get the key source through KeySourceOption, read a return through ReadReturn or build
 * a store from JSON, and write through TaxFile, the console reports or the record writers. Boxes
 * that the data layer raises are collected in RecordingDialogs and printed to standard error. An
 * EUsageError becomes the usage message and kExitUsage in RunCommand; any other std::exception
 * becomes its message and kExitFailure in RunFtbfile.
 */
#include "tools/ftbfile/Commands.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <algorithm>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assessment/Trace.h"
#include "data/Dates.h"
#include "data/Errors.h"
#include "data/FieldStore.h"
#include "data/FileCipher.h"
#include "data/FileSystem.h"
#include "data/MemoryFileSystem.h"
#include "data/TaxFile.h"
#include "data/Win1252.h"
#include "dialogs/RecordingDialogs.h"
#include "tools/ftbfile/Assess.h"
#include "tools/ftbfile/ClaimPdf.h"
#include "tools/ftbfile/ClaimRecord.h"
#include "tools/ftbfile/ConsoleReports.h"
#include "tools/ftbfile/Json.h"
#include "tools/ftbfile/KeySourceInput.h"
#include "tools/ftbfile/NativeArguments.h"
#include "tools/ftbfile/NumberText.h"
#include "tools/ftbfile/ReadOnlyAlias.h"
#include "tools/ftbfile/ReturnJson.h"

namespace ftb::ftbfile {
namespace {

// The field that holds the key source, from which Save makes the file key.
constexpr int kKeyField = 1;
// The name of an input file that means standard input, as command-line tools take it.
constexpr const char* kStandardInput = "-";

// A command line that does not fit the command (exit code 2).
class EUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each option is built once on first use and then shared by every command entry that lists it.
const QCommandLineOption& KeyOption() {
    static const QCommandLineOption option(
        QStringList{QStringLiteral("key")},
        QStringLiteral("The key source of the return; its digits make the file key. \"-\" reads\n"
                       "it from the first line of standard input. A KEY written here can be\n"
                       "read by every local user in the process list: use --key -, --key-fd\n"
                       "or FTB_KEY_SOURCE instead. Without any of them, ftbfile asks for it\n"
                       "on the terminal (without showing it)."),
        QStringLiteral("KEY"));
    return option;
}

const QCommandLineOption& KeyFdOption() {
    static const QCommandLineOption option(
        QStringList{QStringLiteral("key-fd")},
        QStringLiteral("Read the key source from the first line of the open file descriptor N."),
        QStringLiteral("N"));
    return option;
}

const QCommandLineOption& ForceOption() {
    static const QCommandLineOption option(QStringList{QStringLiteral("force")},
                                           QStringLiteral("Replace an existing FILE."));
    return option;
}

// JsonOption and JsonFormOption share the name "json". Load's version takes a file value, while
// check and assess take it as a flag; each command's parser adds only one of them, so the two
// never clash.
const QCommandLineOption& JsonOption() {
    static const QCommandLineOption option(
        QStringList{QStringLiteral("json")},
        QStringLiteral("Read the JSON from the file IN (\"-\": standard input, as without "
                       "--json)."),
        QStringLiteral("IN"));
    return option;
}

const QCommandLineOption& JsonFormOption() {
    static const QCommandLineOption option(QStringList{QStringLiteral("json")},
                                           QStringLiteral("Print JSON instead of lines."));
    return option;
}

const QCommandLineOption& TraceOption() {
    static const QCommandLineOption option(
        QStringList{QStringLiteral("trace")},
        QStringLiteral("Print the steps of the family circumstance and dependant tests to "
                       "standard error."));
    return option;
}

// Repeatable: DateOptions reads every value, in the order given.
const QCommandLineOption& DateOption() {
    static const QCommandLineOption option(
        QStringList{QStringLiteral("date")},
        QStringLiteral("Assess on this date (dd/mm/yyyy); may be given more than once."),
        QStringLiteral("DATE"));
    return option;
}

const QCommandLineOption& HtmlOption() {
    static const QCommandLineOption option(
        QStringList{QStringLiteral("html")},
        QStringLiteral("Write the record as one HTML file to OUT."), QStringLiteral("OUT"));
    return option;
}

const QCommandLineOption& PdfOption() {
    static const QCommandLineOption option(
        QStringList{QStringLiteral("pdf")},
        QStringLiteral("Write the record as a PDF of A4 pages to OUT."), QStringLiteral("OUT"));
    return option;
}

// Added by RunCommand to the parser of every command, in addition to the command's own options.
const QCommandLineOption& HelpOption() {
    static const QCommandLineOption option(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                           QStringLiteral("Show this help."));
    return option;
}

// Keeps only the ASCII digits, in order. "12-34 a5" gives "12345", and a source with no digits
// gives an empty string.
std::string KeyDigits(std::string_view source) {
    std::string digits;
    std::copy_if(source.begin(), source.end(), std::back_inserter(digits),
                 [](char c) { return c >= '0' && c <= '9'; });
    return digits;
}

// A path as the system names it: arguments carry its bytes (see NativeArguments).
std::string NativePath(const QString& path) { return ArgumentBytes(path); }

// RunCommand has already checked the positional count, and every command that calls this requires
// FILE, so the first positional exists.
std::string FileArgument(const QCommandLineParser& parser) {
    return NativePath(parser.positionalArguments().constFirst());
}

// An option that is not given is nullopt, so it stays distinct from an option given with an empty
// value.
std::optional<std::string> OptionText(const QCommandLineParser& parser,
                                      const QCommandLineOption& option) {
    if (!parser.isSet(option)) return std::nullopt;
    return parser.value(option).toStdString();
}

// The key source (--key, --key-fd, FTB_KEY_SOURCE or the terminal), as the Windows-1252 text
// field 1 holds. `inputTakenBy` says what else reads standard input (empty: nothing).
std::string KeySourceOption(const QCommandLineParser& parser, std::string inputTakenBy = {}) {
    // Any key-source error is turned into an EUsageError, so RunCommand prints it with the
    // command's usage and returns kExitUsage.
    try {
        std::optional<std::string> source = ReadKeySource(KeySourceFromEnvironment(
            OptionText(parser, KeyOption()), OptionText(parser, KeyFdOption()),
            std::move(inputTakenBy)));
        // None of the sources gave a key source.
        if (!source)
            throw EUsageError("the key source is missing: give --key-fd N, --key - or " +
                              std::string(kKeySourceVariable) + ", or run ftbfile on a terminal");
        return *source;
    } catch (const EKeySourceError& error) {
        throw EUsageError(error.what());
    }
}

// Prints the text of every box the data layer showed; true when there was one.
bool ReportBoxes(const platform::RecordingDialogs& dialogs, const Console& console) {
    for (const platform::MessageBox& box : dialogs.shown) console.err << box.text << '\n';
    return !dialogs.shown.empty();
}

// The flush comes before the state check, so a write that fails while output is buffered is still
// reported rather than lost.
int Flushed(const Console& console) {
    console.out.flush();
    if (console.out) return kExitSuccess;
    console.err << "Cannot write to standard output\n";
    return kExitFailure;
}

// Saves the store at `file` as the module does: the previous file becomes its ".BAK".
int SaveReturn(data::FieldStore& store, const data::ScreenPosition& position,
               const std::string& file, const Console& console) {
    // Boxes raised during the save are recorded, then printed whether the save succeeds or throws;
    // a throw is passed on after the printing.
    platform::RecordingDialogs dialogs;
    data::TaxFile taxFile(store, data::RealFileSystem(), dialogs);
    // The screen position and history are set before saving, so the file keeps them. NewReturn
    // passes an empty position.
    taxFile.SetScreen(position.group, position.index);
    taxFile.History() = position.history;
    try {
        taxFile.Save(file);
    } catch (...) {
        ReportBoxes(dialogs, console);
        throw;
    }
    ReportBoxes(dialogs, console);
    return kExitSuccess;
}

// The whole of standard input; a failing read is reported, not taken for its end.
std::string ReadStandardInput(const Console& console) {
    std::string text{std::istreambuf_iterator<char>(console.in), std::istreambuf_iterator<char>()};
    // bad() tells a failed read apart from the end of input; on failure the text read so far is
    // discarded.
    if (console.in.bad()) throw EInOutError("Cannot read standard input");
    return text;
}

std::string ReadWholeFile(const std::string& path) {
    auto file = data::RealFileSystem().OpenRead(path);
    // The buffer is sized from Size(), and any shorter read throws with the system's reason.
    std::string contents(static_cast<std::size_t>(file->Size()), '\0');
    if (file->Read(contents.data(), contents.size()) != contents.size())
        throw EInOutError("Cannot read file \"" + path + "\". " + data::ReasonOf(file->LastError()));
    return contents;
}

// Field 1 holds the key source that Save makes the file key from: --key supplies it when the
// JSON has none, and a key source with other digits would make a file --key cannot open.
void CheckKeySource(data::FieldStore& store, const std::string& keySource) {
    // An empty field takes the --key source. A text field must have the same digits, so "12 34"
    // matches "1234". A field of any other kind is refused.
    switch (store.GetFieldKind(kKeyField)) {
        case data::fkEmpty: store.SetFieldStr(kKeyField, keySource); return;
        case data::fkShortText:
        case data::fkLongText:
            if (KeyDigits(store.GetFieldStr(kKeyField)) != KeyDigits(keySource))
                throw EJsonError("field 1: the key source has other digits than --key");
            return;
        default: throw EJsonError("field 1: the key source must be an fkShortText or fkLongText");
    }
}

int NewReturn(const QCommandLineParser& parser, const Console& console) {
    const std::string file = FileArgument(parser);
    // The key source is read before the existence check, so a refused FILE has still asked for a
    // key.
    const std::string keySource = KeySourceOption(parser);
    if (!parser.isSet(ForceOption()) && data::RealFileSystem().Exists(file)) {
        console.err << file << " already exists; add --force to replace it\n";
        return kExitFailure;
    }
    data::FieldStore store;
    // The new store holds only the key source before it is saved.
    store.SetFieldStr(kKeyField, keySource);
    return SaveReturn(store, {}, file, console);
}

// Reads the return at FILE ("-": standard input) into an empty store. It is read through an
// alias in a private folder, so the work file that reading deciphers into never appears beside
// FILE; a return from standard input is read in memory. Nothing when the file failed the
// signature test or holds a damaged record; the boxes that said so are printed. With `unread`,
// a return read up to a damaged record is taken as far as it was read, and `unread` is given
// what the boxes said.
std::optional<data::ScreenPosition> ReadReturn(const QCommandLineParser& parser,
                                               data::FieldStore& store, const Console& console,
                                               std::string* unread = nullptr) {
    const std::string file = FileArgument(parser);
    const bool fromInput = file == kStandardInput;
    // When the return comes from standard input, the key source must come another way; "the
    // return" tells KeySourceOption what occupies standard input.
    const std::string keySource = KeySourceOption(parser, fromInput ? "the return" : "");
    const std::string shown = fromInput ? "standard input" : file;
    // The private folder and its contents are removed when folder goes out of scope at the end of
    // this function, after the reading is done.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw EInOutError("Cannot make a private folder: " + folder.errorString().toStdString());
    // The return is always read under the fixed name RETURN.TAX inside the folder, whether it
    // comes from disk or from standard input.
    const std::string alias = NativePath(folder.filePath(QStringLiteral("RETURN.TAX")));
    ReadOnlyAlias onDisk(data::RealFileSystem(), file, alias);
    data::MemoryFileSystem inMemory;
    // Standard input is read whole into the memory file system under the alias name, so TaxFile
    // reads the same path either way.
    if (fromInput) inMemory.SetContents(alias, ReadStandardInput(console));
    data::FileSystem& fs = fromInput ? static_cast<data::FileSystem&>(inMemory) : onDisk;

    platform::RecordingDialogs dialogs;
    data::TaxFile taxFile(store, fs, dialogs);
    // Read-only, so reading does not write to the return.
    taxFile.SetKeySource(keySource);
    taxFile.SetReadOnly(true);
    // Every message names the file given, not the alias it was read through.
    const auto named = [&](std::string text) {
        // The search resumes after the inserted name, so the replacement text is never searched
        // again, even if it contains the alias.
        for (auto at = text.find(alias); at != std::string::npos;
             at = text.find(alias, at + shown.size()))
            text.replace(at, alias.size(), shown);
        return text;
    };
    auto reportBoxes = [&] {
        // Box texts are rewritten in place before they are printed, so both the console and unread
        // see the given name.
        for (platform::MessageBox& box : dialogs.shown) box.text = named(box.text);
        return ReportBoxes(dialogs, console);
    };
    try {
        // On a throw, the boxes are printed first, then the error is rethrown as an EInOutError
        // that names the given file.
        taxFile.Read(alias);
    } catch (const std::exception& error) {
        reportBoxes();
        throw EInOutError(named(error.what()));
    }
    // Any shown box means the read did not go cleanly. Without unread, that alone gives no result.
    if (reportBoxes()) {
        // A failed signature test leaves no path: nothing of the return was read.
        if (unread == nullptr || taxFile.CurrentPath().empty()) return std::nullopt;
        // Each box text becomes a line of unread; a non-empty unread is what marks a partial read
        // for the caller.
        for (const platform::MessageBox& box : dialogs.shown) *unread += box.text + '\n';
    }
    // The position is returned only after a read the caller accepts; a partial read returns the
    // position as far as the reading reached.
    return data::ScreenPosition{taxFile.ScreenGroup(), taxFile.ScreenIndex(), taxFile.History()};
}

int DumpReturn(const QCommandLineParser& parser, const Console& console) {
    data::FieldStore store;
    const std::optional<data::ScreenPosition> position = ReadReturn(parser, store, console);
    if (!position) return kExitFailure;
    // The JSON is written without a trailing flush check; Flushed does that.
    console.out << ReturnToJson(store, *position);
    return Flushed(console);
}

ReportForm FormOption(const QCommandLineParser& parser) {
    // Selects JSON output when --json is given, and lines otherwise.
    return parser.isSet(JsonFormOption()) ? ReportForm::Json : ReportForm::Lines;
}

// The dates given with --date, in the order given.
std::vector<data::Date> DateOptions(const QCommandLineParser& parser) {
    std::vector<data::Date> dates;
    for (const QString& text : parser.values(DateOption())) {
        const std::optional<data::Date> date = data::ParseDate(text.toStdString());
        // A bad date throws a usage error before any return is read.
        if (!date)
            throw EUsageError("--date " + text.toStdString() +
                              ": not a valid date; write it as dd/mm/yyyy");
        dates.push_back(*date);
    }
    return dates;
}

// Runs a report on the return with the trace and the assessment's boxes on standard error.
template <typename Report>
int RunReport(const QCommandLineParser& parser, const Console& console, Report report) {
    data::FieldStore store;
    if (!ReadReturn(parser, store, console)) return kExitFailure;
    // The console trace is always built, but the reference selects it only with --trace.
    ConsoleTrace consoleTrace(console.err);
    assessment::TraceSink& trace =
        parser.isSet(TraceOption()) ? consoleTrace : assessment::NoTrace();
    // Boxes the assessment raises go straight to standard error here, not to a recording.
    ConsoleDialogs dialogs(console.err);
    return report(store, trace, dialogs);
}

int CheckReturn(const QCommandLineParser& parser, const Console& console) {
    return RunReport(parser, console, [&](const data::FieldStore& store,
                                          assessment::TraceSink& trace,
                                          platform::Dialogs& dialogs) {
        const bool warnings =
            WriteCompletionReport(store, FormOption(parser), trace, dialogs, console.out);
        const int code = Flushed(console);
        // kExitWarnings, which the help text calls exit code 3, is returned only when there are
        // findings and the output was written; a write failure takes precedence.
        return code == kExitSuccess && warnings ? int{kExitWarnings} : code;
    });
}

int AssessReturn(const QCommandLineParser& parser, const Console& console) {
    // The dates are parsed first, so a bad --date fails before the key source is asked for or the
    // file is read.
    const std::vector<data::Date> dates = DateOptions(parser);
    return RunReport(parser, console, [&](const data::FieldStore& store,
                                          assessment::TraceSink& trace,
                                          platform::Dialogs& dialogs) {
        WriteAssessment(store, dates, FormOption(parser), trace, dialogs, console.out);
        return Flushed(console);
    });
}

// Writes the record of the claim. A return read only up to a damaged record gives the record of
// what was read, which says so, and the exit code 1.
int ReportReturn(const QCommandLineParser& parser, const Console& console) {
    // Checked before anything is read, so a missing output option costs no key prompt.
    if (!parser.isSet(HtmlOption()) && !parser.isSet(PdfOption()))
        throw EUsageError("give --html OUT, --pdf OUT or both");
    data::FieldStore store;
    std::string unread;
    const std::optional<data::ScreenPosition> position =
        ReadReturn(parser, store, console, &unread);
    if (!position) return kExitFailure;
    // The messages name paths as the system gave them; the record holds UTF-8 alone.
    const ReadState read{QString::fromUtf8(QByteArray::fromStdString(unread)).toStdString()};
    ConsoleDialogs dialogs(console.err);
    const std::string html = ClaimRecordHtml(store, *position, read, dialogs);
    // Both outputs are made from the same HTML; the HTML file is written before the PDF.
    if (parser.isSet(HtmlOption())) WriteWholeFile(html, NativePath(parser.value(HtmlOption())));
    if (parser.isSet(PdfOption())) WriteClaimPdf(html, NativePath(parser.value(PdfOption())));
    // The files are written even for a partial read; the non-empty unread then makes the exit code
    // 1.
    if (unread.empty()) return kExitSuccess;
    console.err << "The record holds only the answers read before the damaged record.\n";
    return kExitFailure;
}

int LoadReturn(const QCommandLineParser& parser, const Console& console) {
    const std::string file = FileArgument(parser);
    const QString input = parser.value(JsonOption());
    // JSON comes from standard input when --json is absent or names "-".
    const bool jsonFromInput =
        !parser.isSet(JsonOption()) || input == QLatin1String(kStandardInput);
    // When the JSON occupies standard input, the key source must come another way.
    const std::string keySource = KeySourceOption(parser, jsonFromInput ? "the JSON" : "");
    const std::string json =
        jsonFromInput ? ReadStandardInput(console) : ReadWholeFile(NativePath(input));
    data::FieldStore store;
    data::ScreenPosition position;
    try {
        // The JSON is parsed and then the key source is checked. Either step can throw EJsonError,
        // which returns before SaveReturn, so FILE is left as it was.
        ReturnFromJson(json, store, position);
        CheckKeySource(store, keySource);
    } catch (const EJsonError& error) {
        console.err << error.what() << '\n' << "Nothing was written to " << file << ".\n";
        return kExitFailure;
    }
    return SaveReturn(store, position, file, console);
}

int PrintFileKey(const QCommandLineParser& parser, const Console& console) {
    const QStringList given = parser.positionalArguments();
    // A positional KEY cannot be combined with --key or --key-fd.
    if (!given.isEmpty() && (parser.isSet(KeyOption()) || parser.isSet(KeyFdOption())))
        throw EUsageError("give the key source one way: KEY, --key or --key-fd");
    // A positional KEY is taken as given, bypassing KeySourceOption and its other sources.
    const std::string source =
        given.isEmpty() ? KeySourceOption(parser) : given.constFirst().toStdString();
    // Only the digits make the key, so "12-34" and "1234" print the same hex.
    console.out << HexText(data::MakeFileKey(KeyDigits(source))) << '\n';
    return Flushed(console);
}

struct Command {
    QString name;
    QString usage;    // after "ftbfile "
    QString summary;  // in the list of commands
    QString description;
    QStringList positional;  // name, description, name, description, ...
    std::vector<QCommandLineOption> options;
    // The command's handler, which returns the exit code. It may throw EUsageError, which
    // RunCommand reports with this command's usage.
    int (*run)(const QCommandLineParser&, const Console&);
};

const std::vector<Command>& Commands() {
    // Built once. The order of the entries is the order of the commands in the overall help.
    static const std::vector<Command> commands = {
        {QStringLiteral("new"), QStringLiteral("new FILE [--key-fd N | --key KEY] [--force]"),
         QStringLiteral("Make a new, empty return."),
         QStringLiteral("Makes a new return at FILE holding only the key source (field 1) and\n"
                        "\"EI\" (field 1300), at screen 0 with no history. An existing FILE is\n"
                        "replaced only with --force and is then kept as its .BAK."),
         {QStringLiteral("FILE"), QStringLiteral("The tax-return file to make.")},
         {KeyOption(), KeyFdOption(), ForceOption()},
         NewReturn},
        {QStringLiteral("dump"), QStringLiteral("dump FILE [--key-fd N | --key KEY]"),
         QStringLiteral("Print a return as JSON."),
         QStringLiteral("Prints the return at FILE as JSON: screen group, index and history, then\n"
                        "every field record in ascending field number. Numbers are exact decimals;\n"
                        "a value that is not a finite number is null, with \"raw\": its 10 bytes\n"
                        "in file order as hex. Nothing is written beside FILE."),
         {QStringLiteral("FILE"),
          QStringLiteral("The tax-return file to read (\"-\": standard input).")},
         {KeyOption(), KeyFdOption()},
         DumpReturn},
        {QStringLiteral("load"), QStringLiteral("load FILE [--key-fd N | --key KEY] [--json IN]"),
         QStringLiteral("Write a return from JSON."),
         QStringLiteral("Writes the return at FILE from JSON in the form dump prints, read from\n"
                        "standard input or from the file IN (\"-\" is standard input too). The\n"
                        "JSON is checked first: input the file cannot hold is refused and\n"
                        "nothing is written. The previous FILE is kept as its .BAK. --key\n"
                        "supplies field 1 when the JSON has none; a field 1 with other digits\n"
                        "is refused."),
         {QStringLiteral("FILE"), QStringLiteral("The tax-return file to write.")},
         {KeyOption(), KeyFdOption(), JsonOption()},
         LoadReturn},
        {QStringLiteral("key"), QStringLiteral("key [KEY | --key - | --key-fd N]"),
         QStringLiteral("Print the file key of a key source."),
         QStringLiteral("Prints the 16-byte file key made from the digits of the key source as\n"
                        "32 hex digits. The key source comes as for the other commands; KEY on\n"
                        "the command line is seen by every local user, as --key KEY is."),
         {QStringLiteral("[KEY]"), QStringLiteral("The key source; only its digits count.")},
         {KeyOption(), KeyFdOption()},
         PrintFileKey},
        {QStringLiteral("check"), QStringLiteral("check FILE [--key-fd N | --key KEY] [--json] [--trace]"),
         QStringLiteral("List what the claim still lacks."),
         QStringLiteral(
             "Runs the completion checks on the return at FILE and prints one line per\n"
             "finding: SCREEN<TAB>WORKSHEET<TAB>MESSAGE, where SCREEN is the screen that\n"
             "fixes it and WORKSHEET the 0-based spouse or dependant worksheet (-1: none).\n"
             "Then one line maintenance-relevant<TAB>INDEX<TAB>NAME for each dependant\n"
             "whose maintenance the interview asks about. --json prints the findings, those\n"
             "dependants and the spouses as one JSON object. Messages the interview would\n"
             "show in a box go to standard error. Exit code 0 when nothing is missing, 3\n"
             "when something is, 1 when FILE cannot be read."),
         {QStringLiteral("FILE"),
          QStringLiteral("The tax-return file to check (\"-\": standard input).")},
         {KeyOption(), KeyFdOption(), JsonFormOption(), TraceOption()},
         CheckReturn},
        {QStringLiteral("assess"),
         QStringLiteral("assess FILE [--key-fd N | --key KEY] [--date DATE]... [--json] [--trace]"),
         QStringLiteral("Print the family circumstance tests on dates."),
         QStringLiteral(
             "Prints the change dates of the return at FILE, then for each --date (every\n"
             "change date when none is given) the claimant test, the partner's spouse\n"
             "worksheet (-1: none), the family ATI, the base-rate and higher income\n"
             "thresholds, the family circumstance test, and for each dependant\n"
             "DATE<TAB>dependant<TAB>INDEX<TAB>NAME<TAB>P0<TAB>P1<TAB>P3: its test for the\n"
             "higher income threshold (0), for maintenance (1) and the day test (3).\n"
             "Amounts are exact decimals. --trace shows the steps of the family\n"
             "circumstance test and of those dependant tests; messages the interview would\n"
             "show in a box go to standard error."),
         {QStringLiteral("FILE"),
          QStringLiteral("The tax-return file to assess (\"-\": standard input).")},
         {KeyOption(), KeyFdOption(), DateOption(), JsonFormOption(), TraceOption()},
         AssessReturn},
        {QStringLiteral("report"),
         QStringLiteral("report FILE [--key-fd N | --key KEY] [--html OUT] [--pdf OUT]"),
         QStringLiteral("Write a printable record of the claim."),
         QStringLiteral(
             "Writes the record of the claim in the return at FILE that a claimant or a tax\n"
             "agent checks before lodging: every answer by part of the claim, in the order\n"
             "and the words of the interview (eligibility, residency and FAO periods, your\n"
             "income details and periods overseas, spouses, marital status, special\n"
             "circumstances, each dependant with the initial circumstances and the changes,\n"
             "maintenance payers, spousal and dependant maintenance), then what the claim\n"
             "still lacks with the screen that completes each finding, then the dependants\n"
             "whose maintenance affects the claim and why. --html writes one HTML file that\n"
             "fetches nothing; --pdf writes A4 pages with page numbers; give either or both.\n"
             "Both files are readable by their owner only. A return that cannot be read\n"
             "whole gives the record of what was read, which says what was not, and exit\n"
             "code 1; messages the interview would show in a box go to standard error."),
         {QStringLiteral("FILE"),
          QStringLiteral("The tax-return file to report (\"-\": standard input).")},
         {KeyOption(), KeyFdOption(), HtmlOption(), PdfOption()},
         ReportReturn},
    };
    return commands;
}

std::string OverallHelp() {
    std::string help =
        "Usage: ftbfile COMMAND [options]\n"
        "Makes, prints, writes and checks tax-return files.\n\nCommands:\n";
    for (const Command& command : Commands()) {
        // Names are padded to eight characters so the summaries line up in one column.
        help += "  " + command.name.leftJustified(8).toStdString() + command.summary.toStdString() +
                "\n";
    }
    return help +
           "\nThe key source, whose digits make the file key, is read from the first line of\n"
           "the file descriptor N with --key-fd N, from the first line of standard input with\n"
           "--key -, else from the environment variable FTB_KEY_SOURCE, else asked for on the\n"
           "terminal without being shown. --key KEY takes it from the command line, where\n"
           "every local user can read it in the process list: keep that for tests.\n"
           "\nRun 'ftbfile COMMAND --help' for the options of a command.\n";
}

// Prints the problem, the command's usage line and a pointer to its help, and returns kExitUsage.
int UsageError(const Command& command, const std::string& what, const Console& console) {
    console.err << what << "\nUsage: ftbfile " << command.usage.toStdString() << "\nRun 'ftbfile "
                << command.name.toStdString() << " --help' for more.\n";
    return kExitUsage;
}

int RunCommand(const Command& command, const QStringList& arguments, const Console& console) {
    QCommandLineParser parser;
    parser.setApplicationDescription(command.description);
    for (const QCommandLineOption& option : command.options) parser.addOption(option);
    parser.addOption(HelpOption());
    // positional is read in name/description pairs; an odd last entry would be ignored.
    for (qsizetype i = 0; i + 1 < command.positional.size(); i += 2)
        parser.addPositionalArgument(command.positional[i], command.positional[i + 1]);

    // parse takes its first element as the program name, so the command name is cut out and the
    // program name put back: ["ftbfile","dump","x.tax"] becomes ["ftbfile","x.tax"].
    QStringList rest = arguments.mid(2);
    rest.prepend(arguments.constFirst());
    if (!parser.parse(rest)) return UsageError(command, parser.errorText().toStdString(), console);
    if (parser.isSet(HelpOption())) {
        // Qt's first line names the program by its path; ours names the command.
        const QString help = parser.helpText();
        // Only the text after Qt's first newline is kept, below this command's own usage line.
        console.out << "Usage: ftbfile " << command.usage.toStdString() << '\n'
                    << help.mid(help.indexOf(u'\n') + 1).toStdString();
        return Flushed(console);
    }
    const QStringList given = parser.positionalArguments();
    const qsizetype wanted = command.positional.size() / 2;
    // An argument written "[NAME]" may be left out.
    const qsizetype required =
        wanted - (wanted > 0 && command.positional[(wanted - 1) * 2].startsWith(u'[') ? 1 : 0);
    // The message names the first positional that was not given.
    if (given.size() < required)
        return UsageError(command, command.positional[given.size() * 2].toStdString() + " is missing",
                          console);
    if (given.size() > wanted)
        return UsageError(command, "unexpected argument \"" + given[wanted].toStdString() + "\"",
                          console);
    try {
        // Usage errors thrown inside run, such as a missing key source or a bad --date, are
        // reported with this command's usage; all other exceptions pass on to RunFtbfile.
        return command.run(parser, console);
    } catch (const EUsageError& error) {
        return UsageError(command, error.what(), console);
    }
}

}  // namespace

int RunFtbfile(const QStringList& arguments, const Console& console) {
    try {
        // value(1) is empty when no command was given, and that case is reported as a missing
        // command below.
        const QString name = arguments.value(1);
        if (name == QStringLiteral("-h") || name == QStringLiteral("--help")) {
            console.out << OverallHelp();
            return Flushed(console);
        }
        for (const Command& command : Commands()) {
            if (command.name == name) return RunCommand(command, arguments, console);
        }
        console.err << (name.isEmpty() ? std::string("a command is missing")
                                       : "unknown command \"" + name.toStdString() + "\"")
                    << "\n" << OverallHelp();
        return kExitUsage;
    } catch (const std::exception& error) {
        console.err << error.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace ftb::ftbfile
