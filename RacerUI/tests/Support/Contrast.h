#pragma once
// The contrast ratio of two colours (1 to 21), as the accessibility guidelines reckon it: the
// catalogue's own measure, for Qt's colours.

#include <QColor>

#include "RavuzUzov/Catalogue/CosmeticColour.h"

namespace RacerUI::TestSupport {

inline double contrast(const QColor& a, const QColor& b) {
    return RavuzUzov::CosmeticColour::contrastRatio({a.redF(), a.greenF(), a.blueF()}, {b.redF(), b.greenF(), b.blueF()});
}

}  // namespace RacerUI::TestSupport
