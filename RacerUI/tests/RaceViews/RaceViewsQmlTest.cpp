// Loads the race views offscreen on the software renderer and finds their key items.

// The race model's headers come before any Qt header (Qt's keyword macros).
#include "RacerUI/RaceModel/RacerRacePlayback.h"
#include "RacerUI/tests/RaceModel/PlaybackFixtures.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <functional>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/Kit/Announcer.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

// Initialised as a namespace-scope constant so that the application is registered before the tests
// run; nothing else reads the pointer. The expected texts further down use English words and a
// comma between thousands, as in "1,250 more experience".
[[maybe_unused]] const auto* const kApplication =
    TestSupport::addOffscreenQuickApplication("race-views-qml-tests", TestSupport::TestLocale::usEnglish);

// GoogleTest builds a new fixture for each test, so the engine and the window start fresh every
// time. Objects returned by load are locals of the test body and are gone before the fixture's
// members are destroyed.
class RaceViewsQml : public ::testing::Test {
protected:
    // The kit has to be on the engine before the first QML is compiled, and the constructor runs
    // ahead of every test body.
    RaceViewsQml() {
        installRacerKit(engine);
        window.resize(900, 700);
    }

    // Places the item in a window and draws it once, so layouts and bindings settle.
    void settle(QObject* object) {
        // The assertion returns from settle only, not from the calling test: an object that is no
        // visual item is recorded as a failure and the test goes on.
        auto* item = qobject_cast<QQuickItem*>(object);
        ASSERT_TRUE(item);
        // This sets the visual parent only; the caller's unique_ptr still owns the item. Items
        // settled one after the other share the window until they are destroyed.
        item->setParentItem(window.contentItem());
        // Grabbing renders a frame synchronously, which runs the pending layout work first. The
        // picture itself is not needed.
        window.show();
        (void)window.grabWindow();
    }

    // Returns an object the caller owns, or null after recording a failure with the QML errors, so
    // callers assert on it before they use it. The initial properties are set during creation,
    // before the component completes, so its startup code already sees them.
    std::unique_ptr<QObject> load(const QByteArray& body, const QVariantMap& initial = {}) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport RacerUI\n" + body, QUrl("qrc:/race-views-test.qml"));
        std::unique_ptr<QObject> object(component.createWithInitialProperties(initial));
        EXPECT_TRUE(object) << component.errorString().toStdString() << body.toStdString();
        return object;
    }

    // Items by objectName through the visual tree (a Repeater's items are not QObject children).
    static QList<QQuickItem*> findAll(QQuickItem* root, const QString& name) {
        QList<QQuickItem*> found;
        if (!root) return found;
        if (root->objectName() == name) found << root;
        for (auto* child : root->childItems()) found << findAll(child, name);
        return found;
    }

    // Searches the QObject tree below the root and takes the first match. It does not consider the
    // root itself and misses items that have only a visual parent; findAll covers those.
    static QQuickItem* find(QObject* root, const char* name) {
        auto* item = root->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_TRUE(item) << name;
        return item;
    }

    QQmlEngine engine;
    QQuickWindow window;
};

// A smoke test: a misspelt type or property, or a broken import, makes load return null. The items
// are never put in a window, so nothing is said about how they look.
TEST_F(RaceViewsQml, SmallViewsInstantiate) {
    const char* elements[] = {
        "RacerSpeechBubble { text: \"Catch me!\" }",
        "RacerVersusBars { stat: \"handling\"; you: 40; zero: 60; youName: \"Car\"; zeroName: \"Zero\" }",
        "RacerStatBar { width: 100; value: 50; tint: \"red\" }",
        "RacerMiniTrack { width: 300; height: 64; progress: 0.4; rivalProgress: 0.5 }",
        "RaceVehicleMarker { theme: \"space\"; vehicleID: \"speed\" }",
        "RaceZeroMarker { size: 40 }",
        "RaceZeroVisor { width: 30; height: 30 }",
        "RaceHalfwayMark { tint: \"red\" }",
        "RaceVehicleGlyph { theme: \"space\"; width: 28; height: 20 }",
        "RaceVehicleBadge { theme: \"street\"; vehicleID: \"rugged\" }",
        "RaceZeroMachineBadge { bodyID: \"speed\"; width: 40; height: 28 }",
    };
    // Each object is a temporary and is destroyed before the next element is compiled.
    for (const char* element : elements) EXPECT_TRUE(load(element)) << element;
}

