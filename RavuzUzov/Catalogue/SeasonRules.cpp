/*
 * Turns showdown numbers into seasons, cups and stages, and splits trophy counts into decimal
 * digits. Both cup overloads end in cupAtPosition; the one taking a running number first splits it
 * into season and position, both counted from 1. cupStage and cupCounts get their answers by
 * division instead of walking through the showdowns. TrophyRollup and milestonePlace work on bare
 * counts and need no rules.
 */
#include "RavuzUzov/Catalogue/SeasonRules.h"

#include <algorithm>
#include <limits>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

namespace {

// The cup awarded at a position of a season, by the position's entry in the cup list.
std::optional<CupKind> cupAtPosition(const std::vector<std::int64_t>& cupShowdowns, std::int64_t position,
                                     std::int64_t topSeason) {
    // The index in the list picks the cup, not the number found there: with {4, 8, 12}, position 8
    // is at index 1 and gives silver. If a position is listed twice, the first entry decides.
    const auto found = std::find(cupShowdowns.begin(), cupShowdowns.end(), position);
    if (found == cupShowdowns.end()) return std::nullopt;
    switch (found - cupShowdowns.begin()) {
        case 0: return CupKind::bronze();
        case 1: return CupKind::silver();
        default: return CupKind::top(topSeason);
    }
}

}  // namespace

// Bronze and silver carry no season, so they answer 1 and 2 whichever season they were won in; a
// top cup of any season but 1 has no tier.
std::optional<std::int64_t> CupKind::tier() const {
    switch (kind) {
        case Case::bronze: return 1;
        case Case::silver: return 2;
        case Case::top: return season == 1 ? std::optional<std::int64_t>(3) : std::nullopt;
    }
    return std::nullopt;
}

const SeasonRules& SeasonRules::standard() {
    static const SeasonRules rules{12, {4, 8, 12}};
    return rules;
}

std::optional<CupKind> SeasonRules::cup(std::int64_t showdown) const {
    // Valid rules always have a positive season length; refuse to divide by anything else.
    if (showdown <= 0 || showdownsPerSeason <= 0) return std::nullopt;
    // Taking 1 off first keeps the last showdown inside its own season. With twelve a season,
    // showdown 12 gives index 0 and position 12, the top cup of season 1; showdown 16 gives index
    // 1 and position 4, a bronze.
    const std::int64_t seasonIndex = (showdown - 1) / showdownsPerSeason;
    const std::int64_t position = (showdown - 1) % showdownsPerSeason + 1;
    return cupAtPosition(cupShowdowns, position, seasonIndex + 1);
}

std::optional<CupKind> SeasonRules::cup(std::int64_t season, std::int64_t position) const {
    // A season below 1 counts as season 1. The position is not wrapped into the next season, so 13
    // finds no cup under the standard rules.
    return cupAtPosition(cupShowdowns, position, std::max<std::int64_t>(season, 1));
}

std::int64_t SeasonRules::cupStage(std::int64_t showdown) const {
    // An empty cup list counts as one cup, and the width is at least 1, so neither division below
    // can be by zero. Standard rules give width 12 / 3 = 4: showdown 5 is stage 4 / 4 + 1 = 2, and
    // 13 is stage 4.
    const auto cups = static_cast<std::int64_t>(cupShowdowns.empty() ? 1 : cupShowdowns.size());
    const std::int64_t width = std::max<std::int64_t>(showdownsPerSeason / cups, 1);
    const std::int64_t before = showdown <= 0 ? 0 : showdown - 1;
    return before / width + 1;
}

CupCounts SeasonRules::cupCounts(std::int64_t completedShowdowns) const {
    if (cupShowdowns.size() != 3 || showdownsPerSeason <= 0) return {};
    const std::int64_t won = std::max<std::int64_t>(completedShowdowns, 0);
    // One cup for reaching its position the first time, plus one for each full season since. After
    // 17 showdowns under the standard rules, bronze is (17 - 4) / 12 + 1 = 2, silver 1 and top 1.
    // A result beyond 64 bits is held at the largest value.
    const auto count = [&](std::int64_t cupShowdown) -> std::int64_t {
        if (won < cupShowdown) return 0;
        // Wide arithmetic: a cup position far below zero must not wrap the difference.
        const __int128 earned = (static_cast<__int128>(won) - cupShowdown) / showdownsPerSeason + 1;
        return earned > std::numeric_limits<std::int64_t>::max() ? std::numeric_limits<std::int64_t>::max()
                                                                  : static_cast<std::int64_t>(earned);
    };
    return {count(cupShowdowns[0]), count(cupShowdowns[1]), count(cupShowdowns[2])};
}

// A zero season length or a list without exactly three cups is stored as read; cup, cupStage and
// cupCounts each handle such values themselves.
void fromJson(const Json::Reader& r, SeasonRules& out) {
    out.showdownsPerSeason = r.get<std::int64_t>("showdownsPerSeason");
    out.cupShowdowns = r.get<std::vector<std::int64_t>>("cupShowdowns");
}

Json::Value toJson(const SeasonRules& value) {
    return Json::ObjectWriter()
        .put("showdownsPerSeason", value.showdownsPerSeason)
        .put("cupShowdowns", value.cupShowdowns)
        .take();
}

TrophyRollup::TrophyRollup(std::int64_t c) : count(std::max<std::int64_t>(c, 0)) {
    std::int64_t rest = count;
    std::int64_t place = 0;
    std::int64_t value = 1;
    while (rest > 0) {
        const std::int64_t digit = rest % 10;
        // Digits come out lowest first, so each is inserted at the front. 305 gives {2, 100, 3}
        // and then {0, 1, 5}; its zero digit makes no group, and a count of 0 makes none at all.
        if (digit != 0) groups.insert(groups.begin(), Group{place, value, digit});
        rest /= 10;
        ++place;
        if (rest > 0) value *= 10;  // only grows while a higher digit exists, so it never overflows
    }
}

std::optional<std::int64_t> milestonePlace(std::int64_t from, std::int64_t to) {
    if (to < 10 || from < 0 || from >= to) return std::nullopt;
    std::optional<std::int64_t> best;
    for (std::int64_t power = 10;; power *= 10) {
        // A multiple of power was passed when the quotient grew. Larger powers overwrite smaller
        // ones: from 95 to 103 both 10 and 100 qualify and 100 is kept, while from 95 to 99
        // nothing qualifies.
        if (to / power > from / power) best = power;
        if (power > to / 10) break;  // the next power would pass `to` (or overflow)
    }
    return best;
}

}  // namespace RavuzUzov
