#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include "ClientTestSupport.h"
#include "OrreryCore/AppleWebSignIn.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace OrreryTransport;
using namespace OrreryTransportTests;
using OrreryCore::OrreryError;
using OrreryStandIn::CannedAnswer;
using Json = RavuzUzov::Json::Value;

// GoogleTest builds a new fixture for each test, so accounts, sessions, scripted answers and
// recorded requests do not carry over from one test to the next.
class EndpointsTest : public ::testing::Test {
protected:
    // The initializer asks standIn for its address, which works because standIn is declared before
    // client and is therefore constructed first.
    EndpointsTest()
        : client(configurationFor(standIn.baseAddress()), testIdentity(), std::make_shared<QtNetworkTransport>(),
                 [] { return true; }) {}

    // Returns a copy, so a request kept in a local variable stays the same while later calls are
    // recorded. At least one request must have arrived, since back() on an empty list is
    // undefined.
    OrreryStandIn::RecordedRequest last() const { return standIn.requests().back(); }

    // The identity headers every request carries, exactly.
    static void expectIdentityHeaders(const OrreryStandIn::RecordedRequest& seen) {
        // The expected values below are those of testIdentity(), which the fixture hands to the
        // client; the two have to change together.
        EXPECT_EQ(seen.header("Accept"), "application/json");
        EXPECT_EQ(seen.header("X-Orrery-Bundle-ID"), "com.tindle.Sumvale.Kerbdash");
        EXPECT_EQ(seen.header("X-Orrery-App-Version"), "1.0.0");
        EXPECT_EQ(seen.header("X-Orrery-Build"), "7");
        EXPECT_EQ(seen.header("X-Orrery-Channel"), "mac-direct");
        EXPECT_EQ(seen.header("X-Orrery-Platform"), "macos");
    }
    // Collects the top-level names of a JSON body. Comparing the whole set catches a surplus key
    // as well as a missing one, without caring about order or values.
    static std::set<std::string> keysOf(const std::string& body) {
        std::set<std::string> keys;
        // The parsed document needs a name: before C++23 a temporary inside the range expression
        // would be destroyed before the first pass of the loop.
        const Json parsed = Json::parse(body);
        for (const auto& [key, value] : parsed.items()) keys.insert(key);
        return keys;
    }
    // Awaits the task and returns the OrreryError it throws, so a test can compare it with
    // EXPECT_EQ. An exception of another type passes through and fails the test.
    OrreryError errorOf(QCoro::Task<> task) {
        try {
            await(std::move(task));
        } catch (const OrreryError& error) {
            return error;
        }
        // Reached when the task finished without throwing. ADD_FAILURE records the failure but
        // does not leave the function, so a placeholder error is still returned.
        ADD_FAILURE() << "no error";
        return OrreryError::transport("none");
    }
    // Accepts tasks that yield a value by wrapping them in one that discards it, then hands over
    // to the overload above, where the catching is done.
    template <class T>
    OrreryError errorOf(QCoro::Task<T> task) {
        // The task goes in as a parameter because a coroutine moves its parameters into its own
        // frame; a capture would live in the lambda object instead.
        return errorOf([](QCoro::Task<T> t) -> QCoro::Task<> { co_await std::move(t); }(std::move(task)));
    }

    // Must stay above client: it is constructed before the client that needs its address, and
    // destroyed after it.
    OrreryStandIn::OrreryStandIn standIn;
    OrreryClient client;
    const OrreryCore::DeviceDescription device{"dev-123", "Framework Laptop", "Debian GNU/Linux 12", "en_GB"};
};