TEST_F(RaceViewsQml, VersusBarsSpeakOneSentenceAndShowADotForZero) {
    // Accessible is an attached object that QObject::property cannot reach by a dotted name, so
    // the QML copies its name into an ordinary label property for the test to read.
    auto bars = load(
        "RacerVersusBars { id: bars; width: 400; stat: \"speed\"; you: 0; zero: 100; youName: \"Car\";"
        " zeroName: \"Zero Rocket\"; youVehicleID: \"pro-speed\"; zeroVehicleID: \"balanced\";"
        " property string label: bars.Accessible.name }");
    ASSERT_TRUE(bars);
    EXPECT_EQ(bars->property("label").toString(), "Top speed: Car 0, Zero Rocket 100");
    settle(bars.get());
    QList<QQuickItem*> fills = findAll(qobject_cast<QQuickItem*>(bars.get()), "statBarFill");
    // An assertion, because the lines below index both fills. Fill 0 belongs to "you" with value
    // 0, fill 1 to the rival with value 100.
    ASSERT_EQ(fills.size(), 2);
    // Both bars share one width, so their fills compare directly.
    const double full = fills[1]->parentItem()->width();
    // The track must be wider than 12, otherwise the dot for 0 could not be told from a full bar:
    // value 0 keeps a fill 12 wide, while value 100 fills the whole track.
    EXPECT_GT(full, 12);
    EXPECT_DOUBLE_EQ(fills[0]->width(), 12);
    EXPECT_DOUBLE_EQ(fills[1]->width(), full);
}

TEST_F(RaceViewsQml, MiniTrackPutsTheRivalAboveTheRacer) {
    // The two ends of the track at once: the player at progress 0 and the rival at progress 1.
    auto track = load("RacerMiniTrack { width: 366; height: 64; progress: 0; rivalProgress: 1 }");
    ASSERT_TRUE(track);
    auto* player = find(track.get(), "miniTrack.player");
    auto* rival = find(track.get(), "miniTrack.rival");
    ASSERT_TRUE(player && rival);
    // The checks use centres, so they don't depend on the marker sizes. From progress 0 to 1 the
    // centre moves from x 20 to x 320, that is 300 of the 366 width.
    EXPECT_DOUBLE_EQ(player->x() + player->width() / 2, 20);
    // With y pointing down, 47 for the player and 17 for the rival put the rival 30 higher, so the
    // markers stay apart vertically even at equal progress.
    EXPECT_DOUBLE_EQ(player->y() + player->height() / 2, 47);
    EXPECT_DOUBLE_EQ(rival->x() + rival->width() / 2, 320);
    EXPECT_DOUBLE_EQ(rival->y() + rival->height() / 2, 17);
}

TEST_F(RaceViewsQml, EmptyBubbleStillNamesTheSpeaker) {
    auto bubble = load("RacerSpeechBubble { id: b; text: \"\"; property string label: b.Accessible.name }");
    ASSERT_TRUE(bubble);
    // The prefix stays, with its colon and trailing space, although nothing follows it.
    EXPECT_EQ(bubble->property("label").toString(), "Zarov Edur says: ");
}

// A playback with the published values and operations the race screen uses; it records
// the calls in order.
constexpr const char* fakePlayback = R"(
    QtObject {
        id: fake
        property string state: "ready"
        property bool isCountingDown: true
        property int countdown: 3
        property bool showsGo: false
        property string lead: "level"
        property string ground: "rough"
        property var moments: ({ banner: "halfway", taunt: "", zeroRightBehind: false, fastForwarding: false })
        property real progress: 0
        property real rivalProgress: 0
        property bool sceneReady: false
        property bool reducedMotion: false
        property bool hasAnnouncement: false
        property var announcement: ({ text: "" })
        property var calls: []
        function begin() { calls = calls.concat(["begin"]) }
        function setActive(value) { calls = calls.concat(["setActive " + value]) }
        function pause() { calls = calls.concat(["pause"]) }
        function resume() { calls = calls.concat(["resume"]) }
        function skip() { calls = calls.concat(["skip"]) }
    })";

