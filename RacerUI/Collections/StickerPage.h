#pragma once
// The sticker book's pages; the first is math.
// Stands in until the collections screens exist: the cases only, which the shell model stores.

namespace RacerUI {

enum class StickerPage { math };

}  // namespace RacerUI
