/*
 * Pins how a rule error compares, prints and copies, which the tables of the other economy tests
 * lean on. They match a thrown error against the expected one by equality, and a failing row
 * prints its description. Case names are also read back through Json, which ties their spelling to
 * the raw enum texts.
 */
#include "RavuzUzov/Economy/GameRuleError.h"

#include <string_view>

#include <gtest/gtest.h>

#include "RavuzUzov/Base/Json.h"

namespace RavuzUzov {
namespace {

TEST(GameRuleError, EqualityComparesCaseAndText) {
    EXPECT_EQ(GameRuleError::invalid("a"), GameRuleError::invalid("a"));
    EXPECT_NE(GameRuleError::invalid("a"), GameRuleError::invalid("b"));
    // The same text under another case must differ, or a row expecting one refusal could pass on
    // another.
    EXPECT_NE(GameRuleError::invalid("a"), GameRuleError::unknownVehicle("a"));
    EXPECT_NE(GameRuleError::unknownVehicle("a"), GameRuleError::unknownItem("a"));
    EXPECT_EQ(GameRuleError::locked(), GameRuleError::locked());
    EXPECT_NE(GameRuleError::locked(), GameRuleError::notOwned());
}

TEST(GameRuleError, TextualForm) {
    const struct {
        GameRuleError error;
        const char* text;
    } cases[] = {
        {GameRuleError::invalid("Invalid vehicle identity or price: x."),
         R"(invalid("Invalid vehicle identity or price: x."))"},
        {GameRuleError::unknownVehicle("pro-speed"), R"(unknownVehicle("pro-speed"))"},
        {GameRuleError::unknownItem(""), R"(unknownItem(""))"},
        {GameRuleError::invalid("say \"hi\"\\\n\t\x01 it's é"),
         R"(invalid("say \"hi\"\\\n\t\u{01} it\'s é"))"},
        {GameRuleError::insufficientPoints(), "insufficientPoints"},
        {GameRuleError::reusedTransactionID(), "reusedTransactionID"},
        {GameRuleError::overflow(), "overflow"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.description(), c.text);
        EXPECT_STREQ(c.error.what(), c.text);
    }
}

TEST(GameRuleError, EveryCaseHasItsOwnName) {
    using Kind = GameRuleError::Kind;
    // Covers the whole enum as long as the values run without gaps from 0 and overflow stays last.
    for (int k = 0; k <= static_cast<int>(Kind::overflow); ++k) {
        const auto kind = static_cast<Kind>(k);
        const std::string_view name = GameRuleError::caseName(kind);
        EXPECT_EQ(Json::enumFromRaw<Kind>(name), kind) << name;
        if (!GameRuleError::carriesText(kind)) {
            EXPECT_EQ(GameRuleError(kind).description(), name);
        }
    }
}

TEST(GameRuleError, CopiesKeepTheirMessage) {
    const GameRuleError original = GameRuleError::invalid("Invalid meter size.");
    // Starts from a case without text, so the assignment has to replace both case and message.
    GameRuleError copy = GameRuleError::locked();
    copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_STREQ(copy.what(), R"(invalid("Invalid meter size."))");
}

}  // namespace
}  // namespace RavuzUzov
