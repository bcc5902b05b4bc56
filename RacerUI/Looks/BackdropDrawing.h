#pragma once
// A place's backdrop: a top-to-bottom gradient of the cosmetic's first two palette colours
// with a pattern in the third, by its style.

#include <optional>

#include <QColor>
#include <QSizeF>

#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

class QPainter;

namespace RacerUI {

// The pattern of one style in `accent` over an area W × H from the origin (stars when the
// style is none). Nothing for a size that is not finite or not above zero.
void drawBackdrop(QPainter& painter, std::optional<RavuzUzov::BackdropStyle> style, const QColor& accent, double width,
                  double height);

// The whole backdrop of a cosmetic: the gradient (navy to deep navy without a palette) and
// its pattern (cream without a third colour).
void drawPlaceBackdrop(QPainter& painter, QSizeF size, const RavuzUzov::CosmeticDefinition& backdrop);

}  // namespace RacerUI
