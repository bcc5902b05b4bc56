#pragma once
// A style swatch: any cosmetic shown small in a square of `size` points, by its slot (a plate
// reading "ABC", a horn or engine speaker, a frame ring, a badge pin, a round window on a
// backdrop or a cabinet, a short meter, one keypad key, a celebration's symbol or coin, a
// palette for any other slot). Every measure is a fraction of the size.

#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

class QPainter;

namespace RacerUI {

// The symbol a celebration swatch shows for the cosmetic's style ("sparkles" for none; the
// coins style shows the coin instead).
const char* celebrationSwatchSymbol(const RavuzUzov::CosmeticDefinition& celebration);

// Nothing for a size that is not finite or not above zero.
void drawStyleSwatch(QPainter& painter, double size, const RavuzUzov::CosmeticDefinition& cosmetic,
                     RavuzUzov::RacerTheme theme);

}  // namespace RacerUI
