/*
 * Chooses between a fixed sentence and the host's hint; with no saved account and an empty hint
 * the result is "Offline. ", trailing space included.
 */
#include "OrreryUI/Account/AccountPaneText.h"

namespace OrreryUI::AccountPaneText {

std::string offline(bool hasSavedAccount, std::string_view hint) {
    if (hasSavedAccount) return "Offline. Your saved account remains on this device.";
    return "Offline. " + std::string(hint);
}

}  // namespace OrreryUI::AccountPaneText
