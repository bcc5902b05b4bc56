#include "RavuzUzov/Catalogue/CatalogueLoader.h"

#include <exception>
#include <filesystem>
#include <new>
#include <string>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Catalogue/GameContentValidation.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RavuzUzov {

namespace {

constexpr std::int64_t kCurrentContentVersion = 2;

// A resource read and decoded; a file that cannot be read or does not decode is the
// loader's one error, with the text of the failure (the file, or the JSON path).
template <class T>
T decodedResource(const std::filesystem::path& path) {
    try {
        return Json::decodeText<T>(readWholeFile(path));
    } catch (const GameRuleError&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        throw GameRuleError::invalid(error.what());
    }
}

AssetInventory readInventory(const ResourceBundle& bundle) {
    const auto path = bundle.resource("asset-inventory-v1", "json");
    if (!path) throw GameRuleError::invalid("Missing asset inventory.");
    return decodedResource<AssetInventory>(*path);
}

}  // namespace

GameContent loadBundledContent(std::int64_t version, const ResourceBundle& bundle) {
    if (version != 1 && version != 2) throw GameRuleError::invalid("Missing bundled content.");
    const auto contentPath = bundle.resource("game-content-v" + std::to_string(version), "json");
    if (!contentPath) throw GameRuleError::invalid("Missing bundled content.");
    GameContent content = decodedResource<GameContent>(*contentPath);
    if (content.versions.content != version) throw GameRuleError::invalid("Bundled content has the wrong version.");
    const AssetInventory inventory = readInventory(bundle);
    // Available assets are confirmed where the game reads them: in the resource folder that
    // holds the bundle, installed with it.
    validateGameContentOrThrow(content, inventory.version, inventory.assets,
                               [&bundle](const std::string& path) { return bundle.containsResourceFile(path); });
    return content;
}

GameContent loadBundledContent(std::int64_t version) {
    // The version is checked before the bundle is looked for: no file is touched for it.
    if (version != 1 && version != 2) throw GameRuleError::invalid("Missing bundled content.");
    return loadBundledContent(version, coreResourceBundle());
}

AssetInventory bundledAssetInventory(const ResourceBundle& bundle) { return readInventory(bundle); }

GameContent loadCurrentContent() { return loadBundledContent(kCurrentContentVersion); }

}  // namespace RavuzUzov
