// A racer in style through the whole game window: the game launched as main launches it,
// offscreen on the software renderer, over a store in a temporary folder; a racer prepared
// through the real profile session who bought a frame and a badge and dressed the car in
// paint, a trail and Shine 2. The top bar's and the chooser's avatars wear the frame and the
// badge, the showdown preview draws the car with its Shine badge, and looking changes nothing
// in the store. Then the garage's Customize tab by clicks: a paint tried on and bought, the
// racing number bought and stepped, Shine, a horn heard, the name plate's note as a grown-up
// turns the plate off and on again, a purchase whose save fails, the racer's Style face in
// each category, a frame and a celebration for the racer, the tab in a narrow window, and the
// try-ons gone once the garage is left. The space edition's tab is locked for a new racer and
// fits a window 420 wide. With RACER_STYLE_PICTURES set to a folder, the Customize tab is
// saved there at each stage (make screenshots).

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <algorithm>
#include <cstdio>

#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/AppServices/RacerAudioControl.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerStorage/TestSupport/StoreFaults.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Looks/LooksModel.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RacerStorage::ProfileCommand;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::Uuid;

[[maybe_unused]] const auto* const kGame = TestSupport::addGameWindowApplication({.name = "style-window-tests"});

// The game's sounds are written down instead of played.
[[maybe_unused]] const bool kRecordedAudio = [] {
    RacerSoundHost::setAudioMaker([](RavuzUzov::RacerTheme) { return std::make_unique<RecordingAudio>(); });
    return true;
}();

// How many of the game's recorded sound calls begin with `prefix`.
int soundCalls(RacerShellModel& model, const std::string& prefix) {
    auto* audio = dynamic_cast<RecordingAudio*>(&model.sound().audio());
    if (!audio) return -1;
    return static_cast<int>(std::count_if(audio->calls.begin(), audio->calls.end(),
                                          [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}

using TestSupport::collect;
using TestSupport::commandID;
using TestSupport::press;
using TestSupport::settle;
using TestSupport::textOf;
using TestSupport::visibleItem;

// The avatar item wears a frame ring and a badge pin.
::testing::AssertionResult wearsFrameAndBadge(QQuickWindow* window, const char* name) {
    QQuickItem* avatar = visibleItem(window, name);
    if (!avatar) return ::testing::AssertionFailure() << name << " is not on screen";
    if (!avatar->property("framed").toBool()) return ::testing::AssertionFailure() << name << " has no frame";
    if (!avatar->property("badged").toBool()) return ::testing::AssertionFailure() << name << " has no badge";
    return ::testing::AssertionSuccess();
}

bool isGold(QColor c) {
    const QColor gold = Palette::gold.toQColor();
    return std::abs(c.red() - gold.red()) < 24 && std::abs(c.green() - gold.green()) < 24 && std::abs(c.blue() - gold.blue()) < 24;
}

TEST(StyleWindow, TheRacersStyleAndTheCarsLookShowOnTheScreensThatDrawThem) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    settle();

    // A racer past the wins that open Customize, with coins, and then, through the session, a
    // frame and a badge worn and the car painted with a trail and Shine 2.
    const Uuid racer = TestSupport::RacerPreparer(*model.session(), *model.content())
                           .createPrepared(model.access(), {.completedWins = std::nullopt, .pointsUnits = 3000 * 16, .fullMeter = true});
    auto& session = *model.session();
    int next = 1;
    for (const char* id : {"frame-starry", "badge-bolt", "paint-cherry", "trail-sunny"}) {
        session.performGarage(racer, commandID(next++), ProfileCommand::BuyCosmetic{id});
    }
    auto profileLook = session.profileState(racer).profileLook.equip(std::string("frame-starry"), CosmeticSlot::frame);
    profileLook = profileLook.equip(std::string("badge-bolt"), CosmeticSlot::badge);
    session.performGarage(racer, commandID(next++), ProfileCommand::SetProfileLook{profileLook});
    auto carLook = session.profileState(racer).vehicleLooks["balanced"].equip(std::string("paint-cherry"), CosmeticSlot::paint);
    carLook = carLook.equip(std::string("trail-sunny"), CosmeticSlot::trail);
    session.performGarage(racer, commandID(next++), ProfileCommand::SetLook{"balanced", carLook});
    for (const std::int64_t level : {1, 2}) {
        session.performGarage(racer, commandID(next++), ProfileCommand::BuyShine{"balanced", level});
    }
    model.completeIntro();
    model.loadDurableState();
    settle();
    const auto before = session.profileState(racer);
    ASSERT_EQ(before.vehicleLooks.at("balanced").equippedIn(CosmeticSlot::trail), std::optional<std::string>("trail-sunny"));

    // The top bar's avatar wears them.
    EXPECT_TRUE(wearsFrameAndBadge(window, "shell.profiles.avatar"));

    // So does the racer's tile in the chooser, and picking it leads back.
    ASSERT_TRUE(press(window, "shell.profiles"));
    EXPECT_TRUE(wearsFrameAndBadge(window, "profile.Mia.avatar"));
    ASSERT_TRUE(press(window, "profile.Mia"));

    // The showdown preview, reached by its button, draws the car in its look with the Shine
    // badge: gold in the picture's top-trailing corner.
    if (!visibleItem(window, "nav.preview")) {
        ASSERT_TRUE(press(window, "nav.home"));
    }
    ASSERT_TRUE(press(window, "nav.preview"));
    ASSERT_EQ(model.route(), RacerRoute::preview);
    QQuickItem* art = visibleItem(window, "preview.vehicleLook");
    ASSERT_NE(art, nullptr);
    QQuickItem* badge = nullptr;
    {
        QList<QQuickItem*> found;
        collect(art, QStringLiteral("lookArt.badge"), found);
        ASSERT_EQ(found.size(), 1);
        badge = found.first();
    }
    ASSERT_TRUE(badge->isVisible());
    // A window tall enough to hold the whole preview.
    window->resize(1000, 2000);
    settle();
    const QImage image = window->grabWindow();
    const QRectF corner = badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height()));
    const double ratio = image.devicePixelRatio();
    int gold = 0;
    for (int y = int(corner.top() * ratio); y < int(corner.bottom() * ratio); ++y) {
        for (int x = int(corner.left() * ratio); x < int(corner.right() * ratio); ++x) gold += isGold(image.pixelColor(x, y));
    }
    EXPECT_GT(gold, 10);
    const QRectF box = art->mapRectToScene(QRectF(0, 0, art->width(), art->height()));
    EXPECT_NEAR(corner.right(), box.right(), 1.0);
    EXPECT_NEAR(corner.top(), box.top(), 1.0);

    // Looking changed nothing that was stored.
    RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
    EXPECT_EQ(fresh.profileState(racer), before);
}


