// The session's one error: each cause the layers below throw sorted into its kind, whether
// the request may be sent again, the cause's text, its log-safe text and the cause itself.

#include <gtest/gtest.h>

#include <stdexcept>

#include "OrreryCore/OrreryLogger.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Session/AdultAccessController.h"
#include "RacerStorage/Session/SessionError.h"
#include "RavuzUzov/Base/JsonErrors.h"
#include "RavuzUzov/Economy/GameRuleError.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"
#include "RavuzUzov/Race/RaceSimulationError.h"

namespace RacerStorage {
namespace {

using Kind = SessionError::Kind;

// Holds each cause as an exception_ptr, so causes of unrelated types can share one array and still
// keep their own type. `name` is used only to label a failing row.
struct Case {
    const char* name;
    std::exception_ptr cause;
    Kind kind;
    bool retryable;
};

// Takes the cause by value under its own type E, so make_exception_ptr stores the full object.
// Passed as a base-class reference, it would be cut down to the base, and the sorting could no
// longer tell which error it was.
template <class E>
Case sorts(const char* name, E cause, Kind kind, bool retryable) {
    return {name, std::make_exception_ptr(std::move(cause)), kind, retryable};
}

TEST(SessionError, EachCauseIsSortedIntoItsKindAndKeptWithItsText) {
    const Case cases[] = {
        // Refusals of the request itself: sent again, it would be refused again.
        sorts("invalid", StorageError::invalid("Only practice commands use this path."), Kind::refused, false),
        sorts("profileNotFound", StorageError::profileNotFound(), Kind::refused, false),
        sorts("duplicateID", StorageError::duplicateID(), Kind::refused, false),
        sorts("deletedProfile", StorageError::deletedProfile(), Kind::refused, false),
        sorts("conflictRequiresAdult", StorageError::conflictRequiresAdult(), Kind::conflictRequiresAdult, false),
        sorts("staleRevision", StorageError::staleRevision(), Kind::staleRevision, false),
        sorts("restrictedChoice", StorageError::restrictedChoice(), Kind::restrictedChoice, false),
        sorts("practice rule", RavuzUzov::PracticeRuleError::unknownProblem(), Kind::refused, false),
        sorts("game rule", RavuzUzov::GameRuleError::insufficientPoints(), Kind::refused, false),
        sorts("grant", AdultAccessError::authorizationRequired(), Kind::notAuthorized, false),
        // The store could not finish: the outcome is unknown.
        sorts("storeAlreadyOpen", StorageError::storeAlreadyOpen(), Kind::storeInUse, true),
        sorts("accountChanged", StorageError::accountChanged(), Kind::failed, true),
        sorts("recoveryRequired", StorageError::recoveryRequired(), Kind::failed, true),
        sorts("unsupportedSchema", StorageError::unsupportedSchema(), Kind::failed, true),
        sorts("payloadLimit", StorageError::payloadLimit(), Kind::failed, true),
        sorts("injectedFailure", StorageError::injectedFailure(), Kind::failed, true),
        sorts("decoder", RavuzUzov::Json::DecodeError(RavuzUzov::Json::DecodeError::Kind::wrongType, "/format", "x"),
              Kind::failed, true),
        sorts("race rule", RavuzUzov::RaceSimulationError::invalidTimeline(),
              Kind::failed, true),
        sorts("anything else", std::runtime_error("disk gone"), Kind::failed, true),
    };
    // One failing row does not stop the others, because the checks are EXPECTs and the trace names
    // the row they belong to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SessionError error = SessionError::from(c.cause);
        EXPECT_EQ(error.kind, c.kind) << SessionError::caseName(error.kind);
        EXPECT_EQ(error.retryable, c.retryable);
        // Ties the flag to the kind: two errors of one kind cannot differ in whether they may be
        // sent again. In the table, storeInUse and failed are the retryable kinds.
        EXPECT_EQ(error.retryable, SessionError::isRetryable(error.kind));
        // Two exception_ptrs are equal only when they refer to the same exception object, so a
        // copy of the cause with the same text would fail here.
        EXPECT_EQ(error.cause, c.cause);
        try {
            // An exception_ptr gives no direct access to its object, so the cause is thrown again
            // and caught by base reference, which still reaches the derived what(). A row whose
            // cause does not derive from std::exception would escape this catch and fail the test.
            std::rethrow_exception(c.cause);
        } catch (const std::exception& cause) {
            EXPECT_STREQ(error.what(), cause.what());
            EXPECT_EQ(error.safeDescription(), OrreryCore::loggableDescription(cause));
        }
        // Sorting again changes nothing.
        EXPECT_EQ(SessionError::from(error), error);
        // The equality above looks at kind and text, so it would miss a SessionError wrapped as
        // the cause of another. Comparing the pointers shows that the first cause is handed on.
        EXPECT_EQ(SessionError::from(error).cause, c.cause);
    }
}

TEST(SessionError, TheCauseStaysReachableAndItsFreeTextStaysOutOfTheLog) {
    const SessionError error = SessionError::from(StorageError::invalid("Racer Mia's secret"));
    EXPECT_EQ(error.causeAs<StorageError>(), StorageError::invalid("Racer Mia's secret"));
    // Asking for a type the cause does not have gives nullopt rather than a throw.
    EXPECT_EQ(error.causeAs<RavuzUzov::GameRuleError>(), std::nullopt);
    // The log-safe text is the error's type and case name, without the message the caller passed
    // in. A name typed into that message therefore stays out of the log.
    EXPECT_EQ(error.safeDescription(), "StorageError.invalid");
    // The cast leaves the logger with only a std::exception reference, so it has to recognise the
    // session error from the object itself and still give the cause's safe text.
    EXPECT_EQ(OrreryCore::loggableDescription(static_cast<const std::exception&>(error)), "StorageError.invalid");

    // Equal by kind and the cause's text, whichever object the cause is.
    EXPECT_EQ(SessionError::from(StorageError::staleRevision()), SessionError::from(StorageError::staleRevision()));
    // Both sides are of kind failed and both are retryable, so the cause's text is the one thing
    // that makes them unequal.
    EXPECT_NE(SessionError::from(StorageError::recoveryRequired()), SessionError::from(StorageError::payloadLimit()));

    // A throw of something that is no exception type still comes out sorted.
    const SessionError odd = SessionError::from(std::make_exception_ptr(7));
    EXPECT_EQ(odd.kind, Kind::failed);
    EXPECT_TRUE(odd.retryable);
    // An int has no what(), so a fixed text stands in for it, while the value itself can still be
    // fetched by its type.
    EXPECT_STREQ(odd.what(), "unknown error");
    EXPECT_EQ(odd.causeAs<int>(), 7);
}

}  // namespace
}  // namespace RacerStorage
