#pragma once
// The ways a person puts text into an entry line without typing it, for the tests of the lines
// that must type it through their key filter.
#include <QString>

class QLineEdit;

namespace ftb::controls::testing {

enum class TPasteWay { CtrlV, ShiftInsert, ContextMenu, Drop };

// Puts `text` on the clipboard (or into the dragged data) and pastes it into `line` that way.
void PasteInto(QLineEdit& line, const QString& text, TPasteWay way);

const char* NameOf(TPasteWay way);

inline constexpr TPasteWay kPasteWays[] = {TPasteWay::CtrlV, TPasteWay::ShiftInsert,
                                           TPasteWay::ContextMenu, TPasteWay::Drop};

}  // namespace ftb::controls::testing
