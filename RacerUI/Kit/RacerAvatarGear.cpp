#include "RacerUI/Kit/RacerAvatarGear.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include <QPainter>

namespace RacerUI {

using RavuzUzov::HelmetStyle;
using RavuzUzov::OutfitStyle;
using RavuzUzov::RacerTheme;

namespace RacerAvatarGear {

namespace {

constexpr std::string_view kPrefix = "avatar-";

// Height (from the top) of the helmet/outfit line at the left of each animal's picture.
constexpr double kSplitLine[9] = {0, 0.66, 0.67, 0.66, 0.67, 0.71, 0.70, 0.65, 0.67};

struct Point {
    double x;
    double y;
};
constexpr Point kSpaceHelmet[] = {{0.16, 0.63}, {0.22, 0.68}, {0.39, 0.73}, {0.56, 0.755}, {0.73, 0.76}, {0.83, 0.71},
                                  {0.83, 0.79}, {0.73, 0.825}, {0.55, 0.825}, {0.36, 0.79}, {0.21, 0.74}, {0.16, 0.69}};

// t minus its integer part toward zero, for the 0 ≤ t < 37 the starlight grid uses; the
// integer conversion truncates exactly as trunc() does there, without a library call.
double fraction(double t) { return t - static_cast<double>(static_cast<std::int64_t>(t)); }

// byte ÷ 255 for every byte: the same value the division gives, looked up.
struct ByteFractions {
    double of[256];
    constexpr ByteFractions() : of{} {
        for (int i = 0; i < 256; ++i) of[i] = i / 255.0;
    }
};
constexpr ByteFractions kByteFraction;

// Even-odd rule over the space helmet polygon.
bool insideSpaceHelmet(double x, double y) {
    bool inside = false;
    constexpr int count = static_cast<int>(std::size(kSpaceHelmet));
    for (int k = 0, prev = count - 1; k < count; prev = k++) {
        const Point& pk = kSpaceHelmet[k];
        const Point& pp = kSpaceHelmet[prev];
        if ((pk.y > y) != (pp.y > y) && x < (y - pk.y) * (pp.x - pk.x) / (pp.y - pk.y) + pk.x) inside = !inside;
    }
    return inside;
}

bool isGearHue(int n, double h, double r, double g) {
    switch (n) {
    case 1: return h >= 165 && h <= 205;
    case 2: return h >= 205 && h <= 240;
    case 3: return h >= 130 && h <= 175;
    case 4: return g > 0.68 * r && h >= 43 && h <= 63;
    case 5: return h < 11 || h > 345;
    case 6: return h >= 140 && h <= 178;
    case 7: return h >= 14 && h <= 35;
    case 8: return h >= 185 && h <= 212;
    default: return false;
    }
}

double splitAt(int n, double x) { return kSplitLine[n] + 0.17 * std::max(x - 0.2, 0.0); }

// Per-column terms of the shape tests, worked out once per picture instead of once per pixel.
struct ColumnTerms {
    double x = 0;
    double split = 0;  // the street helmet/outfit line at this column
    double e1 = 0;     // ((x − cx) ÷ rx)² of the street cut-outs E1, E2, E3
    double e2 = 0;
    double e3 = 0;
    double spaceOutfitLine = 0;
    double spaceEar = 0;  // the same for the space helmet's ear ellipse and its hole
    double spaceHole = 0;
};

double squared(double v) { return v * v; }

ColumnTerms columnTerms(int n, double x) {
    ColumnTerms t;
    t.x = x;
    t.split = splitAt(n, x);
    t.e1 = squared((x - 0.55) / 0.34);
    t.e2 = squared((x - 0.48) / 0.192);
    t.e3 = squared((x - 0.775) / 0.135);
    const double u = (x - 0.55) / 0.26;
    t.spaceOutfitLine = 0.78 + 0.07 * std::exp(-(u * u));
    t.spaceEar = squared((x - 0.135) / 0.044);
    t.spaceHole = squared((x - 0.128) / 0.022);
    return t;
}

struct RowTerms {
    double y = 0;
    double e1 = 0;
    double e2 = 0;
    double e3 = 0;
    double spaceEar = 0;
    double spaceHole = 0;
};

RowTerms rowTerms(int n, double y) {
    const double c2 = n == 6 ? 0.265 : 0.215;
    const double c3 = n == 6 ? 0.345 : 0.29;
    return {y,
            squared((y - 0.53) / 0.25),
            squared((y - c2) / 0.103),
            squared((y - c3) / 0.143),
            squared((y - 0.607) / 0.066),
            squared((y - 0.607) / 0.037)};
}

bool isHelmet(RacerTheme theme, const ColumnTerms& c, const RowTerms& r) {
    if (theme == RacerTheme::street) {
        if (r.y > c.split) return false;
        // Not inside any of the three cut-out ellipses E1, E2, E3.
        return !(c.e1 + r.e1 < 1) && !(c.e2 + r.e2 < 1) && !(c.e3 + r.e3 < 1);
    }
    return insideSpaceHelmet(c.x, r.y) || (c.spaceEar + r.spaceEar < 1 && !(c.spaceHole + r.spaceHole < 1));
}

bool isOutfit(RacerTheme theme, const ColumnTerms& c, const RowTerms& r) {
    return theme == RacerTheme::street ? r.y > c.split : r.y > c.spaceOutfitLine;
}

std::uint8_t paintedByte(double component, double k, double a) {
    // The product lies within 0…255 for the colours and shading used here; the conversion cuts
    // toward zero like trunc(), and the clamp keeps the byte in range whatever comes in.
    const double value = std::clamp(std::min(component * k, 1.0) * a * 255.0, 0.0, 255.0);
    return static_cast<std::uint8_t>(value);
}

// The pixel pass over a buffer that already holds the picture as RGBA premultiplied bytes.
void recolourPixels(QImage& buffer, int n, std::optional<HelmetStyle> helmet, RacerTheme theme,
                    std::optional<OutfitStyle> outfit) {
    const int width = buffer.width();
    const int height = buffer.height();
    std::vector<ColumnTerms> columns(static_cast<std::size_t>(width));
    for (int j = 0; j < width; ++j) columns[j] = columnTerms(n, static_cast<double>(j) / width);
    for (int i = 0; i < height; ++i) {
        std::uint8_t* row = buffer.scanLine(i);
        const double y = static_cast<double>(i) / height;
        const RowTerms rowShape = rowTerms(n, y);
        for (int j = 0; j < width; ++j) {
            std::uint8_t* px = row + 4 * j;
            const double a = kByteFraction.of[px[3]];
            if (a <= 0.1) continue;
            // Brightness and saturation from the largest and smallest bytes first: the same
            // divisions give the same values as from the three channels, and most pixels stop here.
            const std::uint8_t largest = std::max({px[0], px[1], px[2]});
            const std::uint8_t smallest = std::min({px[0], px[1], px[2]});
            const double v = kByteFraction.of[largest] / a;
            if (v <= 0.08) continue;
            const double d = v - kByteFraction.of[smallest] / a;
            if (d / v <= 0.3) continue;
            const double r = kByteFraction.of[px[0]] / a;
            const double g = kByteFraction.of[px[1]] / a;
            const double b = kByteFraction.of[px[2]] / a;
            double h;
            if (v == r) {
                // (g − b) ÷ d lies within −1…1 here, where its remainder after division by 6
                // (sign of the dividend) is itself.
                h = 60 * ((g - b) / d);
            } else if (v == g) {
                h = 60 * ((b - r) / d + 2);
            } else {
                h = 60 * ((r - g) / d + 4);
            }
            if (h < 0) h += 360;
            if (!isGearHue(n, h, r, g)) continue;

            const ColumnTerms& column = columns[j];
            const double x = column.x;
            GearRgb colour;
            if (helmet && isHelmet(theme, column, rowShape)) {
                colour = helmetColour(*helmet, theme, x, y);
            } else if (outfit && isOutfit(theme, column, rowShape)) {
                colour = outfitColour(*outfit, x, y);
            } else {
                continue;
            }
            const double k = v * 0.78 + 0.28;
            px[0] = paintedByte(colour.red, k, a);
            px[1] = paintedByte(colour.green, k, a);
            px[2] = paintedByte(colour.blue, k, a);
        }
    }
}

}  // namespace

std::optional<int> avatarNumber(std::string_view avatarID) {
    // Every "avatar-" removed, the rest must read as a decimal integer…
    std::string rest;
    for (std::size_t pos = 0; pos < avatarID.size();) {
        if (avatarID.substr(pos, kPrefix.size()) == kPrefix) {
            pos += kPrefix.size();
        } else {
            rest.push_back(avatarID[pos++]);
        }
    }
    std::string_view digits = rest;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); }))
        return std::nullopt;
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // …in 1…8, and the identifier must be exactly "avatar-" and that number's digits, so
    // "avatar-01" or "avatar-+1" are not the first avatar.
    if (n < 1 || n > 8) return std::nullopt;
    if (avatarID != std::string(kPrefix) + std::to_string(n)) return std::nullopt;
    return static_cast<int>(n);
}

