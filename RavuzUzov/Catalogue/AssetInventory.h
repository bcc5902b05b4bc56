#pragma once
// The asset inventory: one declaration per piece of production art or sound the content
// refers to, saying who owns it, whether its files exist yet and where they lie.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RavuzUzov {

enum class AssetStatus { planned, available };
std::span<const Json::EnumEntry<AssetStatus>> rawValues(AssetStatus);

// How planned assets count: a warning that does not fail loading, or an error.
enum class AssetValidationPolicy { allowPlanned, requireProduction };

struct AssetDeclaration {
    std::string id;
    std::string owner;  // "space", "street" or "shared"
    AssetStatus status = AssetStatus::planned;
    std::vector<std::string> paths;  // relative, slash-separated
    std::optional<std::string> implementationKey;  // for an asset drawn by code

    friend bool operator==(const AssetDeclaration&, const AssetDeclaration&) = default;
};

void fromJson(const Json::Reader& r, AssetDeclaration& out);
Json::Value toJson(const AssetDeclaration& value);

struct AssetInventory {
    std::int64_t version = 0;
    std::vector<AssetDeclaration> assets;

    friend bool operator==(const AssetInventory&, const AssetInventory&) = default;
};

void fromJson(const Json::Reader& r, AssetInventory& out);
Json::Value toJson(const AssetInventory& value);

// The first declaration with exactly this ID, or none.
const AssetDeclaration* assetDeclaration(std::span<const AssetDeclaration> assets, std::string_view id);

}  // namespace RavuzUzov
