#pragma once
// What the confirmation sheet's buttons and the result's "Race again" do, over the few
// operations of the game they need. The shell model implements the host.

#include <optional>

#include "RacerUI/RaceConfirmation/RaceStartReview.h"

namespace RacerUI {

class RaceConfirmationHost {
public:
    virtual ~RaceConfirmationHost() = default;
    // Reloads the saved state; false when that failed (the load state is failed then).
    virtual bool reloadDurableState() = 0;
    virtual std::optional<RaceStartReview> raceStartReview(const std::optional<RavuzUzov::Uuid>& profileID) = 0;
    virtual bool isRaceBusy() const = 0;
    virtual RaceReadiness raceReadiness() const = 0;
    virtual std::optional<RavuzUzov::Uuid> currentProfileID() const = 0;
    // Starts the racer's showdown (or opens the captured race).
    virtual void startRace(const RavuzUzov::Uuid& profileID) = 0;
    virtual bool hasActiveRace() const = 0;
    // The racer whose playback is on show (racing or a postcard); none for a result or idle.
    virtual std::optional<RavuzUzov::Uuid> presentedPlaybackProfileID() const = 0;
    // Moves to the preview route (no change when already there).
    virtual void showPreview() = 0;
};

// A review built now exists and still matches the one given.
bool isReviewCurrent(RaceConfirmationHost& host, const RaceStartReview& review);

// "Let's race!": reload, check the review, start, and answer whether this racer's race is
// now open for playback (only then does the sheet close).
bool confirmStart(RaceConfirmationHost& host, const RaceStartReview& review);

// The second button: after a setup change with nothing running, back to the preview when the
// same racer is still current. The sheet closes in every case.
void cancelConfirmation(RaceConfirmationHost& host, const RaceStartReview& review);

// "Race again": the review when the next showdown is ready; otherwise the preview shows and
// there is no review.
std::optional<RaceStartReview> raceAgainReview(RaceConfirmationHost& host,
                                               const std::optional<RavuzUzov::Uuid>& profileID);

}  // namespace RacerUI
