#pragma once
// The sentences a failed profile action shows.

#include <exception>
#include <string_view>

#include "RacerStorage/Session/SessionError.h"

namespace RacerUI {

namespace ActionSentence {
inline constexpr std::string_view conflict =
    "A grown-up needs to choose which save to keep first. It\u2019s at the top of Grown-ups.";
inline constexpr std::string_view newerCopyOnItsWay = "Your newest game is still on its way. Try again in a moment!";
inline constexpr std::string_view storeInUse = "Another window is using this save. Close that window and retry.";
inline constexpr std::string_view restrictedChoice =
    "A grown-up changed the math choices. Your unfinished problem is saved for later.";
inline constexpr std::string_view general =
    "The action could not finish. Check the current saved state before retrying. Open Grown-ups again if needed.";
// The recovery screen's sentence after a reload failed.
inline constexpr std::string_view refreshFailed =
    "Your saved profiles could not be refreshed. Retry opening them. The original files are kept.";
}  // namespace ActionSentence

// The sentence of a session error of this kind. `currentRacerAwaitsNewerCopy`: the current
// racer is among the store's profiles whose iCloud copy is older than the local one.
std::string_view actionErrorSentence(RacerStorage::SessionError::Kind kind, bool currentRacerAwaitsNewerCopy);
// The sentence of an action's first error: a session error's by its kind; any other error
// failed outside the session and gets the general sentence.
std::string_view actionErrorSentence(const std::exception& error, bool currentRacerAwaitsNewerCopy);

}  // namespace RacerUI
