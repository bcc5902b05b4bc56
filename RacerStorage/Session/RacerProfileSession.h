#pragma once
// The door between the interface and the store: every read and change of racer data goes
// through a session. It adds three things to the store: grown-up checks (operations only
// grown-ups may do take a grant and authorize it before anything happens), routing of game
// commands by family (the practice, garage, race and album paths each admit only their own
// commands, so no path can carry a settings change or a deletion), and the small rules
// around a racer: a deleted racer's state is not handed out, settings changes get a fresh
// command id each time, avatar symbols are checked and names trimmed, and grants end when
// the racer changes or a racer is deleted.
//
// Every operation below fails only with a SessionError: whatever the store, the rules or
// the grown-up check threw is sorted into its kind there and kept as its cause. The errors
// named below are those causes.
//
// The session keeps no data of its own; it runs on the main thread like the store. The
// store, the access controller and the random source must outlive it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileCommand.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Session/ProfilePreferences.h"
#include "RacerStorage/Session/ProfileRestrictions.h"
#include "RacerStorage/Session/SessionError.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerStorage/Store/StoreRecovery.h"
#include "RavuzUzov/Base/RandomSource.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerStorage {

class RacerProfileSession {
public:
    // The families of game commands; `none` holds the two commands no path admits
    // (`updateSettings` and `deleteProfile`, which only the operations below send).
    enum class CommandFamily { practice, garage, race, album, none };
    static CommandFamily familyOf(ProfileCommand::Kind kind);

    // Fresh command ids and new racer ids come from `random` (the secure generator by default).
    RacerProfileSession(RacerStore& store, AdultAccessController& access);
    RacerProfileSession(RacerStore& store, AdultAccessController& access, RavuzUzov::RandomSource& random);

    // The store itself, for whoever owns it (closing it, its archive state): its own calls
    // let its own errors out.
    RacerStore& store() const { return store_; }
    AdultAccessController& access() const { return access_; }

    // --- Reads and app metadata ------------------------------------------------------------
    std::vector<ProfileSummary> profileSummaries();
    LocalAppMetadata appMetadata();
    // The racer's current state; `StorageError::deletedProfile` for a deleted racer.
    ProfileState profileState(const RavuzUzov::Uuid& profileID);
    // The same state looked at in the store's cache, not copied: valid until the next
    // store operation.
    const ProfileState& cachedProfileState(const RavuzUzov::Uuid& profileID);
    // Makes the racer (or none) the last used one. Checks the racer first; revokes every
    // grant when the stored last racer differs, before the entry is saved (also unchanged).
    void selectProfile(const std::optional<RavuzUzov::Uuid>& profileID);
    // Records that the intro was completed (written also when it already was).
    void completeOnboarding();

    // --- Local entries, handed on unchanged -----------------------------------------------
    LocalPracticeMetadata practiceMetadata();
    void savePracticeMetadata(const LocalPracticeMetadata& value);
    LocalExperienceMetadata experienceMetadata();
    void saveExperienceMetadata(const LocalExperienceMetadata& value);
    LocalCustomizeMetadata customizeMetadata();
    void saveCustomizeMetadata(const LocalCustomizeMetadata& value);
    LocalSeasonMetadata seasonMetadata();
    void saveSeasonMetadata(const LocalSeasonMetadata& value);
    LocalStickerMetadata stickerMetadata();
    void saveStickerMetadata(const LocalStickerMetadata& value);

    // --- Command paths ---------------------------------------------------------------------
    // Each admits only its family and refuses any other command with
    // `StorageError::invalid` ("Only practice commands use this path." and so on) before
    // the store is touched; otherwise the store applies it with its own catalogue. The
    // caller keeps the command id for a retry of the same action.
    MutationReceipt performPractice(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& commandID,
                                    const ProfileCommand& command);
    MutationReceipt performGarage(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& commandID,
                                  const ProfileCommand& command);
    MutationReceipt performRace(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& commandID,
                                const ProfileCommand& command);
    MutationReceipt performAlbum(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& commandID,
                                 const ProfileCommand& command);

    // --- Settings and racers ------------------------------------------------------------------
    // Authorizes for the app, then makes the racer under a fresh random id. Neither selects
    // it nor revokes grants.
    ProfileState createProfile(const ProfileSettings& settings, std::uint64_t seed, const AdultGrant& grant);
    // Authorizes for the racer; the name is trimmed of white space and line breaks at both
    // ends, the avatar taken as it is; the store checks the new settings.
    void updateNameAndAvatar(const RavuzUzov::Uuid& profileID, const std::string& name, const std::string& avatar,
                             const AdultGrant& grant);
    // The symbol is 1 to 80 characters as the user sees them (one emoji is one), else
    // `StorageError::invalid` ("Invalid symbol."), checked after the racer's state is read.
    void setAvatar(const RavuzUzov::Uuid& profileID, const std::string& symbol);
    void setPreferences(const RavuzUzov::Uuid& profileID, const ProfilePreferences& preferences);
    // Authorizes for the racer.
    void setRestrictions(const RavuzUzov::Uuid& profileID, const ProfileRestrictions& restrictions,
                         const AdultGrant& grant);
    void setSavingsGoal(const RavuzUzov::Uuid& profileID, const std::optional<std::string>& vehicleID);
    // Authorizes for the racer (a refusal leaves the grants as they are), deletes it, clears
    // it as the last racer, and revokes every grant after any authorized attempt, also a
    // failed one (whose error is then thrown).
    void deleteProfile(const RavuzUzov::Uuid& profileID, const AdultGrant& grant);
    // Authorizes for the racer, then the store's choice between saves.
    ProfileRevision choose(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& saveID,
                           const std::set<RavuzUzov::Uuid>& candidates, const AdultGrant& grant);

    // Restores a store from a recovery archive into a new folder. Needs no open store or
    // session, so it takes the access controller: authorizes the grant for the app first,
    // then builds and opens the store (StoreRecovery::recover).
    static std::unique_ptr<RacerStore> recover(const std::filesystem::path& backup,
                                               const std::filesystem::path& destination,
                                               const CloudScope& expectedScope, const std::string& deviceID,
                                               const AdultAccessController& access, const AdultGrant& grant,
                                               StoreEnvironment environment, RacerStoreOptions options = {});

    static constexpr std::size_t maximumSymbolCharacters = 80;

private:
    MutationReceipt performInFamily(CommandFamily family, const char* refusal, const RavuzUzov::Uuid& profileID,
                                    const RavuzUzov::Uuid& commandID, const ProfileCommand& command);
    // Reads the racer, lets `change` replace its own fields of the settings, and sends
    // `updateSettings` under a fresh command id; the receipt is dropped.
    template <class Change>
    void changeSettings(const RavuzUzov::Uuid& profileID, Change change);
    RavuzUzov::Uuid freshID();

    RacerStore& store_;
    AdultAccessController& access_;
    RavuzUzov::RandomSource& random_;
};

}  // namespace RacerStorage
