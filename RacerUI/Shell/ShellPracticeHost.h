#pragma once
// The shell model as practice sees it: the current racer and the racers, the profile
// session's practice path and local entry, the reload, the error wording, the sound host
// and the route to the race preview.

#include "RacerUI/Practice/PracticeHost.h"

namespace RacerUI {

class RacerShellModel;

class ShellPracticeHost final : public PracticeHost {
public:
    explicit ShellPracticeHost(RacerShellModel& model) : model_(model) {}

    RavuzUzov::RacerTheme theme() const override;
    const RacerStorage::ProfileState* currentProfile() const override;
    const std::vector<RacerStorage::ProfileState>& profiles() const override;
    bool isLoadFailed() const override;
    bool reloadDurableState() override;
    bool isMeterFull() const override;
    std::string errorMessage(const std::exception& error) const override;
    std::string generalErrorMessage() const override;
    void setError(std::optional<std::string> message) override;
    void showRacePreview() override;
    std::optional<std::string> keypadLookName() const override;
    std::optional<RavuzUzov::CosmeticDefinition> profileCosmetic(RavuzUzov::CosmeticSlot slot) const override;

    bool hasSession() const override;
    RacerStorage::MutationReceipt performPractice(const RavuzUzov::Uuid& profileID, const RavuzUzov::Uuid& commandID,
                                                  const RacerStorage::ProfileCommand& command) override;
    RacerStorage::LocalPracticeMetadata practiceMetadata() override;
    void savePracticeMetadata(const RacerStorage::LocalPracticeMetadata& metadata) override;

    bool isAudioMuted() const override;
    void playCue(RacerRendering::RacerCue cue) override;
    void playCoinBurst(const RacerRendering::RacerCoinBurst& burst) override;
    void speak(const std::string& text) override;
    void stopSpeaking() override;

private:
    RacerShellModel& model_;
};

}  // namespace RacerUI
