#pragma once
// A parsed cosmetic colour and what the looks are checked with: hue, saturation and
// value, the sRGB relative luminance and the contrast ratio of two colours, and the two
// hues no cosmetic may take (Zarov Edur's violet, the Check key's gold).

#include <optional>
#include <string_view>
#include <vector>

namespace RavuzUzov {

struct CosmeticColour {
    double red = 0;
    double green = 0;
    double blue = 0;

    // "#" and six hexadecimal digits; none for anything else.
    static std::optional<CosmeticColour> fromHex(std::string_view text);

    struct HueSaturationValue {
        double hue = 0;  // degrees, 0 up to 360
        double saturation = 0;
        double value = 0;
        friend bool operator==(const HueSaturationValue&, const HueSaturationValue&) = default;
    };
    HueSaturationValue hueSaturationValue() const;
    double relativeLuminance() const;
    static double contrastRatio(const CosmeticColour& a, const CosmeticColour& b);
    bool isAgentZeroViolet() const;
    bool isCheckKeyGold() const;

    static const CosmeticColour& referenceCream();
    static const CosmeticColour& referenceMist();
    static const CosmeticColour& referenceNavy();
    static const CosmeticColour& referenceDeepNavy();
    static const std::vector<CosmeticColour>& referencePalette();

    friend bool operator==(const CosmeticColour&, const CosmeticColour&) = default;
};

}  // namespace RavuzUzov
