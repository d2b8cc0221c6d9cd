/*
 * Builds caption text that names the current spouse or dependant from the worksheet store, with
 * verbs set to agree with the name. Each name is escaped with MarkupLiteral so that the markup
 * pass draws it as typed. CurrentRecord gives the current worksheet index or -1, and WorksheetName
 * turns -1 into an empty name, so a missing record removes the placeholder. The file also holds a
 * case-insensitive replace, lookup of a worksheet by name, and clearing of a group of fields after
 * a warning.
 */
#include "controls/core/NameSubstitution.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "controls/core/StateFields.h"

namespace ftb::controls {
namespace {

constexpr int kNameField = 710;

// The name of worksheet index w of list n; empty when there is no such worksheet or name.
std::string WorksheetName(const data::FieldStore& store, int list, int index) {
    // -1 from CurrentRecord means no current record, and gives an empty name.
    if (index < 0) return {};
    auto value = store.GetWorksheetValue(list, index, kNameField);
    // A name field holding a non-text value counts as no name.
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

std::string ReplaceFirst(std::string text, std::string_view placeholder,
                         std::string_view replacement) {
    std::size_t at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), replacement);
    return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form of std::equal returns false when the lengths differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Unlike the placeholder replacement, names are compared in exact case. HighestWorksheetNumber is
// used as the count of worksheets, since indexes run from 0 below it.
int FindByName(const data::FieldStore& store, int list, std::string_view name) {
    const int highest = store.HighestWorksheetNumber(list);
    for (int index = 0; index < highest; ++index) {
        auto value = store.GetWorksheetValue(list, index, kNameField);
        const auto* text = std::get_if<std::string>(&value);
        if (text != nullptr && *text == name) return index;
    }
    return -1;
}

}  // namespace

std::string MarkupLiteral(std::string_view text) {
    std::string literal;
    literal.reserve(text.size());
    // Example: "a<b;c" becomes "a<#60>b<#59>c".
    for (const char c : text) {
        if (c == '<' || c == ';')
            literal += "<#" + std::to_string(static_cast<unsigned char>(c)) + ">";
        else if (c == '\r' || c == '\n')
            literal += ' ';
        else
            literal += c;
    }
    return literal;
}

std::string ReplaceAllIgnoringCase(std::string text, std::string_view placeholder,
                                   std::string_view replacement) {
    // Without this guard an empty placeholder would match at each position without advancing, and
    // the loop would never end.
    if (placeholder.empty()) return text;
    std::string out;
    std::size_t pos = 0;
    // Scans left to right. Matches do not overlap and replaced text is not scanned again, so
    // "havehasHAVEHAS" with "has" gives "hashas".
    while (pos < text.size()) {
        if (text.size() - pos >= placeholder.size() &&
            EqualIgnoringCase(std::string_view(text).substr(pos, placeholder.size()), placeholder)) {
            out += replacement;
            pos += placeholder.size();
        } else {
            out += text[pos++];
        }
    }
    return out;
}

std::string WithDependantName(std::string caption, const data::FieldStore& store) {
    const int index = CurrentRecord(store, kCurrentDependantField, data::kDependantList);
    return ReplaceFirst(std::move(caption), "DName",
                        MarkupLiteral(WorksheetName(store, data::kDependantList, index)));
}

std::string WithSpouseName(std::string caption, const data::FieldStore& store) {
    const int index = CurrentRecord(store, kCurrentSpouseField, data::kSpouseList);
    // The verbs agree before the name goes in, so that a name is never taken for a verb.
    caption = ReplaceAllIgnoringCase(std::move(caption), "HaveHas", "has");
    caption = ReplaceAllIgnoringCase(std::move(caption), "WasWere", "was");
    return ReplaceFirst(std::move(caption), "SName",
                        MarkupLiteral(WorksheetName(store, data::kSpouseList, index)));
}

std::string WithClaimantWording(std::string caption) {
    // Unlike WithSpouseName, every "SName" is replaced, in any case.
    caption = ReplaceAllIgnoringCase(std::move(caption), "SName", "You");
    caption = ReplaceAllIgnoringCase(std::move(caption), "HaveHas", "have");
    return ReplaceAllIgnoringCase(std::move(caption), "WasWere", "were");
}

int FindDependantByName(const data::FieldStore& store, std::string_view name) {
    return FindByName(store, data::kDependantList, name);
}

int FindSpouseByName(const data::FieldStore& store, std::string_view name) {
    return FindByName(store, data::kSpouseList, name);
}

bool ClearWithConfirmation(data::FieldStore& store, platform::Dialogs& dialogs,
                           const std::vector<int>& fields, std::string caption,
                           std::string_view name, bool useName, std::string message) {
    if (useName) {
        caption = ReplaceAllIgnoringCase(std::move(caption), "XXX", name);
        message = ReplaceAllIgnoringCase(std::move(message), "XXX", name);
    }
    // When every field is already empty, no warning is shown and nothing is marked modified.
    bool allEmpty = std::all_of(fields.begin(), fields.end(),
                                [&](int field) { return store.FieldIsEmpty(field); });
    if (allEmpty) return true;
    // A refused warning clears nothing and returns false.
    if (!dialogs.Warning(caption, message)) return false;
    for (int field : fields) {
        // Only non-empty field numbers are cleared, and only such a clear marks the return as
        // modified.
        if (!data::FieldStore::IsFieldNumber(field) || store.FieldIsEmpty(field)) continue;
        data::FieldStore::ClearSlot(store.SlotOf(field));
        store.SetModified(true);
    }
    return true;
}

}  // namespace ftb::controls
