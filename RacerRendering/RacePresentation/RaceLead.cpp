/*
 * Ties each lead to its text in one table, which both the raw value list and the text lookup read.
 */
#include "RacerRendering/RacePresentation/RaceLead.h"

namespace RacerRendering {

namespace {
constexpr RavuzUzov::Json::EnumEntry<RaceLead> kLeadNames[] = {
    {RaceLead::ahead, "ahead"},
    {RaceLead::behind, "behind"},
    {RaceLead::level, "level"},
};
}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<RaceLead>> rawValues(RaceLead) { return kLeadNames; }

std::string_view raceLeadText(RaceLead lead) {
    for (const auto& entry : kLeadNames) {
        if (entry.value == lead) return entry.raw;
    }
    // Reached only by a value outside the enum.
    return "level";
}

}  // namespace RacerRendering
