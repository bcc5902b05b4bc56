#pragma once
// The sections of the depth catalogue check, in the files that hold them. Each appends to
// the one issue list in the order its rules run.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Catalogue/ContentIssue.h"

namespace RavuzUzov {

struct DepthContent;
struct GameContent;

namespace DepthValidationSteps {

inline void addError(std::vector<ContentIssue>& issues, std::string message) {
    issues.push_back(ContentIssue::error(std::move(message)));
}

// Garage, items, experience, seasons, the book, buyable classes and the book's cap.
void checkGarageItemsAndSeasons(const DepthContent& depth, const GameContent& game, std::vector<ContentIssue>& issues);
// Cosmetic identifiers.
void checkCosmeticIdentifiers(const DepthContent& depth, std::vector<ContentIssue>& issues);
// Sticker identifiers.
void checkStickerIdentifiers(const DepthContent& depth, std::vector<ContentIssue>& issues);
// Cosmetic prices, each cosmetic, the one number and plate, Shine.
void checkCosmeticsAndShine(const DepthContent& depth, std::vector<ContentIssue>& issues);
// Each sticker, cosmetics without price or sticker, priced cosmetics named like rewards,
// and the theme presentations.
void checkStickersAndThemes(const DepthContent& depth, const GameContent& game, std::vector<ContentIssue>& issues);

}  // namespace DepthValidationSteps
}  // namespace RavuzUzov
