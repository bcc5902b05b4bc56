// A showdown played through the whole game window, as a child plays it: the game launched as
// main launches it over a store in a temporary folder, a racer prepared through the real
// profile session (meter full, starter car owned, earlier showdowns settled so that this win
// reaches level 2), the preview, the confirmation sheet, the race drawn by the scene renderer,
// the result with its level-up and the trophies, then back to practice.
//
// The race scene draws with OpenGL, which the offscreen platform lacks: the test runs under a
// virtual X server (Mesa's software rasteriser). Time reaches the race through the renderer's
// frame callback on a stepped clock, the race randomness is seeded (the race is a known win)
// and the pauses between result cues are released by hand.
//
// With RACER_RACE_PICTURES set to a folder, the window is saved there at each stage.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/tests/Support/RacerPreparer.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/SteppedGame.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Kit/TrophyRoomRows.h"

#pragma push_macro("slots")
#undef slots
namespace {
// The trophies on every shelf (the shelf's member read without Qt's keyword macro `slots`).
std::int64_t trophyCount(const std::vector<RacerUI::TrophyShelf>& shelves) {
    std::int64_t total = 0;
    for (const auto& shelf : shelves) {
        for (const auto& slot : shelf.slots) total += slot.wins;
    }
    return total;
}
}  // namespace
#pragma pop_macro("slots")

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <span>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerRendering/SpriteRaceRenderer/SpriteRaceRenderer.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Kit/Announcer.h"
#include "RacerStorage/TestSupport/StoreFaults.h"
#include "RavuzUzov/Base/RandomSource.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RavuzUzov::Uuid;

using TestSupport::kOwnProcessGame;
[[maybe_unused]] const auto* const kGame =
    TestSupport::addGameWindowApplication({.name = "race-window-tests", .openGL = true, .inMemory = true});

using TestSupport::collect;
using TestSupport::key;
using TestSupport::press;
using TestSupport::sceneRect;
using TestSupport::scrollTo;
using TestSupport::settle;
using TestSupport::shownWhole;
using TestSupport::tabTo;
using TestSupport::textOf;
using TestSupport::textUnder;
using TestSupport::visibleItem;
using TestSupport::visibleTextItem;

// For a picture the window's own transitions (fades, pop-ins, the trophy's reveal) first run to
// their end in real time; the race itself stands still meanwhile, its clock being the test's.
const TestSupport::PictureFolder picture{"RACER_RACE_PICTURES", 1200};

// The whole of a scrolling screen: the window made tall for one picture (pictures only).
void tallPicture(QQuickWindow* window, const char* name, int height = 1500) { picture.tall(window, name, height); }

void atEverySize(QQuickWindow* window, const char* name, const std::function<void()>& check) {
    TestSupport::atEverySize(window, picture, name, check);
}

using TestSupport::SteppedGame;

// A racer made through the real profile session (the shared preparer): the starter car, the
// wins asked for and a full meter, the intro done and the racer current.
Uuid prepareRacer(RacerShellModel& model, TestSupport::RacerPreparation ask) {
    ask.fullMeter = true;
    const Uuid racer = TestSupport::RacerPreparer(*model.session(), *model.content()).createPrepared(model.access(), ask);
    model.completeIntro();
    model.loadDurableState();
    return racer;
}

