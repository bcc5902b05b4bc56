/*
 * Narrows the shell model to the calls that the racer-file screens make through FilesHost. The
 * adapter keeps no state of its own beyond a reference, so each answer comes from the model at the
 * time of the call.
 */
#pragma once
// The shell model as the racer-file screens see it.

#include "RacerUI/Files/FilesHost.h"

namespace RacerUI {

// A forward declaration is enough for a reference; the method bodies, which need the full type,
// are in the source file.
class RacerShellModel;

class ShellFilesHost final : public FilesHost {
public:
    explicit ShellFilesHost(RacerShellModel& model) : model_(model) {}

    RavuzUzov::RacerTheme theme() const override;
    const std::vector<RacerStorage::ProfileState>& profiles() const override;
    AvatarStyle avatarStyle(const RacerStorage::ProfileState& racer) const override;
    std::int64_t trophyCount(const RacerStorage::ProfileState& racer) const override;
    bool hasSync() const override;
    bool grantHolds(const RacerStorage::AdultGrant& grant) const override;
    RacerFilePreview previewRacerFile(std::string_view bytes) const override;
    // Both this and updateFromFile throw when there is no sync controller; hasSync() tells
    // beforehand.
    RacerStorage::ProfileState addFromFile(const RacerStorage::RacerImportPreview& preview, bool separate,
                                           const RacerStorage::AdultGrant& grant) override;
    RacerStorage::ProfileState updateFromFile(const RacerStorage::RacerImportPreview& preview,
                                              const RacerStorage::AdultGrant& grant) override;
    RacerStorage::RacerProfileFile exportRacerFile(const RavuzUzov::Uuid& profileID,
                                                   const RacerStorage::AdultGrant& grant) const override;
    void receiveFile(const std::filesystem::path& file) override;
    void setError(std::optional<std::string> message) override;
    void playSelectCue() override;
    bool introCompleted() const override;
    void completeIntro() override;
    void selectProfile(const RavuzUzov::Uuid& profileID) override;

private:
    // Not owned: the model must outlive this host.
    RacerShellModel& model_;
};

}  // namespace RacerUI