TEST_F(RaceViewsQml, RaceScreenStartsThePlaybackAndShowsTheCountdownChrome) {
    // Declared before the screen and so destroyed after it: the screen still calls the playback
    // while it is being taken down.
    auto fake = load(fakePlayback);
    ASSERT_TRUE(fake);
    QObject* playback = fake.get();
    auto screen = load("RacerRaceScreen { width: 900; height: 640; windowActive: false; courseName: \"Rocky Ridge\";"
                       " hasRacer: true; racerReducedMotion: true }",
                       {{"playback", QVariant::fromValue(playback)}});
    ASSERT_TRUE(screen);
    settle(screen.get());
    // Reduced motion first, then the window's activity, then the start: an inactive window
    // starts the race paused.
    EXPECT_TRUE(playback->property("reducedMotion").toBool());
    // The whole list is compared, so an extra pause, resume or skip during startup would fail here
    // as well.
    EXPECT_EQ(playback->property("calls").toStringList(), (QStringList{"setActive false", "begin"}));

    for (const char* name : {"race.chip", "race.progress", "race.ground", "race.course", "race.pause", "race.skip",
                             "race.countdown", "race.cover"}) {
        // Looked up by name alone, so an item that exists but is hidden or transparent passes too;
        // the checks on opacity and visibility follow separately.
        EXPECT_FALSE(findAll(qobject_cast<QQuickItem*>(screen.get()), name).isEmpty()) << name;
    }
    auto* cover = findAll(qobject_cast<QQuickItem*>(screen.get()), "race.cover").value(0);
    ASSERT_TRUE(cover);
    // The playback's sceneReady is still false at this point, and the cover is fully opaque.
    EXPECT_EQ(cover->opacity(), 1);
    // During the countdown: "Get ready!", the ground chip unseen but in place, no banner.
    auto* ground = findAll(qobject_cast<QQuickItem*>(screen.get()), "race.ground").value(0);
    // Hidden through opacity rather than visibility: Qt Quick's layouts give no room to an
    // invisible item, so the chip would otherwise shift its neighbours when it appears.
    EXPECT_EQ(ground->opacity(), 0);
    EXPECT_TRUE(ground->isVisible());
    // The playback already names a "halfway" banner in its moments, so this shows that the
    // countdown keeps a banner back even when there is one.
    auto* banner = findAll(qobject_cast<QQuickItem*>(screen.get()), "race.banner").value(0);
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->isVisible());

    // Destroys the screen while the playback lives on. The third call has to be a new setActive
    // false, although the first call was the same; value(2) gives an empty string if it is absent,
    // so the check fails without reading past the end.
    screen.reset();
    EXPECT_EQ(playback->property("calls").toStringList().value(2), "setActive false");
}

TEST_F(RaceViewsQml, WaitingScreenOffersTheCapturedRaceOrThePreview) {
    auto captured = load("RacerRaceWaiting { width: 500; hasCapturedRace: true }");
    ASSERT_TRUE(captured);
    settle(captured.get());
    EXPECT_FALSE(findAll(qobject_cast<QQuickItem*>(captured.get()), "race.open").isEmpty());
    EXPECT_FALSE(findAll(qobject_cast<QQuickItem*>(captured.get()), "race.title").isEmpty());
    // The first screen is still in the window, but the lookups start from each screen's own root,
    // so the two don't mix.
    auto preview = load("RacerRaceWaiting { width: 500; hasCapturedRace: false }");
    ASSERT_TRUE(preview);
    settle(preview.get());
    EXPECT_FALSE(findAll(qobject_cast<QQuickItem*>(preview.get()), "race.preview").isEmpty());
}

