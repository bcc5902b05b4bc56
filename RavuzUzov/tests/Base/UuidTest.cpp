#include "RavuzUzov/Base/Uuid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/RandomSource.h"

namespace RavuzUzov {
namespace {

TEST(Uuid, ParsesOnlyTheHyphenatedFormAndWritesUpperCase) {
    const auto id = Uuid::parse("e220a839-7b1d-4daf-ae78-9e6aa1b965f4");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->text(), "E220A839-7B1D-4DAF-AE78-9E6AA1B965F4");
    EXPECT_EQ(Uuid::parse(id->text()), id);
    for (const char* bad : {"", "E220A8397B1D4DAFAE789E6AA1B965F4", "{E220A839-7B1D-4DAF-AE78-9E6AA1B965F4}",
                            "E220A839-7B1D-4DAF-AE78-9E6AA1B965F", "E220A839-7B1D-4DAF-AE78_9E6AA1B965F4",
                            "G220A839-7B1D-4DAF-AE78-9E6AA1B965F4", " E220A839-7B1D-4DAF-AE78-9E6AA1B965F4"}) {
        EXPECT_FALSE(Uuid::parse(bad)) << bad;
    }
    // Every place of the text: a digit that is not one, a hyphen where a digit goes, a digit
    // where a hyphen goes, a byte outside ASCII.
    const std::string good = "E220A839-7B1D-4DAF-AE78-9E6AA1B965F4";
    for (std::size_t i = 0; i < good.size(); ++i) {
        const bool hyphen = good[i] == '-';
        for (const char replacement : {hyphen ? '0' : 'G', hyphen ? 'a' : '-', '\xC3', '\0', hyphen ? ' ' : 'g'}) {
            std::string bad = good;
            bad[i] = replacement;
            EXPECT_FALSE(Uuid::parse(bad)) << i << " " << static_cast<int>(replacement);
        }
    }
    // Every digit value in every place, written upper case and read back in both cases.
    for (int value = 0; value < 256; ++value) {
        Uuid::Bytes bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(value + 37 * static_cast<int>(i));
        const Uuid id(bytes);
        std::string lower = id.text();
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(Uuid::parse(id.text()), id);
        EXPECT_EQ(Uuid::parse(lower), id);
    }
}

TEST(Uuid, Version4SetsVersionAndVariantBits) {
    const std::uint8_t ones[] = {0xFF};
    SequenceRandomSource random(ones);
    EXPECT_EQ(Uuid::v4(random).text(), "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF");
    EXPECT_EQ(Uuid::v4FromBytes({}).text(), "00000000-0000-4000-8000-000000000000");
}

TEST(Uuid, OrdersAsItsText) {
    // Stores sort and pick ids by this order; it must agree with the texts', byte by byte,
    // with high bytes and with differences in either half.
    std::vector<Uuid> ids;
    for (const int place : {0, 3, 7, 8, 12, 15}) {
        for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
            Uuid::Bytes bytes;
            bytes.fill(0x80);
            bytes[static_cast<std::size_t>(place)] = value;
            ids.emplace_back(bytes);
        }
    }
    for (const Uuid& a : ids) {
        for (const Uuid& b : ids) {
            EXPECT_EQ(a <=> b, a.text() <=> b.text()) << a.text() << " " << b.text();
            EXPECT_EQ(a == b, a.text() == b.text());
        }
    }
}

TEST(Uuid, CodedAsText) {
    const auto id = *Uuid::parse("E220A839-7B1D-4DAF-AE78-9E6AA1B965F4");
    EXPECT_EQ(Json::encodeText(id), "\"E220A839-7B1D-4DAF-AE78-9E6AA1B965F4\"");
    EXPECT_EQ(Json::decodeText<Uuid>("\"E220A839-7B1D-4DAF-AE78-9E6AA1B965F4\""), id);
    EXPECT_THROW((void)Json::decodeText<Uuid>("\"not-a-uuid\""), Json::DecodeError);
}

}  // namespace
}  // namespace RavuzUzov
