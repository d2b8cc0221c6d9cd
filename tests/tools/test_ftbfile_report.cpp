// report: the printable record of a claim, as HTML and as PDF.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/FileCipher.h"
#include "data/FileSystem.h"
#include "data/PlainFormat.h"
#include "tools/support/RunFtbfile.h"

namespace ftb::ftbfile {
namespace {

using test_support::Ftbfile;
using test_support::Outcome;

// The key source used both to write and to read every return in this file. The wrong-key case uses
// "1".
const std::string kKey = "876543210";

// Reads the file whole, in binary. A file that cannot be opened yields an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed at the end of the statement.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The return that the typical whole claim saves (tests/scenarios/claim-typical.play), as dump
// prints it: a spouse, two dependants, a payer, spousal and dependant maintenance.
std::string TypicalClaim() {
    // FTB_SOURCE_DIR is a build definition pointing at the source tree, so the path does not
    // depend on the working directory.
    return ReadBytes(FTB_SOURCE_DIR "/tests/tools/returns/claim-typical.json");
}

// Every occurrence is replaced. The search resumes after the inserted text, so a `to` that
// contains `from` cannot loop.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Runs a program and gives its standard output; fails the test when it cannot run or fails.
std::string RunTool(const QString& program, const QStringList& arguments) {
    // Allows 60 seconds. A program that cannot be started, times out or exits non-zero fails the
    // test, but its output is still returned.
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString() << " did not run";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

class ReportTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const {
        return folder_.filePath(QString::fromUtf8(name)).toStdString();
    }

    // Writes the JSON as a return and reports it; the HTML, or nothing when none was written.
    Outcome Report(const std::string& json, std::vector<std::string> outputs) {
        // The JSON reaches load through standard input. Every report in a test reads the same
        // R.TAX.
        const Outcome load = Ftbfile({"load", Path("R.TAX"), "--key", kKey}, json);
        EXPECT_EQ(load.code, 0) << load.err;
        std::vector<std::string> arguments{"report", Path("R.TAX"), "--key", kKey};
        // outputs holds option pairs such as {"--html", path}, which are appended as they stand.
        arguments.insert(arguments.end(), outputs.begin(), outputs.end());
        return Ftbfile(arguments);
    }

    QTemporaryDir folder_;
};

// Collects capture group 1 of every match, so each pattern must have a group.
std::vector<std::string> Matches(const std::string& html, const std::string& pattern) {
    std::vector<std::string> found;
    const QRegularExpression re(QString::fromStdString(pattern));
    for (const QRegularExpressionMatch& match : re.globalMatch(QString::fromStdString(html)))
        found.push_back(match.captured(1).toStdString());
    return found;
}

// The row of a question: its answer cell.
std::string AnswerOf(const std::string& html, const std::string& question) {
    // Only the first row with this exact header text is used. A missing row returns a marker
    // naming the question, so the failing comparison shows which row was absent.
    const std::string row = "<th scope=\"row\">" + question + "</th><td>";
    const std::size_t at = html.find(row);
    if (at == std::string::npos) return "(no row \"" + question + "\")";
    const std::size_t start = at + row.size();
    return html.substr(start, html.find("</td>", start) - start);
}

TEST_F(ReportTest, RecordsEveryPartOfAWholeClaimInTheInterviewsOrder) {
    const Outcome report = Report(TypicalClaim(), {"--html", Path("claim.html")});
    ASSERT_EQ(report.code, 0) << report.err;
    const std::string html = ReadBytes(Path("claim.html"));

    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html lang=\"en\">")) << html.substr(0, 80);
    // The section headings must appear exactly, in this order.
    EXPECT_EQ(Matches(html, "<h2>([^<]*)</h2>"),
              (std::vector<std::string>{"Eligibility", "Residency and FAO periods",
                                        "Your income details and periods overseas", "Spouses",
                                        "Marital status", "Special circumstances", "Dependants",
                                        "Maintenance payers", "Spousal maintenance",
                                        "Dependant maintenance", "What the claim still lacks",
                                        "Dependants whose maintenance affects the claim"}));
    // Each dependant's answers stand together, in worksheet order, each part in the
    // interview's order.
    const std::vector<std::string> people = Matches(html, "<h3>((?:Spouse|Dependant) [0-9]+: )<");
    // The spouse and both dependants each get a heading twice, in the same order both times.
    EXPECT_EQ(people, (std::vector<std::string>{"Spouse 1: ", "Dependant 1: ", "Dependant 2: ",
                                                "Spouse 1: ", "Dependant 1: ", "Dependant 2: "}));
    // Takes the text from the first "Dependant 1: " heading up to the first "Dependant 2: ", which
    // is the first dependant's own block. Its apostrophes appear escaped as &#39;.
    EXPECT_EQ(Matches(html.substr(html.find("Dependant 1: "), html.find("Dependant 2: ") -
                                                                 html.find("Dependant 1: ")),
                      "<h4>([^<]*)</h4>"),
              (std::vector<std::string>{"Dependant&#39;s details", "Dependant&#39;s periods overseas",
                                        "Income details", "Single or multiple birth",
                                        "Initial circumstances", "Changes of circumstance"}));

