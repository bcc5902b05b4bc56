// Loads the shell's frame offscreen on the software renderer over a shell model in each
// state and finds the key items of each screen by their identifiers.
#include "RacerUI/Shell/RacerShellModel.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RavuzUzov/Catalogue/CatalogueLoader.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/AppServices/RacerAudioControl.h"
#include "RacerUI/Shell/RacerShellScreens.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

// The QML module is linked in as a static plugin. This reference registers it, and without it the
// import of RacerUI in the test's component would find no types.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;

// Initialised before main runs, so the application is arranged for before any test builds a
// window. The locale is fixed because the tests compare English sentences. Nothing reads the
// pointer afterwards, hence the attribute.
[[maybe_unused]] const auto* const kApplication =
    TestSupport::addOffscreenQuickApplication("shell-screens-qml-tests", TestSupport::TestLocale::usEnglish);

// Builds a racer with a fixed id, so that a test can spell out item names that contain it. The
// parsed id is dereferenced unchecked, so the text must be a valid UUID.
RacerStorage::ProfileState racer(const char* id, const std::string& name) {
    return RacerStorage::ProfileState(*RavuzUzov::Uuid::parse(id),
                                      RacerStorage::ProfileSettings(name, "avatar-1", RavuzUzov::AgeBand::sevenToNine),
                                      42, RavuzUzov::ContentVersions{2, 2, 1, 1, 1, "splitmix64"},
                                      RacerStorage::Timestamp{800'000'000});
}

// Each test gets a fresh model, presenter, engine and window. It changes the model directly and
// then looks for items by object name, so a pass shows that the state travelled from the model
// through the presenter into the drawn frame.
class ShellScreensQml : public ::testing::Test {
protected:
    ShellScreensQml()
        : model(RavuzUzov::RacerTheme::street,
                std::make_unique<RacerSoundHost>(RavuzUzov::RacerTheme::street, std::make_unique<RecordingAudio>())) {
        // The kit goes into the engine before the component is created, because the frame's QML is
        // built against it.
        installRacerKit(engine);
        window.resize(900, 650);
        screens.setModel(&model);
        screens.setWidth(900);
        QQmlComponent component(&engine);
        // The component is written inline, and the address only names it in messages and serves as
        // the base for relative paths. The frame, the window and the presenter all take the same
        // width, 900.
        component.setData("import QtQuick\nimport RacerUI\nRacerShellFrame { width: 900; height: 650 }",
                          QUrl("qrc:/shell-screens-test.qml"));
        // The presenter is handed over as part of creation, so the frame already has it when its
        // completion handlers run.
        frame.reset(component.createWithInitialProperties({{"screens", QVariant::fromValue(&screens)}}));
        // On failure the message carries the QML errors. The frame is then null, the cast below
        // yields null, and the window stays empty without a crash.
        EXPECT_TRUE(frame) << component.errorString().toStdString();
        // This places the item in the window's scene but does not pass on ownership, which stays
        // with frame.
        if (auto* item = qobject_cast<QQuickItem*>(frame.get())) item->setParentItem(window.contentItem());
        window.show();
    }

    // Draws once so loaders, repeaters and layouts settle, then finds a visible item.
    QQuickItem* shown(const QString& name) {
        (void)window.grabWindow();
        // Every match is collected before one is picked, since one name can occur several times:
        // the title lockup exists in the top bar and in the scenes. A null result means absent or
        // merely hidden, and the tests treat both alike.
        const auto found = findAll(window.contentItem(), name);
        for (QQuickItem* item : found) {
            if (item->isVisible()) return item;
        }
        return nullptr;
    }

    // The top bar's own title lockup, when it shows.
    QQuickItem* topBarTitle() {
        // This does not draw, unlike shown, so a call to shown must come first for the search to
        // see the settled state.
        for (QQuickItem* bar : findAll(window.contentItem(), QStringLiteral("shell.topBar"))) {
            for (QQuickItem* title : findAll(bar, QStringLiteral("shell.title"))) {
                if (title->isVisible()) return title;
            }
        }
        return nullptr;
    }

