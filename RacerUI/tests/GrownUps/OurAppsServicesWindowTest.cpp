// The Our Apps page end to end through the whole game window, with the game's own account hook
// over a configuration that names a back end, the back end's stand-in on loopback (through the
// test-only base address), the tests' private keyring, icons from a second stand-in and a URL
// handler standing for the browser. Each launch is a game in a process of its own over data
// folders the test keeps, so a second launch finds what the first stored.
//
// - The first visit: past the question, the account page lets the first check-in go (which
//   says this is a production release, so the list offers "Our Apps"); the page shows the
//   pulsing placeholder cards while the stand-in holds the list, then the cards with their
//   icons and "This app" on the game's own entry. "Website" opens the website and the service
//   hears one tap; "App Store" of a Mac app opens its https page with one tap; again by keys
//   alone. The user defaults hold the list with its entity tag.
// - The next launch with the service down shows the kept cards and no failure; with it up, the
//   refresh asks with the kept tag and hears "unchanged".
// - With nothing kept and the list failing (503): "Our Apps Unavailable"; "Try Again" once the
//   service is back shows the cards.
//
// With RACER_GROWNUPS_PICTURES set to a folder, the window is saved there at some stages.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include "OrreryCore/OrreryConfiguration.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryPromo/PromoCache.h"
#include "OrreryPromo/PromoModel.h"
#include "OrreryStandIn.h"
#include "OrreryUI/tests/Support/SampleOurApps.h"
#include "RacerServices/RacerAccount.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellStartup.h"
#include "RacerUI/Shell/ServicesAccount.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"
#include "RacerUI/tests/Support/SteppedGame.h"

#include "OrreryDevice/tests/PrivateSecretService.h"

#include <QDesktopServices>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;
using OrreryStandIn::Fault;
using OrreryUI::TestSupport::SampleOurApps;
using RavuzUzov::Json::Value;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "our-apps-services-tests"});

class Keyring : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsSet(kOwnProcessGame)) service = new OrreryDeviceTests::PrivateSecretService;
    }
    void TearDown() override { delete service; }
    static inline OrreryDeviceTests::PrivateSecretService* service = nullptr;
};
[[maybe_unused]] const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new Keyring);

const PictureFolder pictures{"RACER_GROWNUPS_PICTURES"};
const std::string cacheKey = "Racer.production.ourApps";

// The shipped dictionary naming the production back end, as a family's configuration would.
OrreryCore::ApplicationBundle configuredBundle() {
    Value info = OrreryCore::ApplicationBundle::main().infoDictionary();
    info["RacerAPIHost"] = *OrreryCore::OrreryConfiguration::productionBaseURL().host();
    return OrreryCore::ApplicationBundle(info);
}

