#pragma once
// The checks of a decoded catalogue against its asset inventory. Every failed rule adds
// one finding; nothing throws and nothing stops at the first finding.

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/AssetInventory.h"
#include "RavuzUzov/Catalogue/ContentIssue.h"
#include "RavuzUzov/Catalogue/GameContent.h"

namespace RavuzUzov {

// Answers whether the file of an asset path exists.
using AssetFileCheck = std::function<bool(const std::string& path)>;

// All findings in rule order. Without a file check, an available asset with files cannot
// be confirmed and is reported; `implementedKeys` names the drawings done in code.
std::vector<ContentIssue> validateGameContent(const GameContent& content, std::int64_t inventoryVersion,
                                              std::span<const AssetDeclaration> assets,
                                              AssetValidationPolicy policy, const AssetFileCheck& fileCheck,
                                              const std::set<std::string>& implementedKeys);

// Planned assets tolerated, no drawing keys; throws GameRuleError invalid with every error
// message joined by line feeds. The loader passes a file check rooted at the resource folder
// that holds the bundle.
void validateGameContentOrThrow(const GameContent& content, std::int64_t inventoryVersion,
                                std::span<const AssetDeclaration> assets, const AssetFileCheck& fileCheck = {});

}  // namespace RavuzUzov
