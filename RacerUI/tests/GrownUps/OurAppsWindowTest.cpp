// The Our Apps page through the whole game window: the game launched as main launches it,
// offscreen, over a store in a temporary folder, with an account the hook hands the shell (a
// production release, so the page is listed) and the real catalogue model over its client to
// the back end's stand-in on loopback; icons come from a second stand-in; a URL handler
// stands for the desktop's browser.
//
// - Past the grown-up question, the page shows the pulsing placeholder cards while the
//   service holds its answer, then the cards with their icons, "This app" on the edition's
//   own entry, at the smallest window and on a full-HD screen.
// - "Website" opens the website and the service hears one tap; "App Store" of a Mac app opens
//   its https page (the Mac store's link is refused here) with one tap; by clicks and by keys.
// - F5 refreshes the list with the tag it holds (the service answers "unchanged").
//
// With RACER_GROWNUPS_PICTURES set to a folder, the window is saved there at some stages.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include "OrreryPromo/PromoModel.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryUI/tests/Support/SampleOurApps.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellStartup.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"

#include <QDesktopServices>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;
using OrreryUI::TestSupport::SampleOurApps;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "our-apps-window-tests"});

const PictureFolder pictures{"RACER_GROWNUPS_PICTURES"};

// A signed-in grown-up on a production release: the page list shows "Our Apps".
struct ProductionAccount final : RacerAccount {
    struct Model final : AccountModelControl {
        void start() override {}
        void stop() override {}
        bool isProductionRelease() const override { return true; }
        bool hasStoredAccount() const override { return true; }
        bool isSignedIn() const override { return true; }
    } accountModel;
    AccountModelControl& model() override { return accountModel; }
    void scheduleCheckIn() override {}
    void signInInBrowser(QWindow*) override {}
    void signOut() override {}
    void dismissNotice() override {}
};

// The desktop's browser: records every address it is handed.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

