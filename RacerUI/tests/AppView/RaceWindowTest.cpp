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
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Shell/RacerShellModel.h"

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
#include "RavuzUzov/Base/RandomSource.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using RavuzUzov::Uuid;

// Set for the games a test runs in processes of its own, over data folders it gives them (the
// shell model lives as long as its process, so each game needs one).
constexpr const char* kOwnProcessGame = "RACER_OWN_PROCESS_GAME";

class RaceWindowGame : public ::testing::Environment {
public:
    void SetUp() override {
        // In memory when the machine has it: a prepared racer takes hundreds of commands.
        folder_ = new QTemporaryDir(QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                                                        : QDir::tempPath())
                                        .filePath(QStringLiteral("race-window-XXXXXX")));
        const std::string root = folder_->path().toStdString();
        // A game in a process of its own plays over the data folders it was given.
        if (!qEnvironmentVariableIsSet(kOwnProcessGame)) {
            ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
            ::setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
        }
        ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
        // Each grab draws one frame on this thread.
        ::setenv("QSG_RENDER_LOOP", "basic", 1);
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        app_ = new QGuiApplication(argc_, argv_);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        delete app_;
        delete folder_;
    }

private:
    int argc_ = 1;
    char name_[24] = "race-window-tests";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication* app_ = nullptr;
    QTemporaryDir* folder_ = nullptr;
};
[[maybe_unused]] const auto* const kGame = ::testing::AddGlobalTestEnvironment(new RaceWindowGame);

// The same bytes on every run: race IDs and the race's seed are fixed.
struct SeededRandom final : RavuzUzov::RandomSource {
    explicit SeededRandom(std::uint64_t start = 0x5EED0039) : state(start) {}
    std::uint64_t state;
    void fill(std::span<std::uint8_t> bytes) override {
        for (auto& byte : bytes) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            byte = static_cast<std::uint8_t>(state >> 56);
        }
    }
};

void settle() {
    for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
}

void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found) {
    if (!item) return;
    if (item->objectName() == name) found << item;
    for (QQuickItem* child : item->childItems()) collect(child, name, found);
}

// A visible item of that name anywhere in the window (sheets included), else null.
QQuickItem* visibleItem(QQuickWindow* window, const char* name) {
    settle();
    QList<QQuickItem*> found;
    QQuickItem* root = window->contentItem();
    while (root->parentItem()) root = root->parentItem();
    collect(root, QString::fromUtf8(name), found);
    for (QQuickItem* item : found) {
        if (item->isVisible()) return item;
    }
    return nullptr;
}

// The visible text item showing exactly these words, else null.
QQuickItem* visibleTextItem(QQuickWindow* window, const QString& words) {
    settle();
    QQuickItem* root = window->contentItem();
    while (root->parentItem()) root = root->parentItem();
    QList<QQuickItem*> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (item->isVisible() && item->property("text").toString() == words) return item;
        pending << item->childItems();
    }
    return nullptr;
}

// The words of the first text item inside an item, depth first.
QString textUnder(QQuickItem* item) {
    const QString text = item->property("text").toString();
    if (!text.isEmpty()) return text;
    for (QQuickItem* child : item->childItems()) {
        if (QString found = textUnder(child); !found.isEmpty()) return found;
    }
    return {};
}

QString textOf(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    return item ? item->property("text").toString() : QStringLiteral("<%1 not on screen>").arg(QString::fromUtf8(name));
}

bool press(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    if (!item || !item->isEnabled()) return false;
    QMetaObject::invokeMethod(item, "clicked");
    settle();
    return true;
}

// The window as drawn now, saved when pictures are asked for. For a picture the window's own
// transitions (fades, pop-ins, the trophy's reveal) first run to their end in real time; the
// race itself stands still meanwhile, its clock being the test's.
void picture(QQuickWindow* window, const char* name) {
    settle();
    const QByteArray folder = qgetenv("RACER_RACE_PICTURES");
    if (!folder.isEmpty()) {
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 1200) {
            (void)window->grabWindow();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
        }
    }
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    if (folder.isEmpty()) return;
    const QString file = QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromUtf8(name) + QStringLiteral(".png");
    EXPECT_TRUE(image.save(file)) << file.toStdString();
}

