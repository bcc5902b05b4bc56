/*
 * Maps each theme to its raw string, its edition word and the document type identifier built from
 * that word.
 */
#include "RavuzUzov/Catalogue/RacerTheme.h"

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {

namespace {
constexpr Json::EnumEntry<RacerTheme> kThemeNames[] = {
    {RacerTheme::space, "space"},
    {RacerTheme::street, "street"},
};
}  // namespace

std::span<const Json::EnumEntry<RacerTheme>> rawValues(RacerTheme) { return kThemeNames; }

std::optional<RacerTheme> racerThemeFromRaw(std::string_view raw) { return Json::enumFromRaw<RacerTheme>(raw); }

std::string_view editionWord(RacerTheme theme) {
    switch (theme) {
        case RacerTheme::space: return "orbitdash";
        case RacerTheme::street: return "kerbdash";
    }
    // A value outside the enumerators gets the street word.
    return "kerbdash";
}

// Built from editionWord, so changing that word also changes the type under which players are
// exported.
std::string playerFileTypeIdentifier(RacerTheme theme) {
    return "com.tindle.sumvale." + std::string(editionWord(theme)) + ".player";
}

}  // namespace RavuzUzov