TEST(RaceWindow, AShowdownFromThePreviewThroughTheSheetAndTheRaceToTheTrophiesAndBackToPractice) {
    SteppedGame game;
    QQuickWindow* window = game.launch();
    ASSERT_NE(window, nullptr) << "the race scene needs OpenGL and an active window: run under xvfb-run";
    RootController& root = game.root();
    RacerShellModel& model = game.model();
    double& now = game.now;
    RacerRendering::SpriteRaceRenderer*& renderer = game.renderer;

    // One showdown won before: one more win reaches level 2 (the shipped rules: 10 a win; level
    // 2 at 20).
    const Uuid racer = prepareRacer(model, {.completedWins = 1});
    const auto before = model.session()->profileState(racer);
    ASSERT_TRUE(before.isMeterFull());
    ASSERT_EQ(model.raceReadinessText(), "ready");

    // The showdown preview with its hero, reached as a child reaches it: the game opens on
    // practice for a racer who has one, and its "Race!" button leads to the preview.
    if (!visibleItem(window, "practice.race")) {
        ASSERT_TRUE(press(window, "nav.practice"));
    }
    ASSERT_TRUE(press(window, "practice.race"));
    ASSERT_EQ(model.route(), RacerRoute::preview);
    ASSERT_NE(visibleItem(window, "preview.title"), nullptr);
    EXPECT_EQ(textOf(window, "preview.hero"), "Start race");
    EXPECT_NE(visibleItem(window, "preview.vehicle"), nullptr);
    // The full meter's words stand beside its symbol, not under it.
    const auto* words = visibleTextItem(window, QStringLiteral("Ready to race!"));
    ASSERT_NE(words, nullptr);
    EXPECT_GT(words->x(), 0) << "the meter's words were laid out over its symbol";
    picture(window, "preview");
    tallPicture(window, "preview-whole");
    atEverySize(window, "preview", [&] {
        EXPECT_TRUE(shownWhole(window, "preview.hero", true));
        // The full meter's words stand clear of its symbol.
        const auto* ready = visibleTextItem(window, QStringLiteral("Ready to race!"));
        ASSERT_NE(ready, nullptr);
        for (const QQuickItem* sibling : ready->parentItem()->childItems()) {
            if (sibling == ready || !sibling->isVisible() || sibling->x() > ready->x()) continue;
            EXPECT_LE(sceneRect(sibling).right(), sceneRect(ready).left()) << "the meter's symbol covers its words";
        }
    });

    // "Start race" opens the confirmation; Escape there goes back without spending anything.
    ASSERT_TRUE(press(window, "preview.hero"));
    ASSERT_EQ(root.sheetKindText(), "raceConfirmation");
    ASSERT_NE(visibleItem(window, "raceConfirm.title"), nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    settle();
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_EQ(model.route(), RacerRoute::preview);
    EXPECT_EQ(model.session()->profileState(racer).economy, before.economy);

    ASSERT_TRUE(press(window, "preview.hero"));
    ASSERT_EQ(root.sheetKindText(), "raceConfirmation");
    EXPECT_EQ(textOf(window, "raceConfirm.start"), "Let's race!");
    EXPECT_EQ(textOf(window, "raceConfirm.cancel"), "Not yet");
    QQuickItem* art = visibleItem(window, "raceConfirm.vehicleLook");
    ASSERT_NE(art, nullptr);
    EXPECT_TRUE(art->property("hasPicture").toBool());
    picture(window, "confirmation");

    // "Let's race!": the sheet closes on the race screen, counting down.
    ASSERT_TRUE(press(window, "raceConfirm.start"));
    EXPECT_EQ(root.sheetKindText(), "");
    EXPECT_EQ(model.route(), RacerRoute::race);
    ASSERT_EQ(model.racePresentationKindText(), "racing");
    ASSERT_NE(visibleItem(window, "race.screen"), nullptr);
    ASSERT_NE(renderer, nullptr);
    const Uuid raceID = model.racePlayback()->raceID();
    EXPECT_EQ(model.session()->profileState(racer).activeRaceID, std::optional(raceID));

    // Frames a quarter second apart, straight through the renderer's frame callback.
    bool countdownSeen = false;
    bool midRaceSeen = false;
    // The lead chip pops in when its words change and then holds still, however often the
    // race's progress moves: each change's entrance is run to its end at once (the window's
    // animations run on the wall clock, the race on the test's), and every later frame with the
    // same words must find the chip fully opaque.
    QString leadWords;
    int leadChanges = 0;
    int steadyLeadFrames = 0;
    for (int frame = 0; frame < 4000 && model.racePresentationKindText() == "racing"; ++frame) {
        now = frame * 0.25;
        if (auto tick = renderer->onFrame()) tick(now);
        if (model.racePresentationKindText() != "racing") break;
        auto* playback = model.racePlayback();
        if (QQuickItem* chip = visibleItem(window, "race.chip")) {
            QQuickItem* shown = chip->parentItem();
            const QString words = textUnder(chip);
            if (words != leadWords) {
                ++leadChanges;
                QObject* entrance = shown->parentItem()->findChild<QObject*>(QStringLiteral("popIn.entrance"));
                ASSERT_NE(entrance, nullptr);
                QMetaObject::invokeMethod(entrance, "complete");
                leadWords = words;
            } else {
                ++steadyLeadFrames;
                EXPECT_EQ(shown->opacity(), 1.0) << "the chip faded while showing " << words.toStdString() << " at "
                                                 << now << " s";
            }
        }
        // The countdown is drawn frame by frame, as the window would.
        if (playback->isCountingDown()) (void)window->grabWindow();
        if (!countdownSeen && playback->countdownNumber() == 2) {
            countdownSeen = true;
            ASSERT_NE(visibleItem(window, "race.countdown"), nullptr);
            picture(window, "countdown");
        }
        if (!midRaceSeen && playback->progress() >= 0.5) {
            midRaceSeen = true;
            EXPECT_NE(visibleItem(window, "race.progress"), nullptr);
            picture(window, "midrace");

            // "Pause", then "Back to launch pad": the race is kept, as the paused panel promises;
            // the launch pad offers it, and "Finish your race!" plays it again from its start.
            ASSERT_TRUE(press(window, "race.pause"));
            // The paused panel fades in over the window's next frames.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    (void)window->grabWindow();
                    return visibleTextItem(window, QStringLiteral("Your race is saved. Its result won't change.")) !=
                           nullptr;
                },
                2000));
            ASSERT_TRUE(press(window, "race.leave"));
            ASSERT_EQ(model.route(), RacerRoute::home);
            EXPECT_EQ(model.session()->profileState(racer).activeRaceID, std::optional(raceID));
            EXPECT_EQ(textOf(window, "home.hint"), "Your race is saved. Finish it to see who won!");
            EXPECT_TRUE(shownWhole(window, "home.finish", true));
            picture(window, "saved-race");
            ASSERT_TRUE(press(window, "home.finish"));
            ASSERT_EQ(model.route(), RacerRoute::race);
            ASSERT_EQ(model.racePresentationKindText(), "racing");
            EXPECT_EQ(model.racePlayback()->raceID(), raceID);
            EXPECT_EQ(model.racePlayback()->progress(), 0);
            leadWords.clear();  // a new race screen
            continue;
        }
    }
    EXPECT_TRUE(countdownSeen);
    EXPECT_TRUE(midRaceSeen);
    EXPECT_GE(leadChanges, 2);  // "Get ready!", then the lead
    EXPECT_GT(steadyLeadFrames, 20);

    // The result, settled: a win, with its trophy.
    ASSERT_EQ(model.route(), RacerRoute::result);
    ASSERT_EQ(model.racePresentationKindText(), "result");
    game.releasePauses();
    ASSERT_NE(visibleItem(window, "result.title"), nullptr);
    EXPECT_EQ(textOf(window, "result.hero"), "Collect trophy");
    // The win's ten points count up on the result and take the racer to level 2: the banner
    // comes in and the moment is announced.
    ASSERT_NE(visibleItem(window, "result.experience"), nullptr);
    QElapsedTimer counting;
    counting.start();
    while (textOf(window, "result.experience") != "+10 experience" && counting.elapsed() < 5000) {
        (void)window->grabWindow();
    }
    EXPECT_EQ(textOf(window, "result.experience"), "+10 experience");
    EXPECT_TRUE(textOf(window, "result.toNextLevel").endsWith(" more experience to level 3!"));
    EXPECT_NE(visibleItem(window, "result.levelUp"), nullptr);
    EXPECT_TRUE(Announcer::shared().recentTexts().contains("Level up! You're level 2!"));
    // The celebration is this device's record: a fresh session over the store reads it.
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        EXPECT_EQ(fresh.experienceMetadata().celebratedLevels, (std::map<Uuid, std::int64_t>{{racer, 2}}));
    }
    picture(window, "result");
    tallPicture(window, "result-whole");
    // The won trophy and the words under it stand above "Collect trophy".
    atEverySize(window, "result", [&] {
        EXPECT_TRUE(shownWhole(window, "result.hero", true));
        EXPECT_TRUE(shownWhole(window, "result.title"));
        EXPECT_TRUE(shownWhole(window, "result.trophy"));
    });

    const auto after = model.session()->profileState(racer);
    ASSERT_TRUE(after.races.contains(raceID));
    EXPECT_TRUE(after.races.at(raceID).isSettled());
    EXPECT_FALSE(after.activeRaceID);
    EXPECT_EQ(after.completedWins, before.completedWins + 1);
    EXPECT_EQ(after.economy.availablePointsUnits, before.economy.availablePointsUnits);  // races pay no coins
    EXPECT_GT(after.trophies.size(), before.trophies.size());
    EXPECT_LT(after.economy.chargeUnits, before.economy.chargeUnits);
    // The start's and the settlement's receipts, each about this race; only the start spent
    // the meter.
    std::map<std::string, std::int64_t> receipts;
    for (const auto& [id, transaction] : after.transactions) {
        if (before.transactions.contains(id) || !transaction.relatedID) continue;
        if (Uuid::parse(*transaction.relatedID) == std::optional(raceID)) receipts[transaction.kind] = transaction.chargeDelta;
    }
    EXPECT_EQ(receipts,
              (std::map<std::string, std::int64_t>{{"startRace", -before.economy.chargeUnits}, {"settleRace", 0}}));

    // "Collect trophy" shows the trophy room: the won trophy glows on its course's slot, the
    // race is the newest row, and looking changes nothing in the store.
    const std::string wonCourse = after.races.at(raceID).attempt.course.id;
    const auto headBefore = model.store()->headList();
    const std::int64_t trophyTotal = trophyCount(model.trophyShelves());
    const auto record = after.raceRecord();
    // Collected by keys: the trophy room's hero takes them with its ring, so Return goes on.
    ASSERT_TRUE(tabTo(window, "result.hero"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(model.route(), RacerRoute::trophies);
    EXPECT_TRUE(TestSupport::keysOn(window, "trophies.hero"));
    EXPECT_EQ(textOf(window, "trophies.count"),
              QStringLiteral("%1 %2").arg(trophyTotal).arg(trophyTotal == 1 ? "trophy" : "trophies"));
    EXPECT_EQ(textOf(window, "trophies.record"),
              QStringLiteral("You %1 · Zero %2").arg(record.playerWins).arg(record.zeroWins));
    const std::string wonSlot = "trophies.slot." + wonCourse;
    QQuickItem* glow = visibleItem(window, "trophies.glow");
    ASSERT_NE(glow, nullptr) << "no slot glows";
    QQuickItem* glowingSlot = glow;
    while (glowingSlot && !glowingSlot->objectName().startsWith(QStringLiteral("trophies.slot."))) {
        glowingSlot = glowingSlot->parentItem();
    }
    ASSERT_NE(glowingSlot, nullptr);
    EXPECT_EQ(glowingSlot->objectName().toStdString(), wonSlot);
    QList<QQuickItem*> rows;
    collect(TestSupport::sceneRoot(window), QStringLiteral("trophies.race"), rows);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](QQuickItem* row) { return row->isVisible(); }),
              std::min<qsizetype>(6, static_cast<qsizetype>(after.recentRaces(6).size())));
    picture(window, "trophies");
    tallPicture(window, "trophies-whole", 2400);
    atEverySize(window, "trophies", [&] {
        ASSERT_TRUE(scrollTo(window, "trophies.count"));
        EXPECT_TRUE(shownWhole(window, "trophies.count"));
        EXPECT_TRUE(shownWhole(window, "trophies.hero", true));
        ASSERT_TRUE(scrollTo(window, wonSlot.c_str()));
        EXPECT_TRUE(shownWhole(window, wonSlot.c_str()));
    });
    EXPECT_EQ(model.store()->headList(), headBefore);
    // "Back to launch pad" leads home, pressed by the pointer: no ring follows it; by keys
    // alone the launch pad's trophies button opens the room again and its hero leads back.
    ASSERT_TRUE(press(window, "trophies.hero"));
    ASSERT_EQ(model.route(), RacerRoute::home);
    for (int i = 0; i < 3; ++i) (void)window->grabWindow(), settle();
    const QQuickItem* focused = window->activeFocusItem();
    EXPECT_FALSE(focused && focused->property("visualFocus").toBool()) << "the ring is on " << focused->objectName().toStdString();
    ASSERT_TRUE(tabTo(window, "nav.trophies"));
    key(window, Qt::Key_Return);
    ASSERT_EQ(model.route(), RacerRoute::trophies);
    EXPECT_EQ(textOf(window, "trophies.count"),
              QStringLiteral("%1 %2").arg(trophyTotal).arg(trophyTotal == 1 ? "trophy" : "trophies"));
    ASSERT_TRUE(tabTo(window, "trophies.hero"));
    key(window, Qt::Key_Return);
    ASSERT_EQ(model.route(), RacerRoute::home);
    EXPECT_EQ(model.store()->headList(), headBefore);
    ASSERT_TRUE(press(window, "nav.practice"));
    EXPECT_EQ(model.route(), RacerRoute::practice);
    // The whole keypad, its bottom row included, without scrolling.
    atEverySize(window, "practice", [&] {
        for (const char* key : {"key.7", "key.1", "key.delete", "key.0", "practice.check"}) {
            EXPECT_TRUE(shownWhole(window, key));
        }
    });

    model.shutdown();
}

