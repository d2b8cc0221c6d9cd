/*
 * Supplies the payer column of the maintenance tables. PayerNames filters the stored payer list
 * field. AddPayer lets the user add a forgotten payer through an input box, checks the name with
 * PayerNameFault, appends it and re-sorts the list. AddPayerControls lays out the explanation and
 * the button that calls the given handler.
 */
#include "screens/PayerList.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "interview/ScreenHelpers.h"
#include "screens/ScreenLayout.h"

namespace ftb::screens {

namespace {

bool IsBlank(const std::string& text) {
    // Blank means every byte is a space or a control code; an empty name also counts as blank.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

constexpr int kButtonLeft = 500;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 25;

}  // namespace

data::TextList PayerNames(const data::FieldStore& store) {
    data::TextList names;
    if (const data::TextList* list = store.GetFieldLst(interview::kPayerListField))
        std::copy_if(list->begin(), list->end(), std::back_inserter(names),
                     [](const std::string& name) { return !IsBlank(name); });
    return names;
}

std::optional<std::string> PayerNameFault(std::string_view name) {
    const auto isControl = [](char c) {
        const auto code = static_cast<unsigned char>(c);
        // The unheld-character marker is left out of this test so that it is reported by the code
        // page check below instead.
        return code != static_cast<unsigned char>(platform::kUnheldCharacter) &&
               (code < ' ' || code == 0x7F);
    };
    if (std::any_of(name.begin(), name.end(), isControl))
        return "The payer's name must be on one line. Please enter it without line breaks.";
    if (name.find(platform::kUnheldCharacter) != std::string_view::npos)
        return "The payer's name contains characters that cannot be kept in your tax return. "
               "Please use only letters, digits, spaces and punctuation.";
    // Length counts bytes, which are characters in the single-byte code page; e.g. a 31-character
    // name is refused, 30 passes.
    if (name.size() > kPayerNameLength)
        return "The payer's name can be at most " + std::to_string(kPayerNameLength) +
               " characters long. Please shorten it.";
    return std::nullopt;
}

void AddPayer(data::FieldStore& store, platform::Dialogs& dialogs) {
    const std::optional<std::string> name =
        dialogs.Input("Add Maintenance Payer", "Enter the name of the new payer below:", "");
    // A cancelled box gives nullopt and a name of only spaces is dropped, both without an error
    // box; tabs or other controls still reach the fault check.
    if (!name || name->find_first_not_of(' ') == std::string::npos) return;
    if (const std::optional<std::string> fault = PayerNameFault(*name)) {
        dialogs.Error(*fault);
        return;
    }
    data::TextList names;
    // The list is copied, appended and written back whole, starting empty when the field holds no
    // list yet.
    if (const data::TextList* list = store.GetFieldLst(interview::kPayerListField)) names = *list;
    names.push_back(*name);
    store.SetFieldLst(interview::kPayerListField, std::move(names));
    // Sorting runs after the store is updated, so the new name takes its sorted place instead of
    // staying last.
    interview::SortPayerList(store);
}

std::vector<interview::TControlDecl> AddPayerControls(int top, std::function<void()> onClick) {
    return {
        interview::Text("TextLblAddPayer", {kTextLeft, top, kButtonLeft - 2 * kTextLeft, 35},
                        {.Lines = {"Click this button if you have forgotten to add a payer",
                                   "and need to add them now:"},
                         .Color = kScreenColour}),
        interview::Button("BtnAddPayer", {kButtonLeft, top + 4, kButtonWidth, kButtonHeight},
                          {.Caption = "&Add Payer",
                           .OnClick = [onClick = std::move(onClick)](QObject*) { onClick(); }}),
    };
}

}  // namespace ftb::screens
