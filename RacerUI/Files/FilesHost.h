#pragma once
// What the racer-file screens need of the shell that holds them: the edition, the racers and
// what each wears, the preview of a received file and the sync controller's file changes, the
// racer file of a racer under a grown-up's grant, the selection cue, and the intro and racer
// choices "Play as" makes. The shell model implements it; tests implement it with a fake.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Sync/RacerImportPreview.h"
#include "RacerStorage/Sync/RacerProfileFile.h"
#include "RacerUI/Kit/AvatarStyle.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

using RacerFilePreview = std::variant<RacerStorage::RacerImportPreview, RacerStorage::RacerProfileTransferError>;

class FilesHost {
public:
    virtual ~FilesHost() = default;

    virtual RavuzUzov::RacerTheme theme() const = 0;
    // Every racer, in the shell's order (by name).
    virtual const std::vector<RacerStorage::ProfileState>& profiles() const = 0;
    // The cosmetics a racer wears, ignoring any try-on.
    virtual AvatarStyle avatarStyle(const RacerStorage::ProfileState& racer) const = 0;
    // The one trophy count every screen shows for a racer.
    virtual std::int64_t trophyCount(const RacerStorage::ProfileState& racer) const = 0;
    // A sync controller exists (a store is open).
    virtual bool hasSync() const = 0;

    // What a received file holds against this computer's racers; never throws.
    virtual RacerFilePreview previewRacerFile(std::string_view bytes) const = 0;
    // The sync controller's file changes: StorageError::recoveryRequired without one, else
    // whatever it throws.
    virtual RacerStorage::ProfileState addFromFile(const RacerStorage::RacerImportPreview& preview, bool separate,
                                                   const RacerStorage::AdultGrant& grant) = 0;
    virtual RacerStorage::ProfileState updateFromFile(const RacerStorage::RacerImportPreview& preview,
                                                      const RacerStorage::AdultGrant& grant) = 0;
    // The racer's file for this edition under the grown-up's grant; throws as the shell's
    // export does.
    virtual RacerStorage::RacerProfileFile exportRacerFile(const RavuzUzov::Uuid& profileID,
                                                           const RacerStorage::AdultGrant& grant) const = 0;
    // Whether the grown-up's grant still covers every racer here.
    virtual bool grantHolds(const RacerStorage::AdultGrant& grant) const = 0;
    // Reads a chosen file and makes it the waiting incoming file.
    virtual void receiveFile(const std::filesystem::path& file) = 0;

    // The sentence the window shows for a grown-up's action that failed.
    virtual void setError(std::optional<std::string> message) = 0;

    virtual void playSelectCue() = 0;
    virtual bool introCompleted() const = 0;
    // Each leaves its failure's sentence in the shell's error.
    virtual void completeIntro() = 0;
    virtual void selectProfile(const RavuzUzov::Uuid& profileID) = 0;
};

}  // namespace RacerUI
