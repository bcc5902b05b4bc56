#pragma once
// The choice tiles of one cosmetic slot: how many columns, the rows with their clear fillers,
// and each tile's words, price, outline and spoken label from the looks model's try-ons, the
// equipped looks and the racer's owned cosmetics; and the picture on a tile (the swatch) by
// the cosmetic's slot.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>

#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RavuzUzov/Catalogue/CosmeticSlot.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

class LooksModel;

// 1 at an accessibility text size, otherwise 3 when compact and 5 when not.
int tileColumns(bool accessibilityTextSize, bool compact);

// The choices cut into rows of `columns` (the last may be shorter); each row's tiles are the
// indices of its choices, and `fillers` clear cells keep its columns as wide as a full row's.
struct TileRow {
    std::vector<std::size_t> tiles;
    int fillers = 0;
    friend bool operator==(const TileRow&, const TileRow&) = default;
};
std::vector<TileRow> tileRows(std::size_t choices, int columns);

// Everyday when unpriced or at most 600, special from 601 to 1500, super from 1501 on.
RavuzUzov::CosmeticPriceTier tilePriceTier(const std::optional<std::int64_t>& pricePoints);

enum class TileOutline { triedOn, equipped, other };

// What decides a tile, for choice I (absent for the none tile) in slot S.
struct TileFacts {
    bool profileSlot = false;
    bool triedOn = false;
    bool equipped = false;
    bool owned = false;
    bool stickerPrize = false;
    std::string name;             // the cosmetic's name ("None" for the none tile)
    std::int64_t priceUnits = 0;  // pricePoints × 16, 0 when unpriced or unknown
    RavuzUzov::CosmeticPriceTier tier = RavuzUzov::CosmeticPriceTier::everyday;
    RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street;
};

struct CosmeticTile {
    std::optional<std::string> cosmeticID;
    std::string identifier;             // "customize.item." + ID, or + "none"
    std::string name;
    std::optional<std::string> status;  // none: the price tag shows instead
    bool statusInTheme = false;         // equipped: the status is in the edition's accent
    std::int64_t priceUnits = 0;
    int sparkles = 1;                   // 1 everyday, 2 special, 3 super
    bool triedOn = false;               // selected
    TileOutline outline = TileOutline::other;
    std::string label;                  // spoken
    friend bool operator==(const CosmeticTile&, const CosmeticTile&) = default;
};

CosmeticTile cosmeticTile(const std::optional<std::string>& cosmeticID, const TileFacts& facts);

// The facts of a choice as the looks model sees them now.
TileFacts tileFacts(const LooksModel& looks, const std::optional<RavuzUzov::CosmeticDefinition>& choice,
                    RavuzUzov::CosmeticSlot slot);

// Tries the choice on: a vehicle slot's with tryOnCosmetic (no number), a profile slot's with
// tryOnProfileCosmetic.
void tryOnTile(LooksModel& looks, const std::optional<RavuzUzov::CosmeticDefinition>& choice, RavuzUzov::CosmeticSlot slot);

// --- The swatch -------------------------------------------------------------------------------
enum class SwatchKind {
    none,        // "circle.slash"
    fill,        // paint, trail: a disc in the colour
    stripe,      // a navy disc with an upright capsule in the colour
    finish,      // a disc in the finish's fill
    glow,        // a smaller disc in the colour with its glow
    decal,       // the decal's symbol
    number,      // a "7"
    trailStyle,  // the trail style's symbol
    accessory,   // the body kit's or rims' drawing
    gear,        // helmet and outfit: the avatar wearing it
    style,       // plate, horn, engine and the profile slots: the style swatch
};

struct SwatchPicture {
    SwatchKind kind = SwatchKind::none;
    QColor colour;       // the cosmetic's colour, cream when it has none or it does not parse
    std::string symbol;  // none, decal and trail style
    bool rainbowSymbol = false;
    friend bool operator==(const SwatchPicture&, const SwatchPicture&) = default;
};
SwatchPicture swatchPicture(const std::optional<RavuzUzov::CosmeticDefinition>& cosmetic);

// The trail-style symbol of a tile ("rainbow" for the rainbow style, "circle.fill" without a
// style it knows).
std::string_view trailStyleSwatchSymbol(const std::optional<RavuzUzov::TrailStyle>& style);

// A gradient's colour stops: (position, colour).
struct SwatchStop {
    double position = 0;
    QColor colour;
    friend bool operator==(const SwatchStop&, const SwatchStop&) = default;
};
enum class SwatchGradient { diagonal, vertical, conical, solid };
struct FinishFill {
    SwatchGradient direction = SwatchGradient::solid;
    std::vector<SwatchStop> stops;
    friend bool operator==(const FinishFill&, const FinishFill&) = default;
};
// The finish's fill; cream without a style it knows. The rainbow's stops run clockwise on
// screen from angle 0 (QConicalGradient turns the other way, so they are mirrored).
FinishFill finishFill(const std::optional<RavuzUzov::FinishStyle>& finish);

}  // namespace RacerUI
