/*
 * Ends editing without its leave check in every TCustomNumEdit and every TMyGrid inside the
 * window, nested ones included.
 */
#include "controls/EndEditing.h"

#include <QWidget>

#include "controls/MyGrids.h"
#include "controls/TaxEdit.h"

namespace ftb::controls {

void EndEditingUnchecked(QWidget& window) {
    for (TCustomNumEdit* field : window.findChildren<TCustomNumEdit*>()) field->EndEditingUnchecked();
    for (TMyGrid* grid : window.findChildren<TMyGrid*>()) grid->EndEditingUnchecked();
}

}  // namespace ftb::controls
