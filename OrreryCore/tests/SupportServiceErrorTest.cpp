/*
 * Checks how a refused Support request turns into an error, from the raw status and body to the
 * sentence for the user, the conflict test and the text that may be logged. A table drives
 * fromRefusal, which has to dig the reason out of a body that may not be JSON; shorter tests call
 * the constructor directly to cover the reason check, equality and extreme statuses. The last test
 * covers the credential that accompanies a request, as an account or as a guest. The tests share
 * only constants and one helper, so they can run in any order.
 */
#include "OrreryCore/SupportServiceError.h"

#include <string>

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/SupportCredential.h"

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

// Expected for the three conflict reasons, and for a 409 whose reason is absent or was dropped as
// malformed.
constexpr const char* changed = "This ticket changed. Review the latest messages and try again.";
// Expected for 4xx statuses with no sentence of their own, such as 402 and 499, and for a 409 with
// a well-formed reason that has no sentence.
constexpr const char* notAccepted = "Support could not accept this request. Try again, or update the app.";
constexpr const char* unavailable = "Support is not available right now. Try again later.";

// The reason is pasted in without JSON escaping, so a quote or backslash in it would change the
// document instead of reaching the parser as text.
std::string body(const std::string& reason) { return R"({"reason":")" + reason + "\"}"; }

TEST(SupportServiceError, RefusalsPickOneSentenceTheConflictTestAndALogTextWithoutFreeText) {
    // The two lengths sit on either side of the limit. At 409, 64 letters are kept as an unknown
    // reason and give notAccepted; 65 are dropped, so the error counts as having no reason and
    // gives changed.
    const std::string letters64(64, 'a');
    const std::string letters65(65, 'a');
    const struct {
        // 499 and 500 are neighbours on purpose: the first still blames the request, the second
        // says Support is unavailable.
        std::int64_t status;
        // A reason survives only as lowercase letters and underscores. A capital, hyphen, digit,
        // accented letter, non-string value, top-level array or cut-off JSON leaves the error
        // without a reason, and the status alone then decides.
        std::string body;
        // Changes the sentence for a bare 401, where a guest has no sign-in to renew. Elsewhere in
        // the table it only adds a word to the log text.
        bool guest;
        // A known reason outranks the status: 413 alone speaks of files that are too large, while
        // 413 with reply_too_large speaks of one reply.
        const char* sentence;
        // True in exactly the rows whose sentence is changed. The status is not enough: 409 with
        // upload_length is false, 400 with ticket_closed is true.
        bool ticketChanged;
        // Status, then the kept reason, then "guest", separated by spaces. A dropped reason must
        // leave no trace, since it is text from outside. An empty reason is kept, hence the
        // trailing space in "(409 )".
        std::string logText;
    } cases[] = {
        {409, body("version_conflict"), false, changed, true, "SupportServiceError(409 version_conflict)"},
        {400, body("ticket_closed"), false, changed, true, "SupportServiceError(400 ticket_closed)"},
        {400, body("operation_conflict"), true, changed, true, "SupportServiceError(400 operation_conflict guest)"},
        {409, body("Version_conflict"), false, changed, true, "SupportServiceError(409)"},
        {400, body("Version_conflict"), false, notAccepted, false, "SupportServiceError(400)"},
        {409, body("version-conflict"), false, changed, true, "SupportServiceError(409)"},
        {400, body("version-conflict"), false, notAccepted, false, "SupportServiceError(400)"},
        {409, body("v2"), false, changed, true, "SupportServiceError(409)"},
        {400, body("v2"), false, notAccepted, false, "SupportServiceError(400)"},
        {400, body("caf\xc3\xa9"), false, notAccepted, false, "SupportServiceError(400)"},
        {409, body(letters64), false, notAccepted, false, "SupportServiceError(409 " + letters64 + ")"},
        {409, body(letters65), false, changed, true, "SupportServiceError(409)"},
        {409, body(""), false, notAccepted, false, "SupportServiceError(409 )"},
        {503, R"({"reason":42})", false, unavailable, false, "SupportServiceError(503)"},
        {503, "<html><body>Bad gateway</body></html>", false, unavailable, false, "SupportServiceError(503)"},
        {503, "", false, unavailable, false, "SupportServiceError(503)"},
        {503, R"(["version_conflict"])", false, unavailable, false, "SupportServiceError(503)"},
        {503, R"({"reason":null})", false, unavailable, false, "SupportServiceError(503)"},
        {409, R"({"reason":"version_conflict")", false, changed, true, "SupportServiceError(409)"},
        {401, body("support_unavailable"), true,
         "Support is not accepting new tickets or files right now. Try again later.", false,
         "SupportServiceError(401 support_unavailable guest)"},
        {409, body("guest_claimed"), false, notAccepted, false, "SupportServiceError(409 guest_claimed)"},
        {401, "", true,
         "Support no longer recognizes this installation. Sign in with Apple to see tickets moved to your account.", false,
         "SupportServiceError(401 guest)"},
        {401, "", false, "Your sign-in expired. Sign in with Apple again.", false, "SupportServiceError(401)"},
        {401, body("fresh_signin_required"), false, "Sign in with Apple again to see your tickets.", false,
         "SupportServiceError(401 fresh_signin_required)"},
        {404, "", false, "This ticket or file is no longer available.", false, "SupportServiceError(404)"},
        {410, "", false, "This file is no longer available. Remove it and add it again.", false, "SupportServiceError(410)"},
        {413, "", false, "These files are larger than Support accepts.", false, "SupportServiceError(413)"},
        {429, "", false, "Too many requests. Wait a little and try again.", false, "SupportServiceError(429)"},
        {499, "", false, notAccepted, false, "SupportServiceError(499)"},
        {500, "", false, unavailable, false, "SupportServiceError(500)"},
        {400, "", false, notAccepted, false, "SupportServiceError(400)"},
        {402, "", false, notAccepted, false, "SupportServiceError(402)"},
        {413, body("reply_too_large"), false,
         "These files are larger than Support accepts in one reply. Remove some files and try again.", false,
         "SupportServiceError(413 reply_too_large)"},
        {410, body("attachment_changed"), false, "This file is no longer available. Remove it and add it again.", false,
         "SupportServiceError(410 attachment_changed)"},
        {409, body("upload_length"), false, "A file did not upload completely. Remove it and add it again.", false,
         "SupportServiceError(409 upload_length)"},
    };
    for (const auto& c : cases) {
        const auto error = SupportServiceError::fromRefusal(c.status, c.body, c.guest);
        EXPECT_EQ(error.description(), c.sentence) << c.status << " " << c.body;
        // what() returns a C string, so the text has to be compared with STREQ; EXPECT_EQ would
        // compare the two pointers.
        EXPECT_STREQ(error.what(), c.sentence) << c.status << " " << c.body;
        EXPECT_EQ(error.ticketChanged(), c.ticketChanged) << c.status << " " << c.body;
        EXPECT_EQ(error.safeDescription(), c.logText) << c.status << " " << c.body;
        // The general logging helper must arrive at the same text as safeDescription, or dropped
        // server text could reach the log by that route.
        EXPECT_EQ(loggableDescription(error), c.logText) << c.status << " " << c.body;
        EXPECT_EQ(error.guest, c.guest);
        EXPECT_EQ(error.status, c.status);
    }
}

