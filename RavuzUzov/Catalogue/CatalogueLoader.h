#pragma once
// Loading the catalogue from the resource bundle: read and decode both resources, check
// the content version, validate, and return the catalogue or throw.

#include <cstdint>

#include "RavuzUzov/Catalogue/AssetInventory.h"
#include "RavuzUzov/Catalogue/GameContent.h"
#include "RavuzUzov/Catalogue/ResourceBundle.h"

namespace RavuzUzov {

// The loading steps against a given bundle. Every failure is a GameRuleError invalid:
// "Missing bundled content.", "Bundled content has the wrong version.", "Missing asset
// inventory.", the joined validation errors, or the text of the read or decode error
// (which names the file or the JSON path).
GameContent loadBundledContent(std::int64_t version, const ResourceBundle& bundle);
// The same against the core resource bundle (located on first use).
GameContent loadBundledContent(std::int64_t version);
// Content version 2, the one the game plays, from the core resource bundle.
GameContent loadCurrentContent();

// The inventory alone, not validated; "Missing asset inventory." when absent, read and
// decode errors as above.
AssetInventory bundledAssetInventory(const ResourceBundle& bundle);

}  // namespace RavuzUzov
