/*
 * Runs the Yes/No question of whether maintenance was received, or could have been, for one
 * dependant. The heading shows that dependant's name. FormCreate picks the current dependant and
 * decides whether the dependant list panel is shown. FormShow registers the answer and leave
 * handlers. A click in the panel saves the open worksheet and switches to the dependant on that
 * row. Yes moves on to the maintenance action screen. No clears that dependant's maintenance
 * answers and finishes the dependant.
 */
#include "screens/QNFTB_46.h"

#include <QListWidget>

#include "controls/Textlbl.h"
#include "controls/core/MarkupParser.h"
#include "controls/core/NameSubstitution.h"
#include "interview/Intrview.h"
#include "interview/ScreenBuilder.h"
#include "screens/DependantMaintenance.h"
#include "screens/DependantScreens.h"
#include "screens/MaintenanceNames.h"
#include "screens/MaintenancePanel.h"
#include "screens/ScreenFlow.h"
#include "screens/ScreenLayout.h"

namespace ftb::screens {

namespace {

// Heading caption used on entry. NameLines passes it through WithDependantName before it is shown.
const char* const kLabel = "Receipt or entitlement to maintenance for DName";
// The same caption with a line break before the name, used when the dependant was picked from the
// panel.
const char* const kPickedLabel = "Receipt or entitlement to maintenance for\r\nDName";

// Markup lines of the question. The three alternatives joined by OR share one Yes or No answer.
const std::vector<std::string> kQuestion = {
    "<S10;T1>Did you, your spouse, or this dependant <C12;J575>receive maintenance income<.;T1> "
    "for this dependant?  OR ",
    "Were you, your spouse, or this dependant entitled to receive maintenance income for this",
    "dependant?  OR ",
    "Were you or your spouse exempt from taking maintenance action for this dependant?<.>",
};

const std::vector<std::string> kHint = {
    "<X10><s2>Answer <T1>Yes<.> if any of the above applies to this dependant for any part of the",
    "income year, even if no maintenance was actually received.",
};

// Substitutes the dependant's name into the caption, splits the result into markup lines and wraps
// each line in the same style tags the constructor puts on the heading. Each split line gives one
// entry.
std::vector<std::string> NameLines(const data::FieldStore& store, const char* caption) {
    std::vector<std::string> lines;
    for (const std::string& line : controls::SplitMarkupLines(
             controls::WithDependantName(caption, store)))
        lines.push_back("<T1>" + line + "<.>");
    return lines;
}

}  // namespace

// Both answer buttons are enabled. The heading starts as the raw caption until SetUpDependant
// replaces its text; it finds the control by the name "TextLblName", so that name must stay the
// same in both places.
TQFTB_46::TQFTB_46(interview::TScreenContext& context) : TChildForm(context) {
    ShowYesButton = true;
    ShowNoButton = true;
    interview::Build(*this, {
                                ScreenText("TextLblName", 10, {"<T1>" + std::string(kLabel)}),
                                ScreenText("TextLbl1", 60, kQuestion),
                                HintBox(kHint, 2),
                            });
}

// A current dependant of -1 means none is chosen yet, so the first relevant dependant becomes
// current. If there are no relevant dependants, it stays -1.
void TQFTB_46::FormCreate() {
    if (CurrentDependant(Store()) == -1) {
        const std::vector<TRelevantDependant> dependants = RelevantDependants(Store(), Dialogs());
        if (!dependants.empty()) SetCurrentDependant(Store(), dependants.front().index);
    }
    // Without a dependant to ask about the screen hands over on show, with no panel to take away.
    if (EnteredDependant(Store()) == -1) return;
    // While a dependant is still pending, the panel is taken away. Once none are pending, the list
    // is shown so any dependant can be revisited.
    if (NextPendingDependant(Store(), Dialogs()))
        Frame().ShowSelectPanel({});
    else
        ShowDependantsPanel();
    SetUpDependant(kLabel);
}

// Opens the current dependant's worksheet and then rewrites the heading, so the name shown follows
// whatever dependant is current at the call.
void TQFTB_46::SetUpDependant(const char* caption) {
    OpenCurrentMaintainedDependant(*this);
    Find<controls::TTextLbl>("TextLblName")->SetText(NameLines(Store(), caption));
}

// Each maintenance-relevant dependant, picked by position (two may share a display name).
void TQFTB_46::ShowDependantsPanel() {
    // Entries keep the order of RelevantDependants, so list row n maps back to dependants[n] in
    // ListBoxFFSClick and SelectCurrentInPanel. That mapping needs the same order on every call.
    data::TextList entries;
    for (TRelevantDependant& dependant : RelevantDependants(Store(), Dialogs()))
        entries.push_back(std::move(dependant.name));
    ShowMaintenancePanel(*this, entries);
    Run().ListClick = [this](QObject* Sender) { Guarded([&] { ListBoxFFSClick(Sender); }); };
}

// Highlights the row of the current dependant. If no relevant dependant matches, the selection is
// left as it was.
void TQFTB_46::SelectCurrentInPanel() {
    if (Frame().PanelFreeFormSelect()->isHidden()) return;
    const std::vector<TRelevantDependant> dependants = RelevantDependants(Store(), Dialogs());
    for (std::size_t row = 0; row < dependants.size(); ++row)
        if (dependants[row].index == CurrentDependant(Store()))
            Frame().ListBoxFFS()->setCurrentRow(static_cast<int>(row));
}

// LeaveWithoutMaintainedDependant decides whether the screen leaves at once. When it leaves, no
// handlers are registered and the buttons are not shown.
void TQFTB_46::FormShow(QObject* /*Sender*/) {
    if (LeaveWithoutMaintainedDependant(*this)) return;
    RegisterNextYesNo(*this, [this](QObject* Sender) { ChildFormYesNoClick(Sender); });
    // Leaving, also backwards, takes the panel away with the screen.
    RegisterLeaveCheck(*this, [this] { Frame().ShowSelectPanel({}); });
    ShowYesNo(*this);
    SelectCurrentInPanel();
}

// A row index of -1 means the list has no current row.
void TQFTB_46::ListBoxFFSClick(QObject* Sender) {
    QListWidget* list = Frame().ListBoxFFS();
    if (Sender != list) return;  // a navigator node
    const int line = list->currentRow();
    if (line < 0) return;
    const std::vector<TRelevantDependant> dependants = RelevantDependants(Store(), Dialogs());
    // A row past the last relevant dependant has no worksheet to switch to. With three dependants,
    // a click on row 3 only shows the message.
    if (line >= static_cast<int>(dependants.size())) {
        ShowInformation("Worksheets cannot be added from this screen. Edit existing worksheets "
                        "only.");
    } else {
        // The open worksheet is saved before the current dependant changes, so the previous
        // dependant's answers are kept.
        Frame().SaveCurrentWorksheet();
        SetCurrentDependant(Store(), dependants[static_cast<std::size_t>(line)].index);
        SetUpDependant(kPickedLabel);
    }
    // Runs after both branches, so after a refused click the highlight returns to the current
    // dependant.
    SelectCurrentInPanel();
}

void TQFTB_46::ChildFormYesNoClick(QObject* Sender) {
    if (IsYes(*this, Sender)) {
        MoveAfterAnswer(*this, kMaintenanceActionScreen);
        return;
    }
    // A declined deletion keeps the answers; the dependant is done all the same.
    ClearDependantMaintenance(*this, CurrentDependantName(Store()));
    FinishCurrentDependant(*this, Sender);
}

}  // namespace ftb::screens