TEST_F(RaceViewsQml, ConfirmationSheetShowsItsPartsAndCancelsOnEscape) {
    // The outer item gives the test a handle on the sheet through an alias and counts the cancel
    // requests in a plain property.
    auto sheet = load("import QtQuick.Controls\n"
                      "Item { width: 700; height: 800; property alias sheet: s; property int cancels: 0\n"
                      "  RacerRaceConfirmation { id: s; anchors.fill: parent; presenter.courseName: \"Rocky Ridge\";"
                      "    presenter.hintStats: [\"speed\"]; presenter.vehicleStats: ({ speed: 62.5 });"
                      "    presenter.vehicleID: \"balanced\"; onCancelRequested: parent.cancels += 1 } }");
    ASSERT_TRUE(sheet);
    settle(sheet.get());
    auto* content = qvariant_cast<QQuickItem*>(sheet->property("sheet"));
    ASSERT_TRUE(content);
    for (const char* name : {"raceConfirm.summary", "raceConfirm.title", "raceConfirm.course", "raceConfirm.condition",
                             "raceConfirm.player", "raceConfirm.rival", "raceConfirm.supplies", "raceConfirm.cost",
                             "raceConfirm.start", "raceConfirm.cancel"}) {
        EXPECT_FALSE(findAll(content, name).isEmpty()) << name;
    }
    // Fetched while the setup is current and kept, because the same item is checked again after
    // the change.
    auto* start = findAll(content, "raceConfirm.start").value(0);
    EXPECT_EQ(start->property("text").toString(), "Let's race!");
    // The setup changed: no start button, the way back instead.
    auto* presenter = qvariant_cast<QObject*>(content->property("presenter"));
    // QML bindings on the presenter update as soon as the property is set, so the checks below
    // need no new frame.
    presenter->setProperty("current", false);
    // A hidden button is still in the visual tree, so its absence is checked through visibility
    // and not through findAll.
    EXPECT_FALSE(start->isVisible());
    EXPECT_EQ(findAll(content, "raceConfirm.cancel").value(0)->property("text").toString(), "Back to setup");
    EXPECT_TRUE(findAll(content, "raceConfirm.changed").value(0)->isVisible());

    // The call and the signal handler both run directly on this thread, so the count is already up
    // to date on the next line. It must be exactly one request.
    QMetaObject::invokeMethod(content, "cancel");
    EXPECT_EQ(sheet->property("cancels").toInt(), 1);
}

TEST_F(RaceViewsQml, ResultScreenRevealsOnlyOnceSettledAndHeroFollowsTheResult) {
    // The view and the hero have separate presenters, so the outcome and the settled flag are
    // given to both.
    auto result = load(
        "Item { width: 800; height: 1400; property alias view: v; property alias hero: h\n"
        "  RacerResultView { id: v; width: 760; presenter.showsResult: true; presenter.outcome: \"playerWin\";"
        "    presenter.trophyAwarded: true; presenter.courseName: \"Rocky Ridge\"; presenter.hasRacer: true;"
        "    presenter.isSettled: false; presenter.line: \"Next time!\" }\n"
        "  RacerResultHero { id: h; y: 1300; presenter.showsResult: true; presenter.belongsToRacer: true;"
        "    presenter.outcome: \"playerWin\"; presenter.isSettled: false } }");
    ASSERT_TRUE(result);
    settle(result.get());
    auto* view = qvariant_cast<QObject*>(result->property("view"));
    auto* hero = qvariant_cast<QObject*>(result->property("hero"));
    ASSERT_TRUE(view && hero);
    auto* root = qobject_cast<QQuickItem*>(result.get());
    for (const char* name : {"result.title", "result.line", "result.explanation"}) {
        EXPECT_FALSE(findAll(root, name).isEmpty()) << name;
    }
    // The win is already known, but until it is settled the view holds back and the hero offers
    // "Try again" instead of the trophy.
    EXPECT_FALSE(view->property("revealed").toBool());
    EXPECT_EQ(hero->property("text").toString(), "Try again");

    auto* presenter = qvariant_cast<QObject*>(view->property("presenter"));
    presenter->setProperty("isSettled", true);
    // Settling the view's presenter does not reach the hero, whose own presenter has to be told as
    // well.
    qvariant_cast<QObject*>(hero->property("presenter"))->setProperty("isSettled", true);
    EXPECT_TRUE(view->property("revealed").toBool());
    EXPECT_EQ(hero->property("text").toString(), "Collect trophy");
    EXPECT_TRUE(findAll(root, "result.trophy").value(0)->isVisible());

    // Beside his line Zarov Edur is dizzy after the child's win and cheers after his own.
    QQuickItem* rival = findAll(root, "result.rival").value(0);
    ASSERT_TRUE(rival);
    EXPECT_EQ(rival->property("mood").toString(), "defeated");
    EXPECT_EQ(rival->width(), 132);
    // Only the outcome changes; the rival item is the same one, so its mood has to follow through
    // its binding.
    presenter->setProperty("outcome", "rivalWin");
    EXPECT_EQ(rival->property("mood").toString(), "victory");
    // Compact mode narrows the rival from 132 to 104. It is set on the shared environment, so it
    // must be switched back or later tests would measure compact sizes; the check in between is an
    // EXPECT, which lets the reset run even on failure.
    RacerEnvironment::shared().setCompact(true);
    EXPECT_EQ(rival->width(), 104);
    RacerEnvironment::shared().setCompact(false);
}

