#pragma once
// The sticker book's tabs.
// Stands in until the collections screens exist: the cases only, which the shell model stores.

namespace RacerUI {

enum class StickerBookTab { stickers, postcards };

}  // namespace RacerUI