// The race randomness of the season test's two games. The second starts elsewhere: the same
// bytes would make the first game's race and operation IDs again, which the store answers with
// the first game's receipts.
constexpr std::uint64_t kSeasonWinRandom = 0x5EED0039;
constexpr std::uint64_t kNextWinRandom = 0x5EED0040;

// The practised racer's way into a showdown, by clicks: practice, "Race!", the preview's
// "Start race" and the sheet's "Let's race!"; then frames a quarter second apart until the race
// is over, and the result's cue pauses released. False when a step was not on screen.
::testing::AssertionResult raceTheNextShowdown(QQuickWindow* window, SteppedGame& game) {
    // The game opens on practice for a racer who has one.
    if (!visibleItem(window, "practice.race") && !press(window, "nav.practice")) {
        return ::testing::AssertionFailure() << "neither practice nor its button is on screen";
    }
    for (const char* step : {"practice.race", "preview.hero", "raceConfirm.start"}) {
        if (!press(window, step)) return ::testing::AssertionFailure() << step << " is not on screen";
    }
    for (int i = 0; i < 50 && !game.renderer; ++i) (void)window->grabWindow(), settle();
    if (!game.renderer) {
        return ::testing::AssertionFailure() << "no race is drawn; route " << static_cast<int>(game.model().route())
                                             << ", " << game.model().racePresentationKindText().toStdString() << ", sheet "
                                             << game.root().sheetKindText().toStdString();
    }
    for (int frame = 0; frame < 4000 && game.model().racePresentationKindText() == "racing"; ++frame) {
        game.now = frame * 0.25;
        if (auto tick = game.renderer->onFrame()) tick(game.now);
    }
    if (game.model().route() != RacerRoute::result) return ::testing::AssertionFailure() << "the race did not end";
    game.releasePauses();
    return ::testing::AssertionSuccess();
}

