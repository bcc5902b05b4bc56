#pragma once
// What practice needs of the shell that holds it: the racers and the current one, the
// profile session's practice path and local practice entry, the reload, the error wording,
// the sound host and the race preview. The shell model implements it; tests implement it
// with a scripted fake.

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "RacerRendering/RacerAudio/RacerCoinBurst.h"
#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RacerStorage/Profile/MutationReceipt.h"
#include "RacerStorage/Profile/ProfileCommand.h"
#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Store/LocalPracticeMetadata.h"
#include "RavuzUzov/Base/Uuid.h"
#include "RavuzUzov/Catalogue/CosmeticDefinition.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

class PracticeHost {
public:
    virtual ~PracticeHost() = default;

    // --- The shell model -----------------------------------------------------------------
    virtual RavuzUzov::RacerTheme theme() const = 0;
    virtual const RacerStorage::ProfileState* currentProfile() const = 0;
    // Every live racer, in the order the shell lists them.
    virtual const std::vector<RacerStorage::ProfileState>& profiles() const = 0;
    virtual bool isLoadFailed() const = 0;
    // Reloads the racers from the session; false (with the reload's own report) on failure.
    virtual bool reloadDurableState() = 0;
    virtual bool isMeterFull() const = 0;
    // The sentence of an error: a session error's by its kind, any other the general one.
    virtual std::string errorMessage(const std::exception& error) const = 0;
    // The sentence for a failure that carries no error.
    virtual std::string generalErrorMessage() const = 0;
    virtual void setError(std::optional<std::string> message) = 0;
    // Shows the race preview unless it already shows.
    virtual void showRacePreview() = 0;
    // The name of the keypad look the racer has equipped; none without one.
    virtual std::optional<std::string> keypadLookName() const = 0;
    // The cosmetic the racer shows in a profile slot (the meter skin, the keypad look); none
    // without one.
    virtual std::optional<RavuzUzov::CosmeticDefinition> profileCosmetic(RavuzUzov::CosmeticSlot slot) const = 0;

    // --- The profile session --------------------------------------------------------------
    // Whether a profile session is open; the calls below are made only while one is.
    virtual bool hasSession() const = 0;
    // Applies nextProblem, submitAnswer or showAnswer in one store transaction and returns
    // its receipt; throws the session's error (RacerStorage::SessionError) when it did not
    // apply it.
    virtual RacerStorage::MutationReceipt performPractice(const RavuzUzov::Uuid& profileID,
                                                          const RavuzUzov::Uuid& commandID,
                                                          const RacerStorage::ProfileCommand& command) = 0;
    // The store's local practice entry; throws the store's error.
    virtual RacerStorage::LocalPracticeMetadata practiceMetadata() = 0;
    virtual void savePracticeMetadata(const RacerStorage::LocalPracticeMetadata& metadata) = 0;

    // --- The sound host ---------------------------------------------------------------------
    virtual bool isAudioMuted() const = 0;
    virtual void playCue(RacerRendering::RacerCue cue) = 0;
    virtual void playCoinBurst(const RacerRendering::RacerCoinBurst& burst) = 0;
    // Speaks with the calm voice.
    virtual void speak(const std::string& text) = 0;
    virtual void stopSpeaking() = 0;
};

}  // namespace RacerUI
