#include "OrreryCore/AccountModels.h"

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

using RavuzUzov::Json::DecodeError;
using RavuzUzov::Json::decodeText;
using RavuzUzov::Json::encodeText;

TEST(DeviceDescription, ShortIDIsTheFirstEightCharacters) {
    const struct {
        const char* id;
        const char* shortID;
    } cases[] = {{"abcdefghij", "abcdefgh"}, {"abc", "abc"}, {"", ""}, {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"}};
    for (const auto& c : cases) EXPECT_EQ((DeviceDescription{c.id, "m", "o", "l"}.shortID()), c.shortID);
}

TEST(DeviceDescription, WritesExactlyItsFourKeys) {
    const DeviceDescription device{"id1", "Model9,1", "Debian 12", "en_GB"};
    EXPECT_EQ(encodeText(device), R"({"id":"id1","locale":"en_GB","model":"Model9,1","osVersion":"Debian 12"})");
    EXPECT_EQ(decodeText<DeviceDescription>(encodeText(device)), device);
}

TEST(AccountSummary, IgnoresUnknownKeysAndRequiresTheOthers) {
    EXPECT_EQ(decodeText<AccountSummary>(R"({"accountID":"a","email":"e","name":"n","plan":"gold"})"),
              (AccountSummary{"a", "e", "n"}));
    EXPECT_THROW(decodeText<AccountSummary>(R"({"accountID":"a","email":"e"})"), DecodeError);
    EXPECT_THROW(decodeText<AccountSummary>(R"({"accountID":"a","email":"e","name":null})"), DecodeError);
    EXPECT_THROW(decodeText<AccountSummary>(R"({"accountID":"a","email":"e","name":5})"), DecodeError);
}

TEST(CheckInResponse, ReadsStatusSessionAndAccount) {
    const auto answer = decodeText<CheckInResponse>(
        R"({"service":"orrery","accountConfigured":true,"session":"revoked",
            "account":{"accountID":"a","email":"e","name":"n"}})");
    EXPECT_EQ(answer.session, CheckInResponse::Session::revoked);
    EXPECT_EQ(answer.status.service, "orrery");
    EXPECT_TRUE(answer.status.accountConfigured);
    EXPECT_EQ(answer.account, (AccountSummary{"a", "e", "n"}));

    EXPECT_EQ(decodeText<CheckInResponse>(R"({"session":"valid","account":null})").account, std::nullopt);
    EXPECT_EQ(decodeText<CheckInResponse>(R"({"session":"valid"})").account, std::nullopt);
    EXPECT_NE(decodeText<CheckInResponse>(R"({"session":"valid"})"), answer);
}

TEST(CheckInResponse, UnreadableAnswers) {
    for (const char* text : {R"({})", R"({"session":null})", R"({"session":1})",
                             R"({"session":"valid","account":{"accountID":"a","name":"n"}})",
                             R"({"session":"valid","isPrerelease":"no"})"}) {
        EXPECT_THROW(decodeText<CheckInResponse>(text), DecodeError) << text;
    }
}

TEST(CheckInResponse, BareSessionIsStrict) {
    EXPECT_EQ(decodeText<CheckInResponse::Session>("\"expired\""), CheckInResponse::Session::expired);
    EXPECT_THROW(decodeText<CheckInResponse::Session>("\"Valid\""), DecodeError);
    EXPECT_EQ(encodeText(CheckInResponse::Session::none), "\"none\"");
}

TEST(AppleWebSignInResult, RequiresAccountAndUser) {
    EXPECT_EQ(decodeText<AppleWebSignInResult>(
                  R"({"account":{"accountID":"a","email":"e","name":"n"},"appleUserID":"u"})"),
              (AppleWebSignInResult{{"a", "e", "n"}, "u"}));
    EXPECT_THROW(decodeText<AppleWebSignInResult>(R"({"appleUserID":"u"})"), DecodeError);
}

TEST(StoredAccount, RoundTripsWithOrWithoutASession) {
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
