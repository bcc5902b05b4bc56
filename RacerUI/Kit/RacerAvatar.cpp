/*
 * Builds two constant lists once, on first use, and answers identifier lookups by scanning the
 * full one for an exact match. The full list starts as a copy of the pictured one, so both agree
 * on the animals. References to the lists stay valid until the program exits, while forID hands
 * back a copy.
 */
#include "RacerUI/Kit/RacerAvatar.h"

#include <algorithm>

namespace RacerUI {

const std::vector<RacerAvatar>& RacerAvatar::pictured() {
    static const std::vector<RacerAvatar> list = [] {
        constexpr std::pair<const char*, const char*> animals[] = {
            {"Owl", "bird.fill"},    {"Fox", "pawprint.fill"},  {"Bear", "teddybear.fill"}, {"Cat", "cat.fill"},
            {"Dog", "dog.fill"},     {"Rabbit", "hare.fill"},   {"Turtle", "tortoise.fill"}, {"Panda", "leaf.fill"},
        };
        std::vector<RacerAvatar> out;
        // Position gives the number in both the identifier and the art name: Fox, second, is
        // avatar-2 with Avatar-2. Reordering the animals would change what stored identifiers
        // show.
        int n = 1;
        for (const auto& [name, symbol] : animals) {
            out.push_back({"avatar-" + std::to_string(n), name, symbol, "Avatar-" + std::to_string(n)});
            ++n;
        }
        return out;
    }();
    return list;
}

const std::vector<RacerAvatar>& RacerAvatar::all() {
    static const std::vector<RacerAvatar> list = [] {
        std::vector<RacerAvatar> out = pictured();
        constexpr std::pair<const char*, const char*> symbols[] = {
            {"star", "star.fill"},   {"moon", "moon.stars.fill"},  {"bolt", "bolt.fill"},
            {"planet", "globe.americas.fill"}, {"flag", "flag.checkered"}, {"heart", "heart.fill"},
        };
        for (const auto& [id, symbol] : symbols) out.push_back({id, id, symbol, std::nullopt});
        return out;
    }();
    return list;
}

RacerAvatar RacerAvatar::forID(std::string_view id) {
    const auto& list = all();
    const auto it = std::find_if(list.begin(), list.end(), [&](const RacerAvatar& a) { return a.id == id; });
    if (it != list.end()) return *it;
    // An unknown identifier still yields an avatar that can be drawn; isKnown tells the two cases
    // apart.
    return {std::string(id), std::string(id), "star.fill", std::nullopt};
}

bool RacerAvatar::isKnown(std::string_view id) {
    const auto& list = all();
    return std::any_of(list.begin(), list.end(), [&](const RacerAvatar& a) { return a.id == id; });
}

}  // namespace RacerUI
