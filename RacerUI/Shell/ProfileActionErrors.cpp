/*
 * Maps a failed profile action to one of the fixed ActionSentence texts. The exception overload
 * picks out session errors and passes their kind to the switch, while other exceptions go straight
 * to the general sentence.
 */
#include "RacerUI/Shell/ProfileActionErrors.h"

namespace RacerUI {

using SessionKind = RacerStorage::SessionError::Kind;

std::string_view actionErrorSentence(SessionKind kind, bool currentRacerAwaitsNewerCopy) {
    switch (kind) {
    case SessionKind::conflictRequiresAdult: return ActionSentence::conflict;
    case SessionKind::staleRevision:
        // The flag matters for this kind alone; a stale revision without a newer copy pending
        // reads as a general failure.
        return currentRacerAwaitsNewerCopy ? ActionSentence::newerCopyOnItsWay : ActionSentence::general;
    case SessionKind::storeInUse: return ActionSentence::storeInUse;
    case SessionKind::restrictedChoice: return ActionSentence::restrictedChoice;
    case SessionKind::refused:
    case SessionKind::notAuthorized:
    case SessionKind::failed: return ActionSentence::general;
    }
    // Covers a value that matches none of the cases, since the switch has no default.
    return ActionSentence::general;
}

std::string_view actionErrorSentence(const std::exception& error, bool currentRacerAwaitsNewerCopy) {
    // Casting the pointer gives null for an unrelated exception type, where casting the reference
    // would throw.
    const auto* session = dynamic_cast<const RacerStorage::SessionError*>(&error);
    return session ? actionErrorSentence(session->kind, currentRacerAwaitsNewerCopy) : ActionSentence::general;
}

}  // namespace RacerUI
