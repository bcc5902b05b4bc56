/*
 * Pins the texts that errors carry: the sentence for the user, which what() repeats, and the safe
 * description, which names only the type, the case and at most a status number. It also checks
 * that equality looks at the case as well as its payload. The input errors follow the same pattern
 * as the service errors, and one sentence is shared between the two types.
 */
#include "OrreryCore/OrreryError.h"

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

// Statuses without a sentence of their own, such as 404 and even -1, fall back to one that quotes
// the number. Transport text is compared exactly: "upload timed out" gets the slow-upload advice,
// while "Upload timed out" gets the general offline sentence.
TEST(OrreryError, UserSentences) {
    const struct {
        OrreryError error;
        const char* sentence;
    } cases[] = {
        {OrreryError::status(401), "Your sign-in expired. Sign in with Apple again."},
        {OrreryError::status(403), "This is not available for this version of the app."},
        {OrreryError::status(413), "The log archive is too large to send. Choose a shorter timeframe and try again."},
        {OrreryError::status(429), "Too many requests. Wait a little and try again."},
        {OrreryError::status(503), "The service is not available right now. Try again later."},
        {OrreryError::status(404), "The service could not complete the request (HTTP 404)."},
        {OrreryError::status(-1), "The service could not complete the request (HTTP -1)."},
        {OrreryError::transport("upload timed out"),
         "The log archive took too long to send. Try again on a faster connection, or choose a shorter timeframe."},
        {OrreryError::transport("Upload timed out"), "The service cannot be reached. You can continue offline."},
        {OrreryError::transport("offline"), "The service cannot be reached. You can continue offline."},
        {OrreryError::invalidResponse(), "The service gave an answer this version does not understand."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.description(), c.sentence);
        // A handler that knows only what() still gets the full user sentence.
        EXPECT_STREQ(c.error.what(), c.sentence);
    }
}

// The status number is kept because it reveals nothing private, but transport text can hold
// anything, so only the case name remains.
TEST(OrreryError, SafeDescriptionsLeaveOutTheTransportText) {
    EXPECT_EQ(OrreryError::status(503).safeDescription(), "OrreryError.status(503)");
    EXPECT_EQ(OrreryError::transport("secret host name").safeDescription(), "OrreryError.transport");
    EXPECT_EQ(OrreryError::invalidResponse().safeDescription(), "OrreryError.invalidResponse");
}

TEST(OrreryError, EqualByCaseAndPayload) {
    EXPECT_EQ(OrreryError::status(500), OrreryError::status(500));
    EXPECT_NE(OrreryError::status(500), OrreryError::status(501));
    EXPECT_EQ(OrreryError::transport("offline"), OrreryError::transport("offline"));
    EXPECT_NE(OrreryError::transport("offline"), OrreryError::transport("unavailable"));
    // A status of zero must stay distinct from a case that has no payload, so comparing payload
    // numbers alone would not be enough.
    EXPECT_NE(OrreryError::status(0), OrreryError::invalidResponse());
}

TEST(DiagnosticsInputError, Texts) {
    using Kind = DiagnosticsInputError::Kind;
    const struct {
        Kind kind;
        const char* sentence;
        const char* safe;
    } cases[] = {
        {Kind::emptyArchive, "The log archive is empty or could not be read. Try again.",
         "DiagnosticsInputError.emptyArchive"},
        {Kind::archiveTooLarge, "The log archive is too large to send. Choose a shorter timeframe and try again.",
         "DiagnosticsInputError.archiveTooLarge"},
        {Kind::descriptionTooLong, "The description is too long. Shorten it and try again.",
         "DiagnosticsInputError.descriptionTooLong"},
    };
    for (const auto& c : cases) {
        const DiagnosticsInputError error(c.kind);
        EXPECT_EQ(error.description(), c.sentence);
        EXPECT_STREQ(error.what(), c.sentence);
        EXPECT_EQ(error.safeDescription(), c.safe);
    }
    // An oversized archive reads the same whether it is refused as an input error or with status
    // 413, so both sentences have to change together.
    EXPECT_EQ(DiagnosticsInputError::archiveTooLarge().description(), OrreryError::status(413).description());
}

}  // namespace
}  // namespace OrreryCore