// The whole of a scrolling screen: the window made tall for one picture (pictures only).
void tallPicture(QQuickWindow* window, const char* name, int height = 1500) {
    if (qEnvironmentVariableIsEmpty("RACER_RACE_PICTURES")) return;
    const QSize size = window->size();
    window->resize(size.width(), height);
    picture(window, name);
    window->resize(size);
    settle();
}

// Scrolls the screen that holds the named item until the item stands whole in view, as a child
// scrolls to it; false when the item is not on screen.
bool scrollTo(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    if (!item) return false;
    QQuickItem* flickable = item->parentItem();
    while (flickable && !flickable->inherits("QQuickFlickable")) flickable = flickable->parentItem();
    if (!flickable) return true;
    QQuickItem* content = flickable->property("contentItem").value<QQuickItem*>();
    const QRectF rect = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
    const qreal most = std::max<qreal>(0, flickable->property("contentHeight").toReal() - flickable->height());
    flickable->setProperty("contentY", std::clamp<qreal>(rect.top() - 24, 0, most));
    settle();
    return true;
}

// The sizes a family's window takes: the smallest the window allows, the size it opens at and a
// full-HD screen.
constexpr QSize kWindowSizes[] = {QSize(800, 600), QSize(900, 650), QSize(1920, 1080)};

