/*
 * Decides a race from two finish times and maps outcomes to and from their text. The tie test
 * allows for rounding by scaling a small tolerance to the spacing of doubles at those times.
 */
#include "RavuzUzov/Race/RaceOutcome.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Race/RaceSimulationError.h"

namespace RavuzUzov {

namespace {

constexpr std::array<Json::EnumEntry<RaceOutcome>, 3> kOutcomeTexts{{
    {RaceOutcome::playerWin, "playerWin"},
    {RaceOutcome::rivalWin, "rivalWin"},
    {RaceOutcome::tie, "tie"},
}};

bool isValidFinishTime(double time) { return std::isfinite(time) && time >= 0; }

}  // namespace

std::span<const Json::EnumEntry<RaceOutcome>> rawValues(RaceOutcome) { return kOutcomeTexts; }

std::string_view raceOutcomeText(RaceOutcome outcome) { return Json::rawValue(outcome); }

std::optional<RaceOutcome> raceOutcomeFromText(std::string_view text) {
    return Json::enumFromRaw<RaceOutcome>(text);
}

double unitInLastPlace(double x) {
    // Built from the bits so no rounding mode or library routine can disturb it.
    const std::uint64_t biasedExponent = (std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF;
    if (biasedExponent == 0) return std::bit_cast<double>(std::uint64_t{1});
    // For 1.0 the biased exponent is 1023, and 971 in its place encodes 2^-52.
    if (biasedExponent > 52) return std::bit_cast<double>((biasedExponent - 52) << 52);
    // 2^(E-52) below the normal range is the subnormal with only bit (biased - 1) set.
    return std::bit_cast<double>(std::uint64_t{1} << (biasedExponent - 1));
}

RaceOutcome decideRaceOutcome(double playerFinishTime, double rivalFinishTime) {
    const double p = playerFinishTime;
    const double r = rivalFinishTime;
    if (!isValidFinishTime(p) || !isValidFinishTime(r)) throw RaceSimulationError::invalidFinishTime();
    if (p == r) return RaceOutcome::tie;
    // Near 60 seconds the spacing is 2^-47, so the tolerance is about 2.8e-14. The cap matters
    // only for huge times, where the spacing would swallow the window.
    const double tolerance = std::min(4 * std::max(unitInLastPlace(p), unitInLastPlace(r)), 1e-9);
    if (std::fabs(p - r) + tolerance < 0.01) return RaceOutcome::tie;
    return p < r ? RaceOutcome::playerWin : RaceOutcome::rivalWin;
}

}  // namespace RavuzUzov
