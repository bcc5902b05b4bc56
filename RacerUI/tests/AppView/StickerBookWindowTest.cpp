// The sticker book and its postcard album through the whole game window, as a child uses them:
// the game launched as main launches it, offscreen on the software renderer, over a store in a
// temporary folder, with a racer made and raced through the real profile session. A new racer
// reaches the book from the launch pad by the keyboard alone and by clicks, turns its pages
// and opens the empty album; once its pit stop is open and a race with the race camera is won,
// the album holds the postcard, which the keyboard takes out after a question that Escape
// answers "Keep it". Both at 800 x 600 and at full HD.
//
// With RACER_BOOK_PICTURES set to a folder, the window is saved there at each stage.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerUI/tests/Support/RacerPreparer.h"
#include "RacerUI/Collections/CollectionsModel.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include <initializer_list>

#include <QtQml/qqmlextensionplugin.h>

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Profile/Postcard.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/tests/Support/GameWindow.h"

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

// Failures print the words.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;
using RacerStorage::ProfileCommand;
using RavuzUzov::Uuid;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "sticker-book-tests"});

const PictureFolder picture{"RACER_BOOK_PICTURES"};

Uuid freshID() { return Uuid::v4(OrreryCore::SecureRandomSource::shared()); }

// The screen on show at 800 x 600 and at full HD: every control named for a screen reader, the
// named items within the width, and the window saved as "<name>-<w>x<h>".
void atBothSizes(QQuickWindow* window, const QString& name, std::initializer_list<const char*> items) {
    EXPECT_TRUE(TestSupport::everyControlNamed(window)) << name.toStdString();
    const QSize size = window->size();
    for (const QSize each : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(each);
        settle();
        for (const char* item : items) EXPECT_TRUE(withinWidth(window, item)) << each.width();
        picture(window, QStringLiteral("%1-%2x%3").arg(name).arg(each.width()).arg(each.height()));
    }
    window->resize(size);
    settle();
}