GearRgb helmetColour(HelmetStyle style, RacerTheme theme, double x, double y) {
    switch (style) {
    case HelmetStyle::comet:
        return std::abs(x - 0.58) < 0.032 ? GearRgb{0.94, 0.96, 1.0} : GearRgb{0.16, 0.42, 0.88};
    case HelmetStyle::rally: {
        const bool inBand = theme == RacerTheme::street ? (y > 0.27 && y < 0.35) : (y > 0.75 && y < 0.8);
        if (!inBand) return {0.91, 0.94, 0.98};
        // x and y lie in 0…1, so converting cuts toward zero like trunc().
        const auto cell = static_cast<std::int64_t>(55 * x) + static_cast<std::int64_t>(55 * y);
        return cell % 2 == 0 ? GearRgb{0.94, 0.96, 1.0} : GearRgb{0.12, 0.17, 0.25};
    }
    case HelmetStyle::aurora:
        return std::abs(x + 0.7 * y - 0.65) < 0.028 ? GearRgb{0.35, 0.96, 0.74} : GearRgb{0.12, 0.26, 0.44};
    case HelmetStyle::champion:
        return std::abs(x - 0.56) < 0.016 || std::abs(x - 0.65) < 0.016 ? GearRgb{1.0, 0.72, 0.18}
                                                                         : GearRgb{0.93, 0.88, 0.7};
    }
    return {};
}