// The receipts of a kind of command a racer's state holds.
template <class Command>
int receipts(const RacerStorage::ProfileState& state) {
    int count = 0;
    for (const auto& [id, receipt] : state.transactions) {
        if (receipt.command.template as<Command>()) ++count;
    }
    return count;
}

// A grown-up at this computer shows or hides the current racer's name plate: the grown-up
// question from the top bar, the racer's "Name and symbol" page and its switch, which takes
// effect at once (the page has nothing to save); then back home and to the garage's Customize
// tab, on its name plate.
void grownUpSwitchesNamePlate(QQuickWindow* window, RootController& root, bool shown) {
    ASSERT_TRUE(press(window, "shell.adult"));
    ASSERT_TRUE(TestSupport::answerQuestion(window, root));
    ASSERT_TRUE(press(window, "settings.open.profile"));
    QQuickItem* plate = visibleItem(window, "settings.namePlate");
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(plate->property("checked").toBool(), shown);
    ASSERT_TRUE(press(window, "settings.namePlate"));
    EXPECT_EQ(plate->property("checked").toBool(), shown);
    EXPECT_EQ(root.model().looks().isNamePlateHidden(), !shown);
    ASSERT_TRUE(press(window, "nav.home"));  // the page list
    ASSERT_TRUE(press(window, "nav.home"));  // out of Grown-ups
    ASSERT_FALSE(root.grownUpsPresent());
    ASSERT_TRUE(TestSupport::goFromHome(window, "nav.garage"));
    ASSERT_TRUE(press(window, "garage.tab.customize"));
    ASSERT_TRUE(press(window, "customize.chip.plate"));
}

// The Customize tab's stages, saved tall with RACER_STYLE_PICTURES (make screenshots).
const TestSupport::PictureFolder pictures{"RACER_STYLE_PICTURES", 500};

