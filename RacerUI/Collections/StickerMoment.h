#pragma once
// A sticker moment: the card that tells one racer about stickers just earned, either a peel of
// the earned sticker IDs in the order they were queued (at most three when the collections
// model makes it) or a catch-up count of stickers earned in one backlog.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct StickerMoment {
    struct CatchUp {
        std::int64_t count = 0;
        friend bool operator==(const CatchUp&, const CatchUp&) = default;
    };
    struct Peel {
        std::vector<std::string> ids;
        friend bool operator==(const Peel&, const Peel&) = default;
    };
    using Kind = std::variant<CatchUp, Peel>;

    RavuzUzov::Uuid profileID;
    Kind kind = CatchUp{};

    // The card's identity: a peel's IDs joined with commas, or "catch-" and the count.
    std::string key() const;

    friend bool operator==(const StickerMoment&, const StickerMoment&) = default;
};

}  // namespace RacerUI
