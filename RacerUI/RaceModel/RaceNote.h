#pragma once
// What the race screens tell the child about a save that could not be confirmed: a race
// command is kept for retry, or the finished race's settlement is still unconfirmed.

#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RacerUI {

enum class RaceNote { saveFailed, settleFailed };

// Raw values "saveFailed", "settleFailed".
std::span<const RavuzUzov::Json::EnumEntry<RaceNote>> rawValues(RaceNote);
std::string_view raceNoteText(RaceNote note);

}  // namespace RacerUI
