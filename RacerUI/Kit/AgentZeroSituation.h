#pragma once
// The moment the rival speaks: before a showdown (also on the wanted card), or after a
// settled one, by its outcome.

namespace RacerUI {

enum class AgentZeroSituation { preview, playerWin, rivalWin, tie };

}  // namespace RacerUI
