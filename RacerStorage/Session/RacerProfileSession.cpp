/*
 * Passes reads and changes on to the store, adding grant checks, command routing and the
 * conversion of thrown errors. Game commands enter through the four perform methods and meet in
 * performInFamily, while settings edits meet in changeSettings, which edits a copy of the current
 * settings and sends all of it. Where a grant is needed, authorize runs first, so a refusal ends
 * the operation before the store is called. Grants are tied to the last racer in the app metadata:
 * selecting a different one revokes them, and so does a deletion.
 */
#include "RacerStorage/Session/RacerProfileSession.h"

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Text.h"

namespace RacerStorage {

using Kind = ProfileCommand::Kind;
using RavuzUzov::Uuid;

namespace {

// Runs one operation of the session: whatever leaves it leaves as a SessionError.
template <class Body>
decltype(auto) asSessionError(Body&& body) {
    try {
        // With decltype(auto) a body that returns a reference hands that reference through
        // uncopied, which cachedProfileState relies on.
        return body();
    } catch (...) {
        // Nested use is harmless: an error already converted by an inner call comes out of the
        // outer one unchanged.
        throw SessionError::fromCurrentException();
    }
}

}  // namespace

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a new kind that was given no family.
RacerProfileSession::CommandFamily RacerProfileSession::familyOf(Kind kind) {
    switch (kind) {
    case Kind::nextProblem:
    case Kind::submitAnswer:
    case Kind::showAnswer: return CommandFamily::practice;
    case Kind::setSavingsGoal:
    case Kind::selectVehicle:
    case Kind::buyVehicle:
    case Kind::buyUpgrade:
    case Kind::buyItems:
    case Kind::buyCosmetic:
    case Kind::buyShine:
    case Kind::setLook:
    case Kind::setProfileLook: return CommandFamily::garage;
    case Kind::startRace:
    case Kind::settleRace:
    case Kind::startRaceWithItems: return CommandFamily::race;
    case Kind::removePostcard: return CommandFamily::album;
    case Kind::updateSettings:
    case Kind::deleteProfile: return CommandFamily::none;
    }
    // Reached only by a value outside the enumerators; `none` matches none of the four command
    // paths, so such a command is refused.
    return CommandFamily::none;
}

RacerProfileSession::RacerProfileSession(RacerStore& store, AdultAccessController& access)
    : RacerProfileSession(store, access, OrreryCore::SecureRandomSource::shared()) {}

RacerProfileSession::RacerProfileSession(RacerStore& store, AdultAccessController& access,
                                         RavuzUzov::RandomSource& random)
    : store_(store), access_(access), random_(random) {}

Uuid RacerProfileSession::freshID() { return Uuid::v4(random_); }

std::vector<ProfileSummary> RacerProfileSession::profileSummaries() {
    return asSessionError([&] { return store_.profileSummaries(); });
}

LocalAppMetadata RacerProfileSession::appMetadata() {
    return asSessionError([&] { return store_.appMetadata(); });
}

ProfileState RacerProfileSession::profileState(const Uuid& profileID) { return cachedProfileState(profileID); }

const ProfileState& RacerProfileSession::cachedProfileState(const Uuid& profileID) {
    // The explicit return type matters: without it the lambda would return a copy, and the
    // method's reference would point to a temporary that is already gone.
    return asSessionError([&]() -> const ProfileState& {
        const ProfileState& state = store_.cachedLiveState(profileID);
        // Thrown inside the wrapped body so that callers receive it as a SessionError, sorted as
        // `refused`.
        if (state.deletedAt) throw StorageError::deletedProfile();
        return state;
    });
}

void RacerProfileSession::selectProfile(const std::optional<Uuid>& profileID) {
    asSessionError([&] {
        // An unknown or deleted racer throws here, before any grant is revoked or metadata
        // written. Selecting none skips the check.
        if (profileID) (void)cachedProfileState(*profileID);  // only a check, read in place
        LocalAppMetadata metadata = store_.appMetadata();
        // Both sides are optionals, so going from a racer to none, or from none to a racer, also
        // counts as a difference; selecting the same racer again keeps the grants. Since this
        // comes before the save, a failed save leaves the grants revoked although the last racer
        // was not updated.
        if (metadata.lastProfileID != profileID) access_.revokeAll();
        metadata.lastProfileID = profileID;
        store_.saveAppMetadata(metadata);
    });
}

void RacerProfileSession::completeOnboarding() {
    asSessionError([&] {
        // The whole entry is read, changed and saved back, so the last racer stored beside the
        // flag is kept.
        LocalAppMetadata metadata = store_.appMetadata();
        metadata.onboardingCompleted = true;
        store_.saveAppMetadata(metadata);
    });
}

LocalPracticeMetadata RacerProfileSession::practiceMetadata() {
    // This and the following load and save pairs add only the error conversion; the values are not
    // looked at here.
    return asSessionError([&] { return store_.practiceMetadata(); });
}
void RacerProfileSession::savePracticeMetadata(const LocalPracticeMetadata& value) {
    asSessionError([&] { store_.savePracticeMetadata(value); });
}
LocalExperienceMetadata RacerProfileSession::experienceMetadata() {
    return asSessionError([&] { return store_.experienceMetadata(); });
}
void RacerProfileSession::saveExperienceMetadata(const LocalExperienceMetadata& value) {
    asSessionError([&] { store_.saveExperienceMetadata(value); });
}
LocalCustomizeMetadata RacerProfileSession::customizeMetadata() {
    return asSessionError([&] { return store_.customizeMetadata(); });
}
void RacerProfileSession::saveCustomizeMetadata(const LocalCustomizeMetadata& value) {
    asSessionError([&] { store_.saveCustomizeMetadata(value); });
}
LocalSeasonMetadata RacerProfileSession::seasonMetadata() {
    return asSessionError([&] { return store_.seasonMetadata(); });
}
void RacerProfileSession::saveSeasonMetadata(const LocalSeasonMetadata& value) {
    asSessionError([&] { store_.saveSeasonMetadata(value); });
}
LocalStickerMetadata RacerProfileSession::stickerMetadata() {
    return asSessionError([&] { return store_.stickerMetadata(); });
}
void RacerProfileSession::saveStickerMetadata(const LocalStickerMetadata& value) {
    asSessionError([&] { store_.saveStickerMetadata(value); });
}

MutationReceipt RacerProfileSession::performInFamily(CommandFamily family, const char* refusal, const Uuid& profileID,
                                                     const Uuid& commandID, const ProfileCommand& command) {
    return asSessionError([&] {
        // For example, a buyItems command sent through performAlbum has the family garage, not
        // album, and throws. Never pass `none` as the family: it would equal that of
        // updateSettings and deleteProfile and let both through.
        if (familyOf(command.kind()) != family) throw StorageError::invalid(refusal);
        return store_.perform(profileID, commandID, command, store_.content());
    });
}

MutationReceipt RacerProfileSession::performPractice(const Uuid& profileID, const Uuid& commandID,
                                                     const ProfileCommand& command) {
    return performInFamily(CommandFamily::practice, "Only practice commands use this path.", profileID, commandID,
                           command);
}

MutationReceipt RacerProfileSession::performGarage(const Uuid& profileID, const Uuid& commandID,
                                                   const ProfileCommand& command) {
    return performInFamily(CommandFamily::garage, "Only garage commands use this path.", profileID, commandID, command);
}

MutationReceipt RacerProfileSession::performRace(const Uuid& profileID, const Uuid& commandID,
                                                 const ProfileCommand& command) {
    return performInFamily(CommandFamily::race, "Only race commands use this path.", profileID, commandID, command);
}

MutationReceipt RacerProfileSession::performAlbum(const Uuid& profileID, const Uuid& commandID,
                                                  const ProfileCommand& command) {
    return performInFamily(CommandFamily::album, "Only album commands use this path.", profileID, commandID, command);
}

ProfileState RacerProfileSession::createProfile(const ProfileSettings& settings, std::uint64_t seed,
                                                const AdultGrant& grant) {
    return asSessionError([&] {
        // Must stay ahead of the store call: a refused grant throws, so no id is drawn and no
        // racer is made.
        access_.authorize(grant, AdultScope::app());
        return store_.createProfile(freshID(), settings, seed);
    });
}

// The template is defined here and not in the header, which works because it is private and its
// callers are all in this file, below it.
template <class Change>
void RacerProfileSession::changeSettings(const Uuid& profileID, Change change) {
    asSessionError([&] {
        // The settings alone are copied: the racer's state is read in place.
        ProfileSettings settings = cachedProfileState(profileID).settings;
        // Works on the copy, so when `change` throws, as setAvatar's does for a bad symbol, no
        // command is sent and the stored settings stay as they were.
        change(settings);
        // Sends the complete settings, not a difference: fields that `change` left alone go back
        // with the values just read.
        store_.perform(profileID, freshID(), ProfileCommand(ProfileCommand::UpdateSettings{std::move(settings)}),
                       store_.content());
    });
}

void RacerProfileSession::updateNameAndAvatar(const Uuid& profileID, const std::string& name,
                                              const std::string& avatar, const AdultGrant& grant) {
    // Authorized in its own step before changeSettings, so a refused grant ends the call before
    // the racer is even read.
    asSessionError([&] { access_.authorize(grant, AdultScope::profile(profileID)); });
    changeSettings(profileID, [&](ProfileSettings& settings) {
        // " Ace \n" becomes "Ace", and a name of nothing but white space goes to the store as an
        // empty string.
        settings.name = std::string(RavuzUzov::Text::trimmingWhitespaceAndNewlines(name));
        settings.avatar = avatar;
    });
}

void RacerProfileSession::setAvatar(const Uuid& profileID, const std::string& symbol) {
    changeSettings(profileID, [&](ProfileSettings& settings) {
        // The order counts: the UTF-8 check comes before characterCount, so only well-formed text
        // is counted. The limit is inclusive and not in bytes: 80 emoji pass, 81 are refused.
        if (symbol.empty() || !RavuzUzov::Text::isValidUtf8(symbol) ||
            RavuzUzov::Text::characterCount(symbol) > maximumSymbolCharacters) {
            throw StorageError::invalid("Invalid symbol.");
        }
        settings.avatar = symbol;
    });
}

void RacerProfileSession::setPreferences(const Uuid& profileID, const ProfilePreferences& preferences) {
    // Takes no grant; ProfilePreferences carries only its six switches, so the grown-up fields
    // cannot be changed this way.
    changeSettings(profileID, [&](ProfileSettings& settings) { preferences.applyTo(settings); });
}

void RacerProfileSession::setRestrictions(const Uuid& profileID, const ProfileRestrictions& restrictions,
                                          const AdultGrant& grant) {
    asSessionError([&] { access_.authorize(grant, AdultScope::profile(profileID)); });
    changeSettings(profileID, [&](ProfileSettings& settings) { restrictions.applyTo(settings); });
}

void RacerProfileSession::setSavingsGoal(const Uuid& profileID, const std::optional<std::string>& vehicleID) {
    (void)cachedProfileState(profileID);  // only a check, read in place: the racer is there and not deleted
    asSessionError([&] {
        // performGarage admits this command kind too, but with the caller's id; here each call
        // draws a new one, so repeating the call sends a separate command.
        store_.perform(profileID, freshID(), ProfileCommand(ProfileCommand::SetSavingsGoal{vehicleID}),
                       store_.content());
    });
}

void RacerProfileSession::deleteProfile(const Uuid& profileID, const AdultGrant& grant) {
    // Kept outside the try block: a refused grant must not reach the catch below, which revokes
    // everything.
    asSessionError([&] { access_.authorize(grant, AdultScope::profile(profileID)); });
    // Written out instead of using asSessionError because the grants have to be revoked on the
    // failing way out as well.
    try {
        store_.perform(profileID, freshID(), ProfileCommand(ProfileCommand::DeleteProfile{}), store_.content());
        LocalAppMetadata metadata = store_.appMetadata();
        // Cleared only when the deleted racer was the last one used; another racer stays selected.
        // This follows the delete command, so a failed deletion leaves the selection alone.
        if (metadata.lastProfileID == profileID) metadata.lastProfileID.reset();
        store_.saveAppMetadata(metadata);
    } catch (...) {
        access_.revokeAll();
        throw SessionError::fromCurrentException();
    }
    access_.revokeAll();
}

ProfileRevision RacerProfileSession::choose(const Uuid& profileID, const Uuid& saveID, const std::set<Uuid>& candidates,
                                            const AdultGrant& grant) {
    return asSessionError([&] {
        access_.authorize(grant, AdultScope::profile(profileID));
        return store_.choose(profileID, saveID, candidates);
    });
}

std::unique_ptr<RacerStore> RacerProfileSession::recover(const std::filesystem::path& backup,
                                                         const std::filesystem::path& destination,
                                                         const CloudScope& expectedScope, const std::string& deviceID,
                                                         const AdultAccessController& access, const AdultGrant& grant,
                                                         StoreEnvironment environment, RacerStoreOptions options) {
    return asSessionError([&] {
        // Comes before the backup and destination are handed on, so a refused grant starts no
        // recovery.
        access.authorize(grant, AdultScope::app());
        return StoreRecovery::recover(backup, destination, expectedScope, deviceID, std::move(environment),
                                      std::move(options));
    });
}

}  // namespace RacerStorage
