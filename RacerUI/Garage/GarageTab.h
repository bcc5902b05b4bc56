#pragma once
// The garage's tabs.
// Stands in until the garage and coin shop screens exist: the cases only, which the shell model stores.

namespace RacerUI {

enum class GarageTab { vehicles, customize, pitStop };

}  // namespace RacerUI
