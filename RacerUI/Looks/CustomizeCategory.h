#pragma once
// The looks category shown.
// Stands in until the looks screens exist: the cases only, which the shell model stores.

namespace RacerUI {

enum class CustomizeCategory { slot, shine };

}  // namespace RacerUI
