/*
 * Gathers a badge's symbol, size and colours into one plain value; the theme counts only when the
 * badge is bright.
 */
#include "RacerUI/Kit/ItemBadge.h"

#include "RacerUI/Kit/ItemSymbols.h"
#include "RacerUI/Kit/RacerPalette.h"

namespace RacerUI {

ItemBadgeLook itemBadgeLook(RavuzUzov::RacerTheme theme, std::string_view itemID, double size, bool dimmed) {
    ItemBadgeLook look;
    const auto symbol = itemSymbolName(itemID);
    look.symbol = QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size()));
    // Only the symbol scales: a size of 40 gives 18, while the ring keeps its default width of
    // 1.5.
    look.symbolSize = 0.45 * size;
    if (dimmed) {
        look.symbolColour = Palette::mist.toQColor();
        look.fill = Palette::night.toQColor();
        look.ring = Palette::edge.toQColor();
    } else {
        look.symbolColour = Palette::night.toQColor();
        look.fill = themeInk(theme).toQColor();
        look.ring = QColor::fromRgbF(1, 1, 1, 0.3f);
    }
    return look;
}

}  // namespace RacerUI
