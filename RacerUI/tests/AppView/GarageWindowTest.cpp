// Buying in the garage through the whole game window, as a child buys: the game launched as
// main launches it, offscreen on the software renderer, over a store in a temporary folder;
// racers prepared through the real profile session and each chosen in the racer chooser; the
// hero button, the coin-shop sheet with its Escape, a purchase whose first save fails and is
// confirmed again, the celebration, a savings goal, an offer that another device's purchase
// changed under the open sheet, upgrades bought from the garage screen's cards up to "MAX",
// with the carousel of a narrow window, and a Turbo level after the Gold Cup; each outcome
// read back through a fresh session over the store.
//
// With RACER_GARAGE_PICTURES set to a folder, the window is saved there at each stage
// (make screenshots).

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/TestSupport/StoreFaults.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <cstdio>
#include <functional>

#include <QElapsedTimer>
#include <QAccessible>
#include <QTest>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Garage/GarageModel.h"
#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/RacerPreparer.h"
#include "RavuzUzov/Base/Json.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RacerStorage::ProfileCommand;
using RavuzUzov::Uuid;

[[maybe_unused]] const auto* const kGame = TestSupport::addGameWindowApplication({.name = "garage-window-tests"});

using TestSupport::anyItem;
using TestSupport::collect;
using TestSupport::commandID;
using TestSupport::drag;
using TestSupport::labelOf;
using TestSupport::press;
using TestSupport::settle;
using TestSupport::textOf;
using TestSupport::visibleItem;

const TestSupport::PictureFolder picture{"RACER_GARAGE_PICTURES", 700};

// The whole of the scrolling screen: the window made tall for one picture (pictures only).
void tallPicture(QQuickWindow* window, const char* name) { picture.tall(window, name); }

// The garage, reached from the launch pad's garage tile.
::testing::AssertionResult openGarage(QQuickWindow* window) {
    if (!TestSupport::goFromHome(window, "nav.garage")) return ::testing::AssertionFailure() << "no way to the garage";
    if (!visibleItem(window, "garage.hero")) return ::testing::AssertionFailure() << "the garage is not on screen";
    return ::testing::AssertionSuccess();
}

// A racer added to the store through the real profile session, as another device's sync adds
// one; not chosen here.
Uuid newRacer(RacerShellModel& model, const char* name) {
    const auto grant = model.access().grant(RacerStorage::AdultScope::app());
    return model.session()
        ->createProfile(RacerStorage::ProfileSettings(name, "avatar-2", RavuzUzov::AgeBand::sevenToNine), 7, grant)
        .id;
}

// A new racer with first-try answers until it holds at least `units` points units; the intro
// done and the store read again (the current racer stays), so the chooser offers it.
Uuid prepareRacer(RacerShellModel& model, const char* name, std::int64_t units, int& next) {
    auto& session = *model.session();
    const Uuid racer = newRacer(model, name);
    const auto selection = *session.profileState(racer).settings.allowedSelections.begin();
    for (int guard = 0; guard < 500 && session.profileState(racer).economy.availablePointsUnits < units; ++guard) {
        const auto issued = session.performPractice(racer, commandID(next++), ProfileCommand::NextProblem{selection});
        const auto problemID = *Uuid::parse(*issued.relatedID);
        const auto answer = session.profileState(racer).problems.at(problemID).fact().answer();
        session.performPractice(racer, commandID(next++), ProfileCommand::SubmitAnswer{problemID, answer});
    }
    model.completeIntro();
    model.loadDurableState();
    return racer;
}

// The racer chosen as a child chooses one: the top bar's racer button (unless the chooser is
// up already) and the racer's tile in the chooser; then the garage from the launch pad.
::testing::AssertionResult chooseRacerAndOpenGarage(QQuickWindow* window, RacerShellModel& model, const Uuid& racer,
                                                    const char* name) {
    const std::string tile = std::string("profile.") + name;
    if (!visibleItem(window, tile.c_str()) && !press(window, "shell.profiles")) {
        return ::testing::AssertionFailure() << "no way to the racer chooser";
    }
    if (!press(window, tile.c_str())) return ::testing::AssertionFailure() << tile << " is not in the chooser";
    if (!model.profile() || model.profile()->id != racer) {
        return ::testing::AssertionFailure() << tile << " did not make " << name << " the current racer";
    }
    return openGarage(window);
}

