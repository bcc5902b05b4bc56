#pragma once
// One applied economy transaction, stored in the ledger under its transaction ID. Only
// the economy rules build and read receipts; others see them inside the coded state.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

struct EconomyReceipt {
    enum class Kind { reward, vehicle, upgrade, race, tieRefund, item, cosmetic, shine, itemReturn };
    // Item ID to count. Ordered by item ID in byte order, which is the order of the
    // canonical basket text.
    using Items = std::map<std::string, std::int64_t>;

    static constexpr std::size_t maximumRelatedIDCharacters = 200;
    static constexpr std::size_t maximumItemEntries = 16;
    static constexpr std::size_t maximumItemIDBytes = 128;
    static constexpr std::size_t maximumItemIDCharacters = 80;
    static constexpr std::int64_t maximumItemCount = 99;

    Kind kind = Kind::reward;
    std::string relatedID;
    std::int64_t points = 0;
    std::int64_t charge = 0;
    std::optional<Items> items;

    // Throws GameRuleError::invalid at the first failure, in this order:
    // - the related ID is 1 to maximumRelatedIDCharacters characters of UTF-8, points and
    //   charge are not negative ("Invalid economy receipt.");
    // - a basket has 1 to maximumItemEntries entries, each an item ID of identifier
    //   characters (1 to maximumItemIDBytes bytes, at most maximumItemIDCharacters
    //   characters) with a count of 1 to maximumItemCount ("Invalid receipt items.");
    // - by kind: a reward gives 1 to 1920 points, exactly twice its charge, with no
    //   basket; a vehicle, upgrade, cosmetic or shine purchase has points, no charge and
    //   no basket; a race payment or tie refund has no points and a charge of 1600 or
    //   6400 (a meter size); an item purchase has points, no charge and a basket; an item
    //   return has a basket alone.
    void validate() const;

    // Whether `other`, a receipt about to be stored, is the same race payment or tie
    // refund as this stored one, possibly under the other meter size.
    bool isEquivalentRaceReceipt(const EconomyReceipt& other) const;

    // "booster:2,grip:1": entries sorted by item ID, each "ID:count", joined by ",".
    static std::string itemsText(const Items& basket);

    friend bool operator==(const EconomyReceipt&, const EconomyReceipt&) = default;
};

std::span<const Json::EnumEntry<EconomyReceipt::Kind>> rawValues(EconomyReceipt::Kind);

void fromJson(const Json::Reader& reader, EconomyReceipt& out);
Json::Value toJson(const EconomyReceipt& value);

}  // namespace RavuzUzov
