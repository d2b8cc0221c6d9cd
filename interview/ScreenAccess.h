#pragma once
// The names a screen reader gives the controls of a shown screen.
class QWidget;

namespace ftb::interview {

class TChildForm;

// Every control of the screen that takes the focus gets a name: a button, check box or radio
// button is named by its caption already; an entry field, grid, list or combo box without a
// name of its own by the text declared before it (the last line that text shows, without
// markup). The screen's yellow hint box, where it has one, becomes their description.
void NameScreenControls(TChildForm& screen);

// The help topic a control carries: the focused link of a text, or for another control the one
// link of the text declared before it (a field's label that is a link); 0 when it carries none.
int HelpLinkOfControl(TChildForm& screen, const QWidget* control);

}  // namespace ftb::interview