TEST_F(EndpointsTest, HealthAndCheckInGoOutAsSpecifiedAndComeBackDecoded) {
    const auto status = await(client.health({}));
    EXPECT_TRUE(status.accountConfigured);
    auto seen = last();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target(), "/sumvale/v1/health");
    expectIdentityHeaders(seen);
    EXPECT_FALSE(seen.header("Authorization"));
    EXPECT_FALSE(seen.header("Content-Type"));

    // With no session token the check-in goes out without an Authorization header, and the answer
    // is a session of "none" with no account.
    const auto signedOut = await(client.checkIn(device, std::nullopt, {}));
    EXPECT_EQ(signedOut.session, OrreryCore::CheckInResponse::Session::none);
    EXPECT_FALSE(signedOut.account);
    seen = last();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target(), "/sumvale/v1/devices/check-in");
    expectIdentityHeaders(seen);
    EXPECT_FALSE(seen.header("Authorization"));
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    // Both sides are compared as parsed JSON, so the order of keys does not matter, but an extra
    // or missing key fails.
    EXPECT_EQ(Json::parse(seen.body),
              (Json{{"deviceID", "dev-123"}, {"model", "Framework Laptop"}, {"osVersion", "Debian GNU/Linux 12"}, {"locale", "en_GB"}}));

    // The caller chooses the session token. Once the sign-in has registered "session-1", the same
    // text serves as the bearer token of the next check-in.
    const auto summary = await(client.signIn("identity", "nonce", "session-1", "dev-123", "Ann Lee", std::nullopt, {}));
    const auto signedIn = await(client.checkIn(device, std::string("session-1"), {}));
    EXPECT_EQ(last().header("Authorization"), "Bearer session-1");
    EXPECT_EQ(signedIn.session, OrreryCore::CheckInResponse::Session::valid);
    EXPECT_EQ(signedIn.account, summary);
    // An expired session is reported inside a normal check-in answer and does not throw, so the
    // result is read directly and not through errorOf.
    standIn.expireSession("session-1");
    EXPECT_EQ(await(client.checkIn(device, std::string("session-1"), {})).session,
              OrreryCore::CheckInResponse::Session::expired);
}

TEST_F(EndpointsTest, SignInSendsItsKeysAndLeavesAnAbsentCodeOut) {
    // An empty name and an absent code are treated differently: the name is still sent as an empty
    // string, while the code's key is left out altogether.
    const auto summary = await(client.signIn("identity", "nonce", "session-1", "dev-123", "", std::nullopt, {}));
    EXPECT_EQ(summary.name, "");
    auto seen = last();
    EXPECT_EQ(seen.target(), "/sumvale/v1/account/sign-in");
    EXPECT_FALSE(seen.header("Authorization"));
    EXPECT_EQ(keysOf(seen.body), (std::set<std::string>{"identityToken", "nonce", "sessionToken", "deviceID", "name"}));
    EXPECT_EQ(Json::parse(seen.body)["name"], "");

    // This signs in again with the same identity token but under a second session. The account
    // read below through session-2 is compared with the summary from the first sign-in.
    await(client.signIn("identity", "nonce", "session-2", "dev-123", "Ann Lee", std::string("code"), {}));
    EXPECT_EQ(Json::parse(last().body)["authorizationCode"], "code");

    // The session works, then ends with sign-out answered "204 No Content".
    EXPECT_EQ(await(client.accountSummary("session-2", {})), summary);
    seen = last();
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.target(), "/sumvale/v1/account");
    EXPECT_EQ(seen.header("Authorization"), "Bearer session-2");
    await(client.signOut("session-2", {}));
    EXPECT_EQ(last().method, "DELETE");
    EXPECT_EQ(last().target(), "/sumvale/v1/account/session");
    // After the sign-out the token is refused for reading the account and for a second sign-out
    // alike, both with 401.
    EXPECT_EQ(errorOf(client.accountSummary("session-2", {})), OrreryError::status(401));
    EXPECT_EQ(errorOf(client.signOut("session-2", {})), OrreryError::status(401));
}

