/*
 * Supplies one table per style enumeration that pairs each case with its raw string. The overloads
 * are told apart by the enumeration type of their argument, which lets the templates allCases and
 * styleFromRaw work for every style type without naming a table. allCases walks the table itself,
 * so a case left out here would be missing from that list, and the table order is the order
 * callers see.
 */
#include "RavuzUzov/Catalogue/CosmeticStyles.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {


// The parameter has no name because its value is never read; allCases passes E{} just to select
// the overload. The table is static so that the span stays valid after the return.
std::span<const Json::EnumEntry<BodyKitStyle>> rawValues(BodyKitStyle) {
    static constexpr Json::EnumEntry<BodyKitStyle> table[] = {
        {BodyKitStyle::aero, "aero"}, {BodyKitStyle::guard, "guard"}, {BodyKitStyle::fin, "fin"}};
    return table;
}

// Keep the rows in declared order, since allCases promises that order and copies the rows as they
// stand.
std::span<const Json::EnumEntry<RimStyle>> rawValues(RimStyle) {
    static constexpr Json::EnumEntry<RimStyle> table[] = {
        {RimStyle::spoke, "spoke"}, {RimStyle::turbine, "turbine"}, {RimStyle::star, "star"},
        {RimStyle::mesh, "mesh"},   {RimStyle::disc, "disc"},       {RimStyle::orbit, "orbit"}};
    return table;
}

std::span<const Json::EnumEntry<HelmetStyle>> rawValues(HelmetStyle) {
    static constexpr Json::EnumEntry<HelmetStyle> table[] = {{HelmetStyle::comet, "comet"},
                                                             {HelmetStyle::rally, "rally"},
                                                             {HelmetStyle::aurora, "aurora"},
                                                             {HelmetStyle::champion, "champion"}};
    return table;
}

std::span<const Json::EnumEntry<OutfitStyle>> rawValues(OutfitStyle) {
    static constexpr Json::EnumEntry<OutfitStyle> table[] = {{OutfitStyle::explorer, "explorer"},
                                                             {OutfitStyle::mechanic, "mechanic"},
                                                             {OutfitStyle::lightning, "lightning"},
                                                             {OutfitStyle::starlight, "starlight"}};
    return table;
}

// The same word can occur in several tables: "rainbow" is also a trail, a celebration, a frame and
// a meter pattern. A raw string therefore identifies a style only together with its enumeration
// type.
std::span<const Json::EnumEntry<FinishStyle>> rawValues(FinishStyle) {
    static constexpr Json::EnumEntry<FinishStyle> table[] = {
        {FinishStyle::metallic, "metallic"}, {FinishStyle::pearl, "pearl"},
        {FinishStyle::glitter, "glitter"},   {FinishStyle::fade, "fade"},
        {FinishStyle::chrome, "chrome"},     {FinishStyle::rainbow, "rainbow"},
        {FinishStyle::coinGold, "coinGold"}};
    return table;
}

// The two rainbow entries are separate cases with separate strings, and isRainbow groups them. A
// further rainbow trail would need a row here and a place in that test.
std::span<const Json::EnumEntry<TrailStyle>> rawValues(TrailStyle) {
    static constexpr Json::EnumEntry<TrailStyle> table[] = {
        {TrailStyle::sparkles, "sparkles"},   {TrailStyle::stars, "stars"},
        {TrailStyle::hearts, "hearts"},       {TrailStyle::bubbles, "bubbles"},
        {TrailStyle::rainbow, "rainbow"},     {TrailStyle::lightning, "lightning"},
        {TrailStyle::flags, "flags"},         {TrailStyle::crowns, "crowns"},
        {TrailStyle::rainbowSparkles, "rainbowSparkles"}};
    return table;
}

// The rows are laid out three to a line for reading only; beep is first and fanfare last, as in
// the declaration.
std::span<const Json::EnumEntry<HornSound>> rawValues(HornSound) {
    static constexpr Json::EnumEntry<HornSound> table[] = {
        {HornSound::beep, "beep"}, {HornSound::toot, "toot"},   {HornSound::chirp, "chirp"},
        {HornSound::tune, "tune"}, {HornSound::bell, "bell"},   {HornSound::boing, "boing"},
        {HornSound::wobble, "wobble"}, {HornSound::fanfare, "fanfare"}};
    return table;
}

