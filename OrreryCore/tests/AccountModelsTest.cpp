/*
 * Pins down how the account models travel as JSON: which keys are required, which may be missing,
 * and which odd values are tolerated. Most tests decode a literal text and compare the result with
 * a hand-built value; the models that are also written out are encoded and decoded again. A text
 * that breaks the rules must raise DecodeError rather than give a half-filled model.
 */
#include "OrreryCore/AccountModels.h"

#include "OrreryCore/OrreryLogger.h"
#include "RavuzUzov/Base/Json.h"

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

using RavuzUzov::Json::DecodeError;
using RavuzUzov::Json::decodeText;
using RavuzUzov::Json::encodeText;

TEST(DeviceDescription, ShortIDIsTheFirstEightCharacters) {
    // The last row repeats a character that takes two bytes in UTF-8. Cutting after eight bytes
    // would leave only four of them, so the row proves that characters are counted. Shorter ids
    // come back whole.
    const struct {
        const char* id;
        const char* shortID;
    } cases[] = {{"abcdefghij", "abcdefgh"}, {"abc", "abc"}, {"", ""}, {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}};
    for (const auto& c : cases) EXPECT_EQ((DeviceDescription{c.id, "m", "o", "l"}.shortID()), c.shortID);
}

TEST(DeviceDescription, WritesExactlyItsFourKeys) {
    const DeviceDescription device{"id1", "Model9,1", "Debian 12", "en_GB"};
    // Comparing the exact text fixes the order of the keys as well as their names: they come out
    // alphabetically, not in the order of the initialiser above.
    EXPECT_EQ(encodeText(device), R"({"id":"id1","locale":"en_GB","model":"Model9,1","osVersion":"Debian 12"})");
    EXPECT_EQ(decodeText<DeviceDescription>(encodeText(device)), device);
}

TEST(AccountSummary, IgnoresUnknownKeysAndRequiresTheOthers) {
    EXPECT_EQ(decodeText<AccountSummary>(R"({"accountID":"a","email":"e","name":"n","plan":"gold"})"),
              (AccountSummary{"a", "e", "n"}));
    // A required key fails in three ways, each tested on "name": missing, null, and of the wrong
    // kind.
    EXPECT_THROW(decodeText<AccountSummary>(R"({"accountID":"a","email":"e"})"), DecodeError);
    EXPECT_THROW(decodeText<AccountSummary>(R"({"accountID":"a","email":"e","name":null})"), DecodeError);
    EXPECT_THROW(decodeText<AccountSummary>(R"({"accountID":"a","email":"e","name":5})"), DecodeError);
}

TEST(CheckInResponse, ReadsStatusSessionAndAccount) {
    // The status fields lie flat beside "session" in the JSON but are read into the nested status
    // member, while the account is an object of its own.
    const auto answer = decodeText<CheckInResponse>(
        R"({"service":"orrery","accountConfigured":true,"session":"revoked",
            "account":{"accountID":"a","email":"e","name":"n"}})");
    EXPECT_EQ(answer.session, CheckInResponse::Session::revoked);
    EXPECT_EQ(answer.status.service, "orrery");
    EXPECT_TRUE(answer.status.accountConfigured);
    EXPECT_EQ(answer.account, (AccountSummary{"a", "e", "n"}));

    // A null account and a missing one read the same. These texts also leave out the status keys,
    // so only "session" is needed here.
    EXPECT_EQ(decodeText<CheckInResponse>(R"({"session":"valid","account":null})").account, std::nullopt);
    EXPECT_EQ(decodeText<CheckInResponse>(R"({"session":"valid"})").account, std::nullopt);
    EXPECT_NE(decodeText<CheckInResponse>(R"({"session":"valid"})"), answer);
}

