// The small race views' rules: versus bars, speech bubble, mini track,
// markers, visor, badges and the drawn shapes.

#include <cmath>
#include <limits>

#include <QLocale>
#include <gtest/gtest.h>

#include "RacerUI/RaceViews/MiniTrack.h"
#include "RacerUI/RaceViews/RaceShapes.h"
#include "RacerUI/Kit/VersusBars.h"

namespace {

using namespace RacerUI;
using RavuzUzov::VehicleCharacteristic;

// Checks the wording, image choice and geometry of the small views against numbers worked out by
// hand, so most cases can be recalculated from the sizes passed in. Geometry cases sit on both
// sides of each limit to show where clamping starts. This constant feeds the not-a-number cases,
// which must come out at the lower bound instead of spreading into coordinates. Only the versus
// bar label tests need a fixture, because their text depends on the default locale.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// QLocale's default belongs to the whole process, so the fixture sets it before each test's body
// and sets the C locale afterwards. Tests declared with plain TEST don't get the English setting.
class EnglishLocale : public ::testing::Test {
protected:
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishLocale() override { QLocale::setDefault(QLocale::c()); }
};

using VersusBarsRules = EnglishLocale;

TEST_F(VersusBarsRules, LabelSpeaksBothValuesEachByItsOwnVehicle) {
    // Both values are 62.5, yet the first prints as 62.5 and the second as 63: each number is
    // formatted by the style passed for its own vehicle, not by one shared rule.
    EXPECT_EQ(versusBarsLabel(VehicleCharacteristic::handling, 62.5, 62.5, "Zoomer", "Zero Rocket",
                              std::string("pro-handling"), std::string("balanced")),
              "Handling: Zoomer 62.5, Zero Rocket 63");
    // Without styles the label still works, and a zero is spoken, not dropped.
    EXPECT_EQ(versusBarsLabel(VehicleCharacteristic::speed, 40, 0, "Car", "Machine", std::nullopt, std::nullopt),
              "Top speed: Car 40, Machine 0");
}

TEST(VersusBarsTable, NamesAndSymbolsInTheStrengthsOrder) {
    const auto looks = characteristicLooks();
    // The size is asserted first because the loop uses the same index on
    // allVehicleCharacteristics; a longer table would read past its end.
    ASSERT_EQ(looks.size(), 4u);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        EXPECT_EQ(looks[i].characteristic, RavuzUzov::allVehicleCharacteristics[i]);
    }
    EXPECT_EQ(characteristicLook(VehicleCharacteristic::speed).name, "Top speed");
    EXPECT_EQ(characteristicLook(VehicleCharacteristic::ruggedness).symbol, "shield.lefthalf.filled");
}

TEST(SpeechBubble, QuotesTheLineAndNamesTheSpeaker) {
    EXPECT_EQ(speechBubbleText("Catch me!"), QString::fromUtf8("\u201CCatch me!\u201D"));
    // An empty line still gets both quotation marks, and the label below keeps its trailing space.
    EXPECT_EQ(speechBubbleText(""), QString::fromUtf8("\u201C\u201D"));
    EXPECT_EQ(speechBubbleLabel(""), "Zarov Edur says: ");
    EXPECT_EQ(speechBubbleLabel("Hi"), "Zarov Edur says: Hi");
}

