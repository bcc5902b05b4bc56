#include <map>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "RacerRendering/SharedArt/VehicleBasePictures.h"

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
    // The street edition's vehicle pictures are found under their names, drawn as the look
    // renderer's callers draw them; no course or avatar art ships yet, and the space edition
    // has no vehicle pictures: those answer with their fallback.
    setBundleArtEdition(QStringLiteral("street"));
    const auto names = vehicleBasePictureNames();
    ASSERT_EQ(names.size(), 36u);
    for (const auto& name : names) {
        const QString art = QString::fromStdString(name);
        EXPECT_EQ(bundleImageSource(art), QStringLiteral(":/RacerVehicleArt/") + art + QStringLiteral(".svg"));
        const auto image = bundleImageIfPresent(art);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(*image, *vehicleBasePicture(name)) << name;
    }
    for (const char* name : {"VehicleThumb-custom", "ZeroRear-speed", "CourseFar-rough", "Avatar-1", ""}) {
        EXPECT_FALSE(bundleImageExists(QString::fromUtf8(name))) << name;
        EXPECT_FALSE(bundleImageIfPresent(QString::fromUtf8(name))) << name;
    }
    for (const char* edition : {"space", ""}) {
        setBundleArtEdition(QString::fromUtf8(edition));
        EXPECT_FALSE(bundleImageExists(QStringLiteral("VehicleShowroom-balanced"))) << edition;
        EXPECT_FALSE(bundleImageIfPresent(QStringLiteral("PlayerRear-pro-speed"))) << edition;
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

namespace {

// Art files in the resource folder's art folder: the edition's own first, then the shared,
// then what is compiled in; a name never reaches the file system as a path.
TEST(BundleImages, ArtIsReadFromTheEditionFolderThenTheSharedFolder) {
    using namespace RacerRendering;
    QTemporaryDir resources;
    ASSERT_TRUE(resources.isValid());
    const QString art = resources.path() + QStringLiteral("/Art");
    ASSERT_TRUE(QDir().mkpath(art + QStringLiteral("/street")));
    const auto picture = [](QColor colour) {
        QImage image(4, 2, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    };
    ASSERT_TRUE(picture(Qt::red).save(art + QStringLiteral("/street/TestArt-both.png")));
    ASSERT_TRUE(picture(Qt::blue).save(art + QStringLiteral("/TestArt-both.png")));
    ASSERT_TRUE(picture(Qt::blue).save(art + QStringLiteral("/TestArt-shared.png")));
    ASSERT_TRUE(picture(Qt::red).save(art + QStringLiteral("/street/TestArt-svgOnly.png")));
    ASSERT_TRUE(picture(Qt::red).save(art + QStringLiteral("/street/VehicleThumb-speed.png")));
    setBundleArtFolder(art);

    const struct {
        const char* edition;
        const char* name;
        QString source;
    } cases[] = {
        {"street", "TestArt-both", art + "/street/TestArt-both.png"},
        {"space", "TestArt-both", art + "/TestArt-both.png"},
        {"", "TestArt-both", art + "/TestArt-both.png"},
        {"street", "TestArt-shared", art + "/TestArt-shared.png"},
        {"street", "TestArt-svgOnly", art + "/street/TestArt-svgOnly.png"},  // a file wins over compiled art
        {"space", "TestArt-svgOnly", ":/RacerArt/TestArt-svgOnly.svg"},
        {"street", "VehicleThumb-speed", art + "/street/VehicleThumb-speed.png"},  // and over a compiled vehicle
        {"street", "VehicleThumb-rugged", ":/RacerVehicleArt/VehicleThumb-rugged.svg"},
        {"street", "street/TestArt-both", ""},  // not a plain name
        {"..", "TestArt-both", art + "/TestArt-both.png"},  // an edition is one folder name
        {"street", "TestArt-missing", ""},
    };
    for (const auto& c : cases) {
        setBundleArtEdition(QString::fromUtf8(c.edition));
        EXPECT_EQ(bundleImageSource(QString::fromUtf8(c.name)), c.source) << c.edition << " " << c.name;
    }
    setBundleArtEdition(QStringLiteral("street"));
    const auto image = bundleImageIfPresent(QStringLiteral("TestArt-both"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelColor(1, 1), QColor(Qt::red));

    setBundleArtEdition(QString());
    setBundleArtFolder(QString());
}

}  // namespace
