#pragma once
// A sticker moment to show.
// Stands in until the collections screens exist: the shell model only stores, clears and
// hands it on, so it carries nothing yet.

namespace RacerUI {

struct StickerMoment {
    friend bool operator==(const StickerMoment&, const StickerMoment&) = default;
};

}  // namespace RacerUI
