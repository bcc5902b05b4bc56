#pragma once
// The type table of the support screens: each text style they name ("headline", "callout",
// "caption", "caption2", "footnote", "subheadline", "title2", "title3", "monospaced", and
// "body" for everything else) as a pixel size and weight at text scale 1.

#include <string_view>

namespace OrreryUI {

struct SupportTextStyle {
    double pixelSize = 15;
    bool bold = false;
    bool monospaced = false;
    friend bool operator==(const SupportTextStyle&, const SupportTextStyle&) = default;
};

// An unknown name reads as "body".
SupportTextStyle supportTextStyle(std::string_view name);

// The pixel size at a text scale; a scale that is not a finite positive number counts as 1.
double scaledPixelSize(const SupportTextStyle& style, double textScale);

}  // namespace OrreryUI
