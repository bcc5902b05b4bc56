#pragma once
// The sticker catalogue: long-running achievements earned in rungs of one counted goal.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

enum class StickerPage { math, racing, garage, seasons, style, experience };
std::span<const Json::EnumEntry<StickerPage>> rawValues(StickerPage);

enum class StickerGoal {
    answers, additionAnswers, subtractionAnswers, multiplicationAnswers, divisionAnswers,
    operationsTried, mediumAnswers, difficultAnswers, corrections, reviewsRight, meterFills,
    lifetimeCoins, races, wins, ties, clearWins, turnsWins, roughWins, mixedWins, rematchWins,
    whiskerWins, wireToWireWins, latePasses, bubbleBlasters, vehiclesOwned, todaysVehiclesOwned,
    proVehiclesOwned, legendVehiclesOwned, highestUpgrade, itemsUsed, bronzeCups, silverCups,
    topCups, seasonsFinished, coursesWithTrophy, biggestShelf, paintsWorn, highestShine, level
};
std::span<const Json::EnumEntry<StickerGoal>> rawValues(StickerGoal);

std::vector<StickerPage> allStickerPages();
std::vector<StickerGoal> allStickerGoals();
// The racer counter that holds the goal's count, for the five goals that have one.
std::optional<std::string> counterKey(StickerGoal goal);

// How a ladder goes on after its last listed rung.
struct StickerContinuation {
    std::optional<std::int64_t> times;
    std::optional<std::int64_t> every;

    // The next ladder value after v, or none (also when the step leaves 64 bits).
    std::optional<std::int64_t> value(std::int64_t after) const;

    friend bool operator==(const StickerContinuation&, const StickerContinuation&) = default;
};

inline constexpr std::string_view stickerReferencePrefix = "sticker.";

// The earned-rung ID inside a sticker-reward cosmetic ID, or none.
std::optional<std::string> stickerIDFromReference(std::string_view reference);

struct StickerDefinition {
    std::string id;
    StickerPage page = StickerPage::math;
    StickerGoal goal = StickerGoal::answers;
    std::vector<std::int64_t> rungs;
    std::optional<StickerContinuation> then;
    std::optional<std::vector<std::int64_t>> rewards;
    std::string name;
    std::string words;
    std::optional<std::map<std::string, std::string>> titles;
    std::string symbol;
    std::string colour;

    // Two or more listed rungs, or a continuation; a single-rung sticker otherwise.
    bool hasRungs() const;
    std::string rungID(std::int64_t rung) const;
    std::optional<std::string> rewardReference(std::int64_t forRung) const;
    std::vector<std::int64_t> rungsReached(std::int64_t count) const;
    std::optional<std::int64_t> nextRung(std::int64_t after) const;
    // The rung a stored earned-rung ID names for this sticker, or none.
    std::optional<std::int64_t> rung(std::string_view forID) const;

    friend bool operator==(const StickerDefinition&, const StickerDefinition&) = default;
};

void fromJson(const Json::Reader& r, StickerContinuation& out);
Json::Value toJson(const StickerContinuation& v);
void fromJson(const Json::Reader& r, StickerDefinition& out);
Json::Value toJson(const StickerDefinition& v);

}  // namespace RavuzUzov