TEST(SupportServiceError, TheConstructorChecksTheReasonAndTheEmptyReasonIsNotNoReason) {
    EXPECT_EQ(SupportServiceError(409, "ticket_closed", false).reason, "ticket_closed");
    EXPECT_EQ(SupportServiceError(409, "Ticket_closed", false).reason, std::nullopt);
    // Built by count because the literal "\0" converts to an empty string, which is an accepted
    // reason and would test something else.
    EXPECT_EQ(SupportServiceError(409, std::string(1, '\0'), false).reason, std::nullopt);
    EXPECT_EQ(SupportServiceError(409, "", false).reason, "");
    // Equality must tell an empty reason from none, since at 409 they lead to different sentences:
    // notAccepted and changed.
    EXPECT_NE(SupportServiceError(409, "", false), SupportServiceError(409, std::nullopt, false));
    EXPECT_NE(SupportServiceError(409, std::nullopt, false), SupportServiceError(409, std::nullopt, true));
    // Both ways of building the error agree, and other keys in the body are ignored.
    EXPECT_EQ(SupportServiceError(409, "x", true), SupportServiceError::fromRefusal(409, R"({"reason":"x","y":1})", true));
}

TEST(SupportServiceError, EveryStatusGivesASentence) {
    // The casts give every element the same type, which a braced list in a range-for needs. Values
    // outside the HTTP range are included because a status is taken as it comes.
    for (const std::int64_t status : {INT64_MIN, std::int64_t{-1}, std::int64_t{0}, std::int64_t{200}, std::int64_t{999},
                                      INT64_MAX}) {
        for (const bool guest : {false, true}) {
            for (const auto& reason : {std::optional<std::string>(), std::optional<std::string>(""),
                                       std::optional<std::string>("brand_new_reason")}) {
                EXPECT_FALSE(SupportServiceError(status, reason, guest).description().empty()) << status;
            }
        }
    }
    // The lowest value has no positive counterpart in 64 bits, so formatting that negates the
    // number first would overflow here.
    EXPECT_EQ(SupportServiceError(INT64_MIN, std::nullopt, true).safeDescription(),
              "SupportServiceError(-9223372036854775808 guest)");
}

// An account token travels as the bearer and adds no header; a guest token travels in its own
// header and leaves the bearer empty. token() gives the text in both cases.
TEST(SupportCredential, EachCaseCarriesItsTokenItsOwnWay) {
    const auto account = SupportCredential::account("session-token");
    const auto guest = SupportCredential::guest("guest-token");
    EXPECT_EQ(account.token(), "session-token");
    EXPECT_EQ(account.bearer(), "session-token");
    EXPECT_TRUE(account.headers().empty());
    EXPECT_FALSE(account.isGuest());
    EXPECT_EQ(guest.token(), "guest-token");
    EXPECT_EQ(guest.bearer(), std::nullopt);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(guest.headers(), (std::map<std::string, std::string>{{"X-Orrery-Support-Guest", "guest-token"}}));
    EXPECT_TRUE(guest.isGuest());

    // The kind takes part in equality, so the same text used as account and as guest makes two
    // different credentials.
    EXPECT_NE(SupportCredential::account("same"), SupportCredential::guest("same"));
    EXPECT_EQ(SupportCredential::guest("same"), SupportCredential::guest("same"));
    EXPECT_NE(SupportCredential::guest("same"), SupportCredential::guest("Same"));
}

}  // namespace
}  // namespace OrreryCore
