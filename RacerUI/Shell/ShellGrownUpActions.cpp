// The four racer changes only a grown-up may make, each with the grant of the grown-up's
// visit; the session checks that the grant covers the racer or the whole app.
#include "RacerUI/Shell/RacerShellModel.h"

#include <limits>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/SessionError.h"
#include "RacerStorage/Session/ProfileRestrictions.h"
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RavuzUzov/Base/Text.h"

namespace RacerUI {

using RacerStorage::StorageError;

// Returns a seed from 1 to 2^64 − 1, each equally likely as long as the source's 64-bit draws are
// uniform.
std::uint64_t RacerShellModel::drawPracticeSeed() const {
    // Uniform below 2^64 − 1, plus one: a generator seeded with 0 never starts.
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    // Starting at the rejected value makes the loop draw at least once.
    std::uint64_t value = top;
    while (value == top) value = seedRandom->nextUInt64();
    // A draw of 0 becomes 1 and a draw of 2^64 − 2 becomes 2^64 − 1. The one draw left out, 2^64 −
    // 1, would wrap round to 0 here.
    return value + 1;
}

void RacerShellModel::createProfile(const std::string& name, const std::string& avatar, RavuzUzov::AgeBand ageBand,
                                    const RacerStorage::AdultGrant& grant) {
    perform([&] {
        // Creation reports a missing session as an error, whereas the other three changes skip
        // their session call. The throw leaves the lambda, so nothing is selected and the route
        // stays.
        if (!session_) throw RacerStorage::SessionError::from(StorageError::recoveryRequired());
        const RacerStorage::ProfileSettings settings(std::string(RavuzUzov::Text::trimmingWhitespaceAndNewlines(name)),
                                                    avatar, ageBand);
        const RacerStorage::ProfileState created = session_->createProfile(settings, drawPracticeSeed(), grant);
        // Selects by the ID the session has just returned, so creation has to come first; if it
        // throws, neither this nor the route change runs.
        session_->selectProfile(created.id);
        setRoute(RacerRoute::home);
    });
}

void RacerShellModel::updateIdentity(const std::string& name, const std::string& avatar,
                                     const std::optional<RavuzUzov::Uuid>& profileID,
                                     const RacerStorage::AdultGrant& grant) {
    perform([&] {
        // Settles the optional ID into a definite one before the session is used; the update then
        // goes by this result and not by the argument.
        const RavuzUzov::Uuid id = requireCurrentProfile(profileID);
        if (session_) {
            session_->updateNameAndAvatar(id, std::string(RavuzUzov::Text::trimmingWhitespaceAndNewlines(name)), avatar,
                                          grant);
        }
    });
}

void RacerShellModel::saveMathLimits(RavuzUzov::AgeBand ageBand, std::int64_t multiplier,
                                     const std::set<RavuzUzov::PracticeSelection>& allowedSelections,
                                     const std::optional<RavuzUzov::Uuid>& profileID,
                                     const RacerStorage::AdultGrant& grant) {
    perform([&] {
        const RavuzUzov::Uuid id = requireCurrentProfile(profileID);
        if (session_) {
            // The limits are built in full before the session is called, so an exception while
            // building them leaves the stored ones untouched.
            const RacerStorage::ProfileRestrictions restrictions(
                ageBand, RavuzUzov::EffortMultiplier::create(multiplier), allowedSelections);
            session_->setRestrictions(id, restrictions, grant);
        }
    });
}

void RacerShellModel::deleteProfile(const std::optional<RavuzUzov::Uuid>& profileID,
                                    const RacerStorage::AdultGrant& grant) {
    perform([&] {
        const RavuzUzov::Uuid id = requireCurrentProfile(profileID);
        if (session_) session_->deleteProfile(id, grant);
        // Outside the session check, so the route goes home even without a session, but not when
        // the deletion throws.
        setRoute(RacerRoute::home);
    });
}

}  // namespace RacerUI
