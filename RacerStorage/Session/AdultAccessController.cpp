/*
 * Issues random grant ids, keeps the scope of each in a map, and answers by looking the id up
 * there, so emptying the map ends all grants at once.
 */
#include "RacerStorage/Session/AdultAccessController.h"

#include "OrreryCore/OrreryToken.h"

namespace RacerStorage {

AdultAccessController::AdultAccessController() : AdultAccessController(OrreryCore::SecureRandomSource::shared()) {}

AdultAccessController::AdultAccessController(RavuzUzov::RandomSource& random) : random_(random) {}

AdultGrant AdultAccessController::grant(const AdultScope& scope) {
    const auto id = RavuzUzov::Uuid::v4(random_);
    grants_.insert_or_assign(id, scope);
    return AdultGrant{id};
}

void AdultAccessController::authorize(const AdultGrant& grant, const AdultScope& scope) const {
    if (!holds(grant, scope)) throw AdultAccessError::authorizationRequired();
}

// An id that is not in the map, for instance after revokeAll, covers nothing.
bool AdultAccessController::holds(const AdultGrant& grant, const AdultScope& scope) const {
    const auto found = grants_.find(grant.id);
    if (found == grants_.end()) return false;
    const AdultScope& recorded = found->second;
    if (recorded.kind == AdultScope::Kind::app) return true;
    // The recorded scope is a profile here, so a request for the whole application fails before
    // the ids are compared.
    return scope.kind == AdultScope::Kind::profile && scope.profileID == recorded.profileID;
}

void AdultAccessController::revokeAll() { grants_.clear(); }

}  // namespace RacerStorage
