#include "controls/core/RunBoundsCanvas.h"

namespace ftb::controls {

void TRunBoundsCanvas::DrawText(int x, int y, std::string_view text) {
    if (text.empty()) return;
    const TTextSize size = measuring_.MeasureText(text);
    runs_.push_back({{x, y, x + size.Width, y + size.Height}, std::string(text)});
}

// The component name of a label without lines fills the rectangle it is wrapped in.
void TRunBoundsCanvas::DrawWrappedText(const TRect& rect, std::string_view text) {
    if (!text.empty()) runs_.push_back({rect, std::string(text)});
}

}  // namespace ftb::controls