template <class Done>
::testing::AssertionResult waitUntil(Done done, const char* what) {
    if (QTest::qWaitFor([&] { return done(); }, 20'000)) {
        settle();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "still waiting for " << what;
}

// What the service heard, for a failure's message.
std::string heard(const OrreryStandIn::OrreryStandIn& service) {
    std::string list = "the service heard:";
    for (const auto& request : service.requests()) list += " " + request.method + " " + request.target() + ";";
    return list;
}

// Through the grown-up question to the page list: by presses, or by the keyboard alone.
void openGrownUps(QQuickWindow* window, RootController& root, bool byKeys) {
    ASSERT_TRUE(press(window, "shell.adult"));
    ASSERT_TRUE(answerQuestion(window, root, byKeys ? Answering::byKeys : Answering::byPress));
    ASSERT_NE(visibleItem(window, "settings.title"), nullptr);
}

TEST(OurAppsWindow, TheMakersAppsShowWithTheirIconsAndOpenTheirPagesByClicksAndByKeys) {
    SampleOurApps catalogue;
    catalogue.makeModel();
    OrreryStandIn::OrreryStandIn icons;
    auto entries = SampleOurApps::entries(3);
    auto apps = catalogue.list(entries);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        apps[index]["iconURL"] = icons.baseAddress() + "/icons/" + entries[index].id + ".png";
        // Any icon request gets one of these; all three are the same picture.
        icons.scriptAnswer({200, {{"Content-Type", "image/png"}}, SampleOurApps::iconPNG(QColor(80, 110, 230))});
    }
    catalogue.standIn.setApps(apps);
    catalogue.standIn.holdRequests("GET", "/apps", 1);
    Browser browser;
    auto account = std::make_shared<ProductionAccount>();
    RacerShellStartup::of(RacerShellModel::forTheme(RavuzUzov::RacerTheme::street),
                          [account, promo = catalogue.model] { return RacerAccountWiring{account, promo}; });
    GameLaunch game;
    QQuickWindow* window = game.launch(RavuzUzov::RacerTheme::street);
    ASSERT_NE(window, nullptr);
    RootController& root = *game.root();
    root.setScenePhase(ScenePhase::active);
    settle();
    if (visibleItem(window, "intro.continue")) {
        ASSERT_TRUE(press(window, "intro.continue"));
    }
    EXPECT_TRUE(catalogue.standIn.requests().empty()) << "nothing is asked before a grown-up opens the page";

    // --- By clicks: the placeholder while the answer is held, then the cards. -----------------------
    openGrownUps(window, root, false);
    ASSERT_TRUE(press(window, "settings.open.ourApps"));
    EXPECT_EQ(textOf(window, "settings.pageTitle"), "Our Apps");
    ASSERT_TRUE(waitUntil([&] { return catalogue.standIn.heldCount() == 1; }, "the list's request"));
    ASSERT_NE(visibleItem(window, "ourApps.placeholder"), nullptr);
    EXPECT_EQ(labelOf(window, "ourApps.placeholder"), "Loading Our Apps");
    pictures(window, "our-apps-placeholder");
    catalogue.standIn.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "ourApps.card.comet") != nullptr; }, "the cards"));
    ASSERT_TRUE(waitUntil([&] { return icons.requests().size() == 3; }, "the icons"));
    ASSERT_TRUE(waitUntil(
        [&] {
            QQuickItem* card = visibleItem(window, "ourApps.card.comet");
            return card && card->property("presenter").value<QObject*>()->property("hasIcon").toBool();
        },
        "the icons drawn"));
    QQuickItem* own = visibleItem(window, "ourApps.card.kerbdash");
    ASSERT_NE(own, nullptr);
    int badges = 0;
    for (const char* card : {"ourApps.card.kerbdash", "ourApps.card.orbitdash", "ourApps.card.comet"}) {
        QList<QQuickItem*> found;
        collect(visibleItem(window, card), QStringLiteral("ourApps.thisApp"), found);
        for (QQuickItem* badge : found) badges += badge->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(badges, 1);
    EXPECT_EQ(textOf(window, "ourApps.thisApp"), "This app");
    atEverySize(window, pictures, "our-apps", [&] {
        for (const char* card : {"ourApps.card.kerbdash", "ourApps.card.orbitdash", "ourApps.card.comet"}) {
            EXPECT_TRUE(withinWidth(window, card));
            QList<QQuickItem*> names;
            collect(visibleItem(window, card), QStringLiteral("ourApps.name"), names);
            ASSERT_EQ(names.size(), 1) << card;
            EXPECT_FALSE(names.front()->property("truncated").toBool()) << card << "'s name is cut";
        }
    });

    // "Website": the browser gets the link, the service one tap.
    catalogue.standIn.clearRequests();
    ASSERT_TRUE(click(window, "ourApps.action.comet.website"));
    ASSERT_TRUE(waitUntil([&] { return catalogue.standIn.requests().size() == 1; }, "the tap")) << heard(catalogue.standIn);
    EXPECT_EQ(browser.opened, QStringList{"https://comet.example/"});
    EXPECT_EQ(catalogue.standIn.requests().at(0).path, "/sumvale/v1/apps/comet/clicks");
    EXPECT_EQ(catalogue.standIn.requests().at(0).body, R"({"destination":"website"})");

    // "App Store" of a Mac app: its web page, and one tap.
    ASSERT_TRUE(click(window, "ourApps.action.orbitdash.appstore"));
    ASSERT_TRUE(waitUntil([&] { return catalogue.standIn.requests().size() == 2; }, "the second tap"))
        << heard(catalogue.standIn);
    QTest::qWait(50);
    EXPECT_EQ(browser.opened, (QStringList{"https://comet.example/", "https://apps.apple.com/app/orbitdash/id101"}));
    EXPECT_EQ(catalogue.standIn.requests().size(), 2u);
    EXPECT_EQ(catalogue.standIn.requests().at(1).body, R"({"destination":"appstore"})");

    // --- By keys: back to the list, the page again, a button, and F5. ------------------------------
    ASSERT_TRUE(tabTo(window, "settings.back"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(tabTo(window, "settings.open.ourApps"));
    catalogue.standIn.clearRequests();
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "ourApps.card.comet") != nullptr; }, "the cards again"));
    // The page shows the kept cards at once and refreshes them as it opens: the tap is counted
    // once that refresh has reached the service and ended.
    ASSERT_TRUE(waitUntil([&] { return !catalogue.model->isPending(); }, "the page's refresh"));
    ASSERT_EQ(catalogue.standIn.requests().size(), 1u) << heard(catalogue.standIn);
    EXPECT_EQ(catalogue.standIn.requests().at(0).path, "/sumvale/v1/apps");
    catalogue.standIn.clearRequests();
    ASSERT_TRUE(tabTo(window, "ourApps.action.kerbdash.website"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return browser.opened.size() == 3; }, "the website by keys"));
    EXPECT_EQ(browser.opened.back(), "https://kerbdash.example/");
    ASSERT_TRUE(waitUntil([&] { return catalogue.standIn.requests().size() == 1; }, "the tap by keys"))
        << heard(catalogue.standIn);

    catalogue.standIn.clearRequests();
    key(window, Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return !catalogue.model->isPending(); }, "the refresh"));
    ASSERT_EQ(catalogue.standIn.requests().size(), 1u) << heard(catalogue.standIn);
    EXPECT_EQ(catalogue.standIn.requests().at(0).header("If-None-Match"), catalogue.standIn.appsEntityTag());
    EXPECT_NE(visibleItem(window, "ourApps.card.comet"), nullptr);
    EXPECT_TRUE(unnamedControls(window).isEmpty()) << unnamedControls(window).join(", ").toStdString();

    game.root()->model().shutdown();
}

}  // namespace

#include "OurAppsWindowTest.moc"
