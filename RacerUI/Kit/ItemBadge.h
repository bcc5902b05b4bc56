#pragma once
// The circular badge of a race item: the item's symbol on a filled circle with a thin ring
// drawn inside it. Bright, the symbol is night ink on the edition's accent under a faint
// white ring; dimmed, mist ink on night with a slate ring. The pit stop, the item slots and
// picker, the race chips and the result card all draw it.

#include <string_view>

#include <QColor>
#include <QString>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

struct ItemBadgeLook {
    QString symbol;
    double symbolSize = 0;  // the symbol's point size: 0.45 of the badge
    QColor symbolColour;
    QColor fill;
    QColor ring;            // drawn inside the frame
    double ringWidth = 1.5;

    friend bool operator==(const ItemBadgeLook&, const ItemBadgeLook&) = default;
};

ItemBadgeLook itemBadgeLook(RavuzUzov::RacerTheme theme, std::string_view itemID, double size, bool dimmed);

}  // namespace RacerUI