template <class Done>
::testing::AssertionResult waitUntil(Done done, const char* what) {
    if (QTest::qWaitFor([&] { return done(); }, 30'000)) {
        settle();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "still waiting for " << what;
}

// The back end reached through the test-only base address: a production release listing three
// of the maker's apps, their icons served by a second stand-in. Down, the address names a port
// nothing listens on.
struct Service {
    std::optional<OrreryStandIn::OrreryStandIn> standIn;
    OrreryStandIn::OrreryStandIn icons;
    std::vector<SampleOurApps::Entry> entries = SampleOurApps::entries(3);

    explicit Service(bool up = true) {
        if (up) {
            standIn.emplace();
        } else {
            OrreryStandIn::OrreryStandIn gone;
            address = gone.baseAddress();
        }
        if (standIn) {
            address = standIn->baseAddress();
            Value status{{"service", "orrery"},          {"project", "sumvale"},      {"productionVersion", "1.0.0"},
                         {"minimumVersion", "1.0.0"},    {"isPrerelease", false},     {"accountConfigured", true},
                         {"diagnosticsEnabled", true}};
            standIn->setServiceStatus(status);
            standIn->setApps(apps());
        }
        qputenv(RacerServices::RacerAccount::baseURLVariable, QByteArray::fromStdString(address));
        // Any icon request gets one of these; all are the same picture.
        for (int i = 0; i < 6; ++i) {
            icons.scriptAnswer({200, {{"Content-Type", "image/png"}}, SampleOurApps::iconPNG(QColor(80, 110, 230))});
        }
    }
    ~Service() { qunsetenv(RacerServices::RacerAccount::baseURLVariable); }

    Value apps() const {
        SampleOurApps sample;
        Value list = sample.list(entries);
        for (std::size_t index = 0; index < entries.size(); ++index) {
            list[index]["iconURL"] = icons.baseAddress() + "/icons/" + entries[index].id + ".png";
        }
        return list;
    }
    std::vector<OrreryStandIn::RecordedRequest> to(const std::string& suffix) const {
        std::vector<OrreryStandIn::RecordedRequest> found;
        for (const auto& request : standIn->requests()) {
            if (request.path.ends_with(suffix)) found.push_back(request);
        }
        return found;
    }

    std::string address;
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

// The game launched with its own account hook; the intro passed.
struct Launched {
    GameLaunch launch;
    QQuickWindow* window = nullptr;
    RootController* root = nullptr;
    RacerShellModel* model = nullptr;

    Launched() {
        RacerShellStartup::of(RacerShellModel::forTheme(RavuzUzov::RacerTheme::street), servicesHook(configuredBundle()));
        window = launch.launch(RavuzUzov::RacerTheme::street);
        if (!window) return;
        root = launch.root();
        model = &root->model();
        root->setScenePhase(ScenePhase::active);
        settle();
        if (visibleItem(window, "intro.continue")) press(window, "intro.continue");
    }
};

// Through the grown-up question to the page list, by clicks.
void openGrownUps(QQuickWindow* window, RootController& root) {
    ASSERT_TRUE(press(window, "shell.adult"));
    ASSERT_TRUE(answerQuestion(window, root));
}

bool hasIcon(QQuickWindow* window, const char* card) {
    QQuickItem* item = visibleItem(window, card);
    return item && item->property("presenter").value<QObject*>()->property("hasIcon").toBool();
}

// What the user defaults keep of the catalogue.
std::optional<OrreryPromo::PromoCache> kept() {
    const auto text = OrreryCore::UserDefaults::standard()->stringValue(cacheKey);
    return text ? OrreryPromo::decodePromoCache(*text) : std::nullopt;
}

void firstVisit() {
    Service service;
    Browser browser;
    Launched game;
    ASSERT_NE(game.window, nullptr);
    QQuickWindow* window = game.window;
    ASSERT_NE(game.model->ourApps(), nullptr);
    QTest::qWait(200);
    EXPECT_TRUE(service.standIn->requests().empty()) << "nothing is sent before a grown-up opens a services page";

    // The account page lets the first check-in go; it says this is a production release.
    openGrownUps(window, *game.root);
    EXPECT_EQ(visibleItem(window, "settings.open.ourApps"), nullptr) << "no word of the release yet";
    ASSERT_TRUE(press(window, "settings.open.account"));
    ASSERT_TRUE(waitUntil([&] { return service.to("devices/check-in").size() == 1; }, "the first check-in"));
    ASSERT_TRUE(press(window, "settings.back"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "settings.open.ourApps") != nullptr; }, "the Our Apps card"));
    EXPECT_TRUE(service.to("/apps").empty());

    // The page: the placeholder while the list is held, then the cards with their icons.
    service.standIn->holdRequests("GET", "/apps", 1);
    ASSERT_TRUE(press(window, "settings.open.ourApps"));
    ASSERT_TRUE(waitUntil([&] { return service.standIn->heldCount() == 1; }, "the list's request"));
    ASSERT_NE(visibleItem(window, "ourApps.placeholder"), nullptr);
    pictures(window, "our-apps-services-placeholder");
    service.standIn->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "ourApps.card.comet") != nullptr; }, "the cards"));
    ASSERT_TRUE(waitUntil([&] { return hasIcon(window, "ourApps.card.comet") && hasIcon(window, "ourApps.card.kerbdash"); },
                          "the icons"));
    EXPECT_EQ(textOf(window, "ourApps.thisApp"), "This app");
    QList<QQuickItem*> badges;
    collect(visibleItem(window, "ourApps.card.orbitdash"), QStringLiteral("ourApps.thisApp"), badges);
    EXPECT_TRUE(badges.isEmpty() || !badges.first()->isVisible()) << "only the game's own entry is marked";
    pictures(window, "our-apps-services");

    // "Website", then "App Store" of a Mac app: the pages open, and the service hears one tap each.
    ASSERT_TRUE(click(window, "ourApps.action.comet.website"));
    ASSERT_TRUE(waitUntil([&] { return service.to("/comet/clicks").size() == 1; }, "the website's tap"));
    EXPECT_EQ(browser.opened, QStringList{"https://comet.example/"});
    EXPECT_EQ(service.to("/comet/clicks").at(0).body, R"({"destination":"website"})");
    ASSERT_TRUE(click(window, "ourApps.action.orbitdash.appstore"));
    ASSERT_TRUE(waitUntil([&] { return service.to("/orbitdash/clicks").size() == 1; }, "the store's tap"));
    QTest::qWait(100);
    EXPECT_EQ(browser.opened.last(), "https://apps.apple.com/app/orbitdash/id101");
    EXPECT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(service.to("/orbitdash/clicks").size(), 1U);

    // By keys alone: back, the page again, and a button.
    ASSERT_TRUE(tabTo(window, "settings.back"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(tabTo(window, "settings.open.ourApps"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "ourApps.card.kerbdash") != nullptr; }, "the cards again"));
    ASSERT_TRUE(tabTo(window, "ourApps.action.kerbdash.website"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return service.to("/kerbdash/clicks").size() == 1; }, "the tap by keys"));
    EXPECT_EQ(browser.opened.last(), "https://kerbdash.example/");

    // The list is kept with its entity tag.
    const auto cache = kept();
    ASSERT_TRUE(cache);
    EXPECT_EQ(cache->etag, service.standIn->appsEntityTag());
    EXPECT_EQ(cache->apps.size(), 3U);
    game.model->shutdown();
}

