/*
 * Checks the rules behind the Racer kit as plain values: button looks, spring constants, edition
 * accents, vehicle art, resource strip figures, portal settings, announcements and date
 * conversion. Most tests call a free function and compare what it returns, without showing a
 * widget. The art, settings and announcer tests work through shared state instead, so their steps
 * depend on what the earlier steps left behind. They end by putting plain values back or clearing
 * what they stored.
 */
#include <QDBusVariant>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "RacerRendering/SharedArt/BundleImages.h"
#include "OrreryUI/Kit/SupportAnnouncer.h"
#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/Kit/DesktopSettings.h"
#include "RacerUI/Kit/QtDates.h"
#include "RacerUI/Kit/RacerButtonStyles.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerResourceStrip.h"
#include "RacerUI/tests/Support/Contrast.h"
#include "RacerUI/Kit/RacerVehicleArt.h"

namespace {

using namespace RacerUI;
using RavuzUzov::RacerTheme;

TEST(RacerButtonStyles, DisabledPressedAndCompactLooks) {
    // Members not named here keep their defaults, so this state differs from the {} used below
    // only in being disabled.
    const RacerButtonState disabled{.enabled = false};
    const auto hero = racerButtonLook(RacerButtonKind::hero, disabled);
    EXPECT_TRUE(hero.fillIsGoldGradient);  // keeps its gold capsule…
    EXPECT_EQ(hero.opacity, 0.45);
    EXPECT_EQ(hero.shadowOpacity, 0.0);  // …and loses its glow
    EXPECT_EQ(racerButtonLook(RacerButtonKind::hero, {}).shadowOpacity, 0.45);
    EXPECT_EQ(racerButtonLook(RacerButtonKind::quiet, disabled).opacity, 0.4);
    for (auto kind : {RacerButtonKind::action, RacerButtonKind::secondary, RacerButtonKind::circle}) {
        EXPECT_EQ(racerButtonLook(kind, disabled).opacity, 0.45);
    }
    EXPECT_EQ(racerButtonLook(RacerButtonKind::choiceChip, disabled).opacity, 1.0);  // no disabled look

    // A pressed action button dims only its background and never scales.
    const auto action = racerButtonLook(RacerButtonKind::actionPrimary, {.pressed = true});
    // The fill's opacity is separate from the button's: the fill drops to 0.65 while the label
    // stays at full strength.
    EXPECT_EQ(action.fillOpacity, 0.65);
    EXPECT_EQ(action.opacity, 1.0);
    EXPECT_EQ(action.scale, 1.0);
    EXPECT_EQ(action.foreground, Palette::night);
    // The two kinds differ in fill because a card-coloured button would not stand out on a card.
    EXPECT_EQ(racerButtonLook(RacerButtonKind::action, {}).fill, Palette::card);
    EXPECT_EQ(racerButtonLook(RacerButtonKind::actionOnCard, {}).fill, Palette::raised);
    // A secondary button answers a press the other way round from an action button: it shrinks to
    // 0.96 and takes the raised fill.
    EXPECT_EQ(racerButtonLook(RacerButtonKind::secondary, {.pressed = true}).scale, 0.96);
    EXPECT_EQ(racerButtonLook(RacerButtonKind::secondary, {.pressed = true}).fill, Palette::raised);

    struct Sizes {
        RacerButtonKind kind;
        bool compact;
        double height, font;
    };
    // Only the compact flag varies within a kind: hero goes from 60 high with a 20 font to 66 with
    // 22, secondary from 52 with 17 to 56 with 19.
    for (const auto& c : {Sizes{RacerButtonKind::hero, true, 60, 20}, Sizes{RacerButtonKind::hero, false, 66, 22},
                          Sizes{RacerButtonKind::secondary, true, 52, 17}, Sizes{RacerButtonKind::secondary, false, 56, 19}}) {
        const auto look = racerButtonLook(c.kind, {.compact = c.compact});
        EXPECT_EQ(look.minimumHeight, c.height);
        EXPECT_EQ(look.fontBase, c.font);
    }
    EXPECT_EQ(racerButtonLook(RacerButtonKind::hero, {}).minimumScaleFactor, 0.7);
    EXPECT_EQ(racerButtonLook(RacerButtonKind::secondary, {}).minimumScaleFactor, 0.75);
    EXPECT_FALSE(racerButtonLook(RacerButtonKind::secondary, {}).fillsWidth);
    EXPECT_TRUE(racerButtonLook(RacerButtonKind::secondaryFill, {}).fillsWidth);
}

// A question's erasing action keeps its style's shape and draws its label in the alert red,
// which reads on the question's card and on the raised blue of a button on a card.
TEST(RacerButtonStyles, DestructiveActionsDrawTheirLabelInTheAlertRed) {
    for (auto kind : {RacerButtonKind::action, RacerButtonKind::actionOnCard, RacerButtonKind::quiet}) {
        // Fill and height are compared with the plain look instead of fixed values, so a kind may
        // be restyled as long as its erasing form follows. Only the label colour is fixed.
        const auto plain = racerButtonLook(kind, {});
        const auto erasing = racerButtonLook(kind, {.destructive = true});
        EXPECT_EQ(erasing.foreground, Palette::alert);
        EXPECT_EQ(erasing.fill, plain.fill);
        EXPECT_EQ(erasing.minimumHeight, plain.minimumHeight);
    }
    for (const auto behind : {Palette::night, Palette::card, Palette::raised}) {
        // 4.5 to 1 is the WCAG AA minimum for normal-size text. All three backgrounds must reach
        // it, so a change to any of these four palette colours can break this test.
        EXPECT_GE(TestSupport::contrast(Palette::alert.toQColor(), behind.toQColor()), 4.5);
    }
}

TEST(RacerButtonStyles, GrownUpButtonDarkensWhilePressedAndHalvesWhenDisabled) {
    const auto idle = racerButtonLook(RacerButtonKind::grownUp, {});
    EXPECT_TRUE(idle.usesHeadlineStyle);
    EXPECT_EQ(idle.horizontalPadding, 16);
    EXPECT_EQ(idle.verticalPadding, 10);
    EXPECT_EQ(idle.minimumHeight, 44);
    // Zero means no limit on the number of lines, not zero lines.
    EXPECT_EQ(idle.lineLimit, 0);  // a long label wraps
    EXPECT_EQ(idle.foreground, Palette::cream);
    EXPECT_EQ(idle.shape, RacerButtonShape::roundedRectangle);
    EXPECT_EQ(idle.cornerRadius, 12);
    EXPECT_EQ(idle.fill, Palette::raised);
    EXPECT_EQ(idle.stroke, Palette::edge);
    // The pressed fill takes the colour of the idle border. The scale stays at 1.0, unlike
    // secondary and upgrade buttons, which shrink to 0.96.
    EXPECT_EQ(racerButtonLook(RacerButtonKind::grownUp, {.pressed = true}).fill, Palette::edge);
    EXPECT_EQ(racerButtonLook(RacerButtonKind::grownUp, {.pressed = true}).scale, 1.0);
    EXPECT_EQ(racerButtonLook(RacerButtonKind::grownUp, {.enabled = false}).opacity, 0.5);
}

TEST(RacerButtonStyles, UpgradeCapsuleIsSlateWhilePressedAndFadesWhenDisabled) {
    const auto idle = racerButtonLook(RacerButtonKind::upgrade, {});
    EXPECT_EQ(idle.minimumWidth, 72);
    EXPECT_EQ(idle.minimumHeight, 44);
    EXPECT_EQ(idle.horizontalPadding, 12);
    EXPECT_EQ(idle.fontMaxScale, 1.3);
    EXPECT_EQ(idle.shape, RacerButtonShape::capsule);
    EXPECT_EQ(idle.fill, Palette::night);
    EXPECT_EQ(idle.stroke, Palette::edge);
    EXPECT_EQ(idle.foreground, Palette::cream);
    const auto pressed = racerButtonLook(RacerButtonKind::upgrade, {.pressed = true});
    EXPECT_EQ(pressed.fill, Palette::raised);
    EXPECT_EQ(pressed.scale, 0.96);
    // Disabled it keeps its capsule and border, at 45 %.
    const auto disabled = racerButtonLook(RacerButtonKind::upgrade, {.enabled = false});
    EXPECT_EQ(disabled.opacity, 0.45);
    // Fill and stroke equal the idle ones, so the faded look comes from the opacity and not from a
    // second set of colours.
    EXPECT_EQ(disabled.fill, Palette::night);
    EXPECT_EQ(disabled.stroke, Palette::edge);
}

TEST(RacerButtonStyles, SelectedChipShowsTheCheckmarkInTheAccent) {
    // Pressed and selected are set together to show which one wins: the fill follows the
    // selection, and the theme decides its colour.
    const auto selected = racerButtonLook(RacerButtonKind::choiceChip, {.pressed = true, .selected = true, .theme = RacerTheme::space});
    EXPECT_TRUE(selected.showsCheckmark);
    EXPECT_EQ(selected.fill, themeInk(RacerTheme::space));  // pressed keeps the accent
    // The stroke is optional, and here it is unset: the accent fill goes without the border that
    // the resting chip has.
    EXPECT_FALSE(selected.stroke);
    EXPECT_EQ(selected.foreground, Palette::night);
    const auto resting = racerButtonLook(RacerButtonKind::choiceChip, {});
    EXPECT_FALSE(resting.showsCheckmark);
    EXPECT_EQ(resting.fill, Palette::card);
    EXPECT_EQ(resting.stroke, Palette::edge);
}

TEST(RacerSpring, MatchesTheResponseAndDamping) {
    // 0.25 s response: angular frequency 8π; per 16 ms step 64π² × 0.016 and 2 × 0.7 × 8π × 0.016.
    const auto spring = racerSpring(0.25, 0.7);
    // 8π is about 25.133, so the spring is 631.65 × 0.016 ≈ 10.1065 and the damping 1.4 × 25.133 ×
    // 0.016 ≈ 0.56297.
    EXPECT_NEAR(spring.spring, 10.1065, 1e-3);
    EXPECT_NEAR(spring.damping, 0.56297, 1e-4);
    // A 0.01 s response gives 200π ≈ 628.3, and 2 × 1.0 × 628.3 × 0.016 is about 20.1, far above
    // the limit.
    EXPECT_EQ(racerSpring(0.01, 1.0).damping, 1.0);  // SpringAnimation's damping stops at 1
}

TEST(ThemeInk, EditionAccents) {
    EXPECT_EQ(themeInk(RacerTheme::space), (ArtColour{0.361, 0.882, 0.902}));
    EXPECT_EQ(themeInk(RacerTheme::street), (ArtColour{1.0, 0.502, 0.424}));
    EXPECT_EQ(themeFromText("space"), RacerTheme::space);
    // The match is case-sensitive: the capital makes this an unknown text, and that gives street.
    EXPECT_EQ(themeFromText("Space"), RacerTheme::street);
}

TEST(RacerVehicleArt, FallbackSymbolsByEditionAndBody) {
    struct Case {
        RacerTheme theme;
        std::optional<std::string> vehicleID;
        const char* symbol;
    };
    // A pro or legend prefix is set aside before the body is looked up, so "pro-rugged" gets the
    // rugged symbol and "legend-x-handling" the handling one. No vehicle at all gets the same
    // symbol as a body without one of its own.
    const Case cases[] = {
        {RacerTheme::street, std::nullopt, "car.side.fill"},
        {RacerTheme::street, "rugged", "suv.side.fill"},
        {RacerTheme::street, "pro-rugged", "suv.side.fill"},
        {RacerTheme::street, "handling", "car.side.fill"},
        {RacerTheme::space, std::nullopt, "airplane"},
        {RacerTheme::space, "speed", "airplane"},
        {RacerTheme::space, "rugged", "shield.lefthalf.filled"},
        {RacerTheme::space, "legend-x-handling", "arrow.trianglehead.turn.up.right.diamond.fill"},
        {RacerTheme::space, "turbo-rugged", "airplane"},  // no pro or legend prefix: balanced
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vehicleFallbackSymbol(c.theme, c.vehicleID), c.symbol) << c.vehicleID.value_or("(none)");
    }
}

