#pragma once
// The pattern a meter skin lays over the meter's fill, in white, every measure a multiple of
// the fill's height.

#include <QSizeF>

#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

class QPainter;

namespace RacerUI {

// Stripes leaning right, a row of dots, a row of stars or a zigzag line over a fill of
// `size`; nothing for solid and rainbow (the rainbow lies in the fill's colours), and
// nothing for a size that is not finite or not above zero.
void drawMeterPattern(QPainter& painter, QSizeF size, RavuzUzov::MeterPattern pattern);

}  // namespace RacerUI
