#pragma once
// A note shown after an item or looks command.
// Stands in until the race items and pit stop screens exist: the cases only, which the shell model stores.

namespace RacerUI {

enum class ItemNote { saveFailed, changed };

}  // namespace RacerUI
