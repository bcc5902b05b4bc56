/*
 * Keeps the tabs' raw strings in one table, exposed by rawValues, and leaves both directions, text
 * to tab and tab to text, to the shared JSON enum helpers.
 */
#include "RacerUI/Collections/StickerBookTab.h"

namespace RacerUI {

namespace {
constexpr RavuzUzov::Json::EnumEntry<StickerBookTab> kStickerBookTabNames[] = {
    {StickerBookTab::stickers, "stickers"},
    {StickerBookTab::postcards, "postcards"},
};
}  // namespace

std::span<const RavuzUzov::Json::EnumEntry<StickerBookTab>> rawValues(StickerBookTab) { return kStickerBookTabNames; }

std::optional<StickerBookTab> stickerBookTabFromRaw(std::string_view raw) {
    return RavuzUzov::Json::enumFromRaw<StickerBookTab>(raw);
}

std::string_view stickerBookTabRaw(StickerBookTab tab) { return RavuzUzov::Json::rawValue(tab); }

}  // namespace RacerUI
