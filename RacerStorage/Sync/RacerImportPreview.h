#pragma once
// A received racer file held against this computer before anything changes: the file, its
// racer as a save, the save here of the same racer, how the two stand, and whether an
// update from the file may be offered.

#include <optional>
#include <string>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Sync/RacerProfileFile.h"
#include "RacerStorage/Sync/RacerSaveSummary.h"

namespace RacerStorage {

struct RacerImportPreview {
    enum class Relation {
        newRacer,       // no racer here is the file's, by id or by an earlier import
        sameSave,       // the save here is the file's
        fileIsNewer,    // the file was played later
        deviceIsNewer,  // the save here was played later, or differs at the same time
        waiting,        // the racer here cannot be compared now
    };

    RacerProfileFile file;
    RacerSaveSummary incoming;
    std::optional<RacerSaveSummary> existing;
    Relation relation = Relation::newRacer;
    bool canUpdate = false;
    std::optional<ProfileState> replacement;

    // The file racer's id, "-", and its last change in seconds since 2001 as the shortest
    // text that reads back ("…-700000000.0").
    std::string id() const;

    friend bool operator==(const RacerImportPreview&, const RacerImportPreview&) = default;
};

}  // namespace RacerStorage
