/*
 * Checks the token helpers: unpadded URL-safe base64 in both directions, random tokens and bytes,
 * SHA-256 digests and the rule for a valid token. Encoding and decoding are tested against fixed
 * texts as well as against each other, since two matching mistakes would still round-trip.
 */
#include "OrreryCore/OrreryToken.h"

#include <set>

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

using OrreryToken::Bytes;

TEST(OrreryToken, Base64URLReplacesTheTwoSymbolsAndDropsPadding) {
    EXPECT_EQ(OrreryToken::base64URL(Bytes{}), "");
    // Standard forms "+/+/" and "+/8=".
    EXPECT_EQ(OrreryToken::base64URL(Bytes{0xfb, 0xff, 0xbf}), "-_-_");
    // Two bytes are 16 bits, so the last of the three characters holds four bits and two zero
    // bits: 1111 becomes 111100, which is 60, written 8.
    EXPECT_EQ(OrreryToken::base64URL(Bytes{0xfb, 0xff}), "-_8");
    EXPECT_EQ(OrreryToken::base64URL(Bytes{'f'}), "Zg");
}

TEST(OrreryToken, DecodeRoundTripsEveryLength) {
    Bytes bytes;
    for (int n = 0; n < 40; ++n) {
        // Compared before the byte is added, so the lengths run from 0 to 39 and cover the three
        // remainders of a division by three.
        EXPECT_EQ(OrreryToken::decodeBase64URL(OrreryToken::base64URL(bytes)), bytes) << n;
        bytes.push_back(static_cast<std::uint8_t>(n * 37 + 250));
    }
    EXPECT_EQ(OrreryToken::decodeBase64URL("-_8"), (Bytes{0xfb, 0xff}));
    EXPECT_EQ(OrreryToken::decodeBase64URL(""), Bytes{});
}

TEST(OrreryToken, DecodeRefusesMalformedText) {
    // A length of 1 modulo 4 leaves six bits, too few for a byte, so Z and Zm9vY are refused
    // whatever their symbols.
    for (const char* text : {"Zm9v YmFy", "Zm9v\nYmFy", "Zm9vY", "Z", "Zm=v", "Zm9v====", "Zm9v+", "Zm9v*A",
                             "Zg=\xc3\xa9"}) {
        EXPECT_EQ(OrreryToken::decodeBase64URL(text), std::nullopt) << text;
    }
}

TEST(OrreryToken, RandomTokensAreValidAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const auto token = OrreryToken::random();
        // 43 characters is what 32 bytes take in unpadded base64.
        EXPECT_EQ(token.size(), 43u);
        EXPECT_TRUE(OrreryToken::isValid(token)) << token;
        seen.insert(token);
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(OrreryToken::randomBytes(0).size(), 0u);
    EXPECT_EQ(OrreryToken::randomBytes(100).size(), 100u);
}

TEST(OrreryTokenDeathTest, NegativeCountEndsTheProcess) {
    EXPECT_DEATH(OrreryToken::randomBytes(-1), "negative count");
}

TEST(OrreryToken, Sha256Texts) {
    EXPECT_EQ(OrreryToken::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(OrreryToken::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The digest of the line above in base64 of its raw bytes, not of its hex text: ba 78 16
    // becomes ungW.
    EXPECT_EQ(OrreryToken::sha256Base64URL("abc"), "ungWv48Bz-pBQUDeXa4iI7ADYaOWF3qctBD_YfIAFa0");
    // The text form hashes the UTF-8 bytes.
    const std::string accented = "\xc3\xa9";
    EXPECT_EQ(OrreryToken::sha256Hex(accented), "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c");
    EXPECT_EQ(OrreryToken::sha256Hex(Bytes{0xc3, 0xa9}), OrreryToken::sha256Hex(accented));
}

TEST(OrreryToken, Validity) {
    // Lengths 32 and 128 are both inside the range; the rows ending in a bad symbol are 32 bytes
    // long, so only the symbol can fail them.
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {std::string(31, 'a'), false},
        {std::string(32, 'a'), true},
        {std::string(128, 'Z'), true},
        {std::string(129, 'Z'), false},
        {std::string(30, '-') + "_9", true},
        {std::string(31, 'a') + "=", false},
        {std::string(31, 'a') + "+", false},
        {std::string(31, 'a') + "/", false},
        {std::string(31, 'a') + " ", false},
        {std::string(30, 'a') + "\xc3\xa9", false},  // 32 bytes, one of them a non-ASCII letter
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OrreryToken::isValid(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace OrreryCore