TEST_F(RaceViewsQml, PreviewIsEmptyWithoutAPreviewAndShowsItsSectionsWithOne) {
    auto preview = load(
        "RacerPreviewView { width: 760; property int challenges: 0; onAppeared: challenges += 1;"
        "  presenter.hasPreview: true; presenter.courseName: \"Rocky Ridge\"; presenter.hasVehicleID: true;"
        "  presenter.hasVehicleStatistics: true; presenter.hintStats: [\"speed\", \"handling\"]; presenter.vehicleName: \"Runner\" }");
    ASSERT_TRUE(preview);
    settle(preview.get());
    // One signal for one appearance: creating the view and drawing it must not count twice.
    EXPECT_EQ(preview->property("challenges").toInt(), 1);
    auto* root = qobject_cast<QQuickItem*>(preview.get());
    // The two stat names come from the entries of hintStats, one item for "speed" and one for
    // "handling".
    for (const char* name : {"preview.title", "preview.condition", "preview.machine", "preview.line", "preview.vehicle",
                             "preview.hint", "preview.stat.speed", "preview.stat.handling", "preview.coins"}) {
        EXPECT_FALSE(findAll(root, name).isEmpty()) << name;
    }
    QQuickItem* rival = findAll(root, "preview.rival").value(0);
    ASSERT_TRUE(rival);
    EXPECT_EQ(rival->property("mood").toString(), "taunt");
    EXPECT_EQ(rival->width(), 136);
    auto empty = load("RacerPreviewView { width: 760; property int challenges: 0; onAppeared: challenges += 1 }");
    ASSERT_TRUE(empty);
    // Without a preview the view is invisible and sends no appearance signal, so nothing that
    // depends on the signal starts.
    EXPECT_EQ(empty->property("challenges").toInt(), 0);
    EXPECT_FALSE(qobject_cast<QQuickItem*>(empty.get())->isVisible());
}

// The racer's level chip stands under the vehicle (or the missing vehicle's line) and the
// rival's tag under his name, each only when its level is known.
TEST_F(RaceViewsQml, PreviewShowsTheLevelsItKnows) {
    // Both passes expect the same chip; they differ only in whether the racer's vehicle is known,
    // which decides where the chip stands.
    for (bool ownVehicle : {true, false}) {
        auto preview = load(
            "RacerPreviewView { width: 760; presenter.hasPreview: true; presenter.vehicleName: \"Runner\"\n"
            "  presenter.hasExperience: true; presenter.level: 4; presenter.levelLabel: \"Road Racer\"\n"
            "  presenter.experience: 1750; presenter.nextLevelAt: 3000; presenter.hasZeroLevel: true; presenter.zeroLevel: 13 }");
        ASSERT_TRUE(preview);
        auto* presenter = qvariant_cast<QObject*>(preview->property("presenter"));
        presenter->setProperty("hasVehicleID", ownVehicle);
        presenter->setProperty("hasVehicleStatistics", ownVehicle);
        settle(preview.get());
        auto* root = qobject_cast<QQuickItem*>(preview.get());
        const auto badges = findAll(root, "preview.level");
        // Exactly one: a chip in both places, or in neither, fails.
        ASSERT_EQ(badges.size(), 1) << ownVehicle;
        QQuickItem* badge = badges.first();
        EXPECT_TRUE(badge->isVisible()) << ownVehicle;
        // The separator is a middle dot outside ASCII, so the expected text is converted from
        // UTF-8.
        EXPECT_EQ(badge->property("texts").toMap().value("text").toString(), QString::fromUtf8("Level 4 \u00B7 Road Racer"));
        // The distance to the next level: 3000 - 1750 = 1250, and the level after 4 is 5.
        EXPECT_EQ(badge->property("texts").toMap().value("accessibleValue").toString(),
                  "1,250 more experience to level 5");
        // A title that arrives later widens the chip: its words stay on one line.
        presenter->setProperty("levelLabel", "Speedster Supreme");
        (void)window.grabWindow();
        auto* words = badge->findChild<QQuickItem*>("levelBadge.text");
        ASSERT_TRUE(words);
        EXPECT_EQ(words->property("lineCount").toInt(), 1) << ownVehicle;
        // A chip narrower than its implicit width would squeeze or wrap its words.
        EXPECT_GE(badge->width(), badge->implicitWidth()) << ownVehicle;
        QQuickItem* tag = findAll(root, "preview.zeroLevel").value(0);
        ASSERT_TRUE(tag);
        EXPECT_TRUE(tag->isVisible());
        EXPECT_EQ(tag->property("texts").toMap().value("accessibleLabel").toString(), "Zarov Edur is level 13");

        // Clearing the flags is enough to hide both: the level numbers stay set in the presenter.
        presenter->setProperty("hasExperience", false);
        presenter->setProperty("hasZeroLevel", false);
        EXPECT_FALSE(badge->isVisible());
        EXPECT_FALSE(tag->isVisible());
    }
}

