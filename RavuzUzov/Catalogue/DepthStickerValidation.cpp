// The sticker and theme-presentation sections of the depth catalogue check.

#include <algorithm>
#include <set>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/Text.h"
#include "RavuzUzov/Catalogue/DepthContent.h"
#include "RavuzUzov/Catalogue/DepthNumbers.h"
#include "RavuzUzov/Catalogue/DepthValidationSteps.h"
#include "RavuzUzov/Catalogue/GameContent.h"

namespace RavuzUzov::DepthValidationSteps {

namespace {

bool contains(const std::vector<std::int64_t>& values, std::int64_t value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The first rung must be at least 1 and each next one strictly larger, so 1, 5, 5 is refused while
// a single rung passes. Together these make every rung positive and unique.
bool risingRungs(const std::vector<std::int64_t>& rungs) {
    if (rungs.empty() || rungs.front() < 1) return false;
    for (std::size_t i = 0; i + 1 < rungs.size(); ++i) {
        if (!(rungs[i] < rungs[i + 1])) return false;
    }
    return true;
}

bool validContinuation(const StickerContinuation& then) {
    // Equal presence means both or neither is set, and exactly one is required. That also makes
    // the next line sound: when times is absent, every must hold a value.
    if (then.times.has_value() == then.every.has_value()) return false;
    return then.times ? *then.times >= 2 : *then.every >= 1;
}

// A single-rung sticker is stored under its plain ID. A ladder reads back every stored ID
// made of its own ID, "-" and a positive decimal number as one of its rungs, and the
// lookup of an earned ID takes the first sticker that reads it; so such a plain ID could be
// credited to the ladder, and both could reward the same cosmetic. No other pair can meet:
// a ladder's own IDs always carry a number after its ID, and a single-rung sticker reads
// back nothing but its exact ID.
bool readsAsRungOf(const StickerDefinition& sticker, const StickerDefinition& other) {
    return !sticker.hasRungs() && other.hasRungs() && other.rung(sticker.id).has_value();
}

// Takes the index rather than the sticker so that the comparison with the others can skip the
// sticker itself. The IDs of rewarded cosmetics gather in the caller's set, which is complete only
// after every sticker has been through here.
void checkSticker(const DepthContent& depth, std::size_t index, std::set<std::string>& rewarded,
                  std::vector<ContentIssue>& issues) {
    const auto& sticker = depth.stickers[index];
    const std::string name = "Sticker " + sticker.id;
    // An ID may not begin with the prefix that marks references to sticker rewards, however valid
    // it is otherwise.
    if (!ContentValidation::isValidIdentifier(sticker.id) || Text::characterCount(sticker.id) > 60 ||
        sticker.id.starts_with(stickerReferencePrefix)) {
        addError(issues, name + " has an invalid ID.");
    }
    if (!risingRungs(sticker.rungs)) addError(issues, name + " needs rising rungs.");
    if (sticker.then && !validContinuation(*sticker.then)) addError(issues, name + " has an invalid continuation.");
    if (sticker.titles) {
        // Title keys are text, so each is read as a number and looked up among the listed rungs. A
        // key that isn't a number fails, and so does a rung that only the continuation would
        // reach.
        const bool titled = std::all_of(sticker.titles->begin(), sticker.titles->end(), [&](const auto& title) {
            const auto rung = readDecimalInteger(title.first);
            return rung && contains(sticker.rungs, *rung);
        });
        if (!titled) addError(issues, name + " titles a rung it doesn't have.");
    }
    if (Text::isBlank(sticker.name) || Text::isBlank(sticker.words) || sticker.symbol.empty() ||
        Text::characterCount(sticker.symbol) > 60) {
        addError(issues, name + " needs its name, words, and symbol.");
    }
    // The violet test sits in the else branch because only there is the optional known to hold a
    // colour.
    if (const auto colour = CosmeticColour::fromHex(sticker.colour); !colour) {
        addError(issues, name + " needs a colour.");
    } else if (colour->isAgentZeroViolet()) {
        addError(issues, name + " is Zarov Edur's violet.");
    }
    // Absent rewards are treated as an empty list, so a sticker without any passes.
    for (const auto rung : sticker.rewards.value_or(std::vector<std::int64_t>{})) {
        if (!contains(sticker.rungs, rung)) {
            addError(issues, name + " rewards a rung it doesn't have.");
            // A rung that isn't listed gets no reference, so it can't mark a cosmetic as rewarded.
            continue;
        }
        // The reward is tied to its cosmetic by ID alone: the prefix followed by the sticker's ID
        // for that rung must be the ID of a cosmetic in the catalogue.
        const auto reference = std::string(stickerReferencePrefix) + sticker.rungID(rung);
        const auto cosmetic = depth.cosmetic(reference);
        // A reward must exist and have no price. The reference is recorded even after this error,
        // which hides nothing later, since the caller looks up only cosmetics without a price.
        if (!cosmetic || cosmetic->pricePoints) addError(issues, name + " must reward a sticker-only cosmetic.");
        rewarded.insert(reference);
    }
    // Only this sticker is tried as the plain ID. The opposite direction of each pair is covered
    // when the other sticker has its turn.
    for (std::size_t other = 0; other < depth.stickers.size(); ++other) {
        if (other != index && readsAsRungOf(sticker, depth.stickers[other])) {
            addError(issues, name + " could be taken for a rung of sticker " + depth.stickers[other].id + ".");
        }
    }
}

bool isAcceptableName(const std::string& text) {
    // This limit is in bytes, unlike the character counts used for stickers, so a name with
    // multi-byte characters reaches 128 sooner.
    return !Text::isBlank(text) && text.size() <= 128;
}

bool keysAndNamesMatch(const TextMap& names, const std::set<std::string>& expected) {
    // Equal sizes plus every key being expected prove that the key sets are identical. With a and
    // b expected, names for a and c have the right size but fail on c.
    if (names.size() != expected.size()) return false;
    for (const auto& [key, value] : names) {
        if (!expected.contains(key) || !isAcceptableName(value)) return false;
    }
    return true;
}

// Looser than keysAndNamesMatch: names for further keys are allowed. An absent map is accepted
// only when there are no keys to name.
bool namesEvery(const std::optional<TextMap>& names, const std::set<std::string>& keys) {
    for (const auto& key : keys) {
        if (!names) return false;
        const auto found = names->find(key);
        if (found == names->end() || !isAcceptableName(found->second)) return false;
    }
    return true;
}

void checkPresentation(const DepthThemePresentation& presentation, const DepthContent& depth, const GameContent& game,
                       std::vector<ContentIssue>& issues) {
    const std::string name = "Theme " + std::string(Json::rawValue(presentation.theme));
    if (!keysAndNamesMatch(presentation.vehicleNames, garageVehicleIDs())) {
        addError(issues, name + " lacks garage vehicle names.");
    }
    const auto today = std::find_if(game.themes.begin(), game.themes.end(),
                                    [&](const ThemePresentation& t) { return t.theme == presentation.theme; });
    if (today != game.themes.end()) {
        // Each vehicle the game's own presentation already names must keep exactly that name; a
        // missing entry counts as renamed. If the game has no presentation for this theme, the
        // comparison is skipped.
        const bool renamed = std::any_of(today->vehicleNames.begin(), today->vehicleNames.end(), [&](const auto& entry) {
            const auto found = presentation.vehicleNames.find(entry.first);
            return found == presentation.vehicleNames.end() || found->second != entry.second;
        });
        if (renamed) addError(issues, name + " renames today's vehicles.");
    }
    std::set<std::string> itemIDs;
    for (const auto& item : depth.items) itemIDs.insert(item.id);
    if (!keysAndNamesMatch(presentation.itemNames, itemIDs)) addError(issues, name + " lacks item names.");

    std::set<std::string> cosmeticIDs;
    std::set<std::string> slots;
    // Slot names are required only for slots that some cosmetic uses, so the first cosmetic in a
    // new slot also brings the need for a slot name.
    for (const auto& cosmetic : depth.cosmetics) {
        cosmeticIDs.insert(cosmetic.id);
        slots.insert(std::string(Json::rawValue(cosmetic.slot)));
    }
    if (!namesEvery(presentation.cosmeticNames, cosmeticIDs) || !namesEvery(presentation.slotNames, slots)) {
        addError(issues, name + " lacks cosmetic names.");
    }

    // At least two looks are required because look() keeps the first for season 1 and cycles
    // through the rest.
    const bool cups = isAcceptableName(presentation.bronzeCupName) && isAcceptableName(presentation.silverCupName) &&
                      isAcceptableName(presentation.championCupName) && !presentation.topCupNames.empty() &&
                      std::all_of(presentation.topCupNames.begin(), presentation.topCupNames.end(), isAcceptableName) &&
                      presentation.looks.size() >= 2 &&
                      std::all_of(presentation.looks.begin(), presentation.looks.end(),
                                  [](const std::string& look) { return ContentValidation::isValidIdentifier(look); });
    if (!cups) addError(issues, name + " lacks cup names or season looks.");
}

}  // namespace

void checkStickerIdentifiers(const DepthContent& depth, std::vector<ContentIssue>& issues) {
    std::vector<std::string> ids;
    for (const auto& sticker : depth.stickers) ids.push_back(sticker.id);
    checkIdentifiers(ids, "sticker", issues);
}

void checkStickersAndThemes(const DepthContent& depth, const GameContent& game, std::vector<ContentIssue>& issues) {
    std::set<std::string> rewarded;
    // This pass must finish before the next loop, which reads the rewarded set; a reward from a
    // later sticker would otherwise be missed.
    for (std::size_t i = 0; i < depth.stickers.size(); ++i) checkSticker(depth, i, rewarded, issues);
    for (const auto& cosmetic : depth.cosmetics) {
        if (!cosmetic.pricePoints && !rewarded.contains(cosmetic.id)) {
            addError(issues, "Cosmetic " + cosmetic.id + " has no price and no sticker.");
        }
    }
    // The reverse rule: a cosmetic that is sold may not carry the prefix reserved for rewards.
    for (const auto& cosmetic : depth.cosmetics) {
        if (cosmetic.pricePoints && cosmetic.id.starts_with(stickerReferencePrefix)) {
            addError(issues, "Cosmetic " + cosmetic.id + " is named like a sticker reward.");
        }
    }
    std::set<RacerTheme> themes;
    for (const auto& presentation : depth.themes) themes.insert(presentation.theme);
    // The count catches repeats that the set would swallow: two presentations of one theme number
    // 2 but leave a set of 1.
    if (depth.themes.size() != 2 || themes != std::set<RacerTheme>(allRacerThemes.begin(), allRacerThemes.end())) {
        addError(issues, "Both theme presentations are required.");
    }
    for (const auto& presentation : depth.themes) checkPresentation(presentation, depth, game, issues);
}

}  // namespace RavuzUzov::DepthValidationSteps
