// The cosmetic and Shine sections of the depth catalogue check.

#include <algorithm>
#include <set>

#include "RavuzUzov/Base/Checked.h"
#include "RavuzUzov/Base/Text.h"
#include "RavuzUzov/Catalogue/CosmeticPalette.h"
#include "RavuzUzov/Catalogue/DepthContent.h"
#include "RavuzUzov/Catalogue/DepthNumbers.h"
#include "RavuzUzov/Catalogue/DepthValidationSteps.h"

namespace RavuzUzov::DepthValidationSteps {

namespace {

using S = CosmeticSlot;

// The match is exact and case-sensitive, so "avatar-9" and "avatar-01" are refused. The set is
// built on the first call and reused afterwards.
bool isAvatarName(const std::string& text) {
    static const std::set<std::string> names = {"avatar-1", "avatar-2", "avatar-3", "avatar-4",
                                                "avatar-5", "avatar-6", "avatar-7", "avatar-8"};
    return names.contains(text);
}

// The style of the slot (sounds, celebration, frame, backdrops, cabinet, meter).
bool namesSlotStyle(const CosmeticDefinition& d) {
    switch (d.slot) {
    case S::horn: return d.hornSound().has_value();
    case S::engine: return d.engineSound().has_value();
    case S::celebration: return d.celebrationStyle().has_value();
    case S::frame: return d.frameStyle().has_value();
    case S::launchBackdrop:
    case S::garageBackdrop: return d.backdropStyle().has_value();
    case S::cabinet: return d.cabinetStyle().has_value();
    case S::meter: return d.meterPattern().has_value();
    default: return false;
    }
}

// Asks only the accessor that belongs to the slot, so a style readable for another slot doesn't
// count. A slot missing from this switch gives false, which the caller reports as a missing style.
bool namesAppearanceStyle(const CosmeticDefinition& d) {
    switch (d.slot) {
    case S::bodyKit: return d.bodyKitStyle().has_value();
    case S::rims: return d.rimStyle().has_value();
    case S::helmet: return d.helmetStyle().has_value();
    case S::outfit: return d.outfitStyle().has_value();
    default: return false;
    }
}

// The limit counts characters through Text::characterCount, and a symbol of exactly 60 still
// passes.
bool hasUsableSymbol(const CosmeticDefinition& d) {
    return d.symbol && !d.symbol->empty() && Text::characterCount(*d.symbol) <= 60;
}

void checkSymbolAndStyle(const CosmeticDefinition& d, const std::string& name, std::vector<ContentIssue>& issues) {
    // The first two groups each lean on their own helper, whose default is false. A slot added to
    // a group here must also be added to that helper, or its cosmetics are always reported.
    switch (d.slot) {
    case S::horn:
    case S::engine:
    case S::celebration:
    case S::frame:
    case S::launchBackdrop:
    case S::garageBackdrop:
    case S::cabinet:
    case S::meter:
        if (!namesSlotStyle(d)) addError(issues, name + " needs a style.");
        if (d.symbol) addError(issues, name + " cannot have a symbol.");
        break;
    case S::bodyKit:
    case S::rims:
    case S::helmet:
    case S::outfit:
        if (!namesAppearanceStyle(d)) addError(issues, name + " needs an appearance style.");
        if (d.symbol) addError(issues, name + " cannot have a symbol.");
        break;
    case S::decal:
    case S::badge:
        if (!hasUsableSymbol(d)) addError(issues, name + " needs a symbol.");
        if (d.style) addError(issues, name + " cannot have a style.");
        break;
    case S::finish:
        if (!d.finishStyle()) addError(issues, name + " needs a finish.");
        break;
    case S::trailStyle:
        if (!d.trailStyle()) addError(issues, name + " needs a trail style.");
        break;
    case S::paint:
    case S::stripe:
    case S::number:
    case S::plate:
    case S::trail:
    case S::glow:
    case S::keypad:
        if (d.symbol || d.style) addError(issues, name + " cannot have a symbol or style.");
        break;
    }
}

// Reports problems as it finds them and mostly carries on, so one cosmetic can collect several
// errors. An unreadable colour or palette ends the check early, so a single run may not list
// everything wrong with that cosmetic.
void checkCosmetic(const CosmeticDefinition& d, std::vector<ContentIssue>& issues) {
    const std::string name = "Cosmetic " + d.id;
    if (Text::characterCount(d.id) > 80) addError(issues, name + " has too long an ID.");

    // Colour is all or nothing by slot: a slot that uses one needs text that parses, and for any
    // other slot the mere presence of the field is an error, readable or not.
    if (CosmeticSlots::usesColour(d.slot)) {
        const auto colour = d.parsedColour();
        if (!colour) {
            addError(issues, name + " needs a colour.");
            // The violet test below dereferences the parsed colour, so the check cannot go on
            // without one.
            return;
        }
        if (colour->isAgentZeroViolet()) addError(issues, name + " is Zarov Edur's violet.");
    } else if (d.colour) {
        addError(issues, name + " cannot have a colour.");
    }

    if (CosmeticSlots::usesPalette(d.slot)) {
        const auto colours = d.paletteColours();
        // The palette must be readable before its size is looked at, and the permitted number of
        // colours depends on the slot. The steps below read the colours without testing again,
        // hence the return on failure.
        if (!colours || !CosmeticPalette::colourCountRange(d.slot).contains(colours->size())) {
            addError(issues, name + " needs its palette.");
            return;
        }
        if (std::any_of(colours->begin(), colours->end(), [](const CosmeticColour& c) { return c.isAgentZeroViolet(); })) {
            addError(issues, name + " is Zarov Edur's violet.");
        }
        // Only the first palette colour is compared with the gold; a keypad with that gold further
        // back isn't reported here.
        if (d.slot == S::keypad && colours->front().isCheckKeyGold()) addError(issues, name + " is the Check key's gold.");
        // Each failing pair adds its own error with its label. A ratio exactly equal to the
        // minimum passes.
        for (const auto& pair : CosmeticPalette::readabilityPairs(d)) {
            if (CosmeticColour::contrastRatio(pair.foreground, pair.background) < CosmeticPalette::minimumContrast) {
                addError(issues, name + " is hard to read: " + pair.label + ".");
            }
        }
    } else if (d.palette) {
        addError(issues, name + " cannot have a palette.");
    }

    if (d.slot == S::bodyKit) {
        // A body kit without a readable style is reported here and again by checkSymbolAndStyle.
        // One that also names an avatar gets this error and the avatar error below.
        if (!(d.body && garageBodyNames().contains(*d.body) && !d.avatar && d.bodyKitStyle())) {
            addError(issues, name + " needs a body and body kit style.");
        }
    } else if (d.body) {
        addError(issues, name + " cannot bind a body.");
    }

    if (d.slot == S::helmet || d.slot == S::outfit) {
        if (!(d.avatar && isAvatarName(*d.avatar))) addError(issues, name + " needs an animal avatar.");
    } else if (d.avatar) {
        addError(issues, name + " cannot bind an avatar.");
    }

    if (d.themes) {
        // Absent themes pass, but a list that is present must be non-empty and free of repeats.
        // For example, street listed twice leaves a set of 1 against a list of 2 and is refused.
        const std::set<RacerTheme> distinct(d.themes->begin(), d.themes->end());
        if (d.themes->empty() || distinct.size() != d.themes->size()) addError(issues, name + " has invalid themes.");
    }
    // The list must hold street and nothing else; absent themes fail here too, although the check
    // above lets them through.
    if (d.slot == S::rims && !(d.themes && *d.themes == std::vector<RacerTheme>{RacerTheme::street})) {
        addError(issues, name + " is for Kerb Dash only.");
    }

    checkSymbolAndStyle(d, name, issues);
}

void checkShine(const DepthContent& depth, std::vector<ContentIssue>& issues) {
    // A catalogue without Shine rules is accepted only while it has no cosmetics. Returning here
    // also keeps the dereference below from touching an empty optional.
    if (!depth.shine) {
        if (!depth.cosmetics.empty()) addError(issues, "A cosmetics catalog needs Shine rules.");
        return;
    }
    const auto& rules = *depth.shine;
    bool valid = isValidPrice(rules.pricePerLevel) && rules.maximumLevel >= 1 && rules.maximumLevel <= ShineRules::levelLimit;
    if (valid) {
        // The price of all levels together must stay within the economy's limit, even if each
        // level does. A price of 576460752303423487 times 2 is 1152921504606846974, which fits 64
        // bits but is over the limit.
        const auto total = checkedMul(rules.pricePerLevel, rules.maximumLevel);
        valid = total && *total <= maximumPricePoints;
    }
    // Level 1 must already have a tier, and the emptiness test has to come before front().
    valid = valid && !rules.tiers.empty() && rules.tiers.front().fromLevel == 1;
    // Starting levels must rise strictly: 1, 5, 5 fails at the second step because 5 < 5 is false.
    // Writing i + 1 < size avoids subtracting from an unsigned size of 0.
    for (std::size_t i = 0; valid && i + 1 < rules.tiers.size(); ++i) {
        valid = rules.tiers[i].fromLevel < rules.tiers[i + 1].fromLevel;
    }
    if (valid) {
        std::set<ShineLook> looks;
        // insert reports false for a look that is already in the set, so no two tiers may share a
        // look.
        for (const auto& tier : rules.tiers) valid = valid && looks.insert(tier.look).second;
    }
    if (!valid) addError(issues, "Invalid Shine rules.");
}

}  // namespace

void checkCosmeticIdentifiers(const DepthContent& depth, std::vector<ContentIssue>& issues) {
    std::vector<std::string> ids;
    for (const auto& cosmetic : depth.cosmetics) ids.push_back(cosmetic.id);
    checkIdentifiers(ids, "cosmetic", issues);
}

void checkCosmeticsAndShine(const DepthContent& depth, std::vector<ContentIssue>& issues) {
    for (const auto& cosmetic : depth.cosmetics) {
        // An absent price is no error at this point; checkStickersAndThemes then demands that a
        // sticker rewards the cosmetic.
        if (cosmetic.pricePoints && !isValidPrice(*cosmetic.pricePoints)) {
            addError(issues, "Cosmetic " + cosmetic.id + " has an invalid price.");
        }
    }
    for (const auto& cosmetic : depth.cosmetics) checkCosmetic(cosmetic, issues);
    // Counts over the whole catalogue, since one cosmetic can't show that it is a duplicate.
    // Having no number or no plate is accepted.
    const auto count = [&](CosmeticSlot slot) {
        return std::count_if(depth.cosmetics.begin(), depth.cosmetics.end(),
                             [&](const CosmeticDefinition& d) { return d.slot == slot; });
    };
    if (count(S::number) >= 2) addError(issues, "There is one racing number.");
    if (count(S::plate) >= 2) addError(issues, "There is one name plate.");
    checkShine(depth, issues);
}

}  // namespace RavuzUzov::DepthValidationSteps
