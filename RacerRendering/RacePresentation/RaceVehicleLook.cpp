/*
 * Resolves cosmetic choices into a vehicle look and derives texts and a hash from the result.
 * fromChoices passes each choice through cosmeticForSlot, so one that does not resolve leaves its
 * fields as in the standard look. From the finished look, lookKey describes what is set in words,
 * artKey joins the values its art depends on, and the hash lets looks serve as keys in unordered
 * containers.
 */
#include "RacerRendering/RacePresentation/RaceVehicleLook.h"

#include "RavuzUzov/Base/Text.h"
#include "RavuzUzov/Catalogue/DepthContent.h"

namespace RacerRendering {

namespace {

using RavuzUzov::CosmeticDefinition;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::ShineLook;

constexpr std::size_t plateCharacters = 12;
constexpr std::int64_t highestNumber = 99;

// The cosmetic chosen for a slot: only an ID that names a cosmetic filed under that slot.
std::optional<CosmeticDefinition> cosmeticForSlot(CosmeticSlot slot,
                                                  const std::map<CosmeticSlot, std::string>& choices,
                                                  const RavuzUzov::DepthContent* content) {
    if (!content) return std::nullopt;
    const auto chosen = choices.find(slot);
    if (chosen == choices.end()) return std::nullopt;
    auto cosmetic = content->cosmetic(chosen->second);
    // The slot is checked as well as the ID: a paint's ID stored under the horn slot is dropped,
    // so it cannot set a field of the wrong kind.
    if (!cosmetic || cosmetic->slot != slot) return std::nullopt;
    return cosmetic;
}

// Accepts an empty cosmetic, so fromChoices can hand over a slot's result without testing it
// first.
std::optional<RavuzUzov::CosmeticColour> colourOf(const std::optional<CosmeticDefinition>& cosmetic) {
    if (!cosmetic || !cosmetic->colour) return std::nullopt;
    return RavuzUzov::CosmeticColour::fromHex(*cosmetic->colour);
}

// The dash keeps the place of an absent value, so the fields of artKey do not shift.
template <class E>
std::string caseText(const std::optional<E>& value) {
    return value ? std::string(RavuzUzov::Json::rawValue(*value)) : std::string("-");
}

}  // namespace

const RaceVehicleLook& RaceVehicleLook::standard() {
    static const RaceVehicleLook look;
    return look;
}

// The number and the plate name count only when a cosmetic for their slot resolves, whereas shine
// needs no cosmetic. With null content no slot resolves, and the shine value is all that is taken
// over.
RaceVehicleLook RaceVehicleLook::fromChoices(const std::map<CosmeticSlot, std::string>& choices,
                                             std::optional<std::int64_t> number, std::int64_t shine,
                                             const RavuzUzov::DepthContent* content,
                                             std::optional<std::string> plateName) {
    const auto slot = [&](CosmeticSlot s) { return cosmeticForSlot(s, choices, content); };
    RaceVehicleLook look;

    if (slot(CosmeticSlot::plate) && plateName) {
        std::string text = plateText(*plateName);
        // A name of nothing but whitespace leaves the plate unset rather than empty, so lookKey
        // does not list a plate.
        if (!text.empty()) look.plateName = std::move(text);
    }
    look.paint = colourOf(slot(CosmeticSlot::paint));
    look.stripe = colourOf(slot(CosmeticSlot::stripe));
    look.trail = colourOf(slot(CosmeticSlot::trail));
    look.glow = colourOf(slot(CosmeticSlot::glow));

    if (const auto c = slot(CosmeticSlot::finish)) look.finish = c->finishStyle();
    if (const auto c = slot(CosmeticSlot::trailStyle)) look.trailStyle = c->trailStyle();
    if (const auto c = slot(CosmeticSlot::horn)) look.horn = c->hornSound();
    if (const auto c = slot(CosmeticSlot::engine)) look.engine = c->engineSound();
    if (const auto c = slot(CosmeticSlot::rims)) look.rims = c->rimStyle();
    if (const auto c = slot(CosmeticSlot::bodyKit)) {
        look.bodyKit = c->bodyKitStyle();
        // The kit's body is kept beside its style and artKey lists both, so one style made for two
        // bodies gives two keys.
        look.bodyKitBody = c->body;
    }
    if (const auto c = slot(CosmeticSlot::decal)) look.decal = c->symbol;
    if (slot(CosmeticSlot::number)) {
        // A number cosmetic without a given number shows 0; 150 becomes 99 and −5 becomes 0. This
        // 0 differs from an unset number, which artKey writes as a dash.
        const std::int64_t given = number.value_or(0);
        look.number = given < 0 ? 0 : (given > highestNumber ? highestNumber : given);
    }
    if (content && content->shine) look.shineLooks = content->shine->looks(shine);
    look.shine = shine < 0 ? 0 : shine;
    return look;
}

std::string RaceVehicleLook::plateText(std::string_view name) {
    // Trimming comes before the cut, so leading blanks use up none of the 12 characters, and the
    // limit counts the text as uppercased.
    const std::string upper = RavuzUzov::Text::uppercased(RavuzUzov::Text::trimmingWhitespaceAndNewlines(name));
    return std::string(RavuzUzov::Text::prefixCharacters(upper, plateCharacters));
}

bool RaceVehicleLook::isStandard() const {
    // The sounds are cleared on a copy, so a look that differs from the standard one only in horn
    // or engine still counts as standard.
    RaceVehicleLook silent = *this;
    silent.horn.reset();
    silent.engine.reset();
    return silent == standard();
}

bool RaceVehicleLook::trailShown() const {
    // Either a colour or a style is enough; without both, the star trail from shine can still show
    // one.
    if (trail || trailStyle) return true;
    return shineLooks.contains(ShineLook::starTrail);
}

// Paint, number 7 and shine 3 give "paint number:7 shine:3". Colours, decal and plate text are
// left out, so two different paints read the same; this text describes a look but does not
// identify it.
std::string RaceVehicleLook::lookKey() const {
    std::string key;
    // The detail may view a temporary string, as from std::to_string, so it must be copied into
    // the key before the call ends.
    const auto word = [&key](std::string_view text, std::string_view detail = {}) {
        if (!key.empty()) key += ' ';
        key += text;
        key += detail;
    };
    if (paint) word("paint");
    if (stripe) word("stripe");
    if (finish) word("finish:", RavuzUzov::Json::rawValue(*finish));
    if (decal) word("decal");
    if (number) word("number:", std::to_string(*number));
    if (trail || trailStyle) word("trail:", trailStyle ? RavuzUzov::Json::rawValue(*trailStyle) : "colour");
    if (glow) word("glow");
    if (shine > 0) word("shine:", std::to_string(shine));
    if (plateName) word("plate");
    if (horn) word("horn:", RavuzUzov::Json::rawValue(*horn));
    if (engine) word("engine:", RavuzUzov::Json::rawValue(*engine));
    if (bodyKit) word("bodyKit:", RavuzUzov::Json::rawValue(*bodyKit));
    if (rims) word("rims:", RavuzUzov::Json::rawValue(*rims));
    return key.empty() ? "plain" : key;
}

std::string RaceVehicleLook::artKey() const {
    std::string edge = "-";
    // Rainbow is tested first and wins when both edges are present.
    if (shineLooks.contains(ShineLook::rainbowEdge)) {
        edge = "rainbow";
    } else if (shineLooks.contains(ShineLook::goldEdge)) {
        edge = "gold";
    }
    // Position gives each element its meaning, so absent ones need a placeholder. A look with only
    // number 7 set puts "-|7|-|false|-|-|-|-|-" after the paint part. A new field that changes the
    // art has to be added here, or two different looks would share a key.
    const std::string elements[] = {
        paintJob().artKey(),
        decal.value_or("-"),
        number ? std::to_string(*number) : "-",
        glow ? colourHexText(*glow) : "-",
        shineLooks.contains(ShineLook::gloss) ? "true" : "false",
        edge,
        plateName.value_or("-"),
        caseText(bodyKit),
        bodyKitBody.value_or("-"),
        caseText(rims),
    };
    std::string key;
    for (const auto& element : elements) {
        if (!key.empty()) key += '|';
        key += element;
    }
    return key;
}

}  // namespace RacerRendering