TEST(StyleWindow, TheCustomizeTabTriesOnBuysAndUsesLooksByClicks) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    settle();
    const Uuid racer = TestSupport::RacerPreparer(*model.session(), *model.content())
                           .createPrepared(model.access(), {.completedWins = std::nullopt, .pointsUnits = 3000 * 16},
                                           "Ada");
    model.completeIntro();
    model.loadDurableState();
    settle();
    auto& session = *model.session();
    const auto start = session.profileState(racer);

    // The garage, its Customize tab and the paint chip, by clicks.
    if (!visibleItem(window, "nav.garage")) {
        ASSERT_TRUE(press(window, "nav.home"));
    }
    ASSERT_TRUE(press(window, "nav.garage"));
    ASSERT_TRUE(press(window, "garage.tab.customize"));
    ASSERT_TRUE(press(window, "customize.chip.paint"));
    ASSERT_TRUE(press(window, "customize.item.paint-cherry"));
    EXPECT_NE(visibleItem(window, "customize.stage.trying"), nullptr);
    pictures.tall(window, "paint-try-on");
    EXPECT_TRUE(TestSupport::everyControlNamed(window));
    QQuickItem* stage = visibleItem(window, "customize.stage.vehicle");
    ASSERT_NE(stage, nullptr);
    EXPECT_TRUE(qvariant_cast<RacerRendering::RaceVehicleLook>(stage->property("look")).paint.has_value());
    const std::int64_t price = model.content()->depth->cosmetic("paint-cherry")->pricePoints.value_or(0);
    ASSERT_NE(visibleItem(window, "customize.hero"), nullptr);
    EXPECT_EQ(textOf(window, "customize.hero.action"), QStringLiteral("Buy for %1 coins").arg(coinAmountText(price * 16)));

    // Buying it: the pill, and once in the store: owned, worn, paid for.
    ASSERT_TRUE(press(window, "customize.hero.action"));
    // The pill is on its way in (its fade runs on the window's clock).
    QQuickItem* pill = TestSupport::anyItem(window, "customize.celebration");
    ASSERT_NE(pill, nullptr);
    EXPECT_TRUE(pill->property("shown").toBool());
    // The pill keeps the words of the purchase: what was bought and what it cost.
    EXPECT_FALSE(pill->property("title").toString().isEmpty());
    EXPECT_EQ(pill->property("amount").toString(), QStringLiteral("\u2212%1 coins").arg(coinAmountText(price * 16)));
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        const auto after = fresh.profileState(racer);
        EXPECT_TRUE(after.ownedCosmetics.contains("paint-cherry"));
        EXPECT_EQ(after.vehicleLooks.at("balanced").equippedIn(CosmeticSlot::paint), std::optional<std::string>("paint-cherry"));
        EXPECT_EQ(after.economy.availablePointsUnits, start.economy.availablePointsUnits - price * 16);
        EXPECT_EQ(receipts<ProfileCommand::BuyCosmetic>(after), 1);
        EXPECT_EQ(receipts<ProfileCommand::SetLook>(after), 1);
    }

    // The racing number: bought, stepped up twice and used: 9.
    ASSERT_TRUE(press(window, "customize.chip.number"));
    ASSERT_TRUE(press(window, "customize.item.number-classic"));
    ASSERT_TRUE(press(window, "customize.hero.action"));
    ASSERT_NE(visibleItem(window, "customize.number.up"), nullptr);
    ASSERT_TRUE(press(window, "customize.number.up"));
    ASSERT_TRUE(press(window, "customize.number.up"));
    EXPECT_EQ(textOf(window, "customize.hero.action"), "Use it");
    pictures.tall(window, "number-panel");
    ASSERT_TRUE(press(window, "customize.hero.action"));
    EXPECT_EQ(session.profileState(racer).vehicleLooks.at("balanced").number, std::optional<std::int64_t>(9));

    // Shine: the next level's offer, then its purchase.
    ASSERT_TRUE(press(window, "customize.chip.shine"));
    pictures.tall(window, "shine-0");
    EXPECT_TRUE(TestSupport::everyControlNamed(window));
    // The offer's words stand beside its badge, with no gap between.
    {
        QQuickItem* badge = visibleItem(window, "customize.shine.nextBadge");
        QQuickItem* title = visibleItem(window, "customize.shine.nextTitle");
        ASSERT_TRUE(badge && title);
        EXPECT_LE(TestSupport::sceneRect(title).left() - TestSupport::sceneRect(badge).right(), 16.0);
    }
    ASSERT_TRUE(press(window, "customize.shine.next"));
    EXPECT_EQ(textOf(window, "customize.hero.action"), "Buy Shine 1 for 25 coins");
    ASSERT_TRUE(press(window, "customize.hero.action"));
    EXPECT_EQ(model.looks().shineLevel("balanced"), 1);
    pictures.tall(window, "shine-1");

    // A horn tile plays its horn, and the panel's button plays it again.
    ASSERT_TRUE(press(window, "customize.chip.horn"));
    const int horns = soundCalls(model, "playHorn ");
    ASSERT_GE(horns, 0) << "the game does not play through the recording audio";
    ASSERT_TRUE(press(window, "customize.item.horn-toot"));
    EXPECT_EQ(soundCalls(model, "playHorn "), horns + 1);
    ASSERT_TRUE(press(window, "customize.sound.play"));
    EXPECT_EQ(soundCalls(model, "playHorn "), horns + 2);
    pictures.tall(window, "horn-panel");

    // The name plate's note: the plate on the car, then hidden by a grown-up on this computer,
    // and shown again.
    ASSERT_TRUE(press(window, "customize.chip.plate"));
    EXPECT_EQ(TestSupport::labelOf(window, "customize.plate.note").toStdString(),
              "It shows your name: " + RacerRendering::RaceVehicleLook::plateText("Ada"));
    ASSERT_NO_FATAL_FAILURE(grownUpSwitchesNamePlate(window, root, false));
    EXPECT_EQ(TestSupport::labelOf(window, "customize.plate.note"), "A grown-up turned the name plate off on this device.");
    pictures.tall(window, "plate-hidden");
    ASSERT_NO_FATAL_FAILURE(grownUpSwitchesNamePlate(window, root, true));
    EXPECT_EQ(TestSupport::labelOf(window, "customize.plate.note").toStdString(),
              "It shows your name: " + RacerRendering::RaceVehicleLook::plateText("Ada"));

    // A purchase whose save fails: the note, and the next press charges once.
    ASSERT_TRUE(press(window, "customize.chip.paint"));
    ASSERT_TRUE(press(window, "customize.item.paint-mint"));
    RacerStorage::StoreFaults faults;
    model.store()->commitHook().observer = &faults;
    faults.fault = RacerStorage::StoreCommitPoint::beforeSave;
    const auto beforeFailure = session.profileState(racer).economy.availablePointsUnits;
    ASSERT_TRUE(press(window, "customize.hero.action"));
    model.store()->commitHook().observer = nullptr;
    EXPECT_EQ(textOf(window, "customize.note"), "That didn't save. Your coins are safe. Tap again.");
    ASSERT_TRUE(press(window, "customize.hero.action"));
    const std::int64_t mint = model.content()->depth->cosmetic("paint-mint")->pricePoints.value_or(0);
    EXPECT_EQ(session.profileState(racer).economy.availablePointsUnits, beforeFailure - mint * 16);

    // The racer's own style: a frame tried on and bought.
    ASSERT_TRUE(press(window, "customize.scope.profile"));
    ASSERT_TRUE(press(window, "customize.chip.frame"));
    ASSERT_TRUE(press(window, "customize.item.frame-starry"));
    ASSERT_TRUE(press(window, "customize.hero.action"));
    EXPECT_EQ(session.profileState(racer).profileLook.equippedIn(CosmeticSlot::frame), std::optional<std::string>("frame-starry"));

    // The Style face in each of its categories.
    for (const char* slot : {"frame", "launchBackdrop", "cabinet", "meter", "keypad", "celebration"}) {
        ASSERT_TRUE(press(window, ("customize.chip." + std::string(slot)).c_str())) << slot;
        pictures.tall(window, ("style-" + std::string(slot)).c_str());
        EXPECT_TRUE(TestSupport::everyControlNamed(window)) << slot;
    }

    // A celebration bought and worn plays again at each tap on its tile.
    ASSERT_TRUE(press(window, "customize.item.celebration-confetti"));
    ASSERT_TRUE(press(window, "customize.hero.action"));
    ASSERT_EQ(session.profileState(racer).profileLook.equippedIn(CosmeticSlot::celebration),
              std::optional<std::string>("celebration-confetti"));
    const auto runs = model.looks().celebrationRun();
    ASSERT_TRUE(press(window, "customize.item.celebration-confetti"));
    ASSERT_TRUE(press(window, "customize.item.celebration-confetti"));
    EXPECT_EQ(model.looks().celebrationRun(), runs + 2);
    EXPECT_FALSE(model.looks().profilePreview());

    // Narrow, the tab still fits its window.
    window->resize(599, 800);
    settle();
    (void)window->grabWindow();
    for (const char* name : {"customize.scope.vehicle", "customize.scope.profile", "customize.panel"}) {
        EXPECT_TRUE(TestSupport::withinWidth(window, name));
    }
    pictures.tall(window, "style-599");
    ASSERT_TRUE(press(window, "customize.scope.vehicle"));
    EXPECT_TRUE(TestSupport::withinWidth(window, "customize.stage"));
    pictures.tall(window, "vehicle-599");
    window->resize(900, 650);
    settle();
    ASSERT_TRUE(press(window, "customize.scope.profile"));

    // A try-on does not outlive the garage.
    ASSERT_TRUE(press(window, "customize.chip.badge"));
    ASSERT_TRUE(press(window, "customize.item.badge-star"));
    EXPECT_TRUE(model.looks().profilePreview());
    ASSERT_TRUE(press(window, "nav.home"));
    EXPECT_FALSE(model.looks().profilePreview());
    EXPECT_FALSE(model.looks().lookPreview());
}

