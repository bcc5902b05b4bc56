#pragma once
// A racer file handed to the running game and not yet received. Its identity is `id`, a
// fresh UUID per hand-over, so the same bytes opened twice are two files.

#include <cstdint>
#include <vector>

#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

struct RacerIncomingFile {
    RavuzUzov::Uuid id;
    std::vector<std::uint8_t> data;

    friend bool operator==(const RacerIncomingFile&, const RacerIncomingFile&) = default;
};

}  // namespace RacerUI
