#pragma once
// Seasons of showdowns, the cups certain showdowns award, and the trophy roll-up of the
// trophy shelf.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

// A cup: bronze, silver, or the top cup of a season.
struct CupKind {
    enum class Case { bronze, silver, top };

    Case kind = Case::bronze;
    std::int64_t season = 0;  // only meaningful for `top`; 0 otherwise

    static CupKind bronze() { return {Case::bronze, 0}; }
    static CupKind silver() { return {Case::silver, 0}; }
    static CupKind top(std::int64_t season) { return {Case::top, season}; }

    // The event tier a first-season cup closes: bronze 1, silver 2, top of season 1 is 3.
    std::optional<std::int64_t> tier() const;

    friend bool operator==(const CupKind&, const CupKind&) = default;
};

struct CupCounts {
    std::int64_t bronze = 0;
    std::int64_t silver = 0;
    std::int64_t top = 0;

    std::int64_t total() const { return bronze + silver + top; }

    friend bool operator==(const CupCounts&, const CupCounts&) = default;
};

struct SeasonRules {
    std::int64_t showdownsPerSeason = 0;
    std::vector<std::int64_t> cupShowdowns;  // positions in a season (from 1): bronze, silver, top

    // Twelve showdowns a season; cups after the 4th, 8th and 12th.
    static const SeasonRules& standard();

    // The cup the n-th showdown won awards (n from 1), or none.
    std::optional<CupKind> cup(std::int64_t showdown) const;
    std::optional<CupKind> cup(std::int64_t season, std::int64_t position) const;
    // Stage of a showdown, running on across seasons (standard: 1–4 → 1, 5–8 → 2, …).
    std::int64_t cupStage(std::int64_t showdown) const;
    CupCounts cupCounts(std::int64_t completedShowdowns) const;

    friend bool operator==(const SeasonRules&, const SeasonRules&) = default;
};

void fromJson(const Json::Reader& r, SeasonRules& out);
Json::Value toJson(const SeasonRules& value);

// A trophy count broken into its non-zero decimal digits, highest place first.
struct TrophyRollup {
    struct Group {
        std::int64_t place = 0;  // decimal place, 0 for ones
        std::int64_t value = 0;  // 10 to the power of place
        std::int64_t count = 0;  // the digit, 1 to 9
        friend bool operator==(const Group&, const Group&) = default;
    };

    std::int64_t count = 0;
    std::vector<Group> groups;

    explicit TrophyRollup(std::int64_t count);

    friend bool operator==(const TrophyRollup&, const TrophyRollup&) = default;
};

// The largest power of ten (10 or more) with a multiple above `from` and not above `to`.
std::optional<std::int64_t> milestonePlace(std::int64_t from, std::int64_t to);

}  // namespace RavuzUzov

template <>
struct std::hash<RavuzUzov::CupKind> {
    std::size_t operator()(const RavuzUzov::CupKind& cup) const noexcept {
        const auto position = static_cast<std::size_t>(cup.kind);
        if (cup.kind != RavuzUzov::CupKind::Case::top) return std::hash<std::size_t>{}(position);
        return std::hash<std::size_t>{}(position) ^ (std::hash<std::int64_t>{}(cup.season) * 31u);
    }
};
