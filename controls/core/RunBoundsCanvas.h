#pragma once
// A canvas that draws nothing and keeps every run a pass draws with its rectangle: where the
// words of a marked-up text stand (so a check can see whether they fit the label and the screen
// and stay clear of the other controls, and a link's words are found by its hotspots). It
// measures through the canvas the label paints on.
#include <string>
#include <vector>

#include "controls/core/TextCanvas.h"

namespace ftb::controls {

class TRunBoundsCanvas : public TTextCanvas {
  public:
    explicit TRunBoundsCanvas(TTextCanvas& measuring) : measuring_(measuring) {}

    void SetFont(const TFontDesc& font) override { measuring_.SetFont(font); }
    TTextSize MeasureText(std::string_view text) override { return measuring_.MeasureText(text); }
    void DrawText(int x, int y, std::string_view text) override;
    void FillRect(const TRect&, TColor) override {}
    void Frame3D(const TRect&, TColor, TColor, int) override {}
    void DrawWrappedText(const TRect& rect, std::string_view text) override;
    void Beep() override {}

    struct TRun {
        TRect Bounds;  // Right and Bottom are excluded
        std::string Text;
    };
    // The runs drawn so far, in drawing order.
    const std::vector<TRun>& Runs() const { return runs_; }

  private:
    TTextCanvas& measuring_;
    std::vector<TRun> runs_;
};

}  // namespace ftb::controls
