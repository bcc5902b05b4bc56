#pragma once
// The sticker book screen's words and layout decisions: the title of the tab shown, the tab
// chips and the page chips, the count line, how many columns the grid has and each cell's
// spoken label. Plain rules over plain inputs; the screen's adapter carries them to QML.

#include <cstdint>
#include <string>
#include <vector>

#include "RavuzUzov/Catalogue/RacerTheme.h"
#include "RavuzUzov/Catalogue/StickerDefinition.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Collections/StickerBook.h"
#include "RacerUI/Collections/StickerBookTab.h"

namespace RacerUI {

// A tab or page chip: its raw value (the end of its identifier), words, symbol and whether it
// is the one shown.
struct StickerBookChip {
    std::string id;
    std::string title;
    std::string symbol;
    bool selected = false;

    friend bool operator==(const StickerBookChip&, const StickerBookChip&) = default;
};

// "Postcard album" while the postcards show, else "Sticker book".
std::string stickerBookTitle(StickerBookTab tab);
// Stickers, then postcards.
std::vector<StickerBookChip> stickerBookTabChips(StickerBookTab shown);
// The six pages in book order, each titled as stickerPageTitle names it in the edition.
std::vector<StickerBookChip> stickerPageChips(RavuzUzov::StickerPage shown, RavuzUzov::RacerTheme theme);
// "1 sticker so far", else the count of earned stickers of every page (0 without a racer),
// grouped as a child reads numbers, and " stickers so far".
std::string stickerCountLine(const RacerStorage::ProfileState* racer, const NumberText& number);
// 1 at an accessibility text size, else 3 in the compact layout and 5 otherwise.
std::size_t stickerColumns(bool accessibilityTextSize, bool compact);
// The tab chips stay in a row while that row fits the width offered, else they stack.
bool stickerTabsStack(double offeredWidth, double rowWidth);
// The title (with ", " and the ribbon when there is one), the goal, each closed by "." unless
// it already ends in "!" or ".", and "You have it." or "Not yet.".
std::string stickerCellAccessibilityText(const StickerCell& cell);

}  // namespace RacerUI
