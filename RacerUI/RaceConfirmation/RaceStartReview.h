#pragma once
// The summary a showdown is confirmed on, how it is built from the game, and whether an
// earlier one still matches the game: the confirmation sheet's snapshot.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "RacerRendering/RacePresentation/RaceVehicleLook.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/RaceModel/RaceReadiness.h"
#include "RacerUI/RaceModel/ShowdownPreview.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

// Identified by `id`, a new random UUID at every build, never compared; the review has no
// equality of its own (reviewStillMatches decides what counts).
struct RaceStartReview {
    RavuzUzov::Uuid id;
    RavuzUzov::Uuid profileID;
    std::string playerName;
    std::string vehicleName;
    RacerRendering::RaceVehicleLook vehicleLook;
    ShowdownPreview preview;
    std::vector<std::string> items;  // packed item IDs in slot order
    std::int64_t meterUnits = 1600;  // the charge the race uses
};

// What the race uses: a full meter, 6400 charge units once the racer has won a showdown and
// 1600 before.
std::int64_t reviewMeterUnits(std::int64_t completedWins);

// What building a review reads of the game.
struct RaceStartReviewSource {
    const RacerStorage::ProfileState* profile = nullptr;  // the current racer
    bool raceBusy = false;                                // a race command runs
    bool saveChoicePending = false;                       // a grown-up must choose between saves
    bool loadFailed = false;
    RaceReadiness readiness = RaceReadiness::needsCharge;
    std::optional<ShowdownPreview> preview;               // the next showdown
    std::function<std::string(const std::string&)> vehicleName;
    std::function<RacerRendering::RaceVehicleLook(const std::string&)> vehicleLook;
    std::vector<std::string> items;                       // packed for the next race
};

// None unless the current racer is the one asked for (a missing ID never matches), no race
// command runs, no save choice is pending, the saved data did not fail to load, the showdown
// is ready and its preview names a vehicle. `id` identifies the new review.
std::optional<RaceStartReview> buildRaceStartReview(const RaceStartReviewSource& source,
                                                    const std::optional<RavuzUzov::Uuid>& profileID,
                                                    const RavuzUzov::Uuid& id);

// The review still matches when a review built now exists and has the same preview (every
// field), items (same order), meter units, racer name and vehicle look. The ID and the
// vehicle's display name are not compared (the name follows from the preview's vehicle).
bool reviewStillMatches(const RaceStartReview& review, const std::optional<RaceStartReview>& fresh);

}  // namespace RacerUI