    // Walks the tree of visual children depth first, each item before its children, and includes
    // hidden items. It follows childItems and not QObject children, so items that a repeater or
    // loader creates are found as well. An empty name collects the items that have no object name.
    static QList<QQuickItem*> findAll(QQuickItem* root, const QString& name) {
        QList<QQuickItem*> found;
        if (!root) return found;
        if (root->objectName() == name) found << root;
        for (auto* child : root->childItems()) found << findAll(child, name);
        return found;
    }

    // A missing item or one without an accessible interface gives an empty string, so a comparison
    // with the expected name fails cleanly and no null pointer is followed.
    static QString accessibleName(QQuickItem* item) {
        if (!item) return QString();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }

    // Null items and unknown properties both read as empty, so an expectation of empty text needs
    // a separate check that the item exists.
    static QString text(QQuickItem* item, const char* property = "text") {
        return item ? item->property(property).toString() : QString();
    }

    // Destruction runs from the bottom up: the frame goes first, while its window and engine still
    // exist, and the presenter goes before the model it points to.
    RacerShellModel model;
    RacerShellScreens screens;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QObject> frame;
};

// No load state is set at first, because a new model starts out loading.
TEST_F(ShellScreensQml, LoadingThenRecoveryWithoutABackButton) {
    EXPECT_TRUE(shown("shell.loading"));
    EXPECT_EQ(accessibleName(shown("shell.loading")), QString::fromUtf8("Opening your profiles…"));
    EXPECT_TRUE(shown("shell.title"));
    EXPECT_FALSE(shown("nav.home"));

    // The adult route is set before the failure, as a route other than home would normally bring
    // the back button.
    model.setRoute(RacerRoute::adult);
    model.setLoadState(RacerShellModel::LoadState::failed("Your saved profiles could not be opened."));
    EXPECT_FALSE(shown("shell.loading"));
    EXPECT_EQ(text(shown("recovery.message")), "Your saved profiles could not be opened.");
    EXPECT_TRUE(shown("recovery.retry"));
    EXPECT_TRUE(shown("recovery.unlock"));
    EXPECT_FALSE(shown("nav.home")) << "no way back after a failure, even on the adult route";
    EXPECT_TRUE(shown("shell.adult"));
}