QRectF sceneRect(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

// Whether the whole of the named item is on screen without scrolling: inside the window and,
// unless it belongs to the hero bar along the bottom, above that bar.
::testing::AssertionResult shownWhole(QQuickWindow* window, const char* name, bool inHeroBar = false) {
    QQuickItem* item = visibleItem(window, name);
    if (!item) return ::testing::AssertionFailure() << name << " is not on screen";
    qreal floor = window->height();
    if (QQuickItem* bar = visibleItem(window, "shell.heroBar"); bar && !inHeroBar) floor = sceneRect(bar).top();
    const QRectF rect = sceneRect(item);
    if (rect.top() < 0 || rect.left() < 0 || rect.right() > window->width() + 0.5 || rect.bottom() > floor + 0.5) {
        return ::testing::AssertionFailure() << name << " spans (" << rect.left() << ", " << rect.top() << ") to ("
                                             << rect.right() << ", " << rect.bottom() << ") in a " << window->width()
                                             << " x " << window->height() << " window, content above " << floor;
    }
    return ::testing::AssertionSuccess();
}

// The screen on screen now at each window size: laid out, checked, and saved as "<name>-<w>x<h>"
// when pictures are asked for; the window then gets its size back.
void atEverySize(QQuickWindow* window, const char* name, const std::function<void()>& check) {
    const QSize size = window->size();
    for (const QSize& each : kWindowSizes) {
        window->resize(each);
        settle();
        (void)window->grabWindow();
        settle();
        SCOPED_TRACE(QStringLiteral("%1 at %2 x %3").arg(QString::fromUtf8(name)).arg(each.width()).arg(each.height()).toStdString());
        check();
        picture(window, QStringLiteral("%1-%2x%3").arg(QString::fromUtf8(name)).arg(each.width()).arg(each.height()).toUtf8().constData());
    }
    window->resize(size);
    settle();
}

// The game launched as main launches it, its window active as a child's would be (the race
// plays only while it is), with the seams a test drives: seeded race randomness, the scene
// renderer on a stepped clock and the pauses between result cues held until released.
class SteppedGame {
public:
    explicit SteppedGame(std::uint64_t raceRandomStart = 0x5EED0039) : random_(raceRandomStart) {}

    // The window, or null when it did not launch with OpenGL and the focus.
    QQuickWindow* launch() {
        window_ = game_.launch(RavuzUzov::RacerTheme::street);
        if (!window_) return nullptr;
        window_->requestActivate();
        for (int i = 0; i < 200 && QGuiApplication::applicationState() != Qt::ApplicationActive; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) return nullptr;
        root().setScenePhase(ScenePhase::active);
        settle();
        (void)window_->grabWindow();
        // The race scene needs OpenGL: run under xvfb-run.
        if (window_->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL) return nullptr;
        auto& shell = model();
        shell.raceRandom = &random_;
        shell.raceRendererFactory = [this](const RacerRendering::RaceSceneSetup& setup) {
            auto made = std::make_unique<RacerRendering::SpriteRaceRenderer>(setup);
            made->item()->setClock([this] { return now; });
            renderer = made.get();
            return std::unique_ptr<RacerRendering::RaceRenderer>(std::move(made));
        };
        shell.resultCueSleep = [this](double, std::function<void(bool)> done) { pauses.push_back(std::move(done)); };
        return window_;
    }

    RootController& root() { return *game_.root(); }
    RacerShellModel& model() { return root().model(); }

    // Releases the held pauses, and those their cues hold in turn, in order.
    void releasePauses() {
        while (!pauses.empty()) {
            auto done = std::move(pauses.front());
            pauses.erase(pauses.begin());
            done(true);
            settle();
        }
    }

    double now = 0;
    RacerRendering::SpriteRaceRenderer* renderer = nullptr;
    std::vector<std::function<void(bool)>> pauses;

private:
    SeededRandom random_;  // outlives the game, which reads it
    GameLaunch game_;
    QQuickWindow* window_ = nullptr;
};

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
            EXPECT_NE(visibleTextItem(window, QStringLiteral("Your race is saved. Its result won't change.")), nullptr);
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

    // "Collect trophy" shows the trophies; the launch pad leads back to practice.
    ASSERT_TRUE(press(window, "result.hero"));
    EXPECT_EQ(model.route(), RacerRoute::trophies);
    ASSERT_TRUE(press(window, "nav.home"));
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

// Runs the test cases `filter` names in a new process of this program, as their own game over
// the data folders under `root`.
::testing::AssertionResult playInOwnProcess(const QString& filter, const QString& root) {
    QProcess game;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromUtf8(kOwnProcessGame), QStringLiteral("1"));
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        environment.insert(QString::fromUtf8(name), root + QLatin1Char('/') + QString::fromUtf8(name));
    }
    game.setProcessEnvironment(environment);
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    if (!game.waitForFinished(300'000)) return ::testing::AssertionFailure() << filter.toStdString() << " did not end";
    const QString output = QString::fromUtf8(game.readAll());
    if (game.exitStatus() != QProcess::NormalExit || game.exitCode() != 0 ||
        !output.contains(QStringLiteral("[  PASSED  ] 1 test"))) {
        return ::testing::AssertionFailure() << output.toStdString();
    }
    return ::testing::AssertionSuccess();
}

// A racer with eleven showdowns won wins the twelfth through the window: Zarov Edur announces
// season 2 on the result, and this computer keeps the announcement. A new game over the same
// data then plays on without announcing it again. Each game runs in a process of its own
// (RaceWindowSeason below).
TEST(RaceWindow, WinningTheTwelfthShowdownAnnouncesSeasonTwoOnceOnThisComputer) {
    QTemporaryDir data(QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath())
                           .filePath(QStringLiteral("race-window-season-XXXXXX")));
    ASSERT_TRUE(playInOwnProcess(QStringLiteral("RaceWindowSeason.TheTwelfthWinAnnouncesSeasonTwo"), data.path()));
    EXPECT_TRUE(playInOwnProcess(QStringLiteral("RaceWindowSeason.ANewGameDoesNotAnnounceItAgain"), data.path()));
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

    // Practice fills the meter again; the child leaves the result, and the game is closed.
    practice.fillMeter(racer);
    ASSERT_TRUE(press(window, "nav.home"));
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

}  // namespace