// The expected offsets fit height / 2 − 14, held between 0 and 15: 40 gives 6, 20 would give −4
// and becomes 0, and 64 would give 18 and becomes 15.
TEST(MiniTrackGeometry, LaneOffsetFollowsTheHeightWithinZeroToFifteen) {
    struct Case {
        double height, offset;
    } cases[] = {{0, 0}, {20, 0}, {28, 0}, {30, 1}, {40, 6}, {58, 15}, {64, 15}, {200, 15}, {nan, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(miniTrackGeometry(300, c.height, 0, 0).laneOffset, c.offset) << c.height;
}

// The lengths fit width − 66 with a floor of 1: 366 gives 300, while 60 would give −6 and becomes
// 1.
TEST(MiniTrackGeometry, UsableLengthNeverBelowOne) {
    struct Case {
        double width, length;
    } cases[] = {{0, 1}, {60, 1}, {67, 1}, {68, 2}, {366, 300}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(miniTrackGeometry(c.width, 64, 0, 0).usableLength, c.length) << c.width;
    // On a narrow track both markers stay between 20 and 21.
    const auto narrow = miniTrackGeometry(50, 64, 1, 0.5);
    // The usable length is 1 here, so a marker sits at 20 plus its share: 20 + 1 = 21 for the
    // player and 20 + 0.5 = 20.5 for the rival.
    EXPECT_DOUBLE_EQ(narrow.player.x(), 21);
    EXPECT_DOUBLE_EQ(narrow.rival.x(), 20.5);
}

TEST(MiniTrackGeometry, PlacesTheRacersOnTheirLanesAndClampsTheirShares) {
    const auto g = miniTrackGeometry(366, 64, 0.5, 1);
    // Half of the usable 300 plus the start at 20 gives x = 170. The middle is y = 32 and the lane
    // offset 15, so the player drives at 47 and the rival at 17.
    EXPECT_EQ(g.player, QPointF(170, 47));
    EXPECT_EQ(g.rival, QPointF(320, 17));  // w − 46 at the finish
    EXPECT_EQ(g.finishFlag, QPointF(346, 32));
    // Shares are held between 0 and 1 before they become positions: 1.5 stops at 320, and both
    // −0.2 and not-a-number stay at the start. A share of 0.25 gives 20 + 75 = 95.
    struct Case {
        double share, x;
    } cases[] = {{-0.2, 20}, {nan, 20}, {1.5, 320}, {0.25, 95}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(miniTrackGeometry(366, 64, c.share, c.share).player.x(), c.x) << c.share;
        EXPECT_DOUBLE_EQ(miniTrackGeometry(366, 64, c.share, c.share).rival.x(), c.x) << c.share;
    }
}

TEST(Markers, RingWidthAndFallbackMarkerSize) {
    // The ring is 0.09 of the marker size but at least 2: size 20 would give 1.8 and is raised,
    // size 28 gives 2.52.
    EXPECT_DOUBLE_EQ(markerRingWidth(20), 2);
    EXPECT_DOUBLE_EQ(markerRingWidth(28), 2.52);
    EXPECT_DOUBLE_EQ(markerRingWidth(48), 4.32);
    // The results fit 0.93 of the second argument: 28 × 0.93 = 26.04 and 72 × 0.93 = 66.96.
    EXPECT_DOUBLE_EQ(zeroMachineFallbackMarkerSize(40, 28), 26.04);
    EXPECT_DOUBLE_EQ(zeroMachineFallbackMarkerSize(72, 72), 66.96);
}

TEST(Visor, GlassAndEyesAreCentredInTheSquare) {
    const auto v = visorGeometry(100);
    // Margins of 4 at the sides and 22 above and below centre the 92 by 56 glass in the square.
    // The eyes are 0.72 of its width and 0.42 of its height.
    EXPECT_EQ(v.glass, QRectF(4, 22, 92, 56));
    EXPECT_DOUBLE_EQ(v.eyes.width(), 66.24);
    EXPECT_DOUBLE_EQ(v.eyes.height(), 23.52);
    EXPECT_DOUBLE_EQ(v.eyes.center().x(), 50);
    EXPECT_DOUBLE_EQ(v.eyes.center().y(), 50);
    EXPECT_DOUBLE_EQ(v.rimWidth, 6);
    EXPECT_DOUBLE_EQ(v.glowRadius, 6);
    EXPECT_DOUBLE_EQ(visorGeometry(10).rimWidth, 1);  // 0.6 is raised to 1
    EXPECT_DOUBLE_EQ(visorGeometry(10).glowRadius, 1);
}

TEST(Badges, ThumbnailBeforeShowroomAndNoneWithoutEither) {
    // The lambda keeps its own QStringList, because the array behind the initializer list is gone
    // by the time the lookup runs.
    const auto presence = [](std::initializer_list<const char*> names) {
        return ImagePresence([set = QStringList(names.begin(), names.end())](const QString& n) { return set.contains(n); });
    };
    EXPECT_EQ(vehicleBadgeImageName("speed", presence({"VehicleThumb-speed", "VehicleShowroom-speed"})),
              QString("VehicleThumb-speed"));
    EXPECT_EQ(vehicleBadgeImageName("speed", presence({"VehicleShowroom-speed"})), QString("VehicleShowroom-speed"));
    // Another style's picture doesn't count: the name must end in the style that was asked for.
    EXPECT_EQ(vehicleBadgeImageName("speed", presence({"VehicleThumb-rugged"})), std::nullopt);
    // The rear picture is listed first, yet the thumbnail wins, so the function's preference
    // decides and not the order of the images.
    EXPECT_EQ(zeroMachineBadgeImageName("rugged", presence({"ZeroRear-rugged", "ZeroThumb-rugged"})),
              QString("ZeroThumb-rugged"));
    EXPECT_EQ(zeroMachineBadgeImageName("rugged", presence({"ZeroRear-rugged"})), QString("ZeroRear-rugged"));
    EXPECT_EQ(zeroMachineBadgeImageName("rugged", presence({})), std::nullopt);
    // A default-constructed ImagePresence has no lookup to ask and must give no name, just like a
    // lookup that finds nothing.
    EXPECT_EQ(zeroMachineBadgeImageName("rugged", ImagePresence()), std::nullopt);
}

TEST(Shapes, CarAndRocketFillTheirRectangle) {
    // The origin is away from zero, so a path that ignored the rectangle's position would fail the
    // bounds below.
    const QRectF rect(10, 20, 140, 100);
    const auto car = vehicleGlyphPath(RavuzUzov::RacerTheme::street, rect);
    // Winding fill keeps overlapping parts solid; with odd-even fill, places covered twice would
    // turn into holes.
    EXPECT_EQ(car.fillRule(), Qt::WindingFill);
    // Body from the top of the cabin at 0.2 h down to the wheels' bottom at 0.96 h.
    EXPECT_NEAR(car.boundingRect().left(), 10, 1e-9);
    EXPECT_NEAR(car.boundingRect().right(), 150, 1e-9);
    EXPECT_NEAR(car.boundingRect().top(), 40, 1e-9);
    EXPECT_NEAR(car.boundingRect().bottom(), 116, 1e-9);
    EXPECT_TRUE(car.contains(QPointF(80, 35 + 20)));    // cabin
    EXPECT_TRUE(car.contains(QPointF(45, 110)));        // first wheel
    EXPECT_FALSE(car.contains(QPointF(15, 30)));        // above the bonnet

    const auto rocket = vehicleGlyphPath(RavuzUzov::RacerTheme::space, rect);
    EXPECT_NEAR(rocket.boundingRect().left(), 10, 1e-9);
    EXPECT_NEAR(rocket.boundingRect().right(), 150, 1e-9);
    EXPECT_NEAR(rocket.boundingRect().top(), 25, 1e-9);
    EXPECT_NEAR(rocket.boundingRect().bottom(), 115, 1e-9);
    EXPECT_TRUE(rocket.contains(QPointF(140, 70)));   // near the nose
    EXPECT_TRUE(rocket.contains(QPointF(15, 70)));    // the exhaust
    // All three probes lie on the middle line y = 70, so only the shape along the rocket's length
    // decides them. The bounds alone would not show this gap.
    EXPECT_FALSE(rocket.contains(QPointF(55, 70)));   // the notch behind the dart's tail
}

TEST(Shapes, EyesAreTwoDomesOnTheFloorAndTheHalfDiscIsTheLeftHalf) {
    const QRectF rect(0, 0, 100, 40);
    const auto eyes = visorEyesPath(rect);
    EXPECT_NEAR(eyes.boundingRect().left(), 0, 1e-6);
    EXPECT_NEAR(eyes.boundingRect().right(), 100, 1e-6);
    // The domes reach 18 to each side of x = 18 and x = 82, which leaves a gap from 36 to 64. The
    // probe at x = 50 falls into it.
    EXPECT_NEAR(eyes.boundingRect().top(), 22, 1e-6);  // radius 18 above the floor at 40
    EXPECT_NEAR(eyes.boundingRect().bottom(), 40, 1e-6);
    EXPECT_TRUE(eyes.contains(QPointF(18, 30)));
    EXPECT_TRUE(eyes.contains(QPointF(82, 30)));
    EXPECT_FALSE(eyes.contains(QPointF(50, 30)));

    const auto half = halfDiscPath(QRectF(0, 0, 20, 20));
    EXPECT_TRUE(half.contains(QPointF(5, 10)));
    EXPECT_FALSE(half.contains(QPointF(15, 10)));
    // The path covers only the left half, so its bounds are 10 wide in a square of 20 but keep the
    // full height.
    EXPECT_NEAR(half.boundingRect().width(), 10, 1e-6);
    EXPECT_NEAR(half.boundingRect().height(), 20, 1e-6);
}

}  // namespace
