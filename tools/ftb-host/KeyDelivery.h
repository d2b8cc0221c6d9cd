#pragma once
// Keys given to a control as a person types them. While a screen reader's accessibility bus is
// attached, Qt holds every typed key back until the bus's key listeners have seen it and then
// hands it to the control; each function here returns only once the control has had the key,
// so the next key goes to where the focus is after this one, and checks see what it did.
#include <QString>
#include <QWidget>
#include <Qt>

namespace ftb::host {

// On a real display a window that has just opened gets the keyboard a moment later, when the
// display server says so (on Wayland also the main window as the interview starts, and again
// when a box closes); a person waits for it before typing on. Returns when a window has the
// keyboard (the box, while one is open), or after two seconds.
void WaitForKeyboardWindow();

void KeyClick(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void KeyClick(QWidget* target, char character);
// A character without a key of its own (outside ASCII).
void KeyText(QWidget* target, const QString& text);

}  // namespace ftb::host