TEST_F(EndpointsTest, DeletingTheAccountAnsweredWithNoContentSucceeds) {
    const auto summary = await(client.signIn("identity", "nonce", "session-1", "dev-123", "Ann", std::nullopt, {}));
    // Checked first, because finding no account after the deletion would prove nothing if there
    // had been none before it.
    ASSERT_TRUE(standIn.hasAccount(summary.accountID));
    await(client.deleteAccount("session-1", {}));
    EXPECT_EQ(last().method, "DELETE");
    EXPECT_EQ(last().target(), "/sumvale/v1/account");
    EXPECT_EQ(last().header("Authorization"), "Bearer session-1");
    EXPECT_FALSE(standIn.hasAccount(summary.accountID));
    // The session ends together with the account, so repeating the deletion with the same token
    // gives 401.
    EXPECT_EQ(errorOf(client.deleteAccount("session-1", {})), OrreryError::status(401));
}

TEST_F(EndpointsTest, SignOutTakesAnyJSONAnswerButNotAnUnreadableOne) {
    // The content of the answer is irrelevant as long as it parses: object, array, string and
    // number all pass, and so does an empty body. The scripted answer stands in for the session
    // check, so "token" needs no sign-in first.
    for (const char* body : {"{\"ok\":true}", "[]", "\"bye\"", "7", ""}) {
        standIn.scriptAnswer(CannedAnswer{200, {{"Content-Type", "application/json"}}, body});
        EXPECT_NO_THROW(await(client.signOut("token", {}))) << body;
    }
    // A status of 200 does not rescue a body that is not JSON.
    standIn.scriptAnswer(CannedAnswer{200, {}, "<html>bye</html>"});
    EXPECT_EQ(errorOf(client.signOut("token", {})), OrreryError::invalidResponse());
}

TEST_F(EndpointsTest, TheBrowserSignInRunsStartToCompletion) {
    // The state links the start of the sign-in to its completion. The nonce and the verifier go
    // into the start call as hashes, one in hex and one in Base64URL; the verifier itself is first
    // sent on completion.
    const std::string state = OrreryCore::OrreryToken::random();
    const std::string nonce = OrreryCore::OrreryToken::random();
    const std::string verifier = OrreryCore::OrreryToken::random();
    const std::string nonceHash = OrreryCore::OrreryToken::sha256Hex(nonce);
    const std::string verifierHash = OrreryCore::OrreryToken::sha256Base64URL(verifier);

    const std::string address = await(client.startAppleWebSignIn(state, nonceHash, verifierHash, "dev-123", {}));
    EXPECT_NO_THROW(OrreryCore::AppleWebSignIn::isValidAuthorizationURL(address, state, nonceHash));
    EXPECT_EQ(last().target(), "/sumvale/v1/auth/apple/start");
    EXPECT_EQ(Json::parse(last().body),
              (Json{{"state", state}, {"nonceHash", nonceHash}, {"verifierHash", verifierHash}, {"deviceID", "dev-123"}}));

    const auto ticket = standIn.ticketFor(state);
    ASSERT_TRUE(ticket);
    const auto result = await(client.completeAppleWebSignIn(state, *ticket, verifier, "session-9", {}));
    EXPECT_FALSE(result.appleUserID.empty());
    EXPECT_EQ(keysOf(last().body), (std::set<std::string>{"state", "ticket", "verifier", "sessionToken"}));
    EXPECT_EQ(await(client.accountSummary("session-9", {})), result.account);
    // A ticket works once: the same state, ticket and verifier are refused with 401, even for a
    // new session token.
    EXPECT_EQ(errorOf(client.completeAppleWebSignIn(state, *ticket, verifier, "session-10", {})), OrreryError::status(401));
}

