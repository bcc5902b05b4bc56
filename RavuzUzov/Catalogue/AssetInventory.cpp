/*
 * Converts the asset inventory between JSON and its structs, and finds single declarations by ID.
 * Reading or writing an inventory goes through the overloads for one declaration, and these handle
 * the status through the shared name table, so a changed name there changes what is read and what
 * is written.
 */
#include "RavuzUzov/Catalogue/AssetInventory.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

namespace {
constexpr Json::EnumEntry<AssetStatus> kStatusNames[] = {
    {AssetStatus::planned, "planned"},
    {AssetStatus::available, "available"},
};
}  // namespace

std::span<const Json::EnumEntry<AssetStatus>> rawValues(AssetStatus) { return kStatusNames; }

void fromJson(const Json::Reader& r, AssetDeclaration& out) {
    out.id = r.get<std::string>("id");
    out.owner = r.get<std::string>("owner");
    out.status = r.get<AssetStatus>("status");
    out.paths = r.get<std::vector<std::string>>("paths");
    // The one member read as optional; it pairs with putOptional in toJson, so the two must change
    // together.
    out.implementationKey = r.getOptional<std::string>("implementationKey");
}

Json::Value toJson(const AssetDeclaration& value) {
    return Json::ObjectWriter()
        .put("id", value.id)
        .put("owner", value.owner)
        .put("status", value.status)
        .put("paths", value.paths)
        .putOptional("implementationKey", value.implementationKey)
        .take();
}

void fromJson(const Json::Reader& r, AssetInventory& out) {
    out.version = r.get<std::int64_t>("version");
    out.assets = r.get<std::vector<AssetDeclaration>>("assets");
}

Json::Value toJson(const AssetInventory& value) {
    return Json::ObjectWriter().put("version", value.version).put("assets", value.assets).take();
}

// The pointer leads into the caller's span, so it is good only while those declarations stay where
// they are.
const AssetDeclaration* assetDeclaration(std::span<const AssetDeclaration> assets, std::string_view id) {
    for (const auto& asset : assets) {
        if (asset.id == id) return &asset;
    }
    return nullptr;
}

}  // namespace RavuzUzov