// The space edition: locked for a new racer, then open and whole in a window 420 wide.
TEST(StyleWindow, TheSpaceEditionsCustomizeTabIsLockedAtFirstAndFitsANarrowWindow) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::space);
    ASSERT_NE(window, nullptr);
    RacerShellModel& model = game.root()->model();
    settle();
    // Ada past the wins that open Customize, with coins to spend; Bo new, and chosen.
    TestSupport::RacerPreparer preparer(*model.session(), *model.content());
    preparer.createPrepared(model.access(), {.completedWins = std::nullopt, .pointsUnits = 3000 * 16}, "Ada");
    preparer.createPrepared(model.access(), {.completedWins = 0}, "Bo");
    model.completeIntro();
    model.loadDurableState();
    settle();
    ASSERT_EQ(model.profile()->settings.name, "Bo");

    ASSERT_TRUE(TestSupport::goFromHome(window, "nav.garage"));
    ASSERT_TRUE(press(window, "garage.tab.customize"));
    ASSERT_NE(visibleItem(window, "customize.locked"), nullptr);
    EXPECT_EQ(visibleItem(window, "customize.scope.vehicle"), nullptr);
    EXPECT_TRUE(TestSupport::labelOf(window, "customize.locked").contains(QStringLiteral("spacecraft")))
        << TestSupport::labelOf(window, "customize.locked").toStdString();
    pictures(window, "locked-space");

    // Ada, chosen in the racer chooser, has it open.
    ASSERT_TRUE(press(window, "shell.profiles"));
    ASSERT_TRUE(press(window, "profile.Ada"));
    window->resize(420, 900);
    settle();
    (void)window->grabWindow();
    ASSERT_TRUE(TestSupport::goFromHome(window, "nav.garage"));
    ASSERT_TRUE(press(window, "garage.tab.customize"));
    EXPECT_EQ(textOf(window, "customize.scope.vehicle"), "Your ship");
    ASSERT_TRUE(press(window, "customize.chip.paint"));
    ASSERT_TRUE(press(window, "customize.item.paint-cherry"));
    EXPECT_NE(visibleItem(window, "customize.stage.trying"), nullptr);
    for (const char* name : {"customize.scope.vehicle", "customize.scope.profile", "customize.stage", "customize.panel"}) {
        EXPECT_TRUE(TestSupport::withinWidth(window, name));
    }
    pictures.tall(window, "space-420");
    ASSERT_TRUE(press(window, "customize.scope.profile"));
    ASSERT_TRUE(press(window, "customize.chip.frame"));
    EXPECT_TRUE(TestSupport::withinWidth(window, "customize.panel"));
    pictures.tall(window, "space-style-420");
}

}  // namespace