// The season memory as a fresh session reads it from the store.
std::map<Uuid, std::int64_t> storedAnnouncedSeasons(RacerShellModel& model) {
    RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
    return fresh.seasonMetadata().announcedSeasons;
}

// A racer with eleven showdowns won wins the twelfth through the window: Zarov Edur announces
// season 2 on the result, and this computer keeps the announcement. A new game over the same
// data then plays on without announcing it again. Each game runs in a process of its own
// (RaceWindowSeason below).
TEST(RaceWindow, WinningTheTwelfthShowdownAnnouncesSeasonTwoOnceOnThisComputer) {
    QTemporaryDir data(QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath())
                           .filePath(QStringLiteral("race-window-season-XXXXXX")));
    ASSERT_TRUE(TestSupport::playInOwnProcess(QStringLiteral("RaceWindowSeason.TheTwelfthWinAnnouncesSeasonTwo"), data.path()));
    EXPECT_TRUE(TestSupport::playInOwnProcess(QStringLiteral("RaceWindowSeason.ANewGameDoesNotAnnounceItAgain"), data.path()));
}

TEST(RaceWindowSeason, TheTwelfthWinAnnouncesSeasonTwo) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of the season test, in its own process";
    SteppedGame game(kSeasonWinRandom);
    QQuickWindow* window = game.launch();
    ASSERT_NE(window, nullptr) << "the race scene needs OpenGL and an active window: run under xvfb-run";
    RacerShellModel& model = game.model();
    // Eleven showdowns won through the session: the next win finishes season 1.
    const Uuid racer = prepareRacer(model, {.completedWins = 11, .buysToWin = true});
    ASSERT_EQ(model.session()->profileState(racer).completedWins, 11);
    ASSERT_TRUE(model.collections().seasonMetadata().announcedSeasons.empty());

    // Showdown 12 until it is won, practice filling the meter between tries.
    TestSupport::RacerPreparer practice(*model.session(), *model.content());
    for (int race = 0; race < 8 && model.session()->profileState(racer).completedWins < 12; ++race) {
        if (race > 0) {
            practice.fillMeter(racer);
            model.loadDurableState();
            ASSERT_TRUE(press(window, "nav.home"));
        }
        ASSERT_TRUE(raceTheNextShowdown(window, game));
    }
    ASSERT_EQ(model.session()->profileState(racer).completedWins, 12) << "eight showdowns lost in a row";
    ASSERT_NE(visibleItem(window, "result.title"), nullptr);
    // Zarov Edur's season line on the result, and this computer's memory of the season.
    EXPECT_EQ(textOf(window, "result.season"), "Season 2! I upgraded my garage. Zero chance, racer!");
    EXPECT_EQ(textOf(window, "result.seasonNext"),
              "Season 2 starts now: a new look for every course, faster machines for Zarov Edur, and the " +
                  QString::fromStdString(model.collections().cupName(RavuzUzov::CupKind::top(2))) + " to win!");
    EXPECT_NE(visibleItem(window, "result.seasonRival"), nullptr);
    EXPECT_EQ(storedAnnouncedSeasons(model), (std::map<Uuid, std::int64_t>{{racer, 2}}));
    tallPicture(window, "season-result-whole", 2000);
    // The season card, scrolled to, stands whole above "Collect trophy" at every size.
    atEverySize(window, "season-result", [&] {
        ASSERT_TRUE(scrollTo(window, "result.seasonNext"));
        EXPECT_TRUE(shownWhole(window, "result.season"));
        EXPECT_TRUE(shownWhole(window, "result.seasonNext"));
        EXPECT_TRUE(shownWhole(window, "result.hero", true));
    });

    // Practice fills the meter again; the child leaves the result for the launch pad.
    practice.fillMeter(racer);
    ASSERT_TRUE(press(window, "nav.home"));

    // The trophy room after the first season: its top cup is the racer's, beside the bronze and
    // silver cups the season's showdowns won.
    ASSERT_TRUE(press(window, "nav.trophies"));
    ASSERT_EQ(model.route(), RacerRoute::trophies);
    const auto hasWords = [](QQuickItem* item, const QString& words) {
        QList<QQuickItem*> pending{item};
        while (!pending.isEmpty()) {
            QQuickItem* each = pending.takeFirst();
            if (each->isVisible() && each->property("text").toString() == words) return true;
            pending << each->childItems();
        }
        return false;
    };
    QQuickItem* seasonCup = visibleItem(window, "trophies.cup.3");
    ASSERT_NE(seasonCup, nullptr);
    EXPECT_TRUE(hasWords(seasonCup, QStringLiteral("Yours!")));
    const auto cups = model.collections().cupCabinet();
    for (const auto& [name, shelf] : {std::pair{"trophies.cup.1", cups.bronze}, std::pair{"trophies.cup.2", cups.silver}}) {
        QQuickItem* row = visibleItem(window, name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_GT(shelf.rollup.count, 0) << name;
        EXPECT_TRUE(hasWords(row, QString::fromStdString(shelf.rollup.count < 2 ? shelf.title : shelf.title + "s"))) << name;
    }
    picture(window, "season-trophies");
    ASSERT_TRUE(press(window, "trophies.hero"));
    EXPECT_EQ(model.route(), RacerRoute::home);
    model.shutdown();
}