TEST(CheckInResponse, AnUnknownSessionIsNoneWithOneWarning) {
    struct Logged {
        LogLevel level;
        std::string category;
        std::string message;
    };
    std::vector<Logged> logged;
    // The sink captures the vector by reference, so warnings raised while decoding can be counted;
    // the vector is cleared before each row.
    OrreryLogger::setSink([&](LogLevel level, const std::string& category, const std::string& message) {
        logged.push_back({level, category, message});
    });
    // "Valid" differs from a known state only in its capital letter and still reads as none, so
    // matching is case-sensitive. The empty text is treated like any other unknown state.
    const struct {
        const char* session;
        CheckInResponse::Session expected;
        std::size_t warnings;
    } cases[] = {
        {"revoked", CheckInResponse::Session::revoked, 0},
        {"Valid", CheckInResponse::Session::none, 1},
        {"paused", CheckInResponse::Session::none, 1},
        {"", CheckInResponse::Session::none, 1},
    };
    for (const auto& c : cases) {
        logged.clear();
        const auto answer = decodeText<CheckInResponse>(std::string(R"({"session":")") + c.session + "\"}");
        EXPECT_EQ(answer.session, c.expected) << c.session;
        // Stops the test on a wrong count, because the checks below index logged[0].
        ASSERT_EQ(logged.size(), c.warnings) << c.session;
        if (c.warnings == 1) {
            EXPECT_EQ(logged[0].level, LogLevel::warning);
            EXPECT_EQ(logged[0].category, "orrery.transport");
            // Only the end of the message is compared, which leaves the part before the arrow free
            // to change.
            EXPECT_TRUE(logged[0].message.ends_with(" → A session state this version does not recognise was read as none"))
                << logged[0].message;
        }
    }
    OrreryLogger::setSink(std::nullopt);
}

TEST(CheckInResponse, UnreadableAnswers) {
    // An unknown text for the session is tolerated, but a missing, null or numeric one is not. An
    // optional part that is present must be sound too: an account without its email, or a text
    // where a Boolean belongs, fails the whole answer.
    for (const char* text : {R"({})", R"({"session":null})", R"({"session":1})",
                             R"({"session":"valid","account":{"accountID":"a","name":"n"}})",
                             R"({"session":"valid","isPrerelease":"no"})"}) {
        EXPECT_THROW(decodeText<CheckInResponse>(text), DecodeError) << text;
    }
}

TEST(CheckInResponse, BareSessionIsStrict) {
    // Decoded on its own, a session has no fallback: the "Valid" that becomes none inside a
    // response throws here.
    EXPECT_EQ(decodeText<CheckInResponse::Session>("\"expired\""), CheckInResponse::Session::expired);
    EXPECT_THROW(decodeText<CheckInResponse::Session>("\"Valid\""), DecodeError);
    EXPECT_EQ(encodeText(CheckInResponse::Session::none), "\"none\"");
}

TEST(AppleWebSignInResult, RequiresAccountAndUser) {
    // The account is nested under its own key, and leaving it out fails even when the user is
    // given.
    EXPECT_EQ(decodeText<AppleWebSignInResult>(
                  R"({"account":{"accountID":"a","email":"e","name":"n"},"appleUserID":"u"})"),
              (AppleWebSignInResult{{"a", "e", "n"}, "u"}));
    EXPECT_THROW(decodeText<AppleWebSignInResult>(R"({"appleUserID":"u"})"), DecodeError);
}

TEST(StoredAccount, RoundTripsWithOrWithoutASession) {
    // An empty token is a legal stored value meaning no session, and it must survive the round
    // trip. The text further down has no token key at all, which is an error.
    for (const char* token : {"tok", ""}) {
        const StoredAccount account{"a", token, "u", "e", "n"};
        EXPECT_EQ(decodeText<StoredAccount>(encodeText(account)), account);
        EXPECT_EQ(account.hasSessionToken(), *token != '\0');
    }
    EXPECT_THROW(decodeText<StoredAccount>(R"({"accountID":"a","appleUserID":"u","email":"e","name":"n"})"),
                 DecodeError);
}

TEST(DiagnosticReceipt, KeepsTheReceivedTimeAsText) {
    const auto receipt =
        decodeText<DiagnosticReceipt>(R"({"id":"r1","reference":"ABC-1","receivedAt":"yesterday-ish"})");
    EXPECT_EQ(receipt, (DiagnosticReceipt{"r1", "ABC-1", "yesterday-ish"}));
    EXPECT_EQ(decodeText<DiagnosticReceipt>(encodeText(receipt)), receipt);
}

}  // namespace
}  // namespace OrreryCore
