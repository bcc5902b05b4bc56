#pragma once
// The racer's style drawn with a painter: the ring around the avatar (a frame cosmetic) and
// the pin on it (a badge cosmetic), each filling a square of `size` points from its origin.
// A size that is not finite or not above zero draws nothing.

#include "RavuzUzov/Catalogue/CosmeticDefinition.h"

class QPainter;

namespace RacerUI {

// The ring in the frame's style (the plain ring for a missing or unknown style), in its
// palette's first and second colours (gold without a palette), with its symbols on top.
void drawFrameRing(QPainter& painter, double size, const RavuzUzov::CosmeticDefinition& frame);

// A shadowed disc in the badge's first palette colour (gold without one) carrying its symbol
// (a star without one) in the second colour (deep navy without one), rimmed in deep navy.
void drawBadgePin(QPainter& painter, double size, const RavuzUzov::CosmeticDefinition& badge);

}  // namespace RacerUI
