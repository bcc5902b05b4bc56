// The launch pad through the whole game window, as a child uses it: the game launched as main
// launches it, offscreen on the software renderer, over a store in a temporary folder; the
// racer is made and earns its coins through the real profile session. The first step, the
// symbol picker, the wanted card and the sticker tile, by a press and by the keyboard alone;
// then the first car, bought in the garage's coin-shop sheet.
//
// With RACER_LAUNCHPAD_PICTURES set to a folder, the window is saved there at each stage.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <cstdio>
#include <set>
#include <string_view>

#include <QElapsedTimer>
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
#include "RacerUI/tests/Support/GameWindow.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RacerStorage::ProfileCommand;
using RavuzUzov::Uuid;

[[maybe_unused]] const auto* const kGame = TestSupport::addGameWindowApplication({.name = "launchpad-window-tests"});

using TestSupport::commandID;
using TestSupport::key;
using TestSupport::press;
using TestSupport::sceneRect;
using TestSupport::settle;
using TestSupport::tabTo;
using TestSupport::textOf;
using TestSupport::visibleItem;
using TestSupport::withinWidth;

const TestSupport::PictureFolder picture{"RACER_LAUNCHPAD_PICTURES"};

}  // namespace

// Failures print the words.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Practice through the session: first-try answers until the racer has at least that many units.
void earn(RacerStorage::RacerProfileSession& session, const Uuid& racer, std::int64_t units, int& next) {
    const auto selection = *session.profileState(racer).settings.allowedSelections.begin();
    for (int guard = 0; guard < 2000 && session.profileState(racer).economy.availablePointsUnits < units; ++guard) {
        const auto issued = session.performPractice(racer, commandID(next++), ProfileCommand::NextProblem{selection});
        const auto problemID = *Uuid::parse(*issued.relatedID);
        const auto answer = session.profileState(racer).problems.at(problemID).fact().answer();
        session.performPractice(racer, commandID(next++), ProfileCommand::SubmitAnswer{problemID, answer});
    }
}

