#pragma once
// The names a screen reader gives the controls of a shown screen.
class QWidget;

namespace ftb::interview {

class TChildForm;

// Every control of the screen that takes the focus gets a name: a button, check box or radio
// button is named by its caption already; an entry field, list or combo box without a name of
// its own by the text declared before it (the last line that text shows, without markup), a
// table by all the words of that text. A panel holding only radio buttons is named by the
// question declared before it, so the buttons keep their captions ("Yes", "No") and are heard
// with their question; a radio button that shares its container with other controls is
// described by that question instead. The screen's yellow hint box, where it has one, becomes
// the controls' description.
void NameScreenControls(TChildForm& screen);

// Makes a panel that holds only radio buttons a grouping for screen readers; called before the
// first panel is made, as Qt keeps what it was first told about a widget.
void PublishAnswerGroups();

// The help topic a control carries: the focused link of a text, or for another control the one
// link of the text declared before it (a field's label that is a link); 0 when it carries none.
int HelpLinkOfControl(TChildForm& screen, const QWidget* control);

}  // namespace ftb::interview
