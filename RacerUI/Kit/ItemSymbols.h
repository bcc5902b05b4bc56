#pragma once
// The symbol of a race item: its badge shows it, and so does every screen that shows an
// item's own symbol. The race screens, the pit stop and the result card all draw items, so
// the table sits in the kit.

#include <string_view>

namespace RacerUI {

// The symbol name of the item's ID; "shippingbox.fill" for an item the game does not name.
std::string_view itemSymbolName(std::string_view itemID);

}  // namespace RacerUI