TEST(LaunchPadWindow, TheFirstStepTheSymbolTheFirstCarTheWantedCardAndTheStickersByPressAndByKey) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();

    // A new racer, made through the real session, on the launch pad.
    auto& session = *model.session();
    const auto grant = model.access().grant(RacerStorage::AdultScope::app());
    const Uuid racer =
        session.createProfile(RacerStorage::ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7, grant).id;
    session.selectProfile(racer);
    model.completeIntro();
    model.loadDurableState();
    settle();
    // A new racer starts on the launch pad.
    ASSERT_EQ(model.route(), RacerRoute::home);

    // No coins: the first step, the starter line and the way to practice.
    EXPECT_EQ(textOf(window, "home.greeting"), "Ready, Mia?");
    EXPECT_EQ(textOf(window, "home.hint"), "Earn 100 coins for your first car!");
    EXPECT_EQ(textOf(window, "home.vehicle"), "Your first car is waiting!");
    EXPECT_NE(visibleItem(window, "nav.practice"), nullptr);
    EXPECT_EQ(visibleItem(window, "home.getVehicle"), nullptr);
    EXPECT_NE(visibleItem(window, "home.chooseGoal"), nullptr);
    EXPECT_EQ(textOf(window, "wanted.next"), "Next showdown: " + QString::fromStdString(model.nextEventName()));
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        for (const char* name : {"home.greeting", "home.hint", "nav.preview", "nav.garage", "nav.trophies", "nav.stickers",
                                 "home.points", "home.goal", "home.chooseGoal"}) {
            if (visibleItem(window, name)) {
                EXPECT_TRUE(withinWidth(window, name)) << size.width();
            }
        }
        picture(window, QStringLiteral("launchpad-new-%1x%2").arg(size.width()).arg(size.height()));
    }
    window->resize(900, 650);
    settle();

    // The keyboard alone reaches every control of the launch pad, each showing its focus.
    for (const char* name : {"home.symbol", "home.chooseGoal", "nav.preview", "nav.garage", "nav.trophies", "nav.stickers",
                             "nav.practice"}) {
        EXPECT_TRUE(tabTo(window, name));
        // The focused control is scrolled into view.
        if (QQuickItem* focused = window->activeFocusItem(); focused && focused->objectName() == QString::fromUtf8(name)) {
            QQuickItem* bar = visibleItem(window, "shell.heroBar");
            const QRectF shown = sceneRect(focused);
            const qreal floor = bar && !std::string_view(name).starts_with("nav.practice") ? sceneRect(bar).top() : window->height();
            EXPECT_TRUE(shown.top() >= 0 && shown.bottom() <= floor + 0.5)
                << name << " is focused at " << shown.top() << " to " << shown.bottom() << " out of view";
        }
        if (std::string_view(name) == "nav.stickers") picture(window, QStringLiteral("launchpad-keyboard-focus"));
    }

    // The symbol by the keyboard: Enter opens the picker, Escape closes it without saving.
    ASSERT_TRUE(tabTo(window, "home.symbol"));
    key(window, Qt::Key_Return);
    ASSERT_EQ(root.sheetKindText(), "symbol");
    EXPECT_NE(visibleItem(window, "symbol.title"), nullptr);
    picture(window, QStringLiteral("symbol-picker"));
    key(window, Qt::Key_Escape);
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_EQ(session.profileState(racer).settings.avatar, "avatar-1");

    // The bear by a press: saved for the racer and the sheet closes.
    ASSERT_TRUE(press(window, "home.symbol"));
    ASSERT_EQ(root.sheetKindText(), "symbol");
    ASSERT_TRUE(press(window, "symbol.avatar-3"));
    EXPECT_EQ(root.sheetKindText(), "");
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        EXPECT_EQ(fresh.profileState(racer).settings.avatar, "avatar-3");
    }

    // The wanted card leads to the showdown preview; the sticker tile to the sticker book.
    ASSERT_TRUE(press(window, "nav.preview"));
    EXPECT_EQ(model.route(), RacerRoute::preview);
    ASSERT_TRUE(press(window, "nav.home"));
    ASSERT_TRUE(tabTo(window, "nav.stickers"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(model.route(), RacerRoute::stickers);
    ASSERT_TRUE(press(window, "nav.home"));

    // A goal picked in the garage: back on a full-HD launch pad in larger text the goal chip
    // shows, and the wanted card stands right under the vehicle's captions, as on the first
    // visit.
    RacerStorage::ProfilePreferences larger;
    larger.largerText = true;
    session.setPreferences(racer, larger);
    model.loadDurableState();
    window->resize(1920, 1080);
    settle();
    ASSERT_TRUE(press(window, "home.chooseGoal"));
    ASSERT_EQ(model.route(), RacerRoute::garage);
    ASSERT_TRUE(press(window, "garage.card.speed"));
    ASSERT_TRUE(press(window, "garage.hero"));
    ASSERT_EQ(session.profileState(racer).savingsGoalVehicleID, "speed");
    key(window, Qt::Key_Escape);
    ASSERT_EQ(model.route(), RacerRoute::home);
    ASSERT_NE(visibleItem(window, "home.goal"), nullptr);
    {
        // Where the caption's words end, whatever height its item was given.
        QQuickItem* caption = visibleItem(window, "home.starterCaption");
        const qreal words = sceneRect(caption).top() + caption->property("contentHeight").toReal();
        EXPECT_LE(sceneRect(visibleItem(window, "nav.preview")).top() - words, 40) << "a gap over the wanted card";
    }
    picture(window, QStringLiteral("launchpad-goal-1920x1080"));
    session.setPreferences(racer, RacerStorage::ProfilePreferences());
    model.loadDurableState();
    window->resize(900, 650);
    settle();

    // The starter's price earned: the hero offers the first car and leads to it in the garage.
    int next = 1;
    earn(session, racer, model.starterPriceUnits(), next);
    model.loadDurableState();
    settle();
    const QString starter = QString::fromStdString(model.vehicleName("balanced"));
    EXPECT_EQ(textOf(window, "home.hint").toStdString(), ("Buy " + starter + " in the Garage!").toStdString());
    EXPECT_EQ(textOf(window, "home.starterCaption").toStdString(), ("Enough coins for " + starter + "!").toStdString());
    picture(window, QStringLiteral("launchpad-starter-affordable"));
    ASSERT_TRUE(press(window, "home.getVehicle"));
    EXPECT_EQ(model.route(), RacerRoute::garage);
    EXPECT_EQ(model.garage().focusedVehicleID(), "balanced");

    // Bought in the coin-shop sheet; back on the launch pad the car is named and the next step
    // is the meter.
    ASSERT_TRUE(press(window, "garage.hero"));
    ASSERT_EQ(root.sheetKindText(), "purchase");
    ASSERT_TRUE(press(window, "purchase.confirm"));
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_TRUE(session.profileState(racer).economy.vehicles.contains("balanced"));
    ASSERT_TRUE(press(window, "nav.home"));
    EXPECT_EQ(model.route(), RacerRoute::home);
    EXPECT_EQ(textOf(window, "home.vehicle").toStdString(), starter.toStdString());
    EXPECT_EQ(visibleItem(window, "home.starterCaption"), nullptr);
    EXPECT_EQ(textOf(window, "home.hint").toStdString(), "Fill your Fuel to race Zarov Edur!");
    EXPECT_NE(visibleItem(window, "nav.practice"), nullptr);
    picture(window, QStringLiteral("launchpad-first-car"));

    model.shutdown();
}

}  // namespace
