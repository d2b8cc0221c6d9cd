/*
 * Interprets a label's marked-up lines, drawing their text runs on a canvas and moving a pen down
 * the label. RunMarkupPass builds a TMarkupPass for one pass, which reads each line as plain runs
 * and "<...>" tags, splits each tag into commands and dispatches each command on its first letter.
 * The section, line visibility, alignment, active link ids, hotspot lists and base font live in
 * the caller's TMarkupState, so they carry from line to line and from one pass into the next. Font
 * changes only mark the font stale, and UseFont hands it to the canvas just before text is
 * measured or drawn.
 */
#include "controls/core/MarkupPass.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "controls/core/MarkupParser.h"

namespace ftb::controls {
namespace {

// Characters of the parameter each command reads; the rest of the command is ignored.
constexpr std::size_t kStyleWidth = 3;
constexpr std::size_t kSizeWidth = 3;
constexpr std::size_t kFontNameWidth = 30;
constexpr std::size_t kColorWidth = 2;
constexpr std::size_t kColorTagWidth = 5;
constexpr std::size_t kPixelWidth = 4;
constexpr std::size_t kSpacingWidth = 2;
constexpr std::size_t kIdWidth = 5;  // links, variables, checks and sections
constexpr std::size_t kCharacterWidth = 3;

// Only bold, italic and underline can be set by a "T" command; any other bits of its number are
// dropped.
constexpr TFontStyles kMarkupStyleBits = fsBold | fsItalic | fsUnderline;
// In tenths of a line: LineAdvance multiplies the "H" height by this and divides by 10, so 10
// gives single spacing. It is used when an "L" command has no number.
constexpr int kDefaultLineSpacing = 10;
// The section an "s" command selects when it has no number.
constexpr int kDefaultSection = 1;

// The line being read: what is left of it starts at `Pos`; variables insert text there.
struct TMarkupLine {
    std::string Text;
    std::size_t Pos = 0;
    // Counts the variables inserted into this line, including those whose value came back empty.
    // Inserted text is read again as markup, so the cap stops a value that holds another "<V..>"
    // from inserting itself without end.
    int Insertions = 0;
};

// Lives for one pass only: the pen, indent, line spacing and working font start afresh each time,
// while everything in `st_` outlives it.
class TMarkupPass {
public:
    // The pen starts at the content's top left. The working font starts as the base font exactly
    // as given, not rescaled by Scale, until a "." command.
    TMarkupPass(const TMarkupPassInput& input, TMarkupState& state, TTextCanvas& canvas)
        : in_(input),
          st_(state),
          canvas_(canvas),
          penX_(input.ContentLeft),
          penY_(input.ContentTop),
          lineSpacing_(input.LineSpacing),
          font_(state.BaseFont) {}

    int Run() {
        for (const std::string& line : in_.Lines) RunLine(line);
        // The pen y after the last line, which the layout uses to fit the label's height.
        return penY_;
    }

private:
    bool SectionShown() const {
        // Runs are drawn and most commands run only while the section set by the last "s" is the
        // layout's current section or the always-shown one.
        return st_.Section == in_.CurrentSection || st_.Section == kAlwaysShownSection;
    }

