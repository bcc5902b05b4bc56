#pragma once
// A kept backup as the kept-backups card shows it: the save's summary and when it was kept.

#include "RacerStorage/Sync/RacerSaveSummary.h"

namespace RacerStorage {

struct RacerKeptBackup {
    RacerSaveSummary save;
    Timestamp keptAt;

    friend bool operator==(const RacerKeptBackup&, const RacerKeptBackup&) = default;
};

}  // namespace RacerStorage