TEST(StickerBookWindow, ANewRacersBookAndAlbumByKeysAndClicks) {
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();

    // A new racer on the launch pad.
    auto& session = *model.session();
    const auto grant = model.access().grant(RacerStorage::AdultScope::app());
    const Uuid racer =
        session.createProfile(RacerStorage::ProfileSettings("Mia", "avatar-1", RavuzUzov::AgeBand::sevenToNine), 7, grant).id;
    session.selectProfile(racer);
    model.completeIntro();
    model.loadDurableState();
    settle();
    ASSERT_EQ(model.route(), RacerRoute::home);
    picture(window, "launchpad");

    // The keyboard alone: the sticker tile, a page chip and the postcards tab.
    ASSERT_TRUE(tabTo(window, "nav.stickers"));
    key(window, Qt::Key_Return);
    ASSERT_EQ(model.route(), RacerRoute::stickers);
    EXPECT_EQ(textOf(window, "stickers.title"), "Sticker book");
    EXPECT_EQ(textOf(window, "stickers.count"), "0 stickers so far");
    EXPECT_NE(visibleItem(window, "stickers.page.math"), nullptr);
    ASSERT_TRUE(tabTo(window, "stickers.page.racing"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(model.collections().stickerPage(), RavuzUzov::StickerPage::racing);
    // The chips are made anew for the choice; the one chosen keeps the keys, ring and all.
    EXPECT_TRUE(keysOn(window, "stickers.page.racing"));
    atBothSizes(window, QStringLiteral("book-racing"), {"stickers.title", "stickers.tab.postcards", "stickers.page.experience"});
    ASSERT_TRUE(tabTo(window, "stickers.tab.postcards"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(model.collections().stickerBookTab(), StickerBookTab::postcards);
    EXPECT_TRUE(keysOn(window, "stickers.tab.postcards"));
    EXPECT_EQ(textOf(window, "stickers.title"), "Postcard album");
    EXPECT_EQ(textOf(window, "album.count"), "0 of 240 postcards");
    EXPECT_NE(visibleItem(window, "album.empty"), nullptr);
    atBothSizes(window, QStringLiteral("album-empty"), {"album.count", "album.empty"});

    // By clicks: back to the stickers and home again.
    ASSERT_TRUE(press(window, "stickers.tab.stickers"));
    EXPECT_EQ(textOf(window, "stickers.title"), "Sticker book");
    ASSERT_TRUE(press(window, "nav.home"));
    ASSERT_TRUE(press(window, "nav.stickers"));
    EXPECT_EQ(model.route(), RacerRoute::stickers);
    EXPECT_EQ(model.collections().stickerBookTab(), StickerBookTab::stickers);

    // The pit stop open, the race camera bought and a race with it run and settled.
    TestSupport::RacerPreparer(session, *model.content()).prepare(racer, {std::nullopt, 500 * 16, true});
    session.performGarage(racer, freshID(), ProfileCommand::BuyItems{{{"race-camera", 1}}});
    const Uuid race = freshID();
    const auto vehicle = *session.profileState(racer).selectedVehicleID;
    session.performRace(racer, freshID(), ProfileCommand::StartRaceWithItems{race, vehicle, 11, {"race-camera"}});
    session.performRace(racer, freshID(), ProfileCommand::SettleRace{race});
    model.loadDurableState();
    ASSERT_EQ(model.profile()->album.size(), 1u);

    ASSERT_TRUE(press(window, "stickers.page.racing"));
    ASSERT_TRUE(press(window, "stickers.tab.postcards"));
    EXPECT_EQ(textOf(window, "album.count"), "1 of 240 postcards");
    EXPECT_EQ(visibleItem(window, "album.empty"), nullptr);
    QQuickItem* card = visibleItem(window, "album.postcard");
    ASSERT_NE(card, nullptr);
    atBothSizes(window, QStringLiteral("album-one"), {"album.count", "album.postcard", "album.remove"});

    // Take out, by the keyboard: the question opens on "Keep it", showing its focus ring, and
    // Enter there keeps the postcard; so does Escape; "Take it out" empties the album.
    ASSERT_TRUE(tabTo(window, "album.remove"));
    key(window, Qt::Key_Return);
    ASSERT_NE(visibleItem(window, "album.removeConfirm"), nullptr);
    EXPECT_TRUE(textOf(window, "album.removeMessage").endsWith(". It can't come back."));
    QQuickItem* focused = window->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), "album.removeKeep");
    EXPECT_TRUE(focused->property("visualFocus").toBool()) << "Keep it has the focus but does not show it";
    picture(window, "album-remove-question");
    key(window, Qt::Key_Return);
    EXPECT_EQ(visibleItem(window, "album.removeConfirm"), nullptr);
    EXPECT_EQ(session.profileState(racer).album.size(), 1u);
    ASSERT_TRUE(tabTo(window, "album.remove"));
    key(window, Qt::Key_Return);
    ASSERT_NE(visibleItem(window, "album.removeConfirm"), nullptr);
    key(window, Qt::Key_Escape);
    EXPECT_EQ(visibleItem(window, "album.removeConfirm"), nullptr);
    EXPECT_EQ(session.profileState(racer).album.size(), 1u);

    ASSERT_TRUE(tabTo(window, "album.remove"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(tabTo(window, "album.removeConfirm"));
    key(window, Qt::Key_Return);
    EXPECT_EQ(visibleItem(window, "album.removeConfirm"), nullptr);
    EXPECT_NE(visibleItem(window, "album.empty"), nullptr);
    EXPECT_EQ(textOf(window, "album.count"), "0 of 240 postcards");
    {
        RacerStorage::RacerProfileSession fresh(*model.store(), model.access());
        EXPECT_TRUE(fresh.profileState(racer).album.empty());
    }
    EXPECT_FALSE(model.error());

    model.shutdown();
}

}  // namespace