    void RunLine(const std::string& source) {
        // Each line starts visible; a failed "v" check can hide the rest of it.
        st_.LineVisible = true;
        // A comment line takes no vertical space.
        if (!source.empty() && source.front() == ';') return;  // a comment
        TMarkupLine line{source};
        // A check that hides the line stops the reading at once, so the rest of the line's
        // commands never run.
        while (line.Pos < line.Text.size() && st_.LineVisible) {
            // The view is taken afresh on each round because InsertVariable replaces `line.Text`.
            const std::string_view text = line.Text;
            const std::size_t open = text.find('<', line.Pos);
            // The ">" is looked for only after the "<". For "ab<T1>cd": open 2, close 5, "ab" is
            // drawn, the tag is "T1", Pos becomes 6, and the next round draws "cd" as text.
            const std::size_t close =
                open == std::string_view::npos ? open : text.find('>', open + 1);
            if (close == std::string_view::npos) {
                // No complete tag is left: the rest of the line, any "<" included, is text.
                DrawRun(text.substr(line.Pos));
                break;
            }
            DrawRun(text.substr(line.Pos, open - line.Pos));
            // A copy: a variable in the tag rewrites the line the tag was read from.
            const std::string tag(text.substr(open + 1, close - open - 1));
            // Pos moves past the tag before its commands run, so that a variable inserts its value
            // just after the tag.
            line.Pos = close + 1;
            for (const std::string_view command : SplitTagCommands(tag)) RunCommand(command, line);
        }
        // A hidden line, or one in a section not shown, takes no vertical space. Otherwise the pen
        // goes down one line advance and back to the left edge plus the indent set by "X".
        if (st_.LineVisible && SectionShown()) {
            penY_ = ClampCoordinate(static_cast<long long>(penY_) + LineAdvance());
            penX_ = ClampCoordinate(static_cast<long long>(in_.ContentLeft) + indent_);
        }
    }

    void RunCommand(std::string_view command, TMarkupLine& line) {
        if (command.empty()) {
            // An empty command sounds the alert, but only in a shown section.
            if (SectionShown()) canvas_.Beep();
            return;
        }
        const char letter = command.front();
        const std::string_view parameter = command.substr(1);
        // "s" is handled before the section test so that text in a hidden section can switch the
        // section back on.
        if (letter == 's') {
            st_.Section = ParseMarkupNumber(parameter, kIdWidth).value_or(kDefaultSection);
            return;
        }
        if (!SectionShown()) return;
        switch (letter) {
            case '.':
                ResetFont();
                break;
            case 'T':
                if (const auto style = RequiredNumber(parameter, kStyleWidth)) {
                    font_.Style = static_cast<TFontStyles>(*style & kMarkupStyleBits);
                    FontChanged();
                }
                break;
            case 'S':
                if (const auto size = RequiredNumber(parameter, kSizeWidth)) {
                    // The number is a design size; Scale converts it to the label's current scale.
                    font_.Size = in_.Scale.FontSize(*size);
                    FontChanged();
                }
                break;
            case 'F':
                // Up to 30 characters are taken as the name as they stand, with no number check,
                // so an empty parameter gives an empty name.
                font_.Name = std::string(parameter.substr(0, kFontNameWidth));
                FontChanged();
                break;
            case 'C':
                SetTableColor(parameter);
                break;
            case 'c':
                // Without a number this is 0, which restores the design colour.
                RunColorTag(ParseMarkupNumber(parameter, kColorTagWidth).value_or(0));
                break;
            case 'X':
                if (const auto value = RequiredNumber(parameter, kPixelWidth)) {
                    // The indent stays in force for later lines, because RunLine returns the pen
                    // to the left edge plus the indent.
                    indent_ = in_.Scale.Position(*value);
                    penX_ = ClampCoordinate(static_cast<long long>(in_.ContentLeft) + indent_);
                }
                break;
            case 'x':
                if (const auto value = RequiredNumber(parameter, kPixelWidth)) {
                    penX_ =
                        ClampCoordinate(static_cast<long long>(penX_) + in_.Scale.Position(*value));
                }
                break;
            case 'Y':
                if (const auto value = RequiredNumber(parameter, kPixelWidth)) {
                    // The sign is read from the text, since MovePenY uses only the size of a
                    // bottom-relative offset.
                    MovePenY(*value, parameter.front() == '-');
                }
                break;
            case 'y':
                if (const auto value = RequiredNumber(parameter, kPixelWidth)) {
                    penY_ =
                        ClampCoordinate(static_cast<long long>(penY_) + in_.Scale.Position(*value));
                }
                break;
            case 'L':
                lineSpacing_ =
                    ParseMarkupNumber(parameter, kSpacingWidth).value_or(kDefaultLineSpacing);
                break;
            case 'A':
                st_.Alignment = AlignmentOf(parameter);
                break;
            case 'J':
                // Every run drawn from here on becomes a jump hotspot with this id, until "J0", a
                // "." command or the layout clears the links.
                st_.ActiveJumpId = ParseMarkupNumber(parameter, kIdWidth).value_or(0);
                break;
            case 'G':
                st_.ActiveScreenId = ParseMarkupNumber(parameter, kIdWidth).value_or(0);
                break;
            case 'V':
                InsertVariable(ParseMarkupNumber(parameter, kIdWidth).value_or(0), line);
                break;
            case 'v':
                RunCheck(ParseMarkupNumber(parameter, kIdWidth).value_or(0));
                break;
            case '#':
                DrawCharacter(parameter);
                break;
            default:
                break;  // not a command of the markup
        }
    }

