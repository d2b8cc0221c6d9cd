#pragma once
// The end of a window's entries when the window is torn down rather than left: no entry field or
// grid cell in it runs its leave check any more, so the focus leaving them shows no box.
class QWidget;

namespace ftb::controls {

// Every entry field and grid inside `window` stops being edited without its leave check; what
// they show stays as it is.
void EndEditingUnchecked(QWidget& window);

}  // namespace ftb::controls
