/*
 * Sorts a caught exception into one of a few kinds and keeps its text and the exception itself.
 * The path runs from an exception_ptr through `from`, which rethrows it to learn its type, to the
 * private constructor, which derives `retryable` from the kind. Storage errors take one more step
 * through sessionKindOf, because their own kind decides the result.
 */
#include "RacerStorage/Session/SessionError.h"

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"

namespace RacerStorage {

namespace {

using SessionKind = SessionError::Kind;

// Example: storeAlreadyOpen becomes storeInUse, which isRetryable answers with true, while
// duplicateID becomes refused, which gives false.
SessionKind sessionKindOf(const StorageError& error) {
    switch (error.kind) {
    case StorageError::Kind::invalid:
    case StorageError::Kind::profileNotFound:
    case StorageError::Kind::duplicateID:
    case StorageError::Kind::deletedProfile: return SessionKind::refused;
    case StorageError::Kind::conflictRequiresAdult: return SessionKind::conflictRequiresAdult;
    case StorageError::Kind::staleRevision: return SessionKind::staleRevision;
    case StorageError::Kind::restrictedChoice: return SessionKind::restrictedChoice;
    case StorageError::Kind::storeAlreadyOpen: return SessionKind::storeInUse;
    // A changed account, a store that needs recovery or is of a newer schema, a payload
    // over its limit and an injected failure say nothing about the request: its outcome
    // is unknown.
    case StorageError::Kind::accountChanged:
    case StorageError::Kind::recoveryRequired:
    case StorageError::Kind::unsupportedSchema:
    case StorageError::Kind::payloadLimit:
    case StorageError::Kind::injectedFailure: return SessionKind::failed;
    }
    // A value outside the enumerators counts as `failed`, and so as retryable.
    return SessionKind::failed;
}

}  // namespace

SessionError::SessionError(Kind kind, std::string causeText, std::string safeText, std::exception_ptr cause)
    : kind(kind), retryable(isRetryable(kind)), causeText(std::move(causeText)), cause(std::move(cause)),
      safeText_(std::move(safeText)) {}

SessionError SessionError::from(std::exception_ptr cause) {
    // Rethrowing a null exception_ptr is undefined behaviour, so this case has to leave first.
    if (!cause) return SessionError(Kind::failed, "no error", "no error", nullptr);
    const auto withCause = [&cause](Kind kind, const std::exception& error) {
        return SessionError(kind, error.what(), OrreryCore::loggableDescription(error), cause);
    };
    // Handlers are tried from top to bottom, so the specific types must stay above std::exception,
    // which would otherwise take them all as `failed`.
    try {
        std::rethrow_exception(cause);
    } catch (const SessionError& error) {
        // Returned as it is, which keeps the first sorting when wrapped calls are nested.
        return error;
    } catch (const StorageError& error) {
        return withCause(sessionKindOf(error), error);
    } catch (const RavuzUzov::PracticeRuleError& error) {
        return withCause(Kind::refused, error);
    } catch (const RavuzUzov::GameRuleError& error) {
        // The economy rules refused the command: sent again as it is, it would be refused again.
        return withCause(Kind::refused, error);
    } catch (const AdultAccessError& error) {
        return withCause(Kind::notAuthorized, error);
    } catch (const std::exception& error) {
        // Decoders, the database, the file system, the race rules: the store could not finish.
        return withCause(Kind::failed, error);
    } catch (...) {
        // Something that is no std::exception has no what(), hence the fixed texts; the cause is
        // still kept for causeAs.
        return SessionError(Kind::failed, "unknown error", "unknown error", cause);
    }
}

bool SessionError::isRetryable(Kind kind) {
    switch (kind) {
    case Kind::refused:
    case Kind::conflictRequiresAdult:
    case Kind::staleRevision:
    case Kind::restrictedChoice:
    case Kind::notAuthorized: return false;
    case Kind::storeInUse:
    case Kind::failed: return true;
    }
    // Matches the fallback in sessionKindOf: an unknown kind is treated like `failed`.
    return true;
}

// The views point to string literals, so they stay valid for the whole run.
std::string_view SessionError::caseName(Kind kind) {
    switch (kind) {
    case Kind::refused: return "refused";
    case Kind::conflictRequiresAdult: return "conflictRequiresAdult";
    case Kind::staleRevision: return "staleRevision";
    case Kind::restrictedChoice: return "restrictedChoice";
    case Kind::notAuthorized: return "notAuthorized";
    case Kind::storeInUse: return "storeInUse";
    case Kind::failed: return "failed";
    }
    return "failed";
}

}  // namespace RacerStorage
