#pragma once
// The one way a race-item or looks purchase reaches the store. The command is kept as a
// pending operation under a fixed command ID until its outcome is known: sending the same
// request again for the same racer reuses that ID, so the store answers with the first
// receipt instead of charging twice. The operation is dropped once the purchase is
// confirmed and the racers are reloaded, when its receipt turns up in the reloaded racer
// after a failure, or when the rules or the store refuse it for good; an unknown outcome
// leaves the note `saveFailed` and keeps it for the retry.
//
// A purchase that the store applied but whose reload failed keeps its operation too: the
// basket or try-on is still on screen, and the next tap must send the same ID and be
// answered from the ledger rather than charged a second time. The feature model drops it
// once a later reload shows it made (the items model with its basket).
//
// Main thread only; the feature model's busy flag keeps one purchase at a time.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileCommand.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Kit/ItemNote.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

// The one call a purchase makes of the profile session: apply a garage command in one store
// transaction. A command ID already applied answers the receipt stored then. Throws the
// session's error (RacerStorage::SessionError).
class ProfileCommandPath {
public:
    virtual ~ProfileCommandPath() = default;
    virtual RacerStorage::MutationReceipt performGarage(const RacerStorage::ProfileCommand& command,
                                                        const RavuzUzov::Uuid& profileID,
                                                        const RavuzUzov::Uuid& commandID) = 0;
};

// What a purchase needs of the shell around the feature model.
class PendingCommandHost {
public:
    virtual ~PendingCommandHost() = default;
    // None without a profile session.
    virtual ProfileCommandPath* commandPath() = 0;
    // Reloads the racers from the session; false (with the reload's own report) on failure.
    virtual bool reloadDurableState() = 0;
    // None while no racer is chosen.
    virtual const RacerStorage::ProfileState* currentProfile() const = 0;
    // The sentence of an error: a session error's by its kind, any other the general one.
    virtual std::string errorMessage(const std::exception& error) const = 0;
    virtual void setError(std::optional<std::string> message) = 0;
    // A fresh random operation ID.
    virtual RavuzUzov::Uuid newOperationID() = 0;
};

// The fields of the feature model a purchase writes, each through the model's own setter.
struct PendingCommandFields {
    std::function<bool()> isBusy;
    std::function<void(bool)> setBusy;
    std::function<void(std::optional<ItemNote>)> setNote;
    // Clears the pending operation.
    std::function<void()> dropPending;
    // The category of the log lines of a purchase kept for retry ("racer.items").
    std::string_view logCategory;
    // The path commands take while a profile session is open: the host's unless a test
    // sets its own.
    ProfileCommandPath* commands = nullptr;
};

// Sends `command` under `operationID` for the racer and settles its outcome; the feature
// model has already stored the operation as pending, set busy and cleared the note. The
// receipt of the confirmed command, none otherwise.
std::optional<RacerStorage::MutationReceipt> sendPendingCommand(PendingCommandHost& host,
                                                                const PendingCommandFields& fields,
                                                                const RacerStorage::ProfileCommand& command,
                                                                const RavuzUzov::Uuid& profileID,
                                                                const RavuzUzov::Uuid& operationID);

// The whole purchase over a pending slot of type Pending (with `profileID` and
// `operationID`): the kept operation is reused when it is for the same racer and the same
// request (every field but its ID equal to `request`'s), otherwise a fresh one replaces it.
// Nothing happens without a profile session or while a purchase runs.
template <class Pending>
std::optional<RacerStorage::MutationReceipt> runPendingCommand(
    PendingCommandHost& host, const PendingCommandFields& fields, const std::optional<Pending>& pending,
    const std::function<void(std::optional<Pending>)>& setPending, Pending request,
    const RacerStorage::ProfileCommand& command) {
    if (!host.commandPath() || fields.isBusy()) return std::nullopt;
    bool reuse = false;
    if (pending) {
        Pending same = *pending;
        same.operationID = request.operationID;
        reuse = same == request;
    }
    request.operationID = reuse ? pending->operationID : host.newOperationID();
    setPending(request);
    fields.setBusy(true);
    fields.setNote(std::nullopt);
    return sendPendingCommand(host, fields, command, request.profileID, request.operationID);
}

}  // namespace RacerUI