// Equal looks must give equal hashes, so a field may be mixed in only if equality compares it too.
// Leaving one out costs no more than extra collisions. As the operator is noexcept, an exception
// inside it would end the process.
std::size_t std::hash<RacerRendering::RaceVehicleLook>::operator()(
    const RacerRendering::RaceVehicleLook& look) const noexcept {
    using namespace RacerRendering::LookHashing;
    const auto text = [](std::size_t& seed, const std::optional<std::string>& value) {
        // Mixing in the presence flag first gives an absent text and an empty one different input;
        // the number below is treated the same way, which separates unset from 0.
        combine(seed, value.has_value());
        if (value) combine(seed, std::hash<std::string>{}(*value));
    };
    std::size_t seed = 0;
    combine(seed, look.paint);
    combine(seed, look.stripe);
    combineCase(seed, look.finish);
    text(seed, look.decal);
    combine(seed, look.number.has_value());
    if (look.number) combine(seed, std::hash<std::int64_t>{}(*look.number));
    combine(seed, look.trail);
    combineCase(seed, look.trailStyle);
    combine(seed, look.glow);
    combine(seed, std::hash<std::int64_t>{}(look.shine));
    for (const auto shineLook : look.shineLooks) {
        combine(seed, std::hash<std::string_view>{}(RavuzUzov::Json::rawValue(shineLook)));
    }
    text(seed, look.plateName);
    combineCase(seed, look.horn);
    combineCase(seed, look.engine);
    combineCase(seed, look.bodyKit);
    text(seed, look.bodyKitBody);
    combineCase(seed, look.rims);
    return seed;
}
