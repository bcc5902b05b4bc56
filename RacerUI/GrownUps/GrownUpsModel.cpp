/*
 * Gathers the shell's answers into one set of flags and passes the racer changes on to it, holding
 * only a reference to the host, which therefore has to outlive the model.
 */
#include "RacerUI/GrownUps/GrownUpsModel.h"

namespace RacerUI {

GrownUpsModel::GrownUpsModel(GrownUpsHost& host, QObject* parent) : QObject(parent), host_(host) {}

AdultAreaFacts GrownUpsModel::facts() const {
    AdultAreaFacts facts;
    facts.hasRacer = host_.currentProfile() != nullptr;
    facts.hasSync = host_.hasSync();
    facts.hasAccount = host_.hasAccount();
    // The last three account facts need an account: without one they are false and the host is not
    // even asked about them.
    facts.productionRelease = facts.hasAccount && host_.isProductionRelease();
    facts.hasSupportModel = facts.hasAccount && host_.hasSupportModel();
    facts.hasDiagnosticsModel = facts.hasAccount && host_.hasDiagnosticsModel();
    facts.hasCatalogue = host_.hasCatalogue();
    return facts;
}

void GrownUpsModel::deleteProfile(const std::optional<RavuzUzov::Uuid>& profileID,
                                  const RacerStorage::AdultGrant& grant) {
    host_.deleteProfile(profileID, grant);
}

void GrownUpsModel::recoverLocalBackup(const RacerStorage::AdultGrant& grant) { host_.recoverLocalBackup(grant); }

}  // namespace RacerUI
