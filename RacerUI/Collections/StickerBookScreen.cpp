/*
 * Supplies the words, chips and layout choices of the sticker book screen from plain inputs,
 * holding no state. Chips pair a raw value with its title and symbol, and page titles and closing
 * marks come from the sticker book's own helpers so that both read alike.
 */
#include "RacerUI/Collections/StickerBookScreen.h"

#include <array>

#include "RacerUI/Kit/FirstThatFits.h"
#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

std::string stickerBookTitle(StickerBookTab tab) {
    return tab == StickerBookTab::postcards ? "Postcard album" : "Sticker book";
}

std::vector<StickerBookChip> stickerBookTabChips(StickerBookTab shown) {
    return {{"stickers", "Stickers", "seal.fill", shown == StickerBookTab::stickers},
            {"postcards", "Postcards", "photo.on.rectangle.angled", shown == StickerBookTab::postcards}};
}

namespace {

const char* stickerPageSymbol(RavuzUzov::StickerPage page) {
    using RavuzUzov::StickerPage;
    switch (page) {
        case StickerPage::math: return "plus.forwardslash.minus";
        case StickerPage::racing: return "flag.checkered";
        case StickerPage::garage: return "wrench.and.screwdriver.fill";
        case StickerPage::seasons: return "trophy.fill";
        case StickerPage::style: return "paintbrush.fill";
        case StickerPage::experience: return "star.fill";
    }
    // Fallback for a value outside the enumerators, as the switch has no default.
    return "star.fill";
}

}  // namespace

std::vector<StickerBookChip> stickerPageChips(RavuzUzov::StickerPage shown, RavuzUzov::RacerTheme theme) {
    std::vector<StickerBookChip> chips;
    for (const auto page : RavuzUzov::allStickerPages()) {
        chips.push_back({std::string(RavuzUzov::Json::rawValue(page)), stickerPageTitle(page, theme), stickerPageSymbol(page),
                         page == shown});
    }
    return chips;
}

std::string stickerCountLine(const RacerStorage::ProfileState* racer, const NumberText& number) {
    const auto count = racer ? static_cast<std::int64_t>(racer->stickers.size()) : 0;
    // Only exactly 1 takes the singular; 0, also the count without a racer, goes through the
    // number writer and reads as plural.
    if (count == 1) return "1 sticker so far";
    return number(count) + " stickers so far";
}

std::size_t stickerColumns(bool accessibilityTextSize, bool compact) {
    if (accessibilityTextSize) return 1;
    return compact ? 3 : 5;
}

bool stickerTabsStack(double offeredWidth, double rowWidth) {
    // The row is tried first and the stack, given width 0, second, so index 1 means the row did
    // not fit.
    const std::array<double, 2> arrangements{rowWidth, 0};
    return firstThatFits(offeredWidth, arrangements) == 1;
}

std::string stickerCellAccessibilityText(const StickerCell& cell) {
    std::string title = cell.title;
    // The ribbon joins the title before the mark is added, so "Pro driver" with ribbon "5" reads
    // "Pro driver, 5."
    if (cell.ribbon) title += ", " + *cell.ribbon;
    return withClosingMark(std::move(title), '.') + " " + withClosingMark(cell.goal, '.') + " " +
           (cell.isEarned() ? "You have it." : "Not yet.");
}

}  // namespace RacerUI
