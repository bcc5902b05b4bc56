#include <map>

#include <gtest/gtest.h>

#include "RacerRendering/SharedArt/BundleImages.h"

namespace {

using namespace RacerRendering;

TEST(ImagePresenceCache, ProbesEachNameOnce) {
    std::map<QString, int> probes;
    ImagePresenceCache cache([&](const QString& name) {
        ++probes[name];
        return name == QStringLiteral("CourseFar-rough");
    });
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(cache.contains(QStringLiteral("CourseFar-rough")));
        EXPECT_FALSE(cache.contains(QStringLiteral("CourseFar-clear")));
        EXPECT_FALSE(cache.contains(QString()));  // the empty name is a name like any other
    }
    EXPECT_EQ(probes, (std::map<QString, int>{{QString(), 1}, {"CourseFar-clear", 1}, {"CourseFar-rough", 1}}));
}

TEST(BundleImages, MissingArtGivesNothing) {
    // No vehicle, course or avatar art ships yet; every family answers with its fallback.
    for (const char* name : {"VehicleShowroom-balanced", "CourseFar-rough", "Avatar-1", ""}) {
        EXPECT_FALSE(bundleImageExists(QString::fromUtf8(name))) << name;
        EXPECT_FALSE(bundleImageIfPresent(QString::fromUtf8(name))) << name;
    }
    EXPECT_EQ(bundleImageResource(QStringLiteral("Avatar-3")), QStringLiteral(":/RacerArt/Avatar-3.png"));
}

}  // namespace

namespace {

TEST(BundleImages, SvgArtIsDrawnAtItsOwnSize) {
    using namespace RacerRendering;
    const QString name = QStringLiteral("TestArt-svgOnly");
    EXPECT_EQ(bundleImageSource(name), QStringLiteral(":/RacerArt/TestArt-svgOnly.svg"));
    const auto image = bundleImageIfPresent(name);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(20, 10));
    EXPECT_EQ(image->pixelColor(10, 5), QColor(0, 255, 0));
    EXPECT_TRUE(bundleImageSource(QStringLiteral("TestArt-missing")).isEmpty());
}

}  // namespace