TEST_F(EndpointsTest, AnAuthorizationAddressThatFailsTheCheckIsRefused) {
    const std::string host = OrreryCore::AppleWebSignIn::authorizationHost();
    const std::string good = "https://" + host + "/auth/authorize?state=S&nonce=N";
    // Each entry differs from the good address in one respect. An explicit port is refused even
    // when it is 443, the HTTPS default, and a repeated name is refused even when it repeats the
    // same value.
    const std::vector<std::pair<std::string, std::string>> refused{
        {"http", "http://" + host + "/auth/authorize?state=S&nonce=N"},
        {"other host", "https://elsewhere.example/auth/authorize?state=S&nonce=N"},
        {"other path", "https://" + host + "/auth/other?state=S&nonce=N"},
        {"port", "https://" + host + ":443/auth/authorize?state=S&nonce=N"},
        {"fragment", good + "#top"},
        {"repeated name", good + "&state=S"},
        {"missing state", "https://" + host + "/auth/authorize?nonce=N"},
        {"wrong state", "https://" + host + "/auth/authorize?state=T&nonce=N"},
        {"wrong nonce", "https://" + host + "/auth/authorize?state=S&nonce=M"},
    };
    // The answer has status 200 throughout, so the refusal comes from the address and shows up as
    // an invalid response, not as a status error.
    for (const auto& [name, address] : refused) {
        standIn.scriptAnswer(CannedAnswer{200, {}, RavuzUzov::Json::dump(Json{{"authorizationURL", address}})});
        EXPECT_EQ(errorOf(client.startAppleWebSignIn("S", "N", "V", "dev", {})), OrreryError::invalidResponse()) << name;
    }
    for (const char* body : {"{}", R"({"authorizationURL":"not an address"})"}) {
        standIn.scriptAnswer(CannedAnswer{200, {}, body});
        EXPECT_EQ(errorOf(client.startAppleWebSignIn("S", "N", "V", "dev", {})), OrreryError::invalidResponse()) << body;
    }
    // The unchanged address is accepted with the same arguments, which shows that the refusals
    // above were caused by the one altered part.
    standIn.scriptAnswer(CannedAnswer{200, {}, RavuzUzov::Json::dump(Json{{"authorizationURL", good}})});
    EXPECT_EQ(await(client.startAppleWebSignIn("S", "N", "V", "dev", {})), good);
}

// Builds a catalogue entry whose name follows from its id: app("a1") is called "App a1".
Json app(const std::string& id) {
    return Json{{"id", id}, {"project", "p"}, {"name", "App " + id}, {"shortDescription", "d"}, {"platforms", {"mac"}}};
}

TEST_F(EndpointsTest, TheCatalogueIsFetchedConditionally) {
    standIn.setApps(Json::array({app("a1"), app("a2")}));
    const auto page = await(client.apps(std::nullopt, {}));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->apps.size(), 2u);
    EXPECT_EQ(page->entityTag, standIn.appsEntityTag());
    EXPECT_EQ(last().target(), "/sumvale/v1/apps");
    EXPECT_FALSE(last().header("If-None-Match"));
    EXPECT_FALSE(last().header("Authorization"));

    // Sending the tag back gets "not modified", which the client returns as an empty optional so
    // that the caller keeps the page it has.
    EXPECT_EQ(await(client.apps(page->entityTag, {})), std::nullopt);
    EXPECT_EQ(last().header("If-None-Match"), standIn.appsEntityTag());

    // An empty tag is still a tag: the header goes out with an empty value, whereas std::nullopt
    // leaves it out. An answer without an ETag gives a page without one.
    standIn.scriptAnswer(CannedAnswer{200, {}, R"({"apps":[]})"});
    const auto empty = await(client.apps(std::string(), {}));
    EXPECT_EQ(last().header("If-None-Match"), "");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->entityTag, std::nullopt);

    // On 304 neither the body nor the new ETag is used; the result is empty all the same.
    standIn.scriptAnswer(CannedAnswer{304, {{"ETag", "\"new\""}}, R"({"apps":[]})"});
    EXPECT_EQ(await(client.apps(std::string("\"old\""), {})), std::nullopt);
    standIn.scriptAnswer(CannedAnswer{200, {{"etag", "\"lower\""}}, R"({"apps":[]})"});
    EXPECT_EQ(await(client.apps(std::nullopt, {}))->entityTag, "\"lower\"");
    // Well-formed JSON without "apps" is an invalid response. With 500 the status decides, before
    // the missing key can matter.
    standIn.scriptAnswer(CannedAnswer{200, {}, R"({"items":[]})"});
    EXPECT_EQ(errorOf(client.apps(std::nullopt, {})), OrreryError::invalidResponse());
    standIn.scriptAnswer(CannedAnswer{500, {}, "{}"});
    EXPECT_EQ(errorOf(client.apps(std::nullopt, {})), OrreryError::status(500));
}

