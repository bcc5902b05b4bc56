/*
 * Checks how requests are put together and how answer headers are stored, as plain values without
 * a network. Tables of cases go through endpointURL, makeRequest and setJSONBody, and the
 * resulting address, header list, body and time-out are compared exactly. The order of calls
 * matters: makeRequest sets the headers first, and setJSONBody then adds the body and its content
 * type. Identifiers are escaped by encodedPathSegment before they become part of a path, and
 * endpointURL must not escape them again.
 */
#include <gtest/gtest.h>

#include "OrreryTransport/RequestBuilding.h"
#include "OrreryTransport/TransportResponse.h"

namespace {

using namespace OrreryTransport;

// The parse result is dereferenced unchecked, so the base has to be a valid address.
OrreryCore::OrreryConfiguration configuration(std::string base = "https://api.example.test") {
    return OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse(base), "scheme"};
}

OrreryCore::ClientIdentity identity(std::string channel = "mac-direct") {
    return OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.2.3", "45", OrreryCore::DistributionChannel{channel},
                                      OrreryCore::ClientPlatform::macos};
}

TEST(RequestBuilding, EndpointAddressesJoinBaseProjectVersionAndPath) {
    struct Case {
        std::string base;
        std::string path;
        std::vector<QueryItem> query;
        std::string expected;
    };
    // A slash at the end of the base is not doubled, while one at the end of the path is kept. A
    // query item without a value is written as its bare name, with no equals sign. A percent sign
    // counts as an escape when two hex digits follow, so "a%2Fb" stays as it is while the "%" in
    // "a b%" becomes "%25".
    const std::vector<Case> cases{
        {"https://api.example.test", "devices/check-in", {}, "https://api.example.test/sumvale/v1/devices/check-in"},
        {"https://api.example.test/", "health", {}, "https://api.example.test/sumvale/v1/health"},
        {"https://api.example.test", "apps/", {}, "https://api.example.test/sumvale/v1/apps/"},
        // A blank and a plus in a query value: the plus never goes out bare.
        {"https://api.example.test", "support/tickets", {{"q", "a+b c"}}, "https://api.example.test/sumvale/v1/support/tickets?q=a%2Bb%20c"},
        {"https://api.example.test", "x", {{"flag", std::nullopt}, {"n&m", "1=2"}},
         "https://api.example.test/sumvale/v1/x?flag&n%26m=1%3D2"},
        // Path pieces: encoded once; an escape that is already there is kept.
        {"https://api.example.test", "support/tickets/a%2Fb", {}, "https://api.example.test/sumvale/v1/support/tickets/a%2Fb"},
        {"https://api.example.test", "apps/a b%/clicks", {}, "https://api.example.test/sumvale/v1/apps/a%20b%25/clicks"},
        {"https://api.example.test", "apps/\xC3\xA9t\xC3\xA9", {}, "https://api.example.test/sumvale/v1/apps/%C3%A9t%C3%A9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(endpointURL(configuration(c.base), c.path, c.query).text(), c.expected) << c.path;
    }
}

// One row of the table below: what goes into the request and what must come out. The body is both,
// since it is handed to setJSONBody and then expected unchanged.
struct RequestCase {
    std::string name;
    RequestParts parts;
    std::string channel = "mac-direct";
    // Without a value setJSONBody is not called at all, which differs from sending an empty body.
    std::optional<std::string> body;
    double timeout;
    HeaderList headers;  // exactly, in order
};

TEST(RequestBuilding, RequestsCarryTheIdentityHeadersTokenExtrasAndBody) {
    // The order counts, because the header lists are compared as sequences. Whatever a case adds
    // comes after these six.
    const HeaderList standard{{"Accept", "application/json"},
                              {"X-Orrery-Bundle-ID", "com.tindle.Sumvale.Kerbdash"},
                              {"X-Orrery-App-Version", "1.2.3"},
                              {"X-Orrery-Build", "45"},
                              {"X-Orrery-Channel", "mac-direct"},
                              {"X-Orrery-Platform", "macos"}};
    const auto with = [&](HeaderList more) {
        HeaderList all = standard;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    HeaderList noChannel = standard;
    // Index 4 is X-Orrery-Channel; inserting a header before it in the list above means changing
    // this number.
    noChannel.erase(noChannel.begin() + 4);

    // The 3 seconds depend on the exact path "devices/check-in": a trailing slash or a capital
    // letter is enough to get the usual 12. Names of extra headers are compared without regard to
    // case, and the reserved ones are dropped even when the request itself does not send that
    // header, as with the empty channel or the missing token.
    const std::vector<RequestCase> cases{
        {"check-in path gets 3 s", {.path = "devices/check-in", .method = "POST"}, "mac-direct", std::nullopt, 3.0, standard},
        {"trailing slash gets 12 s", {.path = "devices/check-in/"}, "mac-direct", std::nullopt, 12.0, standard},
        {"capital D gets 12 s", {.path = "Devices/check-in"}, "mac-direct", std::nullopt, 12.0, standard},
        {"a given time-out wins, also on the check-in",
         {.path = "devices/check-in", .timeoutSeconds = 0.5}, "mac-direct", std::nullopt, 0.5, standard},
        {"empty channel: no header, and an extra one is dropped",
         {.path = "health", .extraHeaders = {{"x-orrery-CHANNEL", "sneaky"}}}, "", std::nullopt, 12.0, noChannel},
        {"reserved extras never replace or add",
         {.path = "health", .extraHeaders = {{"accept", "text/plain"}, {"AUTHORIZATION", "Bearer stolen"}}},
         "mac-direct", std::nullopt, 12.0, standard},
        {"a token is sent as given, even empty", {.path = "account", .token = ""}, "mac-direct", std::nullopt, 12.0,
         with({{"Authorization", "Bearer "}})},
        {"AUTHORIZATION extra cannot replace the token",
         {.path = "account", .token = "t0k", .extraHeaders = {{"AUTHORIZATION", "Bearer other"}}}, "mac-direct",
         std::nullopt, 12.0, with({{"Authorization", "Bearer t0k"}})},
        {"extras kept unchanged, the first of two spellings wins",
         {.path = "support/tickets", .extraHeaders = {{"X-Orrery-Support-Guest", " g 1 "}, {"x-orrery-support-guest", "g2"}}},
         "mac-direct", std::nullopt, 12.0, with({{"X-Orrery-Support-Guest", " g 1 "}})},
        {"extra Content-Type kept without a body",
         {.path = "x", .extraHeaders = {{"Content-Type", "text/plain"}}}, "mac-direct", std::nullopt, 12.0,
         with({{"Content-Type", "text/plain"}})},
        {"extra Content-Type replaced with a body",
         {.path = "x", .extraHeaders = {{"Content-Type", "text/plain"}}}, "mac-direct", std::string("{}"), 12.0,
         with({{"Content-Type", "application/json"}})},
        {"a body brings Content-Type", {.path = "x", .method = "POST"}, "mac-direct", std::string("{\"a\":1}"), 12.0,
         with({{"Content-Type", "application/json"}})},
    };
    for (const auto& c : cases) {
        OrreryRequest request = makeRequest(configuration(), identity(c.channel), c.parts);
        // Has to follow makeRequest, because it replaces a Content-Type that came in with the
        // extra headers.
        if (c.body) setJSONBody(request, *c.body);
        EXPECT_EQ(request.headers, c.headers) << c.name;
        EXPECT_DOUBLE_EQ(request.timeoutSeconds, c.timeout) << c.name;
        EXPECT_EQ(request.body, c.body) << c.name;
        EXPECT_EQ(request.method, c.parts.method) << c.name;
    }
}

// The query is left out of the label, so the value "x" of "secret" does not show up wherever
// labels are printed.
TEST(RequestBuilding, LabelsNameMethodAndPathOnly) {
    OrreryRequest request = makeRequest(configuration(), identity(), {.path = "apps", .query = {{"secret", "x"}}});
    EXPECT_EQ(request.label(), "GET /sumvale/v1/apps");
    // An empty method is shown as GET and a missing address as a question mark, so a label can be
    // made even for an incomplete request.
    request.method = "";
    request.url.reset();
    EXPECT_EQ(request.label(), "GET ?");
}

TEST(TransportResponseValue, HeaderNamesAreLowerCaseAndLookedUpInAnyCase) {
    // Two spellings of one name end up in one entry, and the later value wins: "b" replaces "a".
    // For the extra headers of a request it is the other way round, and the first one is kept.
    const auto response = TransportResponse::make(200, {{"ETag", "\"1\""}, {"X-Thing", "a"}, {"x-thing", "b"}}, "body");
    EXPECT_EQ(response.headers, (std::map<std::string, std::string>{{"etag", "\"1\""}, {"x-thing", "b"}}));
    EXPECT_EQ(response.header("etag"), "\"1\"");
    EXPECT_EQ(response.header("ETAG"), "\"1\"");
    EXPECT_EQ(response.header("missing"), std::nullopt);
}

}  // namespace

namespace {

TEST(RequestBuilding, AnIdentifierBecomesOneEscapedPathSegment) {
    // The rule is stricter than for ordinary URL text: the dot and the tilde are escaped as well,
    // while the hyphen and the underscore stay. An empty identifier gives an empty segment.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Ticket-42_b", "Ticket-42_b"},
        {"a/b", "a%2Fb"},
        {"a b", "a%20b"},
        {"a+b.c~d%", "a%2Bb%2Ec%7Ed%25"},
        // Letters, marks and digits of any script stay; endpointURL then sends their bytes.
        {"\xC3\xA9", "\xC3\xA9"},
        {"e\xCC\x81", "e\xCC\x81"},
        {"\xD9\xA3", "\xD9\xA3"},
        {"\xE2\x82\xAC", "%E2%82%AC"},
        // A byte that is not UTF-8 is escaped on its own.
        {"a\xFF", "a%FF"},
        {"", ""},
    };
    for (const auto& [identifier, expected] : cases) EXPECT_EQ(encodedPathSegment(identifier), expected) << identifier;
    // Both steps together: the letter passes the first step and is turned into its bytes by
    // endpointURL, while the slash, already "%2F" by then, is not escaped a second time into
    // "%252F".
    EXPECT_EQ(endpointURL(configuration(), "support/tickets/" + encodedPathSegment("\xC3\xA9/x"), {}).text(),
              "https://api.example.test/sumvale/v1/support/tickets/%C3%A9%2Fx");
}

}  // namespace