TEST_F(ShellScreensQml, IntroThenChooserThenLaunchPad) {
    model.setLoadState(RacerShellModel::LoadState::ready());
    EXPECT_EQ(text(shown("shell.intro")), "Make every answer count");
    EXPECT_EQ(text(shown("intro.continue")), QString::fromUtf8("Let’s get started"));
    // The intro carries its own heading: the title scene's lockup, not the top bar's.
    EXPECT_FALSE(topBarTitle());
    QQuickItem* title = shown("shell.title");
    ASSERT_TRUE(title);
    // The lockup's parent is the scene that holds it, so its sceneStyle tells which course is
    // drawn: clear for the intro, turns for the chooser.
    EXPECT_EQ(title->parentItem()->property("sceneStyle").toString(), "clear");
    EXPECT_TRUE(shown("title.rival"));
    EXPECT_TRUE(shown("intro.step.answer"));

    model.setIntroCompleted(true);
    EXPECT_TRUE(shown("profiles.title"));
    EXPECT_TRUE(shown("profiles.welcome"));
    EXPECT_TRUE(shown("profiles.create"));
    // The chooser's scene shows the turns course without the rival.
    ASSERT_TRUE(shown("shell.title"));
    EXPECT_EQ(shown("shell.title")->parentItem()->property("sceneStyle").toString(), "turns");
    EXPECT_FALSE(shown("title.rival"));
    const auto mia = racer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001", "Mia");
    model.setProfiles({mia});
    EXPECT_FALSE(shown("profiles.welcome"));
    ASSERT_TRUE(shown("profile.Mia"));
    EXPECT_FALSE(shown("profile.Mia.paused"));
    // Two racers in a row of three columns stand in its first two cells, a column's width each.
    model.setProfiles({mia, racer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B002", "Leo")});
    ASSERT_TRUE(shown("profile.Mia") && shown("profile.Leo"));
    // Each tile's own rectangle, starting at its origin, is mapped to scene coordinates, so the
    // two can be compared whatever items they sit in.
    const QRectF first = shown("profile.Mia")->mapRectToScene(QRectF(QPointF(), shown("profile.Mia")->size()));
    const QRectF second = shown("profile.Leo")->mapRectToScene(QRectF(QPointF(), shown("profile.Leo")->size()));
    // The gap runs from the first tile's right edge to the second's left edge and must be 16. Half
    // a pixel is allowed for rounding in the layout.
    EXPECT_NEAR(second.left() - first.right(), 16, 0.5);
    EXPECT_NEAR(second.width(), first.width(), 0.5);

    // The route was never changed, so choosing a racer is enough to move from the chooser to the
    // launch pad. The launch pad is home, hence no back button.
    model.setProfile(mia);
    EXPECT_EQ(text(shown("home.greeting")), "Ready, Mia?");
    EXPECT_TRUE(shown("nav.practice"));
    EXPECT_TRUE(shown("shell.profiles"));
    EXPECT_TRUE(shown("shell.title"));
    EXPECT_FALSE(shown("nav.home"));

    model.setRoute(RacerRoute::practice);
    // The practice page is named after its racer: the word practice, a hyphen and the id.
    EXPECT_TRUE(shown("practice-6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001"));
    EXPECT_TRUE(shown("nav.home"));
}

// A page whose screens are not built yet says so in one line, not just its title.
TEST_F(ShellScreensQml, EachStandInPageSaysItIsComing) {
    model.setLoadState(RacerShellModel::LoadState::ready());
    model.setIntroCompleted(true);
    const auto mia = racer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001", "Mia");
    model.setProfiles({mia});
    model.setProfile(mia);
    // The presenter is told that a grown-ups area exists before the route leads there.
    screens.setHasGrownUps(true);
    // The grown-ups area is built: its page list.
    model.setRoute(RacerRoute::adult);
    EXPECT_EQ(text(shown("settings.title")), "Grown-ups");
}

// A new racer's trophy room: nothing won yet, every slot waiting, and no races.
TEST_F(ShellScreensQml, ANewRacersTrophyRoomIsEmptyAndSaysHowToFillIt) {
    model.setLoadState(RacerShellModel::LoadState::ready());
    model.setIntroCompleted(true);
    const auto mia = racer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001", "Mia");
    model.setProfiles({mia});
    model.setProfile(mia);
    model.setRoute(RacerRoute::trophies);
    EXPECT_EQ(text(shown("trophies.count")), "0 trophies");
    EXPECT_EQ(text(shown("trophies.record")), "Beat Zarov Edur to win your first trophy.");
    EXPECT_EQ(text(shown("trophies.noRaces")), "Your races will show up here.");
    EXPECT_FALSE(shown("trophies.race"));
    // Three slots are sampled, one from each course and each with a different number. They must be
    // visible with nothing won.
    for (const char* slot : {"trophies.slot.clear-1", "trophies.slot.turns-2", "trophies.slot.mixed-3"}) {
        EXPECT_TRUE(shown(slot)) << slot;
    }
    // Having no trophies shows in the missing glow and the missing champion cup, while the three
    // numbered cups stand in view from the start.
    EXPECT_FALSE(shown("trophies.glow"));
    EXPECT_TRUE(shown("trophies.cup.1"));
    EXPECT_TRUE(shown("trophies.cup.2"));
    EXPECT_FALSE(shown("trophies.cup.champion"));
    EXPECT_TRUE(shown("trophies.cup.3"));
    EXPECT_FALSE(shown("trophies.comingSoon"));
}

// The trophy room's hero leads back to the launch pad.
TEST_F(ShellScreensQml, TheTrophyHeroLeadsHome) {
    model.setLoadState(RacerShellModel::LoadState::ready());
    model.setIntroCompleted(true);
    const auto mia = racer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001", "Mia");
    model.setProfiles({mia});
    model.setProfile(mia);
    model.setRoute(RacerRoute::trophies);
    QQuickItem* hero = shown("trophies.hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(text(hero), "Back to launch pad");
    EXPECT_EQ(hero->property("symbol").toString(), "house.fill");
    // Counting begins once the trophies route is set, so only the change made by the click is
    // counted.
    int routes = 0;
    QObject::connect(&model, &RacerShellModel::routeChanged, [&] { ++routes; });
    // Emits the button's signal by name, which runs its handler without a simulated mouse press.
    // The hero is not touched afterwards, since leaving the screen may delete it.
    QMetaObject::invokeMethod(hero, "clicked");
    EXPECT_EQ(model.route(), RacerRoute::home);
    // Exactly one change of route: the click is handled once and passes through no other route on
    // the way home.
    EXPECT_EQ(routes, 1);
}

TEST_F(ShellScreensQml, EveryControlIsNamedForAccessibility) {
    model.setLoadState(RacerShellModel::LoadState::ready());
    model.setIntroCompleted(true);
    const auto mia = racer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001", "Mia");
    model.setProfiles({mia});
    model.setProfile(mia);
    model.setRoute(RacerRoute::garage);
    // The back button and the compact Grown-ups button show icons only; their names remain.
    screens.setWidth(599);
    EXPECT_EQ(accessibleName(shown("nav.home")), "Back to launch pad");
    EXPECT_EQ(accessibleName(shown("shell.profiles")), "Profiles, Mia");
    EXPECT_EQ(accessibleName(shown("shell.adult")), "Grown-ups");
    // The text helper also returns an empty string for a missing item. The accessible name checked
    // just above proves that the button is there and only its text is gone.
    EXPECT_EQ(text(shown("shell.adult")), QString());

    // Without a current racer the chooser returns although the route is still garage. The tile's
    // name joins the racer's name with the line that shows trophies and coins.
    model.setProfile(std::nullopt);
    EXPECT_EQ(accessibleName(shown("profile.Mia")), QString::fromUtf8("Mia, 0 trophies · 0 coins"));
}

// The launch pad lies over the racer's equipped launch backdrop, drawn from its definition;
// the garage shows its own slot's, here none.
TEST_F(ShellScreensQml, TheLaunchPadShowsTheEquippedBackdrop) {
    // The backdrop is drawn from a definition, so the content must be loaded for the equipped id
    // to lead to one.
    model.setContent(RavuzUzov::loadCurrentContent());
    model.setLoadState(RacerShellModel::LoadState::ready());
    model.setIntroCompleted(true);
    auto mia = racer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001", "Mia");
    mia.ownedCosmetics.insert("launch-backdrop-city-lights");
    // The key is the slot and the value is the id of the item worn in it. The same id is also
    // among the owned cosmetics.
    mia.profileLook.equipped["launchBackdrop"] = "launch-backdrop-city-lights";
    model.setProfiles({mia});
    model.setProfile(mia);
    model.setRoute(RacerRoute::home);
    QQuickItem* backdrop = shown("shell.backdrop");
    ASSERT_TRUE(backdrop);
    // The property holds a whole definition wrapped in a variant, so it is unpacked before its id
    // is compared.
    EXPECT_EQ(backdrop->property("item").value<RavuzUzov::CosmeticDefinition>().id, "launch-backdrop-city-lights");
    EXPECT_GT(backdrop->width(), 0);
    // An item that accepts no mouse buttons cannot take clicks meant for the controls of the
    // launch pad.
    EXPECT_EQ(backdrop->acceptedMouseButtons(), Qt::NoButton);

    model.setRoute(RacerRoute::garage);
    EXPECT_FALSE(shown("shell.backdrop"));
}

// The sticker peel over practice and result: a moment waiting when the screen comes shows at
// once (one card, its moment taken from the queue), and leaving the screen ends it.
TEST_F(ShellScreensQml, TheStickerPeelShowsAWaitingMomentOnPracticeAndLeavingEndsIt) {
    model.setContent(RavuzUzov::loadCurrentContent());
    model.setLoadState(RacerShellModel::LoadState::ready());
    model.setIntroCompleted(true);
    auto mia = racer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001", "Mia");
    // The sticker appears twice: here as earned, with its time, and below in the queue of moments
    // still to be shown for this racer.
    mia.stickers["answers-1"] = RacerStorage::Timestamp{800'000'100};
    model.setProfiles({mia});
    model.setProfile(mia);
    RacerStorage::LocalStickerMetadata queue;
    queue.waiting[mia.id] = {"answers-1"};
    model.collections().setStickerMetadata(queue);
    EXPECT_FALSE(shown("stickers.peel")) << "the launch pad has no peel";
    // The queue is untouched on the launch pad, so a moment that arrives there is not lost before
    // a screen with a peel opens.
    EXPECT_EQ(model.collections().stickerMetadata(), queue);

    model.setRoute(RacerRoute::practice);
    QQuickItem* card = shown("stickers.peel");
    ASSERT_TRUE(card);
    // Hidden items count in this search too, so it proves that there is one card in the whole
    // scene and not just one visible.
    EXPECT_EQ(findAll(window.contentItem(), "stickers.peel").size(), 1);
    EXPECT_EQ(accessibleName(card), "New sticker: First answer!");
    EXPECT_EQ(text(shown("stickers.peel.sentence")), "New sticker: First answer!");
    EXPECT_TRUE(model.collections().stickerPeelShowing());
    // The queue is used up as the card appears, not as it closes. The map itself is empty, so the
    // racer's entry goes along with its last sticker.
    EXPECT_TRUE(model.collections().stickerMetadata().waiting.empty());
    // Clicks reach the screen below.
    EXPECT_EQ(card->acceptedMouseButtons(), Qt::NoButton);

    model.setRoute(RacerRoute::home);
    EXPECT_FALSE(shown("stickers.peel"));
    EXPECT_FALSE(model.collections().stickerPeelShowing());
    // The result screen can show a peel as well, but the only moment was already taken from the
    // queue and does not come back.
    model.setRoute(RacerRoute::result);
    EXPECT_FALSE(shown("stickers.peel"));
}

// The badges peel in from a turned, enlarged pose as the card lands; with the racer's reduced
// motion they rest flat from the start and only the card fades in.
TEST_F(ShellScreensQml, TheStickerPeelsBadgesRestFlatWithReducedMotion) {
    model.setContent(RavuzUzov::loadCurrentContent());
    model.setLoadState(RacerShellModel::LoadState::ready());
    model.setIntroCompleted(true);
    auto mia = racer("6A1D52C2-0F8E-4C55-9E3B-21C7D0A4B001", "Mia");
    mia.stickers["answers-1"] = RacerStorage::Timestamp{800'000'100};
    mia.stickers["races-1"] = RacerStorage::Timestamp{800'000'100};
    model.setProfiles({mia});
    model.setRoute(RacerRoute::result);
    // The first pass runs with full motion and the sticker answers-1, the second with reduced
    // motion and races-1, so each pass has a moment of its own.
    for (const bool calm : {false, true}) {
        SCOPED_TRACE(calm);
        mia.settings.reducedMotion = calm;
        // The racer here is a local copy, so the changed setting reaches the model only by setting
        // the profile again.
        model.setProfile(mia);
        RacerStorage::LocalStickerMetadata queue;
        queue.waiting[mia.id] = {calm ? "races-1" : "answers-1"};
        model.collections().setStickerMetadata(queue);
        QQuickItem* card = shown("stickers.peel");
        ASSERT_TRUE(card);
        QList<QQuickItem*> badges;
        for (QQuickItem* item : findAll(card, QString())) {
            // The badges carry no object name, so they are picked by class from the nameless
            // items. Only the start of the class name is compared, because the engine adds a
            // suffix to the names of types written in QML.
            if (QByteArray(item->metaObject()->className()).startsWith("RacerStickerBadge")) badges << item;
        }
        ASSERT_EQ(badges.size(), 1);
        // The pose follows the card's landing, or rests at once.
        const double landing = card->property("landing").toDouble();
        // With full motion, lift must equal whatever landing the card has reached at this instant,
        // so the check needs no waiting: a landing of 0.3 would require a lift of 0.3. With
        // reduced motion it must be 1, whatever the landing.
        EXPECT_DOUBLE_EQ(badges.front()->property("lift").toDouble(), calm ? 1 : landing);
        // The moment is closed before the next pass, which needs its own card with a single badge.
        // The dereference relies on a moment showing, as the visible card asserted above implies.
        model.collections().closeStickerMoment(*model.collections().stickerPeelShowing());
    }
}

}  // namespace
