#pragma once
// Recolouring of the pictured avatars into their helmet and outfit gear. Each animal's art
// paints its gear in one characteristic hue; a worn style repaints every gear-hued pixel
// with the style's colour or pattern, keeping the art's own light and shade. Fixed shapes in
// the unit square of the picture, one set per edition, decide helmet from outfit.

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QImage>

#include "RavuzUzov/Catalogue/CosmeticStyles.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

struct GearRgb {
    double red = 0;
    double green = 0;
    double blue = 0;
    friend bool operator==(const GearRgb&, const GearRgb&) = default;
};

namespace RacerAvatarGear {

// The largest width and height recoloured; larger pictures are drawn as stored.
inline constexpr int largestSide = 2048;

// The picture with its gear repainted: the input itself when nothing applies (the identifier
// is not exactly "avatar-1" … "avatar-8", both styles are none, or a side is outside
// 1…2048), a new picture (RGBA8888 premultiplied) when something does, and none only when
// no buffer could be made.
std::optional<QImage> recoloredImage(const QImage& image, std::string_view avatarID,
                                     std::optional<RavuzUzov::HelmetStyle> helmet,
                                     std::optional<RavuzUzov::OutfitStyle> outfit, RavuzUzov::RacerTheme theme);

// The colour of a helmet style at a point of the unit square (y down from the top).
GearRgb helmetColour(RavuzUzov::HelmetStyle style, RavuzUzov::RacerTheme theme, double x, double y);
// The colour of an outfit style at a point.
GearRgb outfitColour(RavuzUzov::OutfitStyle style, double x, double y);

// The avatar number of an identifier: exactly "avatar-" and a digit 1…8.
std::optional<int> avatarNumber(std::string_view avatarID);

}  // namespace RacerAvatarGear

// The shared cache of recoloured pictures: least recently used entries go first once it
// holds more than 64 pictures or more than 32 MiB (each costs width × height × 4 bytes).
// An evicted picture is simply made again. Main thread only.
class AvatarGearCache {
public:
    static constexpr std::size_t countLimit = 64;
    static constexpr std::int64_t costLimit = 32 * 1024 * 1024;

    static AvatarGearCache& shared();

    std::optional<QImage> find(const std::string& key);
    void insert(const std::string& key, const QImage& image);

    std::size_t count() const { return entries_.size(); }
    std::int64_t totalCost() const { return totalCost_; }

private:
    struct Entry {
        std::string key;
        QImage image;
        std::int64_t cost = 0;
    };
    void evict();

    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::int64_t totalCost_ = 0;
};

}  // namespace RacerUI
