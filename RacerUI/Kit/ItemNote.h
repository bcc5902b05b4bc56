#pragma once
// The note a purchase of race items or looks leaves under its buy button: the store may not
// have saved it (saveFailed: the coins are safe, the same tap tries again under the same
// operation), or it refused it because something changed (changed).

namespace RacerUI {

enum class ItemNote { saveFailed, changed };

}  // namespace RacerUI