// The game started again over the data of the one above: the season comes back as already
// announced, and the next win shows no season card.
TEST(RaceWindowSeason, ANewGameDoesNotAnnounceItAgain) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of the season test, in its own process";
    SteppedGame game(kNextWinRandom);
    QQuickWindow* window = game.launch();
    ASSERT_NE(window, nullptr);
    RacerShellModel& model = game.model();
    ASSERT_TRUE(model.profile()) << "no racer is current in the new game";
    const Uuid racer = model.profile()->id;
    EXPECT_EQ(model.collections().seasonMetadata().announcedSeasons, (std::map<Uuid, std::int64_t>{{racer, 2}}));
    // Showdowns until the next win, practice filling the meter between them; no result shows
    // the season card.
    TestSupport::RacerPreparer practice(*model.session(), *model.content());
    for (int race = 0; race < 8 && model.session()->profileState(racer).completedWins < 13; ++race) {
        if (race > 0) {
            practice.fillMeter(racer);
            model.loadDurableState();
            ASSERT_TRUE(press(window, "nav.home"));
        }
        ASSERT_TRUE(raceTheNextShowdown(window, game));
        ASSERT_NE(visibleItem(window, "result.title"), nullptr);
        EXPECT_EQ(visibleItem(window, "result.season"), nullptr);
    }
    ASSERT_EQ(model.session()->profileState(racer).completedWins, 13) << "eight showdowns lost in a row";
    EXPECT_EQ(storedAnnouncedSeasons(model), (std::map<Uuid, std::int64_t>{{racer, 2}}));
    picture(window, "season-next-game-result");
    model.shutdown();
}

// A racer who has won the season's first showdown in nine seasons wins it a tenth time through
// the window: the result's roll-up card says the ten trophies of that course became one, the
// sentence is announced once, and this computer marks the course's roll-up at ten
// (RaceWindowRollup below, a game of its own).
TEST(RaceWindow, TheTenthTrophyOfOneCourseRollsTheTenIntoOne) {
    QTemporaryDir data(QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath())
                           .filePath(QStringLiteral("race-window-rollup-XXXXXX")));
    EXPECT_TRUE(TestSupport::playInOwnProcess(QStringLiteral("RaceWindowRollup.*"), data.path()));
}