TEST(RacerVehicleArt, StreetVehiclesHavePicturesAndSpaceShowsTheBadge) {
    // The edition is shared state that the lookups below read, so it has to be set first. The same
    // call for the rugged thumbnail gives a name under street and nothing under space.
    RacerRendering::setBundleArtEdition(QStringLiteral("street"));
    // A missing vehicle counts as balanced, and the flag chooses between the showroom picture and
    // the thumbnail.
    EXPECT_EQ(vehicleArtImageName(std::nullopt, false), QStringLiteral("VehicleShowroom-balanced"));
    EXPECT_EQ(vehicleArtImageName("rugged", true), QStringLiteral("VehicleThumb-rugged"));
    EXPECT_EQ(vehicleArtImageName("legend-speed", false), QStringLiteral("VehicleShowroom-legend-speed"));
    const auto thumb = vehicleArtImage("rugged", true);
    // Stops the test here if there is no picture, because the next line dereferences it.
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->size(), QSize(512, 320));
    RacerRendering::setBundleArtEdition(QStringLiteral("space"));
    EXPECT_EQ(vehicleArtImageName("rugged", true), std::nullopt);
    EXPECT_FALSE(vehicleArtImage("rugged", true));
    // Takes the space edition away again, so that tests run later in this process do not inherit
    // it.
    RacerRendering::setBundleArtEdition(QString());
}