void nextLaunch(bool serviceUp) {
    Service service(serviceUp);
    const auto before = kept();
    ASSERT_TRUE(before);
    if (serviceUp) {
        // The service's list as it was (this launch's icon server has another port).
        Value unchanged = Value::array();
        for (const auto& app : before->apps) unchanged.push_back(OrreryCore::toJson(app));
        service.standIn->setApps(unchanged);
        ASSERT_EQ(service.standIn->appsEntityTag(), before->etag);
    }
    Launched game;
    ASSERT_NE(game.window, nullptr);
    QQuickWindow* window = game.window;
    openGrownUps(window, *game.root);
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "settings.open.ourApps") != nullptr; }, "the Our Apps card"));
    ASSERT_TRUE(press(window, "settings.open.ourApps"));
    ASSERT_NE(visibleItem(window, "ourApps.card.comet"), nullptr) << "the kept cards at once";
    ASSERT_TRUE(waitUntil([&] { return !game.model->ourApps()->isPending(); }, "the refresh"));
    EXPECT_NE(visibleItem(window, "ourApps.card.comet"), nullptr);
    EXPECT_EQ(visibleItem(window, "ourApps.messageTitle"), nullptr) << "no failure over kept cards";
    if (serviceUp) {
        const auto asked = service.to("/apps");
        ASSERT_EQ(asked.size(), 1U);
        EXPECT_EQ(asked.at(0).header("If-None-Match"), before->etag);
        EXPECT_FALSE(game.model->ourApps()->hasFailed());
    } else {
        EXPECT_TRUE(game.model->ourApps()->hasFailed());
        pictures(window, "our-apps-services-offline");
    }
    EXPECT_EQ(kept(), before) << "the kept list is untouched";
    game.model->shutdown();
}

void unavailableThenTryAgain() {
    Service service;
    Launched game;
    ASSERT_NE(game.window, nullptr);
    QQuickWindow* window = game.window;
    openGrownUps(window, *game.root);
    ASSERT_TRUE(press(window, "settings.open.account"));
    ASSERT_TRUE(waitUntil([&] { return service.to("devices/check-in").size() == 1; }, "the first check-in"));
    ASSERT_TRUE(press(window, "settings.back"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "settings.open.ourApps") != nullptr; }, "the Our Apps card"));
    service.standIn->scriptFault(Fault::unavailable);
    ASSERT_TRUE(press(window, "settings.open.ourApps"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "ourApps.tryAgain") != nullptr; }, "the failure"));
    EXPECT_EQ(textOf(window, "ourApps.messageTitle"), "Our Apps Unavailable");
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        EXPECT_TRUE(withinWidth(window, "ourApps.messageDescription")) << size.width();
        pictures(window, QStringLiteral("our-apps-services-unavailable-%1x%2").arg(size.width()).arg(size.height()));
    }
    ASSERT_TRUE(click(window, "ourApps.tryAgain"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "ourApps.card.comet") != nullptr; }, "the cards"));
    EXPECT_EQ(visibleItem(window, "ourApps.tryAgain"), nullptr);
    game.model->shutdown();
}

QString dataFolder() {
    return QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath())
        .filePath(QStringLiteral("our-apps-window-XXXXXX"));
}

TEST(OurAppsServicesWindow, TheFirstVisitKeepsTheListForTheNextLaunchOfflineAndOnline) {
    QTemporaryDir data(dataFolder());
    ASSERT_TRUE(playInOwnProcess(QStringLiteral("OurAppsGame.FirstVisit"), data.path()));
    EXPECT_TRUE(playInOwnProcess(QStringLiteral("OurAppsGame.NextLaunchOffline"), data.path()));
    EXPECT_TRUE(playInOwnProcess(QStringLiteral("OurAppsGame.NextLaunchOnline"), data.path()));
}

TEST(OurAppsServicesWindow, WithNothingKeptAFailureOffersTryAgain) {
    QTemporaryDir data(dataFolder());
    EXPECT_TRUE(playInOwnProcess(QStringLiteral("OurAppsGame.UnavailableThenTryAgain"), data.path()));
}

TEST(OurAppsGame, FirstVisit) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of its own process";
    firstVisit();
}

TEST(OurAppsGame, NextLaunchOffline) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of its own process";
    nextLaunch(false);
}

TEST(OurAppsGame, NextLaunchOnline) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of its own process";
    nextLaunch(true);
}

TEST(OurAppsGame, UnavailableThenTryAgain) {
    if (!qEnvironmentVariableIsSet(kOwnProcessGame)) GTEST_SKIP() << "a game of its own process";
    unavailableThenTryAgain();
}

}  // namespace

#include "OurAppsServicesWindowTest.moc"