TEST(RaceWindowRollup, TenTrophiesOfOneCourseBecomeA10xTrophy) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of the roll-up test, in its own process";
    SteppedGame game(kNextWinRandom);
    QQuickWindow* window = game.launch();
    ASSERT_NE(window, nullptr) << "the race scene needs OpenGL and an active window: run under xvfb-run";
    RacerShellModel& model = game.model();
    // Nine seasons won through the session, the garage bought up as a keen child buys it (the
    // pro cars among it): the next showdown is the tenth season's first, on the course whose
    // nine trophies the racer holds.
    constexpr std::int64_t kNineSeasons = 9 * 12;
    const Uuid racer = prepareRacer(model, {.completedWins = kNineSeasons, .buysToWin = true});
    const std::string course = RavuzUzov::event(*model.content(), kNineSeasons).courseID;
    ASSERT_EQ(model.session()->profileState(racer).courseWins().at(course), 9);
    ASSERT_TRUE(model.collections().seasonMetadata().celebratedRollups.empty());

    TestSupport::RacerPreparer practice(*model.session(), *model.content());
    for (int race = 0; race < 8 && model.session()->profileState(racer).completedWins == kNineSeasons; ++race) {
        if (race > 0) {
            practice.fillMeter(racer);
            model.loadDurableState();
            ASSERT_TRUE(press(window, "nav.home"));
        }
        ASSERT_TRUE(raceTheNextShowdown(window, game));
    }
    ASSERT_EQ(model.session()->profileState(racer).completedWins, kNineSeasons + 1) << "eight showdowns lost in a row";
    ASSERT_EQ(model.session()->profileState(racer).courseWins().at(course), 10);

    // The card, its row spoken as its sentence; the merge announces it once.
    const QString sentence = QStringLiteral("10 trophies became a 10\u00D7 trophy!");
    ASSERT_TRUE(scrollTo(window, "result.rollup"));
    EXPECT_EQ(TestSupport::labelOf(window, "result.rollup"), sentence);
    QElapsedTimer merging;
    merging.start();
    while (!Announcer::shared().recentTexts().contains(sentence) && merging.elapsed() < 5000) {
        (void)window->grabWindow();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    EXPECT_EQ(Announcer::shared().recentTexts().count(sentence), 1);
    picture(window, "rollup-result");
    tallPicture(window, "rollup-result-whole", 2200);
    // This computer's memory of the roll-up, as a fresh session reads it from the store.
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        const auto marks = fresh.seasonMetadata().celebratedRollups;
        ASSERT_TRUE(marks.contains(racer));
        EXPECT_EQ(marks.at(racer), (std::map<std::string, std::int64_t>{{course, 10}}));
    }
    // Leaving and coming back to the launch pad says it no more.
    ASSERT_TRUE(press(window, "nav.home"));
    EXPECT_EQ(Announcer::shared().recentTexts().count(sentence), 1);
    model.shutdown();
}

// Race items and the racer's looks in a showdown through the window (RaceWindowItems below, a
// game of its own).
TEST(RaceWindow, ThePitStopItemsAndTheWinCelebrationInAShowdown) {
    QTemporaryDir data(QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath())
                           .filePath(QStringLiteral("race-window-items-XXXXXX")));
    EXPECT_TRUE(TestSupport::playInOwnProcess(QStringLiteral("RaceWindowItems.*"), data.path()));
}

// The first cosmetic on sale in the street edition for the starter car that passes `fits`.
RavuzUzov::CosmeticDefinition onSale(const RavuzUzov::GameContent& content, RavuzUzov::CosmeticSlot slot,
                                     const std::function<bool(const RavuzUzov::CosmeticDefinition&)>& fits) {
    for (const auto& cosmetic : content.depth->cosmeticsIn(slot)) {
        if (cosmetic.isAvailable(std::string("balanced"), std::nullopt, RavuzUzov::RacerTheme::street) && fits(cosmetic)) {
            return cosmetic;
        }
    }
    ADD_FAILURE() << "no cosmetic on sale for slot " << static_cast<int>(slot);
    return {};
}

