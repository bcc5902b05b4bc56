#pragma once
// Loading the catalogue from the resource bundle: read and decode both resources, check
// the content version, validate, and return the catalogue or throw.

#include <cstdint>

#include "RavuzUzov/Catalogue/AssetInventory.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"

namespace RavuzUzov {

// The loading steps against a given bundle. Throws GameRuleError invalid for what this
// step finds itself ("Missing bundled content.", "Bundled content has the wrong version.",
// "Missing asset inventory.", or the joined validation errors); read errors and JSON
// decode errors pass through unchanged.
GameContent loadBundledContent(std::int64_t version, const ResourceBundle& bundle);
// The same against the core resource bundle (located on first use).
GameContent loadBundledContent(std::int64_t version);
// Content version 2, the one the game plays, from the core resource bundle.
GameContent loadCurrentContent();

// The inventory alone, not validated; "Missing asset inventory." when absent.
AssetInventory bundledAssetInventory(const ResourceBundle& bundle);

}  // namespace RavuzUzov
