#pragma once
// A note shown after an item or looks command.
// Stands in until the race items, pit stop and looks screens exist: the cases only, which the
// items and looks models store.

namespace RacerUI {

enum class ItemNote { saveFailed, changed };

}  // namespace RacerUI
