#include "RacerUI/Kit/PendingCommandRunner.h"

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Session/SessionError.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace RacerUI {

std::optional<RacerStorage::MutationReceipt> sendPendingCommand(PendingCommandHost& host,
                                                                const PendingCommandFields& fields,
                                                                const RacerStorage::ProfileCommand& command,
                                                                const RavuzUzov::Uuid& profileID,
                                                                const RavuzUzov::Uuid& operationID) {
    using RacerStorage::SessionError;
    const OrreryCore::OrreryLogger logger(fields.logCategory);
    ProfileCommandPath* path = fields.commands ? fields.commands : host.commandPath();
    std::optional<SessionError> failure;
    try {
        auto receipt = path->performGarage(command, profileID, operationID);
        // Applied: the operation goes only once the racers on screen show it. Until then a
        // second tap sends the same ID and is answered from the ledger.
        if (!host.reloadDurableState()) {
            fields.setBusy(false);
            return std::nullopt;
        }
        fields.dropPending();
        fields.setBusy(false);
        return receipt;
    } catch (...) {
        failure = SessionError::fromCurrentException();
    }

    if (!host.reloadDurableState()) {
        fields.setBusy(false);
        return std::nullopt;
    }
    const auto* racer = host.currentProfile();
    if (racer && racer->id == profileID) {
        const auto stored = racer->transactions.find(operationID);
        if (stored != racer->transactions.end()) {
            // The store applied the purchase after all.
            auto receipt = stored->second;
            fields.dropPending();
            fields.setBusy(false);
            return receipt;
        }
    }
    if (failure->retryable) {
        logger.error("A purchase could not be confirmed; its operation is kept for retry.", *failure);
        fields.setNote(ItemNote::saveFailed);
        fields.setBusy(false);
        return std::nullopt;
    }
    // Refused for good: sent again it would be refused again.
    fields.dropPending();
    const auto rule = failure->causeAs<RavuzUzov::GameRuleError>();
    const bool shortOfCoins = rule && rule->kind == RavuzUzov::GameRuleError::Kind::insufficientPoints;
    // Too few coins needs no note: the screen already shows how many are missing.
    if (!shortOfCoins) fields.setNote(ItemNote::changed);
    if (failure->kind == SessionError::Kind::conflictRequiresAdult) host.setError(host.errorMessage(*failure));
    fields.setBusy(false);
    return std::nullopt;
}

}  // namespace RacerUI
