// The shell model behind the practice model.
#include "RacerUI/Shell/ShellPracticeHost.h"

#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/ProfileActionErrors.h"
#include "RacerUI/Shell/RacerShellModel.h"

namespace RacerUI {

RavuzUzov::RacerTheme ShellPracticeHost::theme() const { return model_.theme(); }

// Gives the address inside the shell model's optional, or null when no racer is current. After
// reloadDurableState() fetch it again, since the reload may have changed or emptied it.
const RacerStorage::ProfileState* ShellPracticeHost::currentProfile() const {
    const auto& profile = model_.profile();
    return profile ? &*profile : nullptr;
}

const std::vector<RacerStorage::ProfileState>& ShellPracticeHost::profiles() const { return model_.profiles(); }

bool ShellPracticeHost::isLoadFailed() const { return model_.loadState().isFailed(); }

bool ShellPracticeHost::reloadDurableState() { return model_.reloadDurableState(); }

bool ShellPracticeHost::isMeterFull() const { return model_.isMeterFull(); }

std::string ShellPracticeHost::errorMessage(const std::exception& error) const { return model_.errorMessage(error); }

// The same fixed sentence that RacerShellModel::perform() starts from, for failures that carry no
// exception to word.
std::string ShellPracticeHost::generalErrorMessage() const { return std::string(ActionSentence::general); }

void ShellPracticeHost::setError(std::optional<std::string> message) { model_.setError(std::move(message)); }

// Only moves the route; no race is started here.
void ShellPracticeHost::showRacePreview() { model_.setRoute(RacerRoute::preview); }

std::optional<std::string> ShellPracticeHost::keypadLookName() const {
    // Two steps: the racer's keypad cosmetic, then its display name by ID. With no cosmetic in
    // that slot the result is empty, not an empty string, so the caller can tell the two apart.
    const auto look = model_.profileCosmetic(RavuzUzov::CosmeticSlot::keypad);
    if (!look) return std::nullopt;
    return model_.cosmeticName(look->id);
}

std::optional<RavuzUzov::CosmeticDefinition> ShellPracticeHost::profileCosmetic(RavuzUzov::CosmeticSlot slot) const {
    return model_.profileCosmetic(slot);
}

bool ShellPracticeHost::hasSession() const { return model_.session() != nullptr; }

// Goes straight to the session, without the reload and error sentence that
// RacerShellModel::perform() adds. The caller therefore handles exceptions itself, with
// errorMessage() and setError(), and calls reloadDurableState() when it needs the fresh racer. The
// command ID is the caller's, so a retry can carry the same one. Needs hasSession() to be true.
RacerStorage::MutationReceipt ShellPracticeHost::performPractice(const RavuzUzov::Uuid& profileID,
                                                                 const RavuzUzov::Uuid& commandID,
                                                                 const RacerStorage::ProfileCommand& command) {
    return model_.session()->performPractice(profileID, commandID, command);
}

// Like the save below, this uses the session without a null check, so hasSession() has to be true
// first.
RacerStorage::LocalPracticeMetadata ShellPracticeHost::practiceMetadata() { return model_.session()->practiceMetadata(); }

void ShellPracticeHost::savePracticeMetadata(const RacerStorage::LocalPracticeMetadata& metadata) {
    model_.session()->savePracticeMetadata(metadata);
}

// Read from the audio control on each call, so a mute changed elsewhere shows at once.
bool ShellPracticeHost::isAudioMuted() const { return model_.sound().audio().isMuted(); }

void ShellPracticeHost::playCue(RacerRendering::RacerCue cue) { model_.sound().audio().playCue(cue); }

void ShellPracticeHost::playCoinBurst(const RacerRendering::RacerCoinBurst& burst) {
    model_.sound().audio().playCoinBurst(burst);
}

void ShellPracticeHost::speak(const std::string& text) { model_.sound().speech().speak(text, false); }

void ShellPracticeHost::stopSpeaking() { model_.sound().speech().stop(); }

}  // namespace RacerUI