    // A parameter that must be a number; the alert sounds when it is not.
    std::optional<int> RequiredNumber(std::string_view parameter, std::size_t width) {
        // Any parameter that does not parse sounds the alert.
        const auto value = ParseMarkupNumber(parameter, width);
        if (!value) canvas_.Beep();
        return value;
    }

    void SetTableColor(std::string_view parameter) {
        // Both the 2-character index and its lookup in the colour table must succeed; otherwise
        // the alert sounds and the font is left as it was.
        const auto index = ParseMarkupNumber(parameter, kColorWidth);
        const auto color = index ? MarkupColor(*index) : std::nullopt;
        if (!color) {
            canvas_.Beep();
            return;
        }
        font_.Color = *color;
        FontChanged();
    }

    // A 0 puts the design colour into the base font as well as the working font, so a later "."
    // keeps it. Any other number lets OnColorTag change the current colour in place. With no
    // handler nothing changes and the font is not marked stale.
    void RunColorTag(int number) {
        if (number == 0) {
            st_.BaseFont.Color = in_.DesignFontColor;
            font_.Color = st_.BaseFont.Color;
        } else if (in_.OnColorTag) {
            TColor color = font_.Color;
            in_.OnColorTag(number, color);
            font_.Color = color;
        } else {
            return;
        }
        FontChanged();
    }

    // The size comes from the design size rescaled, not from the base font, and any jump or screen
    // link that is open ends here.
    void ResetFont() {
        font_ = st_.BaseFont;
        font_.Size = in_.Scale.FontSize(in_.DesignFontSize);
        FontChanged();
        st_.ActiveJumpId = 0;
        st_.ActiveScreenId = 0;
    }

    // From the top of the content area, or with a leading minus sign so that the next line ends
    // that far above the bottom of the label, inside its bevels.
    void MovePenY(int value, bool fromBottom) {
        // Example, if Position(-5) gives -5: with LabelHeight 100, BevelInset 2 and a line advance
        // of 14, penY becomes 100 - 5 - 2 - 14 = 79, and the next line ends at 93.
        const long long offset = in_.Scale.Position(value);
        if (fromBottom) {
            penY_ = ClampCoordinate(static_cast<long long>(in_.LabelHeight) - std::llabs(offset) -
                                    in_.BevelInset - LineAdvance());
        } else {
            penY_ = ClampCoordinate(in_.ContentTop + offset);
        }
    }

    static TMarkupAlignment AlignmentOf(std::string_view parameter) {
        // Only the first character counts; anything other than "R" or "C", an empty parameter
        // included, means left.
        const char letter = parameter.empty() ? '\0' : parameter.front();
        if (letter == 'R') return TMarkupAlignment::Right;
        if (letter == 'C') return TMarkupAlignment::Centre;
        return TMarkupAlignment::Left;
    }

    // The value is put in front of the unread rest of the line and read again from Pos 0, so any
    // tags in it run as commands. Number 0, a missing handler or an empty value leave the line as
    // it is.
    void InsertVariable(int number, TMarkupLine& line) {
        if (number == 0 || !in_.OnScreenTag) return;
        if (line.Insertions >= kMaxVariableInsertionsPerLine) return;
        ++line.Insertions;
        std::string value;
        in_.OnScreenTag(number, value);
        if (value.empty()) return;
        line.Text = value.append(line.Text, line.Pos);
        line.Pos = 0;
    }

