/*
 * Takes a snapshot of the next showdown and later tells whether a newer snapshot still says the
 * same. A build goes through its refusals first and copies values out of the source only once all
 * of them have passed. The comparison takes the result of a second build, so a refusal there
 * counts as a mismatch too.
 */
#include "RacerUI/RaceConfirmation/RaceStartReview.h"

namespace RacerUI {

// A review built at 0 wins holds 1600, so one built after the first win (6400) no longer matches
// it.
std::int64_t reviewMeterUnits(std::int64_t completedWins) { return completedWins > 0 ? 6400 : 1600; }

std::optional<RaceStartReview> buildRaceStartReview(const RaceStartReviewSource& source,
                                                    const std::optional<RavuzUzov::Uuid>& profileID,
                                                    const RavuzUzov::Uuid& id) {
    const auto* profile = source.profile;
    if (!profile || !profileID || profile->id != *profileID) return std::nullopt;
    if (source.raceBusy || source.saveChoicePending || source.loadFailed) return std::nullopt;
    if (source.readiness != RaceReadiness::ready) return std::nullopt;
    // The vehicle has to be checked here because the next line dereferences it.
    if (!source.preview || !source.preview->vehicleID) return std::nullopt;
    const std::string& vehicleID = *source.preview->vehicleID;
    RaceStartReview review;
    review.id = id;
    review.profileID = profile->id;
    review.playerName = profile->settings.name;
    // The source may leave either function empty, and calling an empty std::function throws; the
    // ID and the standard look stand in.
    review.vehicleName = source.vehicleName ? source.vehicleName(vehicleID) : vehicleID;
    review.vehicleLook = source.vehicleLook ? source.vehicleLook(vehicleID) : RacerRendering::RaceVehicleLook::standard();
    review.preview = *source.preview;
    review.items = source.items;
    review.meterUnits = reviewMeterUnits(profile->completedWins);
    return review;
}

bool reviewStillMatches(const RaceStartReview& review, const std::optional<RaceStartReview>& fresh) {
    if (!fresh) return false;
    return review.preview == fresh->preview && review.items == fresh->items && review.meterUnits == fresh->meterUnits &&
           review.playerName == fresh->playerName && review.vehicleLook == fresh->vehicleLook;
}

}  // namespace RacerUI
