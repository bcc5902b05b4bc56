// A racer in style through the whole game window: the game launched as main launches it,
// offscreen on the software renderer, over a store in a temporary folder; a racer prepared
// through the real profile session who bought a frame and a badge and dressed the car in
// paint, a trail and Shine 2. The top bar's and the chooser's avatars wear the frame and the
// badge, the showdown preview draws the car with its Shine badge, and looking changes nothing
// in the store.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/RacerShellModel.h"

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

#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/RacerPreparer.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RacerStorage::ProfileCommand;
using RavuzUzov::CosmeticSlot;
using RavuzUzov::Uuid;

[[maybe_unused]] const auto* const kGame = TestSupport::addGameWindowApplication({.name = "style-window-tests"});

using TestSupport::collect;
using TestSupport::commandID;
using TestSupport::press;
using TestSupport::settle;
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

}  // namespace
