#include <gtest/gtest.h>

#include <qrencode.h>

#include <cstring>
#include <memory>
#include <string>

#include "OrreryUI/OurApps/QRCode.h"

namespace {

using OrreryUI::QRCode::image;

TEST(QRCodeImage, EachModuleIsScalePixelsOfLibqrencodesOwnGrid) {
    const QString link = QStringLiteral("https://apps.example.test/app/id1234567890?from=com.tindle.Sumvale.Kerbdash&x=\u00e9");
    const auto picture = image(link, 16);
    ASSERT_TRUE(picture);

    const QByteArray bytes = link.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> grid(
        QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->version > 0, true);
    const int modules = grid->width;
    ASSERT_EQ(picture->size(), QSize(modules * 16, modules * 16));
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            const bool dark = (grid->data[(y / 16) * modules + x / 16] & 1) != 0;
            ASSERT_EQ(qGray(picture->pixel(x, y)), dark ? 0 : 255) << x << "," << y;
        }
    }
    // No quiet zone: the finder pattern starts in the first pixel.
    EXPECT_EQ(qGray(picture->pixel(0, 0)), 0);

    const auto again = image(link, 16);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->sizeInBytes(), picture->sizeInBytes());
    EXPECT_EQ(std::memcmp(again->constBits(), picture->constBits(), static_cast<std::size_t>(picture->sizeInBytes())), 0);
}

TEST(QRCodeImage, NoPictureForAScaleBelowOneOrATextTooLong) {
    EXPECT_FALSE(image(QStringLiteral("https://apps.example.test"), 0));
    EXPECT_FALSE(image(QStringLiteral("https://apps.example.test"), -1));
    EXPECT_FALSE(image(QString::fromStdString(std::string(3000, 'a')), 16));
    EXPECT_FALSE(image(QStringLiteral("https://apps.example.test"), 1'000'000));
    const auto small = image(QStringLiteral("https://apps.example.test"), 1);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), small->height());
}

}  // namespace
