/*
 * Parses hexadecimal colours into channels from 0 to 1 and measures them. The two reserved-hue
 * tests build on the hue, saturation and value conversion, while the contrast ratio builds on
 * relative luminance. The reference colours go through the same parser on first use and are then
 * kept for the rest of the program.
 */
#include "RavuzUzov/Catalogue/CosmeticColour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace RavuzUzov {

namespace {

std::optional<std::uint32_t> hexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    return std::nullopt;
}

// The six characters after "#", read the way the catalogue has always read them: hex
// digits, or one leading "+", or one leading "-" that only zero survives.
std::optional<std::uint32_t> readHexNumber(std::string_view digits) {
    // A sign takes up one of the six places, so "+0FF00" has five digits left and reads as
    // 0x00FF00.
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const auto digit = hexDigit(c);
        if (!digit) return std::nullopt;
        value = value * 16 + *digit;  // at most six digits: no overflow
    }
    if (negative && value != 0) return std::nullopt;
    return value;
}

// For literals in the code: one that does not parse becomes an exception at first use instead of
// an empty optional that each caller would have to handle.
CosmeticColour constantColour(std::string_view text) {
    auto colour = CosmeticColour::fromHex(text);
    if (!colour) throw std::logic_error("reference colour does not parse");
    return *colour;
}

}  // namespace

std::optional<CosmeticColour> CosmeticColour::fromHex(std::string_view text) {
    // Every accepted character is ASCII, so seven characters means seven bytes.
    if (text.size() != 7 || text.front() != '#') return std::nullopt;
    const auto v = readHexNumber(text.substr(1));
    if (!v) return std::nullopt;
    // The number holds red, green and blue in one byte each, from the top down. "#FF8A2A" gives
    // 255, 138 and 42, so about 1.0, 0.541 and 0.165.
    return CosmeticColour{static_cast<double>((*v >> 16) & 255) / 255.0,
                          static_cast<double>((*v >> 8) & 255) / 255.0,
                          static_cast<double>(*v & 255) / 255.0};
}

CosmeticColour::HueSaturationValue CosmeticColour::hueSaturationValue() const {
    const double maximum = std::max({red, green, blue});
    const double minimum = std::min({red, green, blue});
    const double delta = maximum - minimum;
    double hue = 0;
    if (delta > 0) {
        // Exact comparison works because maximum is a copy of one of the channels. On a tie red
        // goes before green and green before blue.
        if (red == maximum) {
            // fmod keeps the sign of its first argument, so reds leaning to blue come out negative
            // and are turned by 360 below. "#FF0080" gives about -0.502, then -30.1, then 329.9
            // degrees.
            hue = std::fmod((green - blue) / delta, 6.0);
        } else if (green == maximum) {
            hue = (blue - red) / delta + 2;
        } else {
            hue = (red - green) / delta + 4;
        }
        hue *= 60;
        if (hue < 0) hue += 360;
    }
    // Black has a maximum of 0 and would divide zero by zero.
    const double saturation = maximum == 0 ? 0 : delta / maximum;
    return {hue, saturation, maximum};
}

double CosmeticColour::relativeLuminance() const {
    const auto linear = [](double c) {
        // The sRGB curve has to be undone for each channel before weighting. The weights add up to
        // 1, so white has luminance 1 and black 0.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double CosmeticColour::contrastRatio(const CosmeticColour& a, const CosmeticColour& b) {
    const double la = a.relativeLuminance();
    const double lb = b.relativeLuminance();
    // The lighter colour goes on top, so the order of the arguments does not matter. Black against
    // white gives 1.05 / 0.05 = 21, and equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Greys have no hue and are ruled out first. The hue bounds are inclusive, the saturation bound is
// not. "#8000FF" has a hue of about 270 and saturation 1, so it counts.
bool CosmeticColour::isAgentZeroViolet() const {
    const double delta = std::max({red, green, blue}) - std::min({red, green, blue});
    if (!(delta > 0)) return false;
    const auto hsv = hueSaturationValue();
    return hsv.value != 0 && hsv.saturation > 0.25 && hsv.hue >= 240 && hsv.hue <= 300;
}

bool CosmeticColour::isCheckKeyGold() const {
    const double delta = std::max({red, green, blue}) - std::min({red, green, blue});
    if (!(delta > 0)) return false;
    const auto hsv = hueSaturationValue();
    // "#FFD93B" counts: its hue is about 48.4, its saturation about 0.77 and its value 1. A darker
    // or paler colour of the same hue does not, once its value is 0.7 or less or its saturation
    // 0.4 or less.
    return hsv.value != 0 && hsv.value > 0.7 && hsv.saturation > 0.4 && hsv.hue >= 30 && hsv.hue <= 65;
}

const CosmeticColour& CosmeticColour::referenceCream() {
    // Built once on the first call, which the language guards against concurrent first calls, so
    // the returned reference stays valid between calls. The other reference colours work the same
    // way.
    static const CosmeticColour colour = constantColour("#FFF5DE");
    return colour;
}

const CosmeticColour& CosmeticColour::referenceMist() {
    static const CosmeticColour colour = constantColour("#CACFD9");
    return colour;
}

const CosmeticColour& CosmeticColour::referenceNavy() {
    static const CosmeticColour colour = constantColour("#14243B");
    return colour;
}

const CosmeticColour& CosmeticColour::referenceDeepNavy() {
    static const CosmeticColour colour = constantColour("#0B1528");
    return colour;
}

const std::vector<CosmeticColour>& CosmeticColour::referencePalette() {
    static const std::vector<CosmeticColour> colours = {
        constantColour("#FF4040"), constantColour("#FF8A2A"), constantColour("#FFD93B"),
        constantColour("#3DDC6A"), constantColour("#5CE1F0")};
    return colours;
}

}  // namespace RavuzUzov
