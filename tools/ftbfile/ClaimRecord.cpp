/*
 * Builds one self-contained HTML record of a claim from a field store and the interview's screen
 * position. RecordWriter walks the sections of ClaimSections in order. It writes claimant sections
 * directly, and writes each run of spouse or dependant sections once per worksheet, rendering each
 * answer by its AnswerKind. It works on its own copy of the store because worksheets are loaded
 * into that copy one at a time. ClaimRecordHtml then builds FamilyRecords from the caller's store
 * and appends the completion findings, and for each maintenance-relevant dependant the first
 * change date on which the family test and the maintenance test both pass.
 */
#include "tools/ftbfile/ClaimRecord.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "assessment/Calendar.h"
#include "assessment/Completion.h"
#include "assessment/FamilyRecords.h"
#include "assessment/FamilyTests.h"
#include "data/Dates.h"
#include "data/Win1252.h"
#include "data/WorksheetIndex.h"
#include "dialogs/RecordingDialogs.h"
#include "tools/ftbfile/ClaimQuestions.h"

namespace ftb::ftbfile {
namespace {

using assessment::Currency;

// Added to a warning's screen index to give the screen number shown in the last column of the
// findings table.
constexpr int kScreenGroupBase = 7800;

// The style of the record: plain, black on white, readable on paper; a table's header cells are
// shaded so its rows can be read across a page.
constexpr const char* kStyle = R"(
body { font-family: "Liberation Sans", Arial, Helvetica, sans-serif; font-size: 11pt;
       color: #000; background: #fff; line-height: 1.3; }
h1 { font-size: 17pt; margin: 0 0 0.3em; }
h2 { font-size: 14pt; margin: 1.4em 0 0.4em; padding-bottom: 2px; border-bottom: 2px solid #333; }
h3 { font-size: 12pt; margin: 1em 0 0.3em; }
h4 { font-size: 11pt; font-weight: bold; margin: 0.8em 0 0.2em; }
p { margin: 0.3em 0; }
table { border-collapse: collapse; width: 100%; margin: 0.2em 0 0.8em; }
caption { text-align: left; font-weight: bold; padding: 0.2em 0; }
th, td { border: 1px solid #777; padding: 3px 6px; text-align: left; vertical-align: top; }
thead th { background-color: #e4e4e4; }
tbody th { font-weight: normal; }
td, .name { white-space: pre-wrap; }
.none { color: #444; font-style: italic; }
.unread { border: 2px solid #900; padding: 0.5em; margin: 0.8em 0; }
.unread p { white-space: pre-wrap; }
@media print {
  body { font-size: 10pt; margin: 0; }
  h2, h3, h4, caption { page-break-after: avoid; }
  tr { page-break-inside: avoid; }
  thead { display: table-header-group; }
}
)";

// UTF-8 text of the record itself (literals, figures) with the markup characters escaped.
std::string Escaped(std::string_view utf8) {
    // The text is escaped byte by byte. Multi-byte UTF-8 sequences pass through unchanged, because
    // none of their bytes equals one of the five escaped ASCII characters.
    std::string html;
    for (char c : utf8) {
        switch (c) {
            case '&': html += "&amp;"; break;
            case '<': html += "&lt;"; break;
            case '>': html += "&gt;"; break;
            case '"': html += "&quot;"; break;
            case '\'': html += "&#39;"; break;
            default: html += c;
        }
    }
    return html;
}

// The attributes that lay a table out across the page also where style sheets are not read.
const std::string kTableStart = "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\">\n";

// Italic wording for a missing value, set apart from real answers by its class, so "Not answered"
// cannot be mistaken for a typed answer.
std::string None(std::string_view words) { return "<span class=\"none\">" + Escaped(words) + "</span>"; }
// Built once on first call and then shared by every empty answer in the record.
const std::string& NotAnswered() {
    static const std::string html = None("Not answered");
    return html;
}

// The digits of a fixed-point number grouped by thousands: "1234567.50" becomes "1,234,567.50".
std::string Grouped(const std::string& number) {
    // A leading minus is kept out of the grouping and copied first.
    const std::size_t start = number.starts_with('-') ? 1 : 0;
    // Without a point, find gives npos and the integer part runs to the end. For "-1234", start is
    // 1 and point is 5, so the one comma goes before the digit that has three digits after it,
    // giving "-1,234".
    const std::size_t point = std::min(number.find('.'), number.size());
    std::string grouped = number.substr(0, start);
    for (std::size_t i = start; i < point; ++i) {
        if (i > start && (point - i) % 3 == 0) grouped += ',';
        grouped += number[i];
    }
    return grouped + number.substr(point);
}

std::string Dollars(const std::string& number) {
    // The sign goes before the dollar sign, so "-1234.5" gives "-$1,234.5".
    return number.starts_with('-') ? "-$" + Grouped(number.substr(1)) : "$" + Grouped(number);
}

// An amount field as its kind shows it: whole dollars, or dollars and cents.
std::string AmountOfField(const data::FieldStore& store, int field) {
    // Only the dollar, cent and integer kinds are formatted as money; a field of any other kind
    // falls back to its stored text.
    const data::FieldKind kind = store.GetFieldKind(field);
    if (kind != data::fkDollars && kind != data::fkCents && kind != data::fkInteger)
        return HtmlText(store.GetFieldText(field));
    // The cents kind shows two decimals; the dollars and integer kinds show none.
    return Dollars(data::FormatFloatFixed(store.GetFieldVal(field), 18, kind == data::fkCents ? 2 : 0));
}

std::string Money(Currency amount) {
    // The amount is rounded to cents first, and the last two characters of its text are dropped
    // before grouping and the dollar sign are applied.
    const std::string text = amount.RoundedToCents().ToText();
    return Dollars(text.substr(0, text.size() - 2));
}

// A table cell of an amount column: grouped when it holds a plain decimal, else as typed.
std::string AmountCell(const std::string& cell) {
    // Plain means digits with at most one point, and not starting with the point. "1234.5" gives
    // "$1,234.5", while "12a", ".5" or an empty cell are shown as typed through HtmlText.
    const bool plain = !cell.empty() && cell.find_first_not_of("0123456789.") == std::string::npos &&
                       std::count(cell.begin(), cell.end(), '.') <= 1 && cell.front() != '.';
    return plain ? Dollars(cell) : HtmlText(cell);
}

std::string Trimmed(const std::string& text) {
    return std::string(assessment::TrimBlanks(text));
}

// The screens the interview went through, in order, the current one last.
std::vector<int> ScreensPassed(const data::ScreenPosition& position) {
    // The history comes first, in its stored order. The current screen is encoded as group times
    // 100 plus index, so group 12 at index 3 becomes 1203; these are the numbers that a
    // ScreenPassed question's field and other are searched for.
    std::vector<int> screens(position.history.begin(), position.history.end());
    screens.push_back(position.group * 100 + position.index);
    return screens;
}

// The departure of the first period of a departure/return list that has no return.
std::optional<std::string> OpenDeparture(const data::TextList* cells) {
    // A missing list has no open period.
    if (cells == nullptr) return std::nullopt;
    // Cells are read in departure/return pairs, and an unpaired last cell is never looked at.
    // Blank cells count as empty. The departure itself is returned untrimmed.
    for (std::size_t row = 0; row + 1 < cells->size(); row += 2)
        if (!Trimmed((*cells)[row]).empty() && Trimmed((*cells)[row + 1]).empty())
            return (*cells)[row];
    return std::nullopt;
}

// A name in a heading, its blanks kept as typed.
std::string Name(const std::string& win1252) {
    // The name class keeps pre-wrap, so runs of blanks in a typed name still show.
    return "<span class=\"name\">" + HtmlText(win1252) + "</span>";
}

std::string YesNo(bool yes) { return yes ? "Yes" : "No"; }

// One step of a dependant's test as the assessment reports it.
struct Step {
    std::string label;
    bool passed;
};

// Collects every step the dependant test reports, in the order reported and with its label
// trimmed, for the table that Reason writes.
class StepRecorder : public assessment::TraceSink {
public:
    std::vector<Step> steps;

    void ReportStep(const std::string& label, bool result) override {
        steps.push_back({Trimmed(label), result});
    }
};

// Accumulates the document in html_, one Line at a time. Answers reads only work_ and screens_, so
// it can run before or after the free functions that also write through Line.
class RecordWriter {
public:
    RecordWriter(const data::FieldStore& store, const data::ScreenPosition& position)
        : work_(store), screens_(ScreensPassed(position)) {}

    // Rvalue-qualified, so the text can be moved out only from a writer that the caller gives up,
    // as in std::move(out).Html().
    std::string Html() && { return std::move(html_); }

    void Line(const std::string& html) { html_ += html + '\n'; }

    void Answers() {
        const std::span<const Section> sections = ClaimSections();
        std::string_view part;
        for (std::size_t i = 0; i < sections.size();) {
            // A part heading is written each time the part changes between consecutive sections.
            if (sections[i].part != part) {
                part = sections[i].part;
                Line("<h2>" + Escaped(part) + "</h2>");
            }
            // Claimant sections are written once each, under their own heading.
            if (sections[i].scope == Scope::Claimant) {
                Line("<h3>" + Escaped(sections[i].heading) + "</h3>");
                Questions(sections[i].questions);
                ++i;
                continue;
            }
            // The sections of one scope that follow each other are shown person by person.
            std::size_t end = i;
            // A run ends at the first section of another part or scope. For example, spouse
            // sections A and B followed by claimant section C give People the run A, B, and each
            // spouse then shows A and then B.
            while (end < sections.size() && sections[end].part == part &&
                   sections[end].scope == sections[i].scope)
                ++end;
            People(sections.subspan(i, end - i));
            i = end;
        }
    }

private:
    void People(std::span<const Section> sections) {
        // The run's scope picks the list; any scope other than EachSpouse is taken as the
        // dependant list.
        const bool spouses = sections.front().scope == Scope::EachSpouse;
        const int list = spouses ? data::kSpouseList : data::kDependantList;
        // When the count is 0, a single note is written and the loop below does nothing.
        const int count = data::WorksheetIndex(work_, list).Count();
        if (count == 0) Line("<p>" + None(spouses ? "No spouse entered." : "No dependant entered.") + "</p>");
        for (int w = 0; w < count; ++w) {
            // Worksheets are numbered from 1 while w counts from 0. Loading a worksheet into work_
            // makes the field reads below see this person.
            work_.LoadWorksheet(list, w + 1);
            // Field 710 is read as the person's name for the heading.
            const std::string name = work_.GetFieldStr(710);
            Line("<h3>" + std::string(spouses ? "Spouse " : "Dependant ") + std::to_string(w + 1) +
                 ": " + (Trimmed(name).empty() ? None("no name entered") : Name(name)) + "</h3>");
            for (const Section& section : sections) {
                Line("<h4>" + Escaped(section.heading) + "</h4>");
                Questions(section.questions);
            }
        }
        // Runs once after the last person, and also when there was no one.
        work_.ResetPerWorksheetFields();
    }

    // Questions with one answer go into a table of questions and answers; a table answer is a
    // table of its own where it stands.
    void Questions(std::span<const Question> questions) {
        // rows gathers the rows of consecutive single answers, and flush writes them as one table
        // and empties rows. A table answer therefore ends the current table, and the next single
        // answer starts a new one.
        std::string rows;
        const auto flush = [&] {
            if (rows.empty()) return;
            Line(kTableStart + "<thead><tr><th scope=\"col\" width=\"66%\">Question</th>"
                 "<th scope=\"col\">Answer</th></tr></thead>\n<tbody>\n" + rows +
                 "</tbody>\n</table>");
            rows.clear();
        };
        for (const Question& question : questions) {
            // Only a table answer that has cells gets its own table. An empty one falls through
            // and becomes a row that reads "None entered".
            if (question.kind == AnswerKind::Table && !IsEmptyList(question.field)) {
                flush();
                Table(question);
                continue;
            }
            std::string words = Escaped(question.words);
            if (question.kind == AnswerKind::PermanentDeparture) {
                const std::optional<std::string> departure =
                    OpenDeparture(work_.GetFieldLst(question.other));
                // A departure question is left out entirely when every period has a return.
                if (!departure) continue;
                // The DATE placeholder in the escaped words is replaced by the open departure,
                // converted with HtmlText.
                words.replace(words.find("DATE"), 4, HtmlText(*departure));
            }
            rows += "<tr><th scope=\"row\">" + words + "</th><td>" + Answer(question) +
                    "</td></tr>\n";
        }
        flush();
    }

    bool IsEmptyList(int field) const {
        const data::TextList* cells = work_.GetFieldLst(field);
        return cells == nullptr || cells->empty();
    }

    // Every branch returns HTML that is ready to place in a cell: literals as they are, titles
    // through Escaped, stored text through HtmlText.
    std::string Answer(const Question& question) const {
        const int field = question.field;
        // The trimmed text is used only for comparisons; the Text case shows the field's untrimmed
        // text.
        const std::string text = Trimmed(work_.GetFieldText(field));
        switch (question.kind) {
            case AnswerKind::ScreenPassed: {
                // The given answer appears only if screen other was passed at or after the first
                // pass of screen field. If field was never passed, at is the end, so the second
                // find fails too.
                const auto at = std::find(screens_.begin(), screens_.end(), field);
                return std::find(at, screens_.end(), question.other) != screens_.end()
                           ? Escaped(question.given)
                           : None("Not recorded");
            }
            case AnswerKind::YesNoPair: {
                const bool named = question.columns.size() == 2;
                // The first box wins when both boxes are checked. With exactly two columns, their
                // titles replace Yes and No.
                if (work_.FieldChecked(field))
                    return named ? Escaped(question.columns[0].title) : "Yes";
                if (work_.FieldChecked(question.other))
                    return named ? Escaped(question.columns[1].title) : "No";
                return NotAnswered();
            }
            case AnswerKind::CheckBox:
            case AnswerKind::PermanentDeparture: return YesNo(work_.FieldChecked(field));
            case AnswerKind::YesNoNumber:
                // The stored number picks the word; any other value is shown as stored.
                return text == "1" ? "Yes" : text == "0" ? "No" : Or(text);
            case AnswerKind::YesNoState:
                // In this kind, 2 means Yes and 1 means No.
                return text == "2" ? "Yes" : text == "1" ? "No" : Or(text);
            case AnswerKind::Amount:
                return work_.FieldIsEmpty(field) ? NotAnswered() : AmountOfField(work_, field);
            case AnswerKind::Choice: {
                // Choices are numbered from 1, so the text "2" shows the second column's title.
                for (std::size_t n = 1; n <= question.columns.size(); ++n)
                    if (text == std::to_string(n)) return Escaped(question.columns[n - 1].title);
                return Or(text);
            }
            case AnswerKind::CareStatus:
                if (text == "100") return "Fully in your care (shared care % = 100)";
                if (text == "0") return "Not in your care (shared care % = 0)";
                // Any other value, such as 40, reads "In shared care (shared care % = 40)".
                return text.empty() ? NotAnswered()
                                    : "In shared care (shared care % = " + HtmlText(text) + ")";
            // Reached only for a table with no cells, because Questions draws the non-empty tables
            // itself.
            case AnswerKind::Table: return None("None entered");
            case AnswerKind::Text: break;
        }
        // Emptiness is judged after trimming, so an answer of blanks only counts as not answered.
        return text.empty() ? NotAnswered() : HtmlText(work_.GetFieldText(field));
    }

    // An answer the question's kind does not know, as stored; "Not answered" when empty.
    static std::string Or(const std::string& text) {
        return text.empty() ? NotAnswered() : HtmlText(text);
    }

    void Table(const Question& question) {
        // Called only after IsEmptyList has found that the list exists and has cells.
        const data::TextList& cells = *work_.GetFieldLst(question.field);
        const std::size_t columns = question.columns.size();
        std::string html = kTableStart + "<caption>" + Escaped(question.words) + "</caption>\n<thead><tr>";
        for (const Column& column : question.columns)
            html += "<th scope=\"col\">" + Escaped(column.title) + "</th>";
        html += "</tr></thead>\n<tbody>\n";
        // Cells are stored row by row, one per column, and a short last row is padded. Five cells
        // under two columns give three rows, the last holding one cell and one empty cell.
        for (std::size_t row = 0; row < cells.size(); row += columns) {
            html += "<tr>";
            for (std::size_t c = 0; c < columns; ++c) {
                const std::string cell = row + c < cells.size() ? cells[row + c] : "";
                // Cells of amount columns are trimmed before the plain-decimal test; other cells
                // keep their blanks.
                html += "<td>" +
                        (question.columns[c].kind == CellKind::Amount ? AmountCell(Trimmed(cell))
                                                                      : HtmlText(cell)) +
                        "</td>";
            }
            html += "</tr>\n";
        }
        Line(html + "</tbody>\n</table>");
    }

    data::FieldStore work_;  // a copy: worksheets are unpacked into it one at a time
    std::vector<int> screens_;
    std::string html_;
};

// Returns the HTML-converted name of the dependant whose worksheet index matches, or an empty
// string when none does.
std::string PersonName(const std::vector<assessment::DependantRecord>& dependants, int index) {
    for (const assessment::DependantRecord& dependant : dependants)
        if (dependant.index == index) return HtmlText(dependant.name);
    return {};
}

void Findings(const assessment::FamilyRecords& family, platform::Dialogs& dialogs,
              RecordWriter& out) {
    data::TextList lines;
    // The checks write text lines, which WarningsFromLines turns into warnings; any boxes the
    // checks raise go to dialogs.
    assessment::RunCompletionChecks(family, dialogs, lines);
    const std::vector<assessment::Warning> warnings = assessment::WarningsFromLines(lines);
    out.Line("<h2>What the claim still lacks</h2>");
    if (warnings.empty()) {
        out.Line("<p>The completion checks found nothing missing.</p>");
        return;
    }
    out.Line(kTableStart + "<thead><tr><th scope=\"col\">Finding</th><th scope=\"col\">Dependant</th>"
             "<th scope=\"col\">Screen to complete</th></tr></thead>\n<tbody>");
    for (const assessment::Warning& warning : warnings) {
        // Only the dependants' findings name their worksheet; the others name the spouse in
        // their message or concern no one.
        const bool aboutDependant = warning.screenIndex == assessment::kDependantDetailsStep ||
                                    warning.screenIndex == assessment::kDependantIncomeStep ||
                                    warning.screenIndex == assessment::kDependantCircumstancesStep;
        // who stays empty for every other finding, and also when no dependant has the index.
        const std::string who =
            aboutDependant ? PersonName(family.Dependants(), warning.worksheetIndex) : "";
        const std::string_view step = StepTitle(warning.screenIndex);
        // The screen column shows kScreenGroupBase plus the index, followed by the step title when
        // there is one.
        out.Line("<tr><td>" + HtmlText(warning.message) + "</td><td>" + who + "</td><td>" +
                 std::to_string(kScreenGroupBase + warning.screenIndex) +
                 (step.empty() ? "" : " " + Escaped(step)) + "</td></tr>");
    }
    out.Line("</tbody>\n</table>");
}

// Why a dependant's maintenance matters: the first change date on which the family passed the
// family circumstance test and the dependant passed the test for maintenance, as the walk over
// the change dates finds it.
void Reason(const assessment::FamilyRecords& family, const assessment::DependantRecord& dependant,
            RecordWriter& out) {
    platform::RecordingDialogs quiet;  // the boxes were shown once already
    // Dates are walked in the order ChangeDates gives them. The first date on which both tests
    // pass ends the walk; if no date passes, nothing is written under the dependant's heading.
    for (const data::Date date : assessment::ChangeDates(family)) {
        if (!assessment::FamilyCircumstanceTest(family, quiet, date)) continue;
        // A fresh recorder for each date, so the table lists only the steps from the date that
        // passed.
        StepRecorder recorder;
        if (!assessment::DependantTest(dependant, assessment::dpMaintenance, date, recorder))
            continue;
        // The three amounts are worked out again for that date with the quiet dialogs, and Money
        // rounds each to cents.
        out.Line("<p>Under 16 on 1 July 2001. On " + data::FormatDate(date) +
                 ", the first change date on which both tests passed, the family passed the family "
                 "circumstance test (family income " +
                 Money(assessment::FamilyATI(family, quiet, date)) + ", base rate threshold " +
                 Money(assessment::BaseRateThreshold(family, date)) + ", higher income threshold " +
                 Money(assessment::HigherIncomeThreshold(family, date)) +
                 ") and this dependant passed the dependant test for maintenance:</p>");
        std::string rows;
        for (const Step& step : recorder.steps)
            rows += "<tr><th scope=\"row\">" + HtmlText(step.label) + "</th><td>" +
                    (step.passed ? "passed" : "failed") + "</td></tr>\n";
        out.Line(kTableStart + "<thead><tr><th scope=\"col\" width=\"66%\">Step of the test</th><th scope=\"col\">"
                 "Result</th></tr></thead>\n<tbody>\n" + rows + "</tbody>\n</table>");
        return;
    }
}

void MaintenanceRelevance(const assessment::FamilyRecords& family, platform::Dialogs& dialogs,
                          RecordWriter& out) {
    data::TextList lines;
    // The lines list the relevant dependants; an empty list means no dependant is relevant.
    assessment::MaintenanceRelevantDependants(family, dialogs, lines);
    out.Line("<h2>Dependants whose maintenance affects the claim</h2>");
    if (lines.empty()) {
        out.Line("<p>No dependant's maintenance affects the claim.</p>");
        return;
    }
    for (const std::string& line : lines) {
        // Each line starts with the dependant's index before '='; the rest of the line is not read
        // here.
        const int index = std::stoi(line.substr(0, line.find('=')));
        const auto& dependants = family.Dependants();
        const auto dependant = std::find_if(dependants.begin(), dependants.end(),
                                            [&](const auto& d) { return d.index == index; });
        // A line whose index matches no dependant is skipped, so it gets no heading.
        if (dependant == dependants.end()) continue;
        out.Line("<h3>" + Name(dependant->name) + "</h3>");
        Reason(family, *dependant, out);
    }
}

}  // namespace

// Works one byte at a time: each Windows-1252 byte maps to a single code point, so the output is
// UTF-8 whatever the input bytes are.
std::string HtmlText(const std::string& win1252) {
    std::string html;
    for (char c : win1252) {
        const char32_t code = data::Win1252ToCodePoint(static_cast<unsigned char>(c));
        // C0 controls other than tab and newline, DEL and the C1 range all become U+FFFD, so a
        // carriage return is replaced as well.
        const bool control = (code < 0x20 && code != '\t' && code != '\n') ||
                             (code >= 0x7F && code <= 0x9F);
        if (control) {
            html += "\xEF\xBF\xBD";  // U+FFFD
        } else if (code < 0x80) {
            // ASCII goes through Escaped, so the markup characters become references.
            html += Escaped(std::string_view(&c, 1));
        } else {
            html += data::Win1252ToUtf8(std::string_view(&c, 1));
        }
    }
    return html;
}

std::string ClaimRecordHtml(const data::FieldStore& store, const data::ScreenPosition& position,
                            const ReadState& read, platform::Dialogs& dialogs) {
    // The writer copies the store, so loading worksheets for the answers never touches the
    // caller's store.
    RecordWriter out(store, position);
    out.Line("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
             "<title>Family tax benefit claim 2001-2002: record of the answers</title>\n<style>" +
             std::string(kStyle) + "</style>\n</head>\n<body>");
    out.Line("<h1>Family tax benefit claim for the income year 1 July 2001 to 30 June 2002</h1>");
    out.Line("<p>Every answer of the claim in the order of the interview, what the claim still "
             "lacks, and the dependants whose maintenance affects the claim.</p>");
    // The alert appears only when reading stopped early. Its text is already UTF-8, so it goes
    // through Escaped rather than HtmlText.
    if (!read.unread.empty())
        out.Line("<div class=\"unread\" role=\"alert\"><p><strong>This record is incomplete.</strong> "
                 "The return could not be read whole: only the answers read before the damaged "
                 "record are shown, and what the claim lacks is worked out from them alone.</p>"
                 "<p>" + Escaped(read.unread) + "</p></div>");
    out.Answers();
    // FamilyRecords is built from the caller's store, not from the writer's copy, so the findings
    // do not depend on which worksheet the answers loaded last.
    const assessment::FamilyRecords family(store);
    Findings(family, dialogs, out);
    MaintenanceRelevance(family, dialogs, out);
    out.Line("</body>\n</html>");
    return std::move(out).Html();
}

}  // namespace ftb::ftbfile