    // Names and dates as the screens show them, amounts by the kind of their field.
    EXPECT_NE(html.find("<span class=\"name\">Ann  Lee (123 456 782)</span>"), std::string::npos);
    EXPECT_EQ(AnswerOf(html, "Do you and your children satisfy the basic FTB eligibility criteria?"),
              "Yes");
    EXPECT_EQ(AnswerOf(html, "Taxable income"), "$41,000");
    // A zero amount that was entered is shown as $0 rather than left out.
    EXPECT_EQ(AnswerOf(html, "Reportable fringe benefits"), "$0") << "an explicit zero";
    EXPECT_EQ(AnswerOf(html, "Sex"), "Female");
    EXPECT_EQ(AnswerOf(html, "Care status (Shared care %)"),
              "Fully in your care (shared care % = 100)");
    EXPECT_NE(html.find("<tr><td>01/10/2001</td><td>Change of shared care %</td><td>60</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><td>Bob Smith</td><td>01/07/2001</td><td>30/06/2002</td>"
                        "<td>$2,600.00</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<p>The completion checks found nothing missing.</p>"), std::string::npos);
    EXPECT_NE(html.find("<tr><th scope=\"row\">Under 16 if for maintenace purposes</th>"
                        "<td>passed</td></tr>"),
              std::string::npos);

    // Accessible and whole: header cells with their scope, nothing fetched from elsewhere.
    EXPECT_NE(html.find("<th scope=\"col\">Date of change of circumstance</th>"), std::string::npos);
    EXPECT_NE(html.find("@media print"), std::string::npos);
    for (const char* fetch : {"src=", "href=", "url(", "@import", "<script", "<link"})
        EXPECT_EQ(html.find(fetch), std::string::npos) << fetch;
    // The record holds the claimant's answers in plain words: its owner alone reads it.
    EXPECT_EQ(std::filesystem::status(Path("claim.html")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ReportTest, AnswersShowAsTypedAndRunNothing) {
    // A spouse, a dependant and a payer named as a hostile or careless claimant might type them;
    // texts are Windows-1252 in the return ("Zoë" is one byte for the "ë").
    const std::string json = R"({"fields": [
        {"field": 770, "kind": "fkWorksheetList", "entries": [
          {"worksheet": 1, "field": 710, "kind": "fkLongText", "text": "<script>alert(1)</script>"},
          {"worksheet": 1, "field": 712, "kind": "fkLongText", "text": "O'Neil \"Jr\""}]},
        {"field": 773, "kind": "fkWorksheetList", "entries": [
          {"worksheet": 1, "field": 710, "kind": "fkLongText", "text": "&amp; <T1>Zoë<.>"}]},
        {"field": 1249, "kind": "fkTextList", "lines": ["<b>01/08/2001", ""]},
        {"field": 1264, "kind": "fkTextList", "lines": ["<img src=x onerror=alert(1)>", "A\u0081B"]}]})";
    const Outcome report = Report(json, {"--html", Path("hostile.html")});
    ASSERT_EQ(report.code, 0) << report.err;
    const std::string html = ReadBytes(Path("hostile.html"));

    for (const char* shown : {
             "&lt;script&gt;alert(1)&lt;/script&gt;",
             "O&#39;Neil &quot;Jr&quot;",
             "&amp;amp; &lt;T1&gt;Zo\xC3\xAB&lt;.&gt;",
             "<td>&lt;img src=x onerror=alert(1)&gt;</td>",
             "<td>A\xEF\xBF\xBD" "B</td>",  // a control character shows as the replacement
             // A period overseas without a return asks whether the departure was permanent.
             "<th scope=\"row\">Was the departure by you on &lt;b&gt;01/08/2001 a permanent "
             "departure?</th><td>No</td>",
         })
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
    // None of the typed markup survives unescaped.
    for (const char* markup : {"<script", "<img", "<T1>", "<.>", "<b>"})
        EXPECT_EQ(html.find(markup), std::string::npos) << markup;
}

