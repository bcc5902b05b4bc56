/*
 * Names the race notes from one table, shared by the raw-value lookup and the text function.
 */
#include "RacerUI/RaceModel/RaceNote.h"

#include "RavuzUzov/Base/Json.h"

namespace RacerUI {

namespace {
constexpr RavuzUzov::Json::EnumEntry<RaceNote> kNoteNames[] = {
    {RaceNote::saveFailed, "saveFailed"},
    {RaceNote::settleFailed, "settleFailed"},
};
}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<RaceNote>> rawValues(RaceNote) { return kNoteNames; }

std::string_view raceNoteText(RaceNote note) {
    for (const auto& entry : kNoteNames) {
        if (entry.value == note) return entry.raw;
    }
    // A note without an entry in the table gives an empty view.
    return {};
}

}  // namespace RacerUI