TEST(RacerResourceStrip, ValuesWithAndWithoutAProfile) {
    const auto none = resourceStripValues(RacerTheme::street, std::nullopt);
    EXPECT_EQ(none.coinUnits, 0);
    EXPECT_EQ(none.chargeUnits, 0);
    // Without a profile the full mark is still 1600, the value for no wins, so the meter has a
    // total above zero to measure against.
    EXPECT_EQ(none.fullUnits, 1600);
    EXPECT_EQ(none.coinsText, "0");
    // The spoken label is built on the shown text, so both give the same number.
    EXPECT_EQ(none.coinsAccessibilityLabel, none.coinsText + " coins");

    ResourceStripProfile profile{.availablePointsUnits = 40, .chargeUnits = 800, .completedWins = 0};
    auto values = resourceStripValues(RacerTheme::space, profile);
    EXPECT_EQ(values.coinUnits, 40);
    EXPECT_EQ(values.chargeUnits, 800);
    EXPECT_EQ(values.fullUnits, 1600);
    // The first win raises the full mark from 1600 to 6400: a charge of 800 that was half full is
    // then only an eighth.
    profile.completedWins = 1;
    values = resourceStripValues(RacerTheme::space, profile);
    EXPECT_EQ(values.fullUnits, 6400);
    EXPECT_EQ(values.theme, RacerTheme::space);

    // The arguments are the strip's width, the coins' width and the meter header's width. The
    // strip fits when the first is at least coins + 16 + the larger of 120 and the header: 236 is
    // just enough here, while the last case needs 100 + 16 + 150 = 266 and has 250.
    EXPECT_TRUE(resourceStripFitsWide(236, 100, 90));    // 100 + 16 + at least 120
    EXPECT_FALSE(resourceStripFitsWide(235, 100, 90));
    EXPECT_FALSE(resourceStripFitsWide(250, 100, 150));  // the meter's own header needs 150
}

