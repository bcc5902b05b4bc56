#pragma once
// The trophy cabinet in the racer's cabinet look: its back wall (a fill in the first palette
// colour with a pattern in the trim colour) and its shelf boards.

#include <optional>

#include <QColor>
#include <QSizeF>

#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

class QPainter;

namespace RacerUI {

// The wall's colours: palette colour 1 (reference navy without a palette) and the trim,
// palette colour 3 (steel with fewer than three colours).
struct CabinetWallColours {
    QColor wall;
    QColor trim;
};
CabinetWallColours cabinetWallColours(const RavuzUzov::CosmeticDefinition& cabinet);

// The pattern of one style in `trim` over an area W × H from the origin (wood grain when the
// style is none). Nothing for a size that is not finite or not above zero.
void drawCabinetWall(QPainter& painter, std::optional<RavuzUzov::CabinetStyle> style, const QColor& trim,
                     double width, double height);

// The whole wall of a cabinet look: the plain fill and its pattern.
void drawCabinetWallLook(QPainter& painter, QSizeF size, const RavuzUzov::CosmeticDefinition& cabinet);

// One shelf board: 9 high, shaded from palette colour 3 down to 2 and shadowed, for a look
// with exactly three colours; otherwise the plain steel-to-slate board, 6 high.
struct CabinetShelfLook {
    double height = 6;
    QColor top;
    QColor bottom;
    bool shadowed = false;
    static constexpr double cornerRadius = 3;
    static constexpr double shadowBlur = 2;
    static constexpr double shadowOffset = 2;
    static constexpr double shadowOpacity = 0.4;
};
CabinetShelfLook cabinetShelfLook(const std::optional<RavuzUzov::CosmeticDefinition>& cabinet);

// The board `width` wide from the origin, with its shadow under it when it has one.
void drawCabinetShelf(QPainter& painter, double width, const std::optional<RavuzUzov::CosmeticDefinition>& cabinet);

}  // namespace RacerUI
