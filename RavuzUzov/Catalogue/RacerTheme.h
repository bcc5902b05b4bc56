#pragma once
// The edition of the game. The same code builds a street edition (this one) and a
// space edition; the theme picks names, art, sounds and identifiers.

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RavuzUzov {

enum class RacerTheme { space, street };

inline constexpr std::array<RacerTheme, 2> allRacerThemes{RacerTheme::space, RacerTheme::street};

std::span<const Json::EnumEntry<RacerTheme>> rawValues(RacerTheme);

// The raw string ("space" / "street", equal to the case name) is Json::rawValue(theme).
// None for any text other than the two raw strings (letter case counts).
std::optional<RacerTheme> racerThemeFromRaw(std::string_view raw);

// "orbitdash" / "kerbdash".
std::string_view editionWord(RacerTheme theme);
// The document type under which a racer is exported and imported in this edition.
std::string playerFileTypeIdentifier(RacerTheme theme);

}  // namespace RavuzUzov

// A theme hashes as its raw string.
template <>
struct std::hash<RavuzUzov::RacerTheme> {
    std::size_t operator()(RavuzUzov::RacerTheme theme) const {
        return std::hash<std::string_view>{}(RavuzUzov::Json::rawValue(theme));
    }
};