TEST(DesktopSettings, ReadsNestedPortalValuesAndFallsBack) {
    // The number sits inside two nested D-Bus variants, and the reader has to open both. Further
    // down it also meets one layer and bare values.
    const QVariant scale = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1.25))));
    EXPECT_EQ(textScaleFromPortalValue(scale), 1.25);
    // A scale of zero would leave no visible text, so it counts as unreadable.
    EXPECT_EQ(textScaleFromPortalValue(QVariant(0.0)), std::nullopt);
    // QVariant could convert this text to 1.5, but the reader goes by the stored type and refuses
    // it. The integer 1 below is likewise not taken for true.
    EXPECT_EQ(textScaleFromPortalValue(QVariant(QStringLiteral("1.5"))), std::nullopt);
    EXPECT_EQ(animationsEnabledFromPortalValue(QVariant::fromValue(QDBusVariant(false))), false);
    EXPECT_EQ(animationsEnabledFromPortalValue(QVariant(1)), std::nullopt);

    auto& environment = RacerEnvironment::shared();
    DesktopSettingsReader reader(environment);
    reader.apply("org.gnome.desktop.interface", "text-scaling-factor", scale);
    // The setting has the opposite sense to the environment's flag: animations off means reduced
    // motion on.
    reader.apply("org.gnome.desktop.interface", "enable-animations", QVariant::fromValue(QDBusVariant(false)));
    EXPECT_EQ(environment.textScale(), 1.25);
    EXPECT_TRUE(environment.systemReducedMotion());
    reader.apply("org.other", "text-scaling-factor", QVariant(3.0));  // another group: ignored
    EXPECT_EQ(environment.textScale(), 1.25);
    // A value that cannot be read does not leave the previous 1.25 standing; it returns the scale
    // to its default.
    reader.apply("org.gnome.desktop.interface", "text-scaling-factor", QVariant(QStringLiteral("big")));
    reader.apply("org.gnome.desktop.interface", "enable-animations", QVariant(true));
    EXPECT_EQ(environment.textScale(), 1.0);  // unreadable: the default
    EXPECT_FALSE(environment.systemReducedMotion());
}

