/*
 * Checks the two addresses of the web sign-in: the callback that brings back a ticket, and the
 * authorization page that is opened beforehand. Each test runs a table of accepted or refused
 * addresses, mostly one change away from a good one, so a failing row points at a single rule. A
 * callback has three outcomes: a ticket, nothing when the sign-in was cancelled, or an
 * OrreryError.
 */
#include "OrreryCore/AppleWebSignIn.h"

#include "OrreryCore/OrreryError.h"

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

const std::string ticket = "Ab0-_cdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";  // 43 characters
constexpr const char* scheme = "com.tindle.sumvale.kerbdash.auth";

// Fixes the expected scheme and state, so a row varies only the address; a callback must carry the
// state "S1" to be accepted.
std::optional<std::string> callback(const std::string& text) {
    return AppleWebSignIn::parseCallback(text, scheme, "S1");
}

// The refused rows cut and extend the fixture to reach exact lengths, so they test what they mean
// to only while this size holds.
TEST(AppleWebSignIn, TicketFixtureIsFortyThreeCharacters) { ASSERT_EQ(ticket.size(), 43u); }

TEST(AppleWebSignIn, AcceptedCallbacks) {
    const std::string base = std::string(scheme) + "://callback?";
    // An empty result stands for a cancelled sign-in, not for a refusal. The order of the
    // parameters does not matter, unknown ones are ignored, and the scheme matches in any letter
    // case.
    const struct {
        std::string url;
        std::optional<std::string> result;
    } cases[] = {
        {base + "state=S1&ticket=" + ticket, ticket},
        {base + "ticket=" + ticket + "&state=S1", ticket},
        {"COM.Tindle.Sumvale.Kerbdash.AUTH://callback?state=S1&ticket=" + ticket, ticket},
        {base + "state=S1&error=cancelled", std::nullopt},
        {base + "state=S1&ticket=" + ticket + "&error=cancelled", std::nullopt},  // the error wins
        {base + "state=S1&error&ticket=" + ticket, ticket},  // an error without a value is ignored
        {base + "state=S1&ticket=" + ticket + "&other=x", ticket},
        {base + "state=S%31&ticket=" + ticket, ticket},  // values are read decoded
    };
    for (const auto& c : cases) {
        EXPECT_EQ(callback(c.url), c.result) << c.url;
    }
}

TEST(AppleWebSignIn, RefusedCallbacks) {
    const std::string s = scheme;
    // Accepted as it stands behind the right scheme and host, so a row that uses it unchanged is
    // refused for what surrounds it.
    const std::string good = "state=S1&ticket=" + ticket;
    // The host is case-sensitive, unlike the scheme. A repeated parameter is refused even when
    // both values agree, and "error=" is refused although a bare "error" is ignored. For tickets,
    // dropping one character gives 42 and adding "x" gives 44; the rows that drop one and append
    // "+", "=" or an escape such as "%2F" are back at 43 once decoded, so there the alphabet is
    // tested and not the length.
    const std::string refused[] = {
        "other.scheme://callback?" + good,
        s + "://Callback?" + good,
        s + "://callback/?" + good,  // a "/" path before the query
        s + "://callback/x?" + good,
        s + "://callback:80?" + good,
        s + "://callback:?" + good,
        s + "://user@callback?" + good,
        s + "://user:pw@callback?" + good,
        s + "://callback?" + good + "#frag",
        s + "://callback?" + good + "#",
        s + "://callback",
        s + "://callback?",
        s + ":callback?" + good,
        s + "://callback?state=S1&state=S1&ticket=" + ticket,
        s + "://callback?" + good + "&ticket=" + ticket,
        s + "://callback?state=S2&ticket=" + ticket,
        s + "://callback?state=S2&error=cancelled",  // the state is checked before the error
        s + "://callback?state&ticket=" + ticket,
        s + "://callback?ticket=" + ticket,
        s + "://callback?state=S1&error=denied&ticket=" + ticket,
        s + "://callback?state=S1&error=&ticket=" + ticket,
        s + "://callback?state=S1&error=Cancelled",
        s + "://callback?state=S1",
        s + "://callback?state=S1&ticket",
        s + "://callback?state=S1&ticket=" + ticket.substr(1),
        s + "://callback?state=S1&ticket=" + ticket + "x",
        s + "://callback?state=S1&ticket=" + ticket.substr(1) + "+",
        s + "://callback?state=S1&ticket=" + ticket.substr(1) + "%2F",
        s + "://callback?state=S1&ticket=" + ticket.substr(1) + "=",
        s + "://callback?state=S1&ticket=" + ticket.substr(1) + "%20",
        s + "://callback?state=S1&ticket=" + ticket.substr(2) + "%0D%0A",
        s + "://callback?state=S1&ticket=" + ticket.substr(1) + "%C3%A9",
        s + "://callback?state=S1&ticket=" + ticket + "&x=%FF",
        "not a url",
    };
    for (const auto& url : refused) {
        EXPECT_THROW(callback(url), OrreryError) << url;
        // Calls again because EXPECT_THROW checks only the type and does not hand over the
        // exception whose value is compared here.
        try {
            callback(url);
        } catch (const OrreryError& error) {
            EXPECT_EQ(error, OrreryError::invalidResponse());
        }
    }
}

TEST(AppleWebSignIn, AuthorizationAddressCheck) {
    const std::string host = AppleWebSignIn::authorizationHost();
    const std::string ok = "https://" + host + "/auth/authorize?client_id=c&state=S1&nonce=N1&response_mode=form_post";
    // Refusal is signalled by an exception, so passing means not throwing. Extra parameters are
    // allowed, and "%61" in the next address is an escaped "a", which shows that the path is
    // compared decoded.
    EXPECT_NO_THROW(AppleWebSignIn::isValidAuthorizationURL(ok, "S1", "N1"));
    EXPECT_NO_THROW(AppleWebSignIn::isValidAuthorizationURL("https://" + host + "/auth/%61uthorize?state=S1&nonce=N1",
                                                            "S1", "N1"));

    // Stricter than the callback: an upper-case scheme is refused here. So are a host that merely
    // begins with the right name, the default port written out, and a state given twice.
    const std::string refused[] = {
        "HTTPS://" + host + "/auth/authorize?state=S1&nonce=N1",
        "http://" + host + "/auth/authorize?state=S1&nonce=N1",
        "https://evil.example/auth/authorize?state=S1&nonce=N1",
        "https://" + host + ".evil.example/auth/authorize?state=S1&nonce=N1",
        "https://" + host + "/auth/authorize/?state=S1&nonce=N1",
        "https://" + host + "/auth/authorize",
        "https://" + host + ":443/auth/authorize?state=S1&nonce=N1",
        "https://u@" + host + "/auth/authorize?state=S1&nonce=N1",
        "https://" + host + "/auth/authorize?state=S1&nonce=N1#x",
        "https://" + host + "/auth/authorize?",
        "https://" + host + "/auth/authorize?state=S1&nonce=N1&state=S1",
        "https://" + host + "/auth/authorize?state=S2&nonce=N1",
        "https://" + host + "/auth/authorize?state=S1&nonce=raw-nonce",  // the nonce itself, not its digest
        "https://" + host + "/auth/authorize?state=S1&nonce",
        "https://" + host + "/auth/authorize?state=S1",
    };
    // Only the type of the error is fixed here, not which OrreryError it is.
    for (const auto& url : refused) {
        EXPECT_THROW(AppleWebSignIn::isValidAuthorizationURL(url, "S1", "N1"), OrreryError) << url;
    }
}

}  // namespace
}  // namespace OrreryCore
