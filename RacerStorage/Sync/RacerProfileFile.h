#pragma once
// A racer's transfer file, as the sync controller hands it to the sending screens.
// Stands in until racer files exist: the local-only sync controller never makes one.

namespace RacerStorage {

struct RacerProfileFile {
    friend bool operator==(const RacerProfileFile&, const RacerProfileFile&) = default;
};

}  // namespace RacerStorage