    void RunCheck(int number) {
        // Number 0 or no handler lets the line show. A handler starts from false, so one that
        // leaves `pass` untouched hides the rest of the line.
        bool pass = true;
        if (number != 0 && in_.OnCheckTag) {
            pass = false;
            in_.OnCheckTag(number, pass);
        }
        st_.LineVisible = pass;
    }

    // A character drawn as text whatever it means to the markup ("<#60>" draws "<"), so that a
    // name or answer placed into a text shows as typed. Codes outside 1..255 sound the alert.
    void DrawCharacter(std::string_view parameter) {
        const auto code = ParseMarkupNumber(parameter, kCharacterWidth);
        // Three characters are read, so "<#60>" gives code 60.
        if (!code || *code < 1 || *code > 255) {
            canvas_.Beep();
            return;
        }
        const char character = static_cast<char>(*code);
        DrawRun(std::string_view(&character, 1));
    }

    void DrawRun(std::string_view run) {
        // Only a drawing pass draws or records hotspots, which makes a non-drawing pass run the
        // commands alone.
        if (run.empty() || !in_.Drawing || !SectionShown()) return;
        UseFont();
        const TTextSize size = canvas_.MeasureText(run);
        // Right alignment moves the pen left by the run's width, so the run ends where the pen
        // stood; centre moves it left by half the width.
        if (st_.Alignment == TMarkupAlignment::Right) {
            penX_ = ClampCoordinate(static_cast<long long>(penX_) - size.Width);
        } else if (st_.Alignment == TMarkupAlignment::Centre) {
            penX_ = ClampCoordinate(static_cast<long long>(penX_) - size.Width / 2);
        }
        canvas_.DrawText(penX_, penY_, run);
        const TRect rect{penX_, penY_, ClampCoordinate(static_cast<long long>(penX_) + size.Width),
                         ClampCoordinate(static_cast<long long>(penY_) + size.Height)};
        // Each run gets its own hotspot, so a link drawn across several runs or lines gives
        // several rectangles.
        if (st_.ActiveJumpId > 0) st_.JumpHotspots.push_back({st_.ActiveJumpId, rect});
        if (st_.ActiveScreenId > 0) st_.ScreenHotspots.push_back({st_.ActiveScreenId, rect});
        penX_ = rect.Right;
    }

    // Round(TextHeight("H") × line spacing / 10) in the current font.
    long long LineAdvance() {
        // The font is applied first so that the "H" height is measured in the current font.
        UseFont();
        // The height is cached until UseFont applies a new font. Example: "H" 16 high and spacing
        // 15 give round(240 / 10.0) = 24.
        if (!lineHeight_) lineHeight_ = canvas_.MeasureText("H").Height;
        return RoundCoordinate(
            static_cast<double>(static_cast<long long>(*lineHeight_) * lineSpacing_) / 10);
    }

    void FontChanged() { fontApplied_ = false; }

    // Hands the current font to the canvas only when it has changed since it was last given.
    void UseFont() {
        if (fontApplied_) return;
        canvas_.SetFont(font_);
        fontApplied_ = true;
        // A new font can change the "H" height, so the cached value is dropped.
        lineHeight_.reset();
    }

    const TMarkupPassInput& in_;
    TMarkupState& st_;
    TTextCanvas& canvas_;
    int penX_;
    int penY_;
    int indent_ = 0;
    int lineSpacing_;
    TFontDesc font_;
    // Starts false so that the first measure or draw of a pass hands the font to the canvas.
    bool fontApplied_ = false;
    std::optional<int> lineHeight_;
};

}  // namespace

int RunMarkupPass(const TMarkupPassInput& input, TMarkupState& state, TTextCanvas& canvas) {
    return TMarkupPass(input, state, canvas).Run();
}

}  // namespace ftb::controls
