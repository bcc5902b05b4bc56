/*
 * Builds save summaries that differ by default only in ID, device name and the this-device flag,
 * and scripts the two calls a save choice makes. A test queues lists and sets failures on a
 * FakeSync, passes its seam to the screen, then checks the read count and recorded choices. Both
 * lambdas hold a pointer to that FakeSync, so it must outlive the seam and stay where it is.
 */
#pragma once
// Competing saves for the save choice's tests, and the controller as the screen sees it: each
// read hands out the next list (the last one repeats); a failure is thrown by the next choice.

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerUI/RacerSyncViews/RacerSaveChoice.h"

namespace RacerUI::SaveChoiceTests {

using RacerSyncViews::RacerSaveSummary;
using RacerSyncViews::SaveChoiceSync;
using RavuzUzov::Uuid;

// Equal numbers give equal IDs, so a test can name the save it expects as id(2).
inline Uuid id(std::uint8_t n) {
    Uuid::Bytes bytes{};
    bytes[15] = n;
    return Uuid(bytes);
}

inline RacerSaveSummary save(std::uint8_t n, const std::string& deviceName, bool thisDevice) {
    RacerSaveSummary summary;
    summary.id = id(n);
    summary.name = "Robin";
    summary.deviceName = deviceName;
    summary.isThisDevice = thisDevice;
    summary.meterSizeUnits = 1600;
    // Sixteenths of a coin: these 192 units read as 12 coins in the confirmation text.
    summary.coinsUnits = 12 * 16;
    summary.completedWins = 3;
    summary.trophies = 1;
    summary.lastPlayed = RavuzUzov::Timestamp::fromUnixSeconds(1797484740);
    return summary;
}

struct FakeSync {
    explicit FakeSync(std::vector<RacerSaveSummary> first) { reads.push_back(std::move(first)); }

    std::deque<std::vector<RacerSaveSummary>> reads;
    int readCount = 0;
    std::optional<RacerStorage::StorageError::Kind> failure;
    bool otherFailure = false;
    std::vector<std::pair<Uuid, std::set<Uuid>>> choices;

    SaveChoiceSync seam() {
        return {[this] {
                    ++readCount;
                    // Copied before the pop, which destroys the front list. With A and B queued,
                    // three reads give A, B, B.
                    auto saves = reads.front();
                    if (reads.size() > 1) reads.pop_front();
                    return saves;
                },
                [this](const Uuid& saveID, const std::set<Uuid>& candidates) {
                    // Throwing comes before recording, so a failed choice leaves the choices list
                    // untouched. The failure stays set and takes precedence over otherFailure.
                    if (failure) throw RacerStorage::StorageError(*failure);
                    if (otherFailure) throw RacerStorage::AdultAccessError::authorizationRequired();
                    choices.emplace_back(saveID, candidates);
                }};
    }
};

}  // namespace RacerUI::SaveChoiceTests
