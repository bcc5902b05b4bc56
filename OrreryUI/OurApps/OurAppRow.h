#pragma once
// What one card of the Our Apps grid shows of its app, and how: the platforms in display
// order and as one line that breaks only after a dot, the spoken hint of each button, how the
// buttons are arranged in the width they get, which header the text size asks for, and the
// card's and icon tile's fixed measures and opacities in the dark and the light scheme.

#include <cstddef>
#include <string>
#include <vector>

#include "OrreryCore/OurApps.h"

namespace OrreryUI::OurAppRow {

// The platform names in display order: by their place among the platforms the catalogue
// knows ("ios", "ipados", "macos", "tvos", "visionos"), equal places keeping their order, and
// names outside that list last, in the order given. Duplicates stay.
std::vector<std::string> orderedPlatforms(const std::vector<std::string>& platforms);

// The display names of the ordered platforms, each with no-break spaces inside it, joined by
// a no-break space, a middle dot and a space: the line can break only after a dot.
std::string platformLine(const std::vector<std::string>& platforms);
// What a screen reader says for the line: the display names joined by ", ".
std::string platformAccessibilityLabel(const std::vector<std::string>& platforms);

// The spoken hint of an action's button.
std::string hint(const OrreryCore::OurAppAction& action);

// Only the first action's button is the prominent one.
bool isProminent(const OrreryCore::OurAppAction& action, const std::vector<OrreryCore::OurAppAction>& actions);

// How the buttons sit: all in one row if they fit, else the first above a row of the others
// if that row fits, else all in one column. `widths` are the buttons' natural widths; the
// buttons of a row share its width evenly, so a row fits when each button's share holds the
// widest of them.
enum class ActionArrangement { row, firstAboveRow, column };
inline constexpr double actionSpacing = 10;
ActionArrangement arrangement(const std::vector<double>& widths, double available, double spacing = actionSpacing);

// The text sizes a reader can choose; the last five are the accessibility sizes.
enum class DynamicTypeSize {
    xSmall, small, medium, large, xLarge, xxLarge, xxxLarge,
    accessibility1, accessibility2, accessibility3, accessibility4, accessibility5
};
// The header puts the icon above the title at the accessibility sizes, beside it otherwise.
enum class HeaderLayout { inlined, stacked };
HeaderLayout headerLayout(DynamicTypeSize size);

// The app's name takes at most this many lines.
inline constexpr int nameMaximumLines = 2;
// Where the "This app" badge sits: at the inline header's top trailing corner, unless the
// name would need more than its lines in the room left beside the badge; then, as in the
// stacked header, below the titles, so that the badge never cuts the name short.
enum class BadgePlace { trailing, belowTitles };
BadgePlace badgePlace(HeaderLayout header, int nameLinesBesideBadge);

// The card's background in a colour scheme: the glow (or, without one, the tint wash), the
// inner border and the shadow.
struct CardBackgroundLook {
    double glowOpacity;
    double tintWashOpacity;
    double borderOpacity;
    double shadowOpacity;
    friend bool operator==(const CardBackgroundLook&, const CardBackgroundLook&) = default;
};
CardBackgroundLook backgroundLook(bool dark);

// Fixed measures of the card and its icon tile, in points.
inline constexpr double cardCornerRadius = 18;
inline constexpr double cardPadding = 18;
inline constexpr double cardSpacing = 14;
inline constexpr double cardShadowRadius = 14;
inline constexpr double cardShadowOffset = 6;
inline constexpr double iconSide = 60;
inline constexpr double iconCornerRadius = 13.422;
inline constexpr double iconInitialSize = 25.2;
inline constexpr double iconBorderOpacity = 0.1;
inline constexpr double iconShadowOpacity = 0.14;
inline constexpr double iconShadowRadius = 4.285714285714286;
inline constexpr double iconShadowOffset = 1.875;
// The glow fades out from the top: full at 0, this much at the middle stop, none at the bottom.
inline constexpr double glowMaskMiddleStop = 0.45;
inline constexpr double glowMaskMiddleOpacity = 0.35;
// An icon that arrives while the card shows fades in over this long, easing out.
inline constexpr int iconFadeMilliseconds = 250;

}  // namespace OrreryUI::OurAppRow