TEST(Announcer, KeepsTheLastTexts) {
    auto& announcer = Announcer::shared();
    // The announcer is shared by the whole process, so texts left by other tests are dropped
    // before counting.
    announcer.clear();
    QSignalSpy spy(&announcer, &Announcer::announced);
    announcer.announce("Correct!");
    announcer.announce("");  // nothing to say
    // The empty text is neither kept nor signalled: one entry and one signal for two calls.
    EXPECT_EQ(announcer.recentTexts(), QStringList{"Correct!"});
    EXPECT_EQ(spy.count(), 1);
    // Sends the numbers 0 to keptTexts + 4, five more than fit. The list stays at keptTexts
    // entries, and the newest text is still there.
    for (int i = 0; i < Announcer::keptTexts + 5; ++i) announcer.announce(QString::number(i));
    EXPECT_EQ(announcer.recentTexts().size(), Announcer::keptTexts);
    EXPECT_EQ(announcer.lastText(), QString::number(Announcer::keptTexts + 4));
    // What the maker's shared screens announce is said by the game too.
    OrreryUI::SupportAnnouncer::shared().announce("Ticket created.");
    // The text has arrived by the time announce returns; no event loop runs in between.
    EXPECT_EQ(announcer.lastText(), "Ticket created.");
    announcer.clear();
}

// A moment from a racer file is only known to be finite: past Qt's years it is clamped.
TEST(KitDates, MomentsBecomeQtDatesAndFarOnesAreClamped) {
    // 1e300 seconds is far beyond what a 64-bit millisecond count can hold, so it must be clamped
    // before the conversion to an integer. The limit of 8.64e15 ms is 100 million days either side
    // of 1970. In the first row the part below a millisecond is lost: .1234 s becomes 123 ms.
    const struct {
        double unixSeconds;
        qint64 milliseconds;
    } cases[] = {
        {1'797'000'000.1234, 1'797'000'000'123},
        {-1.5, -1'500},
        {1e300, 8'640'000'000'000'000},
        {-1e300, -8'640'000'000'000'000},
    };
    for (const auto& c : cases) {
        const auto moment = RavuzUzov::Timestamp::fromUnixSeconds(c.unixSeconds);
        EXPECT_EQ(qtMilliseconds(moment), c.milliseconds) << c.unixSeconds;
        // Reading the milliseconds back shows that QDateTime can really represent the clamped
        // limits. UTC keeps zone offsets out of the comparison.
        EXPECT_EQ(qtDateTime(moment, QTimeZone::utc()).toMSecsSinceEpoch(), c.milliseconds) << c.unixSeconds;
    }
}

}  // namespace
