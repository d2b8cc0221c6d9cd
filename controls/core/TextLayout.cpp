/*
 * Holds a label's layout properties and markup state, and runs the markup pass on a canvas. Paint
 * runs a non-drawing pass and then a drawing pass, and then draws the bevels and fits the height.
 * The queries (plain text, links, runs, fit) replay passes on recording canvases and put state_
 * back afterwards, so the next paint starts where it would have. Every setter that changes
 * something reports through OnInvalidate. The mouse handlers hit-test the hotspots that the last
 * drawing pass left in state_.
 */
#include "controls/core/TextLayout.h"

#include <utility>

#include "controls/core/MarkupParser.h"
#include "controls/core/PlainTextCanvas.h"
#include "controls/core/RunBoundsCanvas.h"

namespace ftb::controls {
namespace {

const THotspot* HotspotAt(const std::vector<THotspot>& hotspots, int x, int y) {
    // The first hotspot in drawing order wins. Right and Bottom count as inside here, although a
    // run's bounds exclude them.
    for (const THotspot& hotspot : hotspots) {
        const TRect& r = hotspot.Rect;
        if (x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom) return &hotspot;
    }
    return nullptr;
}

}  // namespace

void TTextLayout::SetText(std::vector<std::string> lines) {
    text_ = std::move(lines);
    Invalidate();
}

void TTextLayout::SetText(std::string_view text) { SetText(SplitMarkupLines(text)); }

void TTextLayout::SetLineSpacing(int tenths) {
    // Only these setters skip an unchanged value; the others always ask for a repaint.
    if (tenths == lineSpacing_) return;
    lineSpacing_ = tenths;
    Invalidate();
}

void TTextLayout::SetCurrentSection(int section) {
    currentSection_ = section;
    Invalidate();
}

void TTextLayout::SetCalculateHeight(bool on) {
    if (on == calculateHeight_) return;
    calculateHeight_ = on;
    Invalidate();
}

void TTextLayout::SetBottomMargin(int pixels) {
    bottomMargin_ = pixels;
    Invalidate();
}

void TTextLayout::SetParentBottomMargin(int pixels) {
    parentBottomMargin_ = pixels;
    Invalidate();
}

void TTextLayout::SetBevelInner(TBevelCut cut) {
    bevelInner_ = cut;
    Invalidate();
}

void TTextLayout::SetBevelOuter(TBevelCut cut) {
    bevelOuter_ = cut;
    Invalidate();
}

void TTextLayout::SetBevelWidth(int pixels) {
    bevelWidth_ = pixels;
    Invalidate();
}

void TTextLayout::SetTransparent(bool on) {
    if (on == transparent_) return;
    transparent_ = on;
    Invalidate();
}

void TTextLayout::SetColor(TColor color) {
    color_ = color;
    Invalidate();
}

void TTextLayout::SetFont(TFontDesc font) {
    state_.BaseFont = std::move(font);
    Invalidate();
}

void TTextLayout::SetName(std::string name) {
    name_ = std::move(name);
    Invalidate();
}

void TTextLayout::SetBounds(const TLabelBounds& bounds) {
    if (bounds == bounds_) return;
    bounds_ = bounds;
    Invalidate();
}

// Records the design font size and colour used by "." and "<c0>" and the cursor restored off
// links, so it must come after those properties are set.
void TTextLayout::Loaded() {
    designFontSize_ = state_.BaseFont.Size;
    designFontColor_ = state_.BaseFont.Color;
    designCursor_ = cursor_;
}

void TTextLayout::ChangeScale(int multiplier, int divisor) {
    scale_ = TMarkupScale(multiplier, divisor);
    Invalidate();
}

void TTextLayout::Paint(TTextCanvas& canvas) {
    // The first pass draws nothing, but the section, alignment and base colour it leaves in state_
    // carry into the drawing pass, since state_ is not reset between them. Links are cleared
    // before each pass so that only the drawing pass's hotspots remain.
    ClearLinks();
    RunPass(canvas, false);
    if (!transparent_) canvas.FillRect(ClientRect(), color_);
    ClearLinks();
    const int finalPenY = RunPass(canvas, true);
    // A label without text shows its name, wrapped in the client rectangle in the base font.
    if (text_.empty()) {
        canvas.SetFont(state_.BaseFont);
        canvas.DrawWrappedText(ClientRect(), name_);
    }
    DrawBevels(canvas);
    // This can change the bounds and ask for another paint; a later paint that gives the same
    // bounds stops there.
    FitToContent(finalPenY);
}

// A single drawing pass is recorded as text, and the state is restored so the next paint is
// unaffected.
std::string TTextLayout::PlainText(TTextCanvas& measuring) {
    if (text_.empty()) return name_;
    TPlainTextCanvas recorder(measuring);
    const TMarkupState kept = state_;
    RunPass(recorder, true);
    state_ = kept;
    return recorder.Text();
}

std::vector<TTextLink> TTextLayout::JumpLinks(TTextCanvas& measuring) {
    if (text_.empty()) return {};
    TRunBoundsCanvas recorder(measuring);
    const TMarkupState kept = state_;
    ClearLinks();
    RunPass(recorder, true);
    std::vector<THotspot> hotspots = state_.JumpHotspots;
    state_ = kept;

    std::vector<TTextLink> links;
    std::vector<TPlainTextCanvas> words;
    for (const THotspot& hotspot : hotspots) {
        // Only neighbouring hotspots with the same id join into one link, so a link drawn again
        // after another link gives a second entry.
        if (links.empty() || links.back().JumpId != hotspot.Id) {
            links.push_back({hotspot.Id, {}, {}});
            words.emplace_back(measuring);
        }
        links.back().Rects.push_back(hotspot.Rect);
        // A run belongs to a hotspot when their top-left corners match.
        for (const TRunBoundsCanvas::TRun& run : recorder.Runs())
            if (run.Bounds.Left == hotspot.Rect.Left && run.Bounds.Top == hotspot.Rect.Top)
                words.back().DrawText(run.Bounds.Left, run.Bounds.Top, run.Text);
    }
    for (std::size_t i = 0; i < links.size(); ++i) links[i].Words = words[i].Text();
    return links;
}

void TTextLayout::Fit(TTextCanvas& measuring) {
    TRunBoundsCanvas recorder(measuring);
    FitToContent(ReplayPaint(recorder));
}

std::vector<TRect> TTextLayout::TextRuns(TTextCanvas& measuring) {
    TRunBoundsCanvas recorder(measuring);
    ReplayPaint(recorder);
    std::vector<TRect> runs;
    for (const TRunBoundsCanvas::TRun& run : recorder.Runs()) runs.push_back(run.Bounds);
    return runs;
}

// The passes of a paint on a canvas that only records, with the state the next paint starts
// from (its section, its links) kept as it was; returns the final pen y of the drawing pass.
int TTextLayout::ReplayPaint(TTextCanvas& recorder) {
    const TMarkupState kept = state_;
    ClearLinks();
    RunPass(recorder, false);
    ClearLinks();
    const int finalPenY = RunPass(recorder, true);
    if (text_.empty()) {
        recorder.SetFont(state_.BaseFont);
        recorder.DrawWrappedText(ClientRect(), name_);
    }
    state_ = kept;
    return finalPenY;
}

// A screen link wins over a jump link when the point lies in both.
void TTextLayout::MouseMove(int x, int y) {
    hoveredJumpId_ = 0;
    hoveredScreenId_ = 0;
    if (const THotspot* jump = HotspotAt(state_.JumpHotspots, x, y)) hoveredJumpId_ = jump->Id;
    if (const THotspot* screen = HotspotAt(state_.ScreenHotspots, x, y)) {
        hoveredScreenId_ = screen->Id;
        hoveredJumpId_ = 0;
    }
    const bool overLink = hoveredJumpId_ > 0 || hoveredScreenId_ > 0;
    cursor_ = overLink ? TCursor::crHandPoint : designCursor_;
}

void TTextLayout::MouseDown(int x, int y) {
    // The press looks at the links drawn now, not at those of the last move: a repaint since
    // then may have moved them.
    MouseMove(x, y);
    if (cursor_ != TCursor::crHandPoint) return;
    if (OnJumpClick && hoveredJumpId_ > 0) OnJumpClick(hoveredJumpId_);
    if (OnScreenClick && hoveredScreenId_ > 0) OnScreenClick(hoveredScreenId_);
}

void TTextLayout::Invalidate() const {
    if (OnInvalidate) OnInvalidate();
}

int TTextLayout::BevelsInUse() const {
    return (bevelInner_ != TBevelCut::bvNone ? 1 : 0) + (bevelOuter_ != TBevelCut::bvNone ? 1 : 0);
}

TRect TTextLayout::ClientRect() const { return {0, 0, bounds_.Width, bounds_.Height}; }

int TTextLayout::RunPass(TTextCanvas& canvas, bool drawing) {
    // Example: bevel width 2 with inner and outer bevels both in use gives an inset of 4 on each
    // side.
    const int inset = ClampCoordinate(static_cast<long long>(bevelWidth_) * BevelsInUse());
    const TMarkupPassInput input{
        .Lines = text_,
        .LineSpacing = lineSpacing_,
        .CurrentSection = currentSection_,
        .DesignFontSize = designFontSize_,
        .DesignFontColor = designFontColor_,
        .Scale = scale_,
        .ContentLeft = inset,
        .ContentTop = inset,
        .LabelHeight = bounds_.Height,
        .BevelInset = inset,
        .OnScreenTag = OnScreenTag,
        .OnCheckTag = OnCheckTag,
        .OnColorTag = OnColorTag,
        .Drawing = drawing,
    };
    return RunMarkupPass(input, state_, canvas);
}

void TTextLayout::ClearLinks() {
    state_.JumpHotspots.clear();
    state_.ScreenHotspots.clear();
    state_.ActiveJumpId = 0;
    state_.ActiveScreenId = 0;
}

void TTextLayout::DrawBevels(TTextCanvas& canvas) const {
    TRect rect = ClientRect();
    // The outer bevel is drawn first and the inner one inside it, each shrinking the rectangle by
    // the bevel width.
    for (const TBevelCut cut : {bevelOuter_, bevelInner_}) {
        if (cut == TBevelCut::bvNone) continue;
        const bool lowered = cut == TBevelCut::bvLowered;
        canvas.Frame3D(rect, lowered ? clBtnShadow : clBtnHighlight,
                       lowered ? clBtnHighlight : clBtnShadow, bevelWidth_);
        rect = {rect.Left + bevelWidth_, rect.Top + bevelWidth_, rect.Right - bevelWidth_,
                rect.Bottom - bevelWidth_};
    }
}

void TTextLayout::FitToContent(int finalPenY) {
    TLabelBounds bounds = bounds_;
    if (calculateHeight_) {
        // Example: bottom margin 8 and final pen y 92 give a height of 100.
        bounds.Height = ClampCoordinate(static_cast<long long>(bottomMargin_) + finalPenY);
    }
    // A margin of -1 turns the bottom anchoring off. Example: reference height 600, height 50 and
    // margin 10 give top 540.
    if (parentBottomMargin_ != -1 && parentClientHeight_) {
        bounds.Top = ClampCoordinate(static_cast<long long>(ReferenceHeight()) - bounds.Height -
                                     parentBottomMargin_);
    }
    // Callbacks fire only on a real change, which stops a paint from asking for itself again.
    if (bounds == bounds_) return;
    bounds_ = bounds;
    if (OnBoundsChanged) OnBoundsChanged();
    Invalidate();
}

int TTextLayout::ReferenceHeight() const {
    // At identity scale, outside design time and on a display taller than kTallDisplayHeight, the
    // design screen height is used instead of the parent's.
    if (scale_.IsIdentity() && !designing_ && displayHeight_ > kTallDisplayHeight) {
        return kDesignScreenHeight;
    }
    // FitToContent calls this only when the parent's client height is known.
    return *parentClientHeight_;
}

}  // namespace ftb::controls