TEST_F(ReportTest, ADamagedReturnGivesTheRecordOfWhatWasRead) {
    // A return whose second record has a tag outside 1..1999: the first, "overseas for 26 weeks
    // or more: Yes", was read.
    std::string plain(data::kFileSignature);
    // The hand-built return's bytes, as the comments beside them label them.
    plain += std::string(12, '\0');                                       // position, history
    plain += std::string("\x05\x05\0\0\x06", 5) + "\x01" + std::string(9, '\0');  // 1285 checked
    plain += std::string("\xD0\x07\0\0\x06", 5);                          // tag 2000
    WriteBytes(Path("plain"), plain);
    // The plain bytes are encrypted with the test key, so reading starts normally and stops at the
    // second record.
    data::EncryptFile(data::RealFileSystem(), Path("plain"), Path("DAMAGED.TAX"),
                      data::MakeFileKey(kKey));

    const Outcome report =
        Ftbfile({"report", Path("DAMAGED.TAX"), "--key", kKey, "--html", Path("part.html")});
    // The exit code is 1, yet the partial HTML is still written and holds the first answer.
    EXPECT_EQ(report.code, 1) << "a partial record is not a success";
    EXPECT_NE(report.err.find("only the answers read before the damaged record"), std::string::npos)
        << report.err;
    const std::string html = ReadBytes(Path("part.html"));
    EXPECT_NE(html.find("This record is incomplete."), std::string::npos);
    EXPECT_NE(html.find("Error reading file, field tag = 2000 last tag = 1285"), std::string::npos);
    EXPECT_EQ(AnswerOf(html, "Have you travelled overseas for a continuous period of 26 weeks or "
                             "more since 1 July 1998?"),
              "Yes");

    // A return that fails the signature test has nothing to show: no record is written.
    const Outcome wrongKey =
        Ftbfile({"report", Path("DAMAGED.TAX"), "--key", "1", "--html", Path("none.html")});
    EXPECT_EQ(wrongKey.code, 1);
    EXPECT_NE(wrongKey.err.find("Unable to open file - " + Path("DAMAGED.TAX")), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Path("none.html")));
}

TEST_F(ReportTest, ThePdfHasReadableA4PagesWithTheAnswers) {
    // The payer's name carries markup characters, which must appear in the PDF text as typed.
    const std::string json = Replaced(TypicalClaim(), "Bob Smith", "<T1>Bob & Smith<.>");
    const Outcome report = Report(json, {"--pdf", Path("claim.pdf")});
    ASSERT_EQ(report.code, 0) << report.err;
    // Checks only the PDF signature at the start of the file. The page details come from the
    // poppler tools below.
    ASSERT_TRUE(ReadBytes(Path("claim.pdf")).starts_with("%PDF-"));

    // pdfinfo must be on the PATH. Its page size line must name A4.
    const std::string info = RunTool(QStringLiteral("pdfinfo"), {QString::fromStdString(Path("claim.pdf"))});
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages: +([0-9]+)")).match(QString::fromStdString(info));
    ASSERT_TRUE(pages.hasMatch()) << info;
    EXPECT_GE(pages.captured(1).toInt(), 3) << "a whole claim takes several pages";

    // "-" makes pdftotext write the text to standard output.
    const std::string text = RunTool(QStringLiteral("pdftotext"),
                                 {QString::fromStdString(Path("claim.pdf")), QStringLiteral("-")});
    for (const char* shown : {"Family tax benefit claim", "Ann Lee",
                              "$41,000", "Change of shared care %", "<T1>Bob & Smith<.>",
                              "$2,600.00", "What the claim still lacks",
                              "Under 16 if for maintenace purposes"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    // Each page ends with its number.
    std::string second = RunTool(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                    QStringLiteral("2"), QString::fromStdString(Path("claim.pdf")),
                                    QStringLiteral("-")});
    // pdftotext ends a page with newlines and a form feed. Trimming them leaves the page number as
    // the last text.
    second.erase(second.find_last_not_of("\n\f ") + 1);
    EXPECT_TRUE(second.ends_with("\n2")) << second;
}

TEST_F(ReportTest, AskedForNoRecordItSaysHow) {
    // With neither --html nor --pdf, report exits with 2 and names both options. report --help
    // exits with 0.
    const Outcome none = Ftbfile({"report", Path("R.TAX"), "--key", kKey});
    EXPECT_EQ(none.code, 2);
    EXPECT_NE(none.err.find("give --html OUT, --pdf OUT or both"), std::string::npos) << none.err;
    const Outcome help = Ftbfile({"report", "--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* option : {"--html <OUT>", "--pdf <OUT>", "--key <KEY>"})
        EXPECT_NE(help.out.find(option), std::string::npos) << help.out;
    EXPECT_NE(Ftbfile({"--help"}).out.find("report  Write a printable record of the claim."),
              std::string::npos);
}

}  // namespace
}  // namespace ftb::ftbfile