// The receipts of vehicle purchases a racer's state holds.
int vehiclePurchases(const RacerStorage::ProfileState& state) {
    int count = 0;
    for (const auto& [id, receipt] : state.transactions) {
        if (receipt.command.as<ProfileCommand::BuyVehicle>()) ++count;
    }
    return count;
}

TEST(GarageWindow, BuyingTheStarterSavingForAVehicleAndUpgradingFromTheScreen) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    settle();
    int next = 1;
    const Uuid racer = prepareRacer(model, "Mia", 1600, next);
    const auto before = model.session()->profileState(racer);
    ASSERT_GE(before.economy.availablePointsUnits, 1600);
    ASSERT_TRUE(before.economy.vehicles.empty());

    // Mia chosen in the chooser; the garage's hero offers the starter.
    ASSERT_TRUE(chooseRacerAndOpenGarage(window, model, racer, "Mia"));
    EXPECT_EQ(textOf(window, "garage.hero"), "Buy for 100 coins");
    picture(window, "hero");

    // The sheet opens; Escape closes it with nothing changed.
    ASSERT_TRUE(press(window, "garage.hero"));
    ASSERT_EQ(root.sheetKindText(), "purchase");
    EXPECT_EQ(textOf(window, "purchase.title"), "Buy Buddy?");
    EXPECT_EQ(textOf(window, "purchase.confirm"), "Buy for 100 coins");
    picture(window, "sheet-vehicle");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    settle();
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_FALSE(model.garage().garageConfirmation());
    EXPECT_EQ(model.session()->profileState(racer).economy, before.economy);

    // The first save fails before it is written: the sheet says so and nothing is spent.
    RacerStorage::StoreFaults faults;
    model.store()->commitHook().observer = &faults;
    faults.fault = RacerStorage::StoreCommitPoint::beforeSave;
    ASSERT_TRUE(press(window, "garage.hero"));
    ASSERT_EQ(root.sheetKindText(), "purchase");
    const Uuid offerID = model.garage().garageConfirmation()->offer.id;
    ASSERT_TRUE(press(window, "purchase.confirm"));
    EXPECT_EQ(root.sheetKindText(), "purchase");
    EXPECT_EQ(textOf(window, "purchase.note"), "That didn't save. Nothing was spent. Try again.");
    EXPECT_EQ(model.session()->profileState(racer).economy, before.economy);
    picture(window, "sheet-save-failed");

    // Confirmed again, it buys once: the sheet closes and the hero celebrates.
    ASSERT_TRUE(press(window, "purchase.confirm"));
    model.store()->commitHook().observer = nullptr;
    EXPECT_EQ(root.sheetKindText(), "");
    // The banner is on its way in (its fade runs on the window's clock).
    QQuickItem* banner = anyItem(window, "garage.celebration");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->property("shown").toBool());
    EXPECT_EQ(banner->property("text").toString(), "Buddy is yours!");
    EXPECT_EQ(Announcer::shared().lastText(), "Buddy: 100 coins spent");
    EXPECT_EQ(textOf(window, "garage.hero"), "Race with this");
    picture(window, "hero-celebration");
    // Before any showdown is won the pit stop's card is closed: no way in yet.
    ASSERT_TRUE(press(window, "garage.tab.pitStop"));
    EXPECT_NE(visibleItem(window, "garage.pitStop"), nullptr);
    EXPECT_EQ(visibleItem(window, "garage.openPitStop"), nullptr);
    picture(window, "pit-card-closed");
    ASSERT_TRUE(press(window, "garage.tab.vehicles"));

    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        const auto after = fresh.profileState(racer);
        EXPECT_TRUE(after.economy.vehicles.contains("balanced"));
        EXPECT_EQ(after.selectedVehicleID, std::optional<std::string>("balanced"));
        EXPECT_EQ(after.economy.availablePointsUnits, before.economy.availablePointsUnits - 1600);
        EXPECT_EQ(vehiclePurchases(after), 1);
        ASSERT_TRUE(after.transactions.contains(offerID));
        EXPECT_EQ(after.transactions.at(offerID).pointsDelta, -1600);
    }

    // A second racer short of the starter, chosen in the chooser, saves for it.
    const Uuid saver = prepareRacer(model, "Noa", 80, next);
    ASSERT_LT(model.session()->profileState(saver).economy.availablePointsUnits, 1600);
    ASSERT_TRUE(chooseRacerAndOpenGarage(window, model, saver, "Noa"));
    EXPECT_EQ(textOf(window, "garage.hero"), "Save for Buddy");
    ASSERT_TRUE(press(window, "garage.hero"));
    EXPECT_EQ(root.sheetKindText(), "");
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        EXPECT_EQ(fresh.profileState(saver).savingsGoalVehicleID, std::optional<std::string>("balanced"));
    }
    EXPECT_EQ(textOf(window, "garage.hero"), "Earn coins");

    // The sheet of a vehicle the racer cannot pay for yet, and of the same in a narrow window,
    // drawn for review: no click opens it for a racer short of coins (the hero saves for the
    // car instead), so the offer is made on the model.
    ASSERT_TRUE(model.garage().offerVehicle("balanced", saver));
    root.openSheet(QStringLiteral("purchase"), QString());
    settle();
    EXPECT_EQ(textOf(window, "purchase.saveGoal"), "Save for Buddy");
    picture(window, "sheet-vehicle-short");
    window->resize(800, 600);
    settle();
    picture(window, "sheet-vehicle-short-800");
    QCoreApplication::sendEvent(window, &escape);
    settle();
    EXPECT_EQ(root.sheetKindText(), "");
    window->resize(900, 650);
    settle();

    // The notice of an offer that changed under the sheet: Leo, chosen in the chooser, has the
    // starter's sheet open when another device buys it for him and its sync reaches this store;
    // the purchase confirmed here is refused.
    const Uuid upgrader = prepareRacer(model, "Leo", 1600 + 640 + 1280 + 2400, next);
    ASSERT_TRUE(chooseRacerAndOpenGarage(window, model, upgrader, "Leo"));
    ASSERT_EQ(textOf(window, "garage.hero"), "Buy for 100 coins");
    ASSERT_TRUE(press(window, "garage.hero"));
    ASSERT_EQ(root.sheetKindText(), "purchase");
    {
        RacerStorage::RacerProfileSession elsewhere(*model.store(), model.access());
        elsewhere.performGarage(upgrader, commandID(next++), ProfileCommand::BuyVehicle{"balanced"});
    }
    model.remoteChanged();
    ASSERT_TRUE(press(window, "purchase.confirm"));
    ASSERT_EQ(root.sheetKindText(), "purchase");
    ASSERT_TRUE(model.garage().garageConfirmation());
    EXPECT_TRUE(model.garage().garageConfirmation()->phase ==
                GarageConfirmation::Phase::notice(GarageOfferNote::changed));
    picture(window, "sheet-changed");
    EXPECT_EQ(textOf(window, "purchase.back"), "Back to the Garage");
    EXPECT_EQ(visibleItem(window, "purchase.coinsNow"), nullptr);
    // The window's sheet is 620 wide at every window size: its regular form.
    QQuickItem* back = visibleItem(window, "purchase.back");
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->property("compact").toBool());
    ASSERT_TRUE(press(window, "purchase.back"));
    EXPECT_EQ(root.sheetKindText(), "");

    // The garage screen: Leo, who owns the starter now, upgrades its Top speed twice through the
    // card, the strength's upgrade button and the sheet.
    ASSERT_NE(visibleItem(window, "garage.hero"), nullptr);
    const auto owning = model.session()->profileState(upgrader);
    ASSERT_TRUE(owning.economy.vehicles.contains("balanced"));
    EXPECT_EQ(vehiclePurchases(owning), 1);
    picture(window, "screen");
    tallPicture(window, "screen-whole");
    EXPECT_EQ(labelOf(window, "garage.card.balanced"), "Buddy, selected");
    EXPECT_EQ(labelOf(window, "garage.upgrade.speed"), "Upgrade Top speed for 40 coins");
    for (int level = 1; level <= 2; ++level) {
        ASSERT_TRUE(press(window, "garage.card.balanced"));
        ASSERT_TRUE(press(window, "garage.upgrade.speed")) << "level " << level;
        ASSERT_EQ(root.sheetKindText(), "purchase");
        EXPECT_EQ(textOf(window, "purchase.title"), "Upgrade Top speed?");
        EXPECT_EQ(textOf(window, "purchase.level"), QStringLiteral("Level %1 of 5").arg(level));
        if (level == 1) picture(window, "sheet-upgrade");
        ASSERT_TRUE(press(window, "purchase.confirm"));
        EXPECT_EQ(root.sheetKindText(), "");
    }
    EXPECT_EQ(textOf(window, "garage.level.speed"), "level 2 of 5");
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        const auto after = fresh.profileState(upgrader);
        EXPECT_EQ(after.economy.vehicles.at("balanced").speed, 2);
        EXPECT_EQ(after.economy.availablePointsUnits, owning.economy.availablePointsUnits - 640 - 1280);
    }
    // The third level is the last before the Gold Cup: "MAX", and the Turbo note.
    ASSERT_TRUE(press(window, "garage.upgrade.speed"));
    ASSERT_TRUE(press(window, "purchase.confirm"));
    EXPECT_NE(visibleItem(window, "garage.max.speed"), nullptr);
    EXPECT_EQ(visibleItem(window, "garage.upgrade.speed"), nullptr);
    EXPECT_NE(visibleItem(window, "garage.turboLocked"), nullptr);
    picture(window, "screen-max-turbo-locked");

    // Narrow, the cards become a carousel: the arrow and a swipe move the focus.
    window->resize(599, 800);
    settle();
    (void)window->grabWindow();
    settle();
    EXPECT_EQ(visibleItem(window, "garage.grid"), nullptr);
    GarageModel& garageModel = model.garage();
    ASSERT_EQ(garageModel.focusedVehicleID(), "balanced");
    ASSERT_TRUE(press(window, "garage.next"));
    EXPECT_EQ(garageModel.focusedVehicleID(), "speed");
    picture(window, "screen-compact");
    tallPicture(window, "screen-compact-whole");
    QQuickItem* art = visibleItem(window, "garage.art");
    ASSERT_NE(art, nullptr);
    drag(window, art, QPointF(-120, 10));
    EXPECT_EQ(garageModel.focusedVehicleID(), "handling");
    drag(window, art, QPointF(30, 0));  // too short: nothing
    EXPECT_EQ(garageModel.focusedVehicleID(), "handling");
    window->resize(900, 650);
    settle();

    // After Zarov Edur's Gold Cup: a racer prepared as a keen child plays (twelve showdowns
    // won, every coin spent on the shared vehicles between them) sees the class progress count
    // its levels, and a Turbo button buys the fourth level of a strength at its third.
    TestSupport::RacerPreparer preparer(*model.session(), *model.content());
    const Uuid champion = newRacer(model, "Ada");
    preparer.prepare(champion, {.completedWins = 12, .pointsUnits = 0, .buysToWin = true});
    auto& session = *model.session();
    auto levelsOf = [&] { return session.profileState(champion).economy.vehicles.at("balanced"); };
    // A strength of the starter at its third level, raised there when none is.
    auto strength = RavuzUzov::VehicleCharacteristic::speed;
    bool found = false;
    for (const auto c : RavuzUzov::allVehicleCharacteristics) {
        if (levelsOf().level(c) == 3) {
            strength = c;
            found = true;
            break;
        }
    }
    if (!found) {
        for (const auto c : RavuzUzov::allVehicleCharacteristics) {
            if (levelsOf().level(c) < 3) {
                strength = c;
                break;
            }
        }
        for (std::int64_t level = levelsOf().level(strength) + 1; level <= 3; ++level) {
            preparer.prepare(champion, {.completedWins = 12, .pointsUnits = 150 * 16});
            session.performGarage(champion, commandID(next++), ProfileCommand::BuyUpgrade{"balanced", strength, level});
        }
    }
    ASSERT_EQ(levelsOf().level(strength), 3);
    preparer.prepare(champion, {.completedWins = 12, .pointsUnits = 300 * 16});
    session.performGarage(champion, commandID(next++), ProfileCommand::SelectVehicle{"balanced"});
    // The levels the standard class's cars hold, of 80.
    const auto standardLevels = [&] {
        std::int64_t sum = 0;
        const auto& owned = session.profileState(champion).economy.vehicles;
        for (const auto& vehicle : model.content()->depth->garage) {
            const auto levels = owned.find(vehicle.id);
            if (vehicle.vehicleClass == RavuzUzov::VehicleClass::standard && levels != owned.end()) {
                sum += levels->second.speed + levels->second.acceleration + levels->second.handling +
                       levels->second.ruggedness;
            }
        }
        return sum;
    };
    const std::int64_t levelsBefore = standardLevels();
    // The store read again (Leo stays the current racer), and Ada chosen in the chooser.
    model.loadDurableState();
    ASSERT_TRUE(chooseRacerAndOpenGarage(window, model, champion, "Ada"));
    ASSERT_EQ(model.profile()->id, champion);
    ASSERT_GE(model.profile()->completedWins, 12);
    ASSERT_TRUE(press(window, "garage.card.balanced"));
    const QString key = QString::fromUtf8(RavuzUzov::Json::rawValue(strength).data());
    const QString name = key == "speed" ? "Top speed" : key.left(1).toUpper() + key.mid(1);
    EXPECT_EQ(labelOf(window, "garage.classProgress"),
              QStringLiteral("Pro cars, locked. Max every car to unlock Pro cars! %1 of 80 levels.").arg(levelsBefore));
    const QByteArray upgradeID = ("garage.upgrade." + key).toUtf8();
    EXPECT_EQ(labelOf(window, upgradeID.constData()), QStringLiteral("Turbo %1 for 300 coins").arg(name));
    picture(window, "screen-turbo");
    ASSERT_TRUE(press(window, upgradeID.constData()));
    EXPECT_EQ(textOf(window, "purchase.title"), QStringLiteral("Turbo %1?").arg(name));
    picture(window, "sheet-turbo");
    ASSERT_TRUE(press(window, "purchase.confirm"));
    EXPECT_EQ(root.sheetKindText(), "");
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        EXPECT_EQ(fresh.profileState(champion).economy.vehicles.at("balanced").level(strength), 4);
    }
    EXPECT_EQ(labelOf(window, "garage.classProgress"),
              QStringLiteral("Pro cars, locked. Max every car to unlock Pro cars! %1 of 80 levels.").arg(levelsBefore + 1));
    QQuickItem* pips = visibleItem(window, ("garage.level." + key).toUtf8().constData());
    ASSERT_NE(pips, nullptr);
    QList<QQuickItem*> fourth;
    collect(pips, QStringLiteral("pip3"), fourth);
    ASSERT_EQ(fourth.size(), 1);
    const QVariantMap pip = fourth.first()->property("pip").toMap();
    EXPECT_EQ(pip.value("fill").toString(), "bought");
    EXPECT_TRUE(pip.value("turbo").toBool());
}

}  // namespace
