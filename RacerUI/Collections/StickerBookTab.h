#pragma once
// The sticker book's two tabs: its sticker pages and its postcard album. A tab is identified
// by its raw value.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "RavuzUzov/Base/JsonRawValues.h"

namespace RacerUI {

enum class StickerBookTab { stickers, postcards };

inline constexpr std::array<StickerBookTab, 2> allStickerBookTabs{StickerBookTab::stickers, StickerBookTab::postcards};

std::span<const RavuzUzov::Json::EnumEntry<StickerBookTab>> rawValues(StickerBookTab);

// The tab whose raw value is exactly `raw` ("stickers", "postcards"), or none.
std::optional<StickerBookTab> stickerBookTabFromRaw(std::string_view raw);
std::string_view stickerBookTabRaw(StickerBookTab tab);

}  // namespace RacerUI