// Waits for a condition while animations run, at most five seconds.
bool eventually(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000) {
        // Animations advance only while events are processed. The call returns early when nothing
        // is pending, so the short sleep below keeps the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return condition();
}

// The experience card on the result: the count and the ring run to the race's gain (at once
// with reduced motion), the centre steps through each crossed level, and the level-up banner
// comes in once with its announcement.
TEST_F(RaceViewsQml, ExperienceCardRunsToTheGainAndShowsTheLevelUp) {
    // The race adds 35 points, from 50 to 85. Level 3 ends at 60 and level 5 begins at 80, so
    // level 4 lies in between and is crossed completely.
    const QVariantMap gain{{"points", 35},
                           {"before", QVariantMap{{"experience", 50}, {"level", 3}, {"levelStart", 40}, {"nextLevelAt", 60}}},
                           {"after", QVariantMap{{"experience", 85}, {"level", 5}, {"levelStart", 80}, {"nextLevelAt", 100}}}};
    for (bool reduced : {true, false}) {
        // The announcer outlives both passes and other tests; without clearing it, the count of
        // one announcement at the end would include older texts.
        Announcer::shared().clear();
        auto card = load("RacerExperienceResultCard { width: 600 }", {{"reducedMotion", reduced}});
        ASSERT_TRUE(card);
        settle(card.get());
        auto* presenter = qvariant_cast<QObject*>(card->property("presenter"));
        EXPECT_DOUBLE_EQ(card->property("ringProgress").toDouble(), 0);
        const QVariantMap levelUp{{"level", 5}};
        // The method is looked up by name at run time, so the argument types must match its
        // signature exactly.
        QMetaObject::invokeMethod(presenter, "showSample", Q_ARG(QVariantMap, gain), Q_ARG(QVariantMap, levelUp));
        EXPECT_TRUE(presenter->property("started").toBool());
        // The announcement is made at once, even when the banner itself still waits for the ring.
        EXPECT_EQ(Announcer::shared().lastText(), "Level up! You're level 5!") << reduced;
        auto* root = qobject_cast<QQuickItem*>(card.get());
        QQuickItem* banner = findAll(root, "result.levelUp").value(0);
        QQuickItem* count = findAll(root, "result.experience").value(0);
        QQuickItem* level = findAll(root, "experienceRing.level").value(0);
        ASSERT_TRUE(banner && count && level);
        if (reduced) {
            EXPECT_DOUBLE_EQ(card->property("shownPoints").toDouble(), 35);
            // Whole turns count the levels gained and the fraction is the place within the last
            // one: 5 - 3 = 2, plus (85 - 80) / (100 - 80) = 0.25.
            EXPECT_DOUBLE_EQ(card->property("ringProgress").toDouble(), 2.25);
        } else {
            // Read directly after the start, before any events run: the ring is still in its first
            // turn, on level 3.
            EXPECT_LT(card->property("ringProgress").toDouble(), 1.0);
            EXPECT_DOUBLE_EQ(banner->opacity(), 0);  // it waits for the ring
            QStringList levels;
            EXPECT_TRUE(eventually([&] {
                const QString shown = level->property("text").toString();
                // Records a text only when it differs from the last one, so polling the same level
                // many times leaves a single entry.
                if (levels.isEmpty() || levels.last() != shown) levels << shown;
                return card->property("ringProgress").toDouble() == 2.25;
            }));
            EXPECT_EQ(levels, (QStringList{"3", "4", "5"}));
            // The points have their own wait, since the count need not end together with the ring.
            EXPECT_TRUE(eventually([&] { return card->property("shownPoints").toDouble() == 35; }));
        }
        EXPECT_EQ(count->property("text").toString(), "+35 experience");
        EXPECT_EQ(level->property("text").toString(), "5");
        // The bounds leave a small margin, so the wait ends once the banner has practically come
        // to rest.
        EXPECT_TRUE(eventually([&] { return banner->opacity() > 0.99 && std::abs(banner->scale() - 1) < 0.01; })) << reduced;
        EXPECT_TRUE(banner->isVisible());
        // Still one announcement after all the animations, so the banner's entrance did not speak
        // again.
        EXPECT_EQ(Announcer::shared().recentTexts().size(), 1);
    }
}

