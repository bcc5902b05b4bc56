/*
 * Looks up a text style by name in a fixed table and scales its pixel size.
 */
#include "OrreryUI/Kit/SupportTypeTable.h"

#include <array>
#include <cmath>
#include <utility>

namespace OrreryUI {

SupportTextStyle supportTextStyle(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, SupportTextStyle>, 10> table{{
        {"body", {15, false, false}},
        {"callout", {14, false, false}},
        {"caption", {12, false, false}},
        {"caption2", {11, false, false}},
        {"footnote", {12, false, false}},
        {"headline", {15, true, false}},
        {"monospaced", {14, false, true}},
        {"subheadline", {13, false, false}},
        {"title2", {22, false, false}},
        {"title3", {19, false, false}},
    }};
    for (const auto& [key, style] : table) {
        if (key == name) return style;
    }
    // The first row is the fallback, so body has to stay at the front of the table.
    return table.front().second;
}

double scaledPixelSize(const SupportTextStyle& style, double textScale) {
    if (!std::isfinite(textScale) || textScale <= 0) textScale = 1;
    // Rounds to half pixels: 13 at scale 1.1 is 14.3, doubled 28.6, rounded 29, halved 14.5.
    return std::round(style.pixelSize * textScale * 2) / 2;
}

}  // namespace OrreryUI
