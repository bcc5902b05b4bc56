#pragma once
// The equipped cosmetics of one vehicle or of the profile, by slot raw name, and the
// racing number the number cosmetic shows.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "RacerStorage/Profile/StorageCodecFwd.h"
#include "RavuzUzov/Catalogue/CosmeticSlot.h"

namespace RacerStorage {

struct CosmeticLook {
    std::map<std::string, std::string> equipped;  // slot raw name -> cosmetic id
    std::optional<std::int64_t> number;

    std::optional<std::string> equippedIn(RavuzUzov::CosmeticSlot slot) const;
    // A new look with `id` in `slot` (or the slot emptied when `id` is absent). Only the
    // "number" slot touches the number: equipping keeps the given number, else the current
    // one, else 0; removing the number cosmetic clears it.
    CosmeticLook equip(const std::optional<std::string>& id, RavuzUzov::CosmeticSlot slot,
                       std::optional<std::int64_t> newNumber = std::nullopt) const;

    friend bool operator==(const CosmeticLook&, const CosmeticLook&) = default;
};

void fromJson(const Json::Reader& reader, CosmeticLook& out);
Json::Value toJson(const CosmeticLook& value);

}  // namespace RacerStorage