// A racer with the pit stop open, wearing a bought paint and celebration, buys a basket in the
// pit stop (a second one after a failed save, charged once), packs a booster and the race
// camera before the showdown, sees the booster's chip during the race and the items card
// after it, and opens the album from there, where a tap on the race's postcard plays it again.
// A won showdown then plays the celebration over the result.
TEST(RaceWindowItems, ThePitStopTheSlotsTheChipsTheItemsCardAndTheCelebration) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of the items test, in its own process";
    SteppedGame game;
    QQuickWindow* window = game.launch();
    ASSERT_NE(window, nullptr) << "the race scene needs OpenGL and an active window: run under xvfb-run";
    RootController& root = game.root();
    RacerShellModel& model = game.model();
    auto& session = *model.session();
    const auto& content = *model.content();
    using RavuzUzov::CosmeticSlot;
    using RacerStorage::ProfileCommand;

    // The pit stop open, coins for two baskets, a paint and a celebration, bought and worn.
    const auto paint = onSale(content, CosmeticSlot::paint, [](const auto& c) { return c.parsedColour().has_value(); });
    const auto celebration = onSale(content, CosmeticSlot::celebration, [](const auto& c) { return c.celebrationStyle().has_value(); });
    const std::int64_t looksPrice = paint.pricePoints.value_or(0) + celebration.pricePoints.value_or(0);
    TestSupport::RacerPreparer preparer(session, content);
    const Uuid racer = preparer.createPrepared(
        model.access(), {.completedWins = std::nullopt, .pointsUnits = (looksPrice + 400) * 16, .fullMeter = true, .buysToWin = true});
    int next = 1;
    session.performGarage(racer, TestSupport::commandID(next++), ProfileCommand::BuyCosmetic{paint.id});
    session.performGarage(racer, TestSupport::commandID(next++), ProfileCommand::BuyCosmetic{celebration.id});
    const auto prepared = session.profileState(racer);
    const std::string vehicle = prepared.selectedVehicleID.value_or("balanced");
    session.performGarage(racer, TestSupport::commandID(next++),
                          ProfileCommand::SetLook{vehicle, RacerStorage::CosmeticLook{}.equip(paint.id, CosmeticSlot::paint)});
    const auto profileLook = prepared.profileLook.equip(celebration.id, CosmeticSlot::celebration);
    session.performGarage(racer, TestSupport::commandID(next++), ProfileCommand::SetProfileLook{profileLook});
    model.completeIntro();
    model.loadDurableState();

    // The pit stop, from the garage's tab: two boosters and the race camera.
    ASSERT_TRUE(TestSupport::goFromHome(window, "nav.garage"));
    ASSERT_TRUE(press(window, "garage.tab.pitStop"));
    picture(window, "pit-card");
    ASSERT_TRUE(press(window, "garage.openPitStop"));
    ASSERT_EQ(root.sheetKindText(), "pitStop");
    const auto before = session.profileState(racer);
    ASSERT_TRUE(press(window, "pit.add.booster"));
    ASSERT_TRUE(press(window, "pit.add.booster"));
    ASSERT_TRUE(press(window, "pit.add.race-camera"));
    picture(window, "pit-sheet-basket");
    ASSERT_TRUE(press(window, "pit.confirm"));
    QQuickItem* bought = visibleItem(window, "pit.bought");
    ASSERT_NE(bought, nullptr);
    EXPECT_TRUE(Announcer::shared().recentTexts().contains("In the pit: 110 coins spent"));
    // The confirmation comes in to its full size.
    QElapsedTimer comingIn;
    comingIn.start();
    while ((std::abs(bought->scale() - 1) > 0.002 || bought->opacity() < 0.999) && comingIn.elapsed() < 3000) {
        (void)window->grabWindow();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    EXPECT_NEAR(bought->scale(), 1, 0.01);
    EXPECT_NEAR(bought->opacity(), 1, 0.01);
    picture(window, "pit-sheet-bought");
    const auto held = [](const RacerStorage::ProfileState& state, const std::string& item) {
        const auto found = state.inventory.find(item);
        return found == state.inventory.end() ? std::int64_t{0} : found->second;
    };
    const auto receiptsOf = [](const RacerStorage::ProfileState& state) {
        int n = 0;
        for (const auto& [id, receipt] : state.transactions) n += receipt.kind == "buyItems";
        return n;
    };
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        const auto after = fresh.profileState(racer);
        EXPECT_EQ(held(after, "booster"), held(before, "booster") + 2);
        EXPECT_EQ(held(after, "race-camera"), held(before, "race-camera") + 1);
        EXPECT_EQ(receiptsOf(after), receiptsOf(before) + 1);
        EXPECT_EQ(after.economy.availablePointsUnits, before.economy.availablePointsUnits - 110 * 16);
        bool counted = false;
        for (const auto& [key, value] : after.counters) {
            const auto old = before.counters.find(key);
            counted = counted || value - (old == before.counters.end() ? 0 : old->second) == 110;
        }
        EXPECT_TRUE(counted) << "no counter rose by the 110 coins spent";
    }

    // A basket beyond the racer's coins says what is missing; emptied again, nothing is bought.
    std::vector<std::string> added;
    for (const auto& item : content.depth->items) {
        const QByteArray add = ("pit.add." + item.id).c_str();
        for (int n = 0; n < 9 && !visibleItem(window, "pit.need") && press(window, add.constData()); ++n) added.push_back(item.id);
        if (visibleItem(window, "pit.need")) break;
    }
    ASSERT_NE(visibleItem(window, "pit.need"), nullptr);
    EXPECT_FALSE(visibleItem(window, "pit.confirm")->isEnabled());
    picture(window, "pit-sheet-short");
    for (const auto& item : added) ASSERT_TRUE(press(window, ("pit.remove." + item).c_str()));
    EXPECT_EQ(visibleItem(window, "pit.need"), nullptr);

    // A second basket whose first save fails: the sheet says so; Buy again charges once.
    const auto beforeGrip = session.profileState(racer);
    ASSERT_TRUE(press(window, "pit.add.grip"));
    RacerStorage::StoreFaults faults;
    model.store()->commitHook().observer = &faults;
    faults.fault = RacerStorage::StoreCommitPoint::beforeSave;
    ASSERT_TRUE(press(window, "pit.confirm"));
    EXPECT_NE(visibleItem(window, "pit.retryNote"), nullptr);
    model.store()->commitHook().observer = nullptr;
    ASSERT_TRUE(press(window, "pit.confirm"));
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        const auto after = fresh.profileState(racer);
        EXPECT_EQ(held(after, "grip"), held(beforeGrip, "grip") + 1);
        EXPECT_EQ(receiptsOf(after), receiptsOf(beforeGrip) + 1);
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &escape);
    settle();
    ASSERT_EQ(root.sheetKindText(), "");

    // The preview: the first slot takes a booster in the picker, the race camera rides along.
    ASSERT_TRUE(press(window, "nav.home"));
    ASSERT_TRUE(press(window, "nav.practice"));
    ASSERT_TRUE(press(window, "practice.race"));
    ASSERT_EQ(model.route(), RacerRoute::preview);
    QQuickItem* art = visibleItem(window, "preview.vehicleLook");
    ASSERT_NE(art, nullptr);
    const auto previewLook = art->property("look").value<RacerRendering::RaceVehicleLook>();
    ASSERT_TRUE(previewLook.paint.has_value());
    EXPECT_EQ(*previewLook.paint, *paint.parsedColour());
    ASSERT_TRUE(scrollTo(window, "preview.slot.0"));
    picture(window, "preview-items-empty");
    ASSERT_TRUE(press(window, "preview.slot.0"));
    ASSERT_EQ(root.sheetKindText(), "items");
    picture(window, "picker-slot");
    EXPECT_TRUE(TestSupport::everyControlNamed(window)) << "the items picker";
    ASSERT_TRUE(press(window, "items.row.booster"));
    ASSERT_TRUE(press(window, "items.confirm"));
    EXPECT_EQ(root.sheetKindText(), "");
    ASSERT_TRUE(press(window, "preview.extra.race-camera"));
    ASSERT_TRUE(scrollTo(window, "preview.slot.0"));
    picture(window, "preview-items-filled");
    EXPECT_TRUE(TestSupport::everyControlNamed(window)) << "the preview with its items";
    // An extra the racer does not own opens the picker for extras; Escape leaves it unbought.
    for (const auto& item : content.depth->items) {
        const std::string id = "preview.extra." + item.id;
        if (item.id == "race-camera" || !visibleItem(window, id.c_str())) continue;
        ASSERT_TRUE(press(window, id.c_str()));
        ASSERT_EQ(root.sheetKindText(), "items");
        picture(window, "picker-extras");
        QCoreApplication::sendEvent(window, &escape);
        settle();
        EXPECT_EQ(root.sheetKindText(), "");
        break;
    }

    // The race: the booster's chip waits for GO; the scene draws the car in its paint.
    ASSERT_TRUE(press(window, "preview.hero"));
    ASSERT_TRUE(press(window, "raceConfirm.start"));
    ASSERT_EQ(model.route(), RacerRoute::race);
    ASSERT_NE(game.renderer, nullptr);
    ASSERT_TRUE(game.playerLook.has_value());
    EXPECT_EQ(game.playerLook->paint, paint.parsedColour());
    const Uuid raceID = model.racePlayback()->raceID();
    QQuickItem* chip = visibleItem(window, "race.item.booster");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->property("c").toMap().value("status").toString(), "Ready for GO!");
    bool sparkSeen = false;
    for (int frame = 0; frame < 4000 && model.racePresentationKindText() == "racing"; ++frame) {
        game.now = frame * 0.25;
        if (auto tick = game.renderer->onFrame()) tick(game.now);
        if (!sparkSeen && model.racePresentationKindText() == "racing") {
            if (QQuickItem* shown = visibleItem(window, "race.item.booster"); shown && shown->property("c").toMap().value("active").toBool()) {
                sparkSeen = true;
                picture(window, "race-chips-active");
            }
        }
    }
    ASSERT_EQ(model.route(), RacerRoute::result);
    game.releasePauses();

    // A won showdown plays the equipped celebration over the whole window; a lost one none.
    const auto expectCelebration = [&](bool won) {
        QQuickItem* shown = TestSupport::visibleItemOfType(window, "RacerWinCelebration");
        if (!won) {
            EXPECT_EQ(shown, nullptr);
            return;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->property("item").value<RavuzUzov::CosmeticDefinition>().id, celebration.id);
        EXPECT_EQ(shown->width(), window->width());
        EXPECT_EQ(shown->height(), window->height());
        EXPECT_TRUE(shown->property("animating").toBool());
    };
    const auto wonLast = [&] {
        const auto now = session.profileState(racer);
        return now.completedWins > prepared.completedWins;
    };
    expectCelebration(wonLast());
    if (wonLast()) picture(window, "result-celebration");

    // The result's items card.
    ASSERT_NE(visibleItem(window, "result.postcard"), nullptr);
    tallPicture(window, "result-items-whole", 2200);
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        const auto after = fresh.profileState(racer);
        ASSERT_TRUE(after.races.contains(raceID));
        EXPECT_EQ(after.races.at(raceID).items, (std::optional<std::vector<std::string>>{{"booster", "race-camera"}}));
        bool postcard = false;
        for (const auto& card : after.album) postcard = postcard || card.id == raceID;
        EXPECT_TRUE(postcard);
        EXPECT_EQ(after.profileLook, profileLook);
    }

    // "See it" opens the album; the celebration does not follow.
    ASSERT_TRUE(press(window, "result.openAlbum"));
    EXPECT_EQ(model.route(), RacerRoute::stickers);
    EXPECT_EQ(TestSupport::visibleItemOfType(window, "RacerWinCelebration"), nullptr);

    // A tap on the postcard plays its race again in the scene, on the stepped clock to its end,
    // and comes back to the postcards; the replay stores nothing.
    const QString albumCount = textOf(window, "album.count");
    ASSERT_TRUE(scrollTo(window, "album.postcard"));
    QQuickItem* postcard = visibleItem(window, "album.postcard");
    ASSERT_NE(postcard, nullptr);
    const auto headsBeforeReplay = model.store()->headList();
    const auto racesBeforeReplay = session.profileState(racer).races.size();
    game.renderer = nullptr;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, sceneRect(postcard).center().toPoint());
    settle();
    ASSERT_EQ(model.route(), RacerRoute::race);
    ASSERT_EQ(model.racePresentationKindText(), "postcard");
    ASSERT_NE(game.renderer, nullptr);
    EXPECT_EQ(game.playerLook->paint, paint.parsedColour());
    bool replayMidway = false;
    for (int frame = 0; frame < 4000 && model.racePresentationKindText() == "postcard"; ++frame) {
        game.now = frame * 0.25;
        if (auto tick = game.renderer->onFrame()) tick(game.now);
        if (!replayMidway && model.racePresentationKindText() == "postcard" && model.racePlayback()->progress() >= 0.5) {
            replayMidway = true;
            picture(window, "postcard-replay");
        }
    }
    EXPECT_TRUE(replayMidway);
    ASSERT_EQ(model.racePresentationKindText(), "idle");
    EXPECT_EQ(model.route(), RacerRoute::stickers);
    EXPECT_EQ(model.collections().stickerBookTab(), StickerBookTab::postcards);
    EXPECT_EQ(textOf(window, "album.count"), albumCount);
    EXPECT_NE(visibleItem(window, "album.postcard"), nullptr);
    EXPECT_EQ(model.store()->headList(), headsBeforeReplay);
    EXPECT_EQ(session.profileState(racer).races.size(), racesBeforeReplay);

    // Showdowns until one is won.
    for (int race = 0; race < 6 && !wonLast(); ++race) {
        preparer.fillMeter(racer);
        model.loadDurableState();
        ASSERT_TRUE(press(window, "nav.home"));
        ASSERT_TRUE(raceTheNextShowdown(window, game));
        expectCelebration(wonLast());
        if (wonLast()) picture(window, "result-celebration");
    }
    ASSERT_TRUE(wonLast()) << "seven showdowns lost in a row";
    EXPECT_EQ(session.profileState(racer).profileLook, profileLook);
    model.shutdown();
}

}  // namespace