// The chrome over a real playback: its published values, including the moments, reach the
// presenter through QML.
TEST_F(RaceViewsQml, ChromeFollowsARealPlaybackToTheHalfwayBanner) {
    using namespace PlaybackTests;
    RacerRendering::RacePresentationTimeline timeline(playerWin(), 3.0);
    // The setup reads the timeline, so it is built before the timeline is moved into the playback.
    auto setup = RacerRendering::RaceSceneSetup::forRace(RavuzUzov::RacerTheme::street, timeline, std::nullopt,
                                                         std::nullopt, std::nullopt, RacerRendering::RaceCameraMode::chase,
                                                         RacerRendering::RaceLook::day);
    // Declared before the sound and the playback, because the sound keeps a pointer to it and must
    // not outlive it.
    std::vector<std::string> log;
    auto sound = std::make_shared<RecordingSound>(&log);
    // All bytes start at zero and only the last differs, which gives two distinct IDs.
    RavuzUzov::Uuid::Bytes one{}, two{};
    one[15] = 1;
    two[15] = 2;
    RacerRacePlayback playback(RavuzUzov::Uuid(one), RavuzUzov::Uuid(two), std::move(timeline), std::move(setup),
                               RacerRendering::RacerVehicleBody::balanced, {}, std::make_unique<FakeRenderer>(), sound);

    auto chrome = load("RacerRaceChrome { width: 900; height: 640 }",
                       {{"playback", QVariant::fromValue(static_cast<QObject*>(&playback))}});
    ASSERT_TRUE(chrome);
    settle(chrome.get());
    auto* root = qobject_cast<QQuickItem*>(chrome.get());
    auto* presenter = qvariant_cast<QObject*>(chrome->property("presenter"));
    ASSERT_TRUE(presenter);
    EXPECT_EQ(presenter->property("leadText").toString(), "Get ready!");

    playback.begin();
    // Halfway is 17.5 s into the race, after the 3 s countdown.
    for (int frame = 0; frame <= 60 * 21; ++frame) playback.tick(frame / 60.0);
    EXPECT_EQ(presenter->property("bannerText").toString(), "Halfway!");
    EXPECT_TRUE(findAll(root, "race.banner").value(0)->isVisible());
    EXPECT_NE(presenter->property("leadText").toString(), "Get ready!");
    EXPECT_GT(playback.progress(), 0.4);
    // Only the start is compared, so the test doesn't depend on the exact progress reached.
    EXPECT_TRUE(presenter->property("progressValue").toString().startsWith("You "));
}

// The vehicle picture in its look says whether the edition has a drawing of the vehicle: the
// street edition's own art (a pro car its own, any other ID its body's), none for the space
// edition, whose drawings do not exist.
TEST_F(RaceViewsQml, VehicleArtDrawsTheStreetPicturesAndLeavesTheSpaceEditionToItsFallback) {
    // No theme is given, so this also checks that the default look has pictures.
    auto art = load("RacerLookVehicleArt { width: 150; height: 120; vehicleID: \"pro-speed\" }");
    ASSERT_TRUE(art);
    settle(art.get());
    EXPECT_TRUE(art->property("hasPicture").toBool());
    for (const char* vehicle : {"balanced", "rugged", "legend-handling"}) {
        art->setProperty("vehicleID", QString::fromLatin1(vehicle));
        EXPECT_TRUE(art->property("hasPicture").toBool()) << vehicle;
    }
    // The vehicle is still "legend-handling", which had a picture a moment ago, so the theme alone
    // makes the difference.
    art->setProperty("theme", QStringLiteral("space"));
    EXPECT_FALSE(art->property("hasPicture").toBool());
}

}  // namespace
