#include "RavuzUzov/Base/Uuid.h"

#include <gtest/gtest.h>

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
}

TEST(Uuid, Version4SetsVersionAndVariantBits) {
    const std::uint8_t ones[] = {0xFF};
    SequenceRandomSource random(ones);
    EXPECT_EQ(Uuid::v4(random).text(), "FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF");
    EXPECT_EQ(Uuid::v4FromBytes({}).text(), "00000000-0000-4000-8000-000000000000");
}

TEST(Uuid, CodedAsText) {
    const auto id = *Uuid::parse("E220A839-7B1D-4DAF-AE78-9E6AA1B965F4");
    EXPECT_EQ(Json::encodeText(id), "\"E220A839-7B1D-4DAF-AE78-9E6AA1B965F4\"");
    EXPECT_EQ(Json::decodeText<Uuid>("\"E220A839-7B1D-4DAF-AE78-9E6AA1B965F4\""), id);
    EXPECT_THROW((void)Json::decodeText<Uuid>("\"not-a-uuid\""), Json::DecodeError);
}

}  // namespace
}  // namespace RavuzUzov
