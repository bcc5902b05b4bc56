#pragma once
// The built-in racer avatars a profile's avatar identifier names: eight pictured animals
// (with art named "Avatar-1" … "Avatar-8") and six that are symbols only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RacerUI {

struct RacerAvatar {
    std::string id;    // stored in profiles
    std::string name;  // display name
    std::string symbol;
    std::optional<std::string> imageName;

    // avatar-1 … avatar-8, in order.
    static const std::vector<RacerAvatar>& pictured();
    // The pictured list followed by star, moon, bolt, planet, flag and heart.
    static const std::vector<RacerAvatar>& all();
    // The built-in avatar with exactly this identifier; for any other identifier an avatar
    // named by it, drawn as the star symbol, without art.
    static RacerAvatar forID(std::string_view id);
    static bool isKnown(std::string_view id);

    friend bool operator==(const RacerAvatar&, const RacerAvatar&) = default;
};

}  // namespace RacerUI
