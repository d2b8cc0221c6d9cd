#pragma once
// The maintenance payers (field 1264) as the maintenance tables use them: the payer column's
// pick list, and the Add Payer button for a payer forgotten on the list of payers.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/FieldStore.h"
#include "interview/ScreenBuilder.h"
#include "dialogs/Dialogs.h"

namespace ftb::screens {

// The payer names, in list order, blank ones left out.
data::TextList PayerNames(const data::FieldStore& store);

// The most characters a payer's name may have: the list of payers holds no more in its column.
constexpr std::size_t kPayerNameLength = 30;

// Why the payer list cannot hold `name` (a line break or other control character, a character
// the text code page cannot hold, more than kPayerNameLength characters); nothing when it can.
std::optional<std::string> PayerNameFault(std::string_view name);

// Asks for a new payer's name; a name that is not blank joins the payer list, which is then
// sorted by the names' upper-case text. A name the list cannot hold is refused with an error box
// that says why. Nothing changes when the box is cancelled, left blank or refused.
void AddPayer(data::FieldStore& store, platform::Dialogs& dialogs);

// The explanation and the "Add Payer" button beside it, at `top` of the screen.
std::vector<interview::TControlDecl> AddPayerControls(int top, std::function<void()> onClick);

}  // namespace ftb::screens
