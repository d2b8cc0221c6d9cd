#pragma once
// Keys given to a control as a person types them. While a screen reader's accessibility bus is
// attached, Qt holds every typed key back until the bus's key listeners have seen it and then
// hands it to the control; each function here returns only once the control has had the key,
// so the next key goes to where the focus is after this one, and checks see what it did.
#include <QString>
#include <QWidget>
#include <Qt>

namespace ftb::host {

void KeyClick(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void KeyClick(QWidget* target, char character);
// A character without a key of its own (outside ASCII).
void KeyText(QWidget* target, const QString& text);

}  // namespace ftb::host