GearRgb outfitColour(OutfitStyle style, double x, double y) {
    switch (style) {
    case OutfitStyle::explorer:
        return x < 0.3 || x > 0.83 ? GearRgb{0.2, 0.72, 0.7} : GearRgb{0.11, 0.25, 0.4};
    case OutfitStyle::mechanic:
        return (y > 0.9 && y < 0.93) || std::abs(x - 0.39) < 0.016 ? GearRgb{1.0, 0.48, 0.2} : GearRgb{0.34, 0.42, 0.49};
    case OutfitStyle::lightning:
        return std::abs(y - 0.18 * x - 0.76) < 0.028 ? GearRgb{1.0, 0.84, 0.18} : GearRgb{0.89, 0.27, 0.23};
    case OutfitStyle::starlight: {
        const double dx = fraction(37 * x) - 0.5;
        const double dy = fraction(37 * y) - 0.5;
        return dx * dx + dy * dy < 0.035 ? GearRgb{0.66, 0.96, 1.0} : GearRgb{0.13, 0.24, 0.49};
    }
    }
    return {};
}

std::optional<QImage> recoloredImage(const QImage& image, std::string_view avatarID, std::optional<HelmetStyle> helmet,
                                     std::optional<OutfitStyle> outfit, RacerTheme theme) {
    const auto n = avatarNumber(avatarID);
    if (!n) return image;
    if (!helmet && !outfit) return image;
    if (image.width() < 1 || image.width() > largestSide || image.height() < 1 || image.height() > largestSide) {
        return image;
    }
    // RGBA8888 premultiplied keeps each pixel in memory as red, green, blue, alpha bytes.
    QImage buffer(image.size(), QImage::Format_RGBA8888_Premultiplied);
    if (buffer.isNull()) return std::nullopt;
    buffer.fill(0);
    {
        QPainter painter(&buffer);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), image);
    }
    recolourPixels(buffer, *n, helmet, theme, outfit);
    return buffer;
}

}  // namespace RacerAvatarGear

AvatarGearCache& AvatarGearCache::shared() {
    static AvatarGearCache cache;
    return cache;
}

std::optional<QImage> AvatarGearCache::find(const std::string& key) {
    const auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->image;
}

void AvatarGearCache::insert(const std::string& key, const QImage& image) {
    if (const auto it = index_.find(key); it != index_.end()) {
        totalCost_ -= it->second->cost;
        entries_.erase(it->second);
        index_.erase(it);
    }
    const std::int64_t cost = std::int64_t{image.width()} * image.height() * 4;
    entries_.push_front(Entry{key, image, cost});
    index_[key] = entries_.begin();
    totalCost_ += cost;
    evict();
}

void AvatarGearCache::evict() {
    while (!entries_.empty() && (entries_.size() > countLimit || totalCost_ > costLimit)) {
        const Entry& last = entries_.back();
        totalCost_ -= last.cost;
        index_.erase(last.key);
        entries_.pop_back();
    }
}

}  // namespace RacerUI