std::span<const Json::EnumEntry<EngineSound>> rawValues(EngineSound) {
    static constexpr Json::EnumEntry<EngineSound> table[] = {{EngineSound::purr, "purr"},
                                                             {EngineSound::rumble, "rumble"},
                                                             {EngineSound::buzz, "buzz"},
                                                             {EngineSound::whoosh, "whoosh"}};
    return table;
}

// Shares "stars" and "rainbow" with TrailStyle, but the enumerators are distinct types and cannot
// be mixed up in code.
std::span<const Json::EnumEntry<CelebrationStyle>> rawValues(CelebrationStyle) {
    static constexpr Json::EnumEntry<CelebrationStyle> table[] = {
        {CelebrationStyle::confetti, "confetti"}, {CelebrationStyle::fireworks, "fireworks"},
        {CelebrationStyle::balloons, "balloons"}, {CelebrationStyle::coins, "coins"},
        {CelebrationStyle::stars, "stars"},       {CelebrationStyle::rainbow, "rainbow"}};
    return table;
}

// This is the one table where an enumerator and its string differ: double_ is stored as "double".
// Deriving the strings from the enumerator names would change that raw value.
std::span<const Json::EnumEntry<FrameStyle>> rawValues(FrameStyle) {
    static constexpr Json::EnumEntry<FrameStyle> table[] = {
        {FrameStyle::ring, "ring"},       {FrameStyle::double_, "double"},
        {FrameStyle::dashed, "dashed"},   {FrameStyle::dotted, "dotted"},
        {FrameStyle::stars, "stars"},     {FrameStyle::sparkle, "sparkle"},
        {FrameStyle::gems, "gems"},       {FrameStyle::hearts, "hearts"},
        {FrameStyle::laurel, "laurel"},   {FrameStyle::rainbow, "rainbow"}};
    return table;
}

std::span<const Json::EnumEntry<BackdropStyle>> rawValues(BackdropStyle) {
    static constexpr Json::EnumEntry<BackdropStyle> table[] = {
        {BackdropStyle::stars, "stars"},         {BackdropStyle::sunset, "sunset"},
        {BackdropStyle::city, "city"},           {BackdropStyle::aurora, "aurora"},
        {BackdropStyle::planet, "planet"},       {BackdropStyle::waves, "waves"},
        {BackdropStyle::candy, "candy"},         {BackdropStyle::checkered, "checkered"},
        {BackdropStyle::neon, "neon"},           {BackdropStyle::brick, "brick"},
        {BackdropStyle::rays, "rays"}};
    return table;
}

// "chrome" is also a finish and "candy" also a backdrop, so the slot has to settle which table a
// style string is read with.
std::span<const Json::EnumEntry<CabinetStyle>> rawValues(CabinetStyle) {
    static constexpr Json::EnumEntry<CabinetStyle> table[] = {
        {CabinetStyle::wood, "wood"},       {CabinetStyle::chrome, "chrome"},
        {CabinetStyle::glass, "glass"},     {CabinetStyle::station, "station"},
        {CabinetStyle::candy, "candy"},     {CabinetStyle::gold, "gold"}};
    return table;
}

// The rainbow row has an effect beyond drawing: readabilityPairs tests a meter with this pattern
// against the whole reference palette instead of its own fill colour.
std::span<const Json::EnumEntry<MeterPattern>> rawValues(MeterPattern) {
    static constexpr Json::EnumEntry<MeterPattern> table[] = {
        {MeterPattern::solid, "solid"},   {MeterPattern::stripes, "stripes"},
        {MeterPattern::dots, "dots"},     {MeterPattern::stars, "stars"},
        {MeterPattern::zigzag, "zigzag"}, {MeterPattern::rainbow, "rainbow"}};
    return table;
}

}  // namespace RavuzUzov
