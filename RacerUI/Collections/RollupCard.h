#pragma once
// The roll-up card's rules: the gathering scene of one roll-up (ten small trophies slide
// together, shrink and fade while one trophy of the next place value grows in their place),
// one trophy with its value badge, a rollup's trophies in place-value rows, and the layout
// that sizes trophies so that nine fit across.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "RavuzUzov/Catalogue/SeasonRules.h"

class QPainter;

namespace RacerUI {

// A trophy's level: its place limited to 0…4, plus one (1 a single trophy … 5 for 10000× and
// above).
int rollupTrophyLevel(std::int64_t place);

// One trophy of width w, as RacerRollupTrophy draws it.
struct RollupTrophyLook {
    int level = 1;
    double height = 0;         // w for level 1, 1.34 × w above: the box the trophy keeps
    double pictureHeight = 0;  // the art's square: w at level 1, 0.9 × w above
    bool glow = false;         // from level 4: white 0.55 to clear, radius 0.55 × w
    double glowSide = 0;       // 1.1 × w
    bool star = false;         // level 3: "star.fill" at 0.26 × w, 0.32 × w right and up
    double starSize = 0;
    double starOffset = 0;
    bool badge = false;  // from level 2
    double badgeHeight = 0;    // 0.34 × w
    double badgeRadius = 0;    // 0.3 × the badge's height
    double badgeFontSize = 0;  // max(0.62 × the badge's height, 6)
    QString badgeText;         // the value, grouped in the current locale
    std::vector<QColor> badgeColours;  // the fill's gradient stops, evenly spread
    bool badgeAcross = false;          // leading to trailing (level 5), else top to bottom
    friend bool operator==(const RollupTrophyLook&, const RollupTrophyLook&) = default;
};
RollupTrophyLook rollupTrophyLook(std::int64_t place, std::int64_t value, double width);

// Draws a value badge of a level (2…5) in (0, 0, size); nothing for level 1 or a size that is
// not drawable.
void drawRollupBadge(QPainter& painter, QSizeF size, int level);

// The gathering scene of a roll-up to `value` (10, 100, …) in a W × H box.
struct RollupScene {
    double smallSize = 0;  // min((W − 36) ÷ 10, 26 or 32), never below 0
    double bigSize = 0;    // 60 or 75 when H allows, else 0.75 × H
    std::int64_t smallPlace = 0, smallValue = 1;
    std::int64_t bigPlace = 1, bigValue = 10;
    std::array<double, 10> offsets{};  // each small trophy's move from the centre
    double smallScale = 1, smallOpacity = 1;
    double bigScale = 0.3, bigOpacity = 0;
    double textOpacity = 0;
    friend bool operator==(const RollupScene&, const RollupScene&) = default;
};
RollupScene rollupScene(std::int64_t value, double width, double height, bool compact, bool merged, bool reducedMotion);
// The scene's height and the sentence's base size.
inline double rollupSceneHeight(bool compact) { return compact ? 96 : 120; }
inline double rollupTextBase(bool compact) { return compact ? 20 : 24; }

// The trophies of a rollup in reading order: per group (highest place first) `count` trophies
// and a row break; for an empty rollup one locked single trophy.
struct PlaceValueEntry {
    bool rowBreak = false;
    std::int64_t place = 0;
    std::int64_t value = 1;
    bool locked = false;
    friend bool operator==(const PlaceValueEntry&, const PlaceValueEntry&) = default;
};
std::vector<PlaceValueEntry> placeValueEntries(const RavuzUzov::TrophyRollup& rollup);

// Nine across: the trophy width for a width offered (none, not finite or not above 0: the
// maximum), min((width − 8 × spacing) ÷ 9, maximum) but never below 14.
double nineAcrossTrophyWidth(std::optional<double> width, double maximum, double spacing);
// The rows (indices of the children) between breaks: a break ends a row only when the row has
// something in it; empty rows are dropped; a row may hold any number of children.
std::vector<std::vector<std::size_t>> nineAcrossRows(std::span<const bool> isBreak);
struct NineAcrossLayout {
    double trophyWidth = 0;
    double width = 0;
    double height = 0;
    std::vector<QRectF> places;  // one per child; a break sits at (0, 0) with no size
};
// Lays the children out from the top-left corner: each row's children stand on one baseline,
// flush left, the row as high as its tallest child (`heightAt(child, trophyWidth)`). The
// width is the offered one when finite, else the widest row.
NineAcrossLayout nineAcrossLayout(std::optional<double> width, double maximum, double spacing,
                                  std::span<const bool> isBreak,
                                  const std::function<double(std::size_t, double)>& heightAt);

}  // namespace RacerUI
