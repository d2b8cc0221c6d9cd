#pragma once
// The printable record of a claim: every answer of the return by part of the claim, in the
// interview's order and words, then the completion findings with the screen each leads to, then
// the dependants whose maintenance matters with the reason. One HTML file that fetches nothing,
// every answer escaped, in UTF-8.
#include <string>

#include "data/FieldStore.h"
#include "data/PlainFormat.h"
#include "dialogs/Dialogs.h"

namespace ftb::ftbfile {

// What the reading of the return left unread: empty when the return was read whole, otherwise
// the message that says where the reading stopped (UTF-8).
struct ReadState {
    std::string unread;
};

// The record as one HTML document. The boxes the assessment shows (a spouse's missing income)
// go to `dialogs`.
std::string ClaimRecordHtml(const data::FieldStore& store, const data::ScreenPosition& position,
                            const ReadState& read, platform::Dialogs& dialogs);

// A text of the return (Windows-1252) as HTML text: converted to UTF-8, markup characters as
// character references, control characters as the replacement character.
std::string HtmlText(const std::string& win1252);

}  // namespace ftb::ftbfile
