/*
 * Decides what the confirmation buttons do by comparing the review on show with one built afresh:
 * starting needs a match, while cancelling moves to the preview only on a mismatch.
 */
#include "RacerUI/RaceConfirmation/RaceConfirmationActions.h"

namespace RacerUI {

bool isReviewCurrent(RaceConfirmationHost& host, const RaceStartReview& review) {
    return reviewStillMatches(review, host.raceStartReview(review.profileID));
}

bool confirmStart(RaceConfirmationHost& host, const RaceStartReview& review) {
    // The reload comes first, so the fresh review is built from the saved state and not from what
    // memory held before.
    if (!host.reloadDurableState()) return false;
    if (!isReviewCurrent(host, review)) return false;
    host.startRace(review.profileID);
    // startRace returns nothing, so its outcome is read back from the host.
    if (!host.hasActiveRace()) return false;
    return host.presentedPlaybackProfileID() == review.profileID;
}

void cancelConfirmation(RaceConfirmationHost& host, const RaceStartReview& review) {
    if (!isReviewCurrent(host, review) && !host.isRaceBusy() && host.currentProfileID() == review.profileID) {
        host.showPreview();
    }
}

std::optional<RaceStartReview> raceAgainReview(RaceConfirmationHost& host,
                                               const std::optional<RavuzUzov::Uuid>& profileID) {
    if (host.raceReadiness() == RaceReadiness::ready) return host.raceStartReview(profileID);
    host.showPreview();
    return std::nullopt;
}

}  // namespace RacerUI