TEST_F(EndpointsTest, ClicksAreReportedPerAppAndDestination) {
    standIn.setApps(Json::array({app("a1")}));
    await(client.recordClick("a1", OrreryCore::OurAppDestination::testFlight, {}));
    const auto seen = last();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target(), "/sumvale/v1/apps/a1/clicks");
    EXPECT_EQ(seen.header("Content-Type"), "application/json");
    EXPECT_FALSE(seen.header("Authorization"));
    // Compared as raw text, so the spelling of the destination is fixed too: testFlight goes out
    // as "testflight".
    EXPECT_EQ(seen.body, R"({"destination":"testflight"})");
    EXPECT_EQ(errorOf(client.recordClick("zz", OrreryCore::OurAppDestination::website, {})), OrreryError::status(404));
    // 304 has a meaning for the conditional catalogue request above, but for a click it is an
    // error like other unexpected statuses.
    standIn.scriptAnswer(CannedAnswer{304, {}, ""});
    EXPECT_EQ(errorOf(client.recordClick("a1", OrreryCore::OurAppDestination::appStore, {})), OrreryError::status(304));
}

TEST_F(EndpointsTest, ADiagnosticsArchiveReachesTheServiceWhole) {
    QTemporaryDir folder;
    const std::string archive = folder.filePath("report.zip").toStdString();
    std::string bytes;
    // 70,000 bytes is more than 64 KiB, and a pattern of 26 letters does not line up with
    // power-of-two blocks, so a lost, repeated or swapped block changes the text.
    for (int i = 0; i < 70'000; ++i) bytes += static_cast<char>('A' + i % 26);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the upload reads it.
    std::ofstream(archive, std::ios::binary) << bytes;
    const auto receipt =
        await(client.submitDiagnostics(archive, "It froze", "ann@example.com", device, std::nullopt, std::nullopt, {}));
    EXPECT_EQ(receipt.id, "report-1");
    EXPECT_EQ(standIn.diagnosticArchive(receipt.reference), bytes);
    EXPECT_EQ(last().header("Content-Type"), "application/zip");
}

// Uses no server: the scripted transport keeps the requests it was given, and their time-outs are
// read from there. An answer is queued before each call.
TEST(EndpointTimeouts, CheckInHasThreeSecondsClicksEightAndTheRestTwelve) {
    auto transport = std::make_shared<ScriptedTransport>();
    OrreryClient client(configurationFor("https://api.example.test"), testIdentity(), transport, [] { return true; });
    transport->answer(TransportResponse::make(200, {}, R"({"session":"none"})"));
    await(client.checkIn({"d", "m", "o", "l"}, std::nullopt, {}));
    transport->answer(TransportResponse::make(204, {}, ""));
    await(client.recordClick("a1", OrreryCore::OurAppDestination::website, {}));
    transport->answer(TransportResponse::make(200, {}, "{}"));
    await(client.health({}));
    // Stops here if a request is missing or surplus, since the indexes below would otherwise be
    // out of range or off by one.
    ASSERT_EQ(transport->requests.size(), 3u);
    EXPECT_EQ(transport->requests[0].timeoutSeconds, 3.0);
    EXPECT_EQ(transport->requests[1].timeoutSeconds, 8.0);
    EXPECT_EQ(transport->requests[2].timeoutSeconds, 12.0);
}

}  // namespace
