// The Support page through the whole game window, end to end: the game launched as main
// launches it, offscreen, over a store in a temporary folder, with the game's own account hook
// over a configuration that names a back end (a family's service file, or a dictionary given),
// the back end's stand-in on loopback (through the test-only base address) and the tests'
// private keyring.
//
// - A fresh install sends nothing, activated or not, until a grown-up opens the Support page
//   past the question (from the Help menu); then one check-in goes, and the page shows the
//   support desk in the game's look, which a guest then uses by keys alone.
// - A wiring made without support options shows the diagnostics page on the Support page: a
//   grown-up switches logging on and sends the logs; the stand-in holds the report, whose
//   archive lacks the session token the log lines held; a failing service (a dropped
//   connection, a 503, a garbage body, a body slower than its time-out) ends in the sentence
//   of what failed with the texts kept, and Send works again; offline, Send is disabled.
//
// With RACER_GROWNUPS_PICTURES set to a folder, the window is saved there at some stages.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include "OrreryAccount/AccountModel.h"
#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/OrreryConfiguration.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryStandIn.h"
#include "RacerServices/RacerAccount.h"
#include "RacerServices/ServiceFile.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellStartup.h"
#include "RacerUI/Shell/ServicesAccount.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"

#include "OrreryAccount/AccountStore.h"
#include "OrreryDevice/NetworkConnectivity.h"
#include "OrreryDevice/tests/PrivateSecretService.h"
#include "OrreryTransport/tests/ClientTestSupport.h"

#include <QtQml/qqmlextensionplugin.h>

#include <fstream>

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;
using RavuzUzov::Json::Value;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "support-window-tests"});

class Keyring : public ::testing::Environment {
public:
    void SetUp() override { service = new OrreryDeviceTests::PrivateSecretService; }
    void TearDown() override { delete service; }
    static inline OrreryDeviceTests::PrivateSecretService* service = nullptr;
};
[[maybe_unused]] const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new Keyring);

const PictureFolder pictures{"RACER_GROWNUPS_PICTURES"};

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

// The stand-in, reached through the test-only base address.
struct StandIn {
    OrreryStandIn::OrreryStandIn service;
    explicit StandIn(OrreryStandIn::Options options = {}) : service(std::move(options)) {
        qputenv(RacerServices::RacerAccount::baseURLVariable, QByteArray::fromStdString(service.baseAddress()));
    }
    ~StandIn() { qunsetenv(RacerServices::RacerAccount::baseURLVariable); }
    std::size_t count(const std::string& suffix) const {
        std::size_t found = 0;
        for (const auto& request : service.requests()) found += request.path.ends_with(suffix);
        return found;
    }
};

// The launched game with this hook; the intro passed.
struct Launched {
    GameLaunch launch;
    QQuickWindow* window = nullptr;
    RootController* root = nullptr;
    RacerShellModel* model = nullptr;

    Launched(RavuzUzov::RacerTheme theme, ConfigureAccountHook hook) {
        RacerShellStartup::of(RacerShellModel::forTheme(theme), std::move(hook));
        window = launch.launch(theme);
        if (!window) return;
        root = launch.root();
        model = &root->model();
        root->setScenePhase(ScenePhase::active);
        settle();
        if (visibleItem(window, "intro.continue")) press(window, "intro.continue");
    }
};

// Help → Support, and the grown-up question answered.
void openSupportFromHelp(QQuickWindow* window, RootController& root) {
    ASSERT_TRUE(chooseFromHelp(window, "menu.support"));
    ASSERT_TRUE(answerQuestion(window, root));
    ASSERT_EQ(root.grownUpsPageText(), "support");
}

// A family's service file naming this computer's back end, which only tests may name.
void writeServiceFile() {
    const auto file = RacerServices::ServiceFile::path(OrreryCore::UserDefaults::configFolder(), "com.tindle.Sumvale.Kerbdash");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"RacerAPIHost": "127.0.0.1", "OrreryProductionHost": "127.0.0.1"})";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// `ink` laid at its own opacity over `behind`, as the screen shows it.
QColor over(const QColor& ink, const QColor& behind) {
    const auto mix = [a = ink.alphaF()](float top, float below) { return a * top + (1 - a) * below; };
    return QColor::fromRgbF(mix(ink.redF(), behind.redF()), mix(ink.greenF(), behind.greenF()),
                            mix(ink.blueF(), behind.blueF()));
}

// The colour drawn at a point of an item, `fromRight` pixels in from its right edge halfway
// down, where a field or button holds no text.
QColor drawnInside(QQuickWindow* window, const char* name, qreal fromRight = 8) {
    QQuickItem* item = visibleItem(window, name);
    if (!item) return {};
    const QImage drawn = window->grabWindow();
    const QPointF at = item->mapToScene(QPointF(item->width() - fromRight, item->height() / 2));
    return drawn.pixelColor((at * drawn.devicePixelRatio()).toPoint());
}

// The desk on show, by keys alone, as a guest: Return opens the composer, the fields' prompts
// read over their fill, Return sends the ticket, Tab reaches its row and Return opens it, the
// filter shows the segment the keys are on, a disabled plain button looks disabled, and the
// keys no control takes bring the desk's last lines into view.
void useTheDeskByKeys(QQuickWindow* window, const StandIn& standIn) {
    ASSERT_TRUE(waitUntil([&] { return !visibleItem(window, "support.loading"); }, "the list"));
    ASSERT_TRUE(tabTo(window, "support.newTicket"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return window->activeFocusItem() && window->activeFocusItem()->objectName() == "support.subject"; },
                          "the composer"));
    {
        QQuickItem* subject = visibleItem(window, "support.subject");
        QQuickItem* prompt = visibleTextItem(window, QStringLiteral("What happened?"));
        ASSERT_TRUE(subject && prompt);
        const QColor fill = drawnInside(window, "support.subject");
        for (const QColor ink : {subject->property("placeholderTextColor").value<QColor>(), prompt->property("color").value<QColor>()}) {
            EXPECT_GE(TestSupport::contrast(over(ink, fill), fill), 4.5) << ink.name(QColor::HexArgb).toStdString();
        }
    }
    typeKeys(window, QStringLiteral("Stuck"));
    key(window, Qt::Key_Return);  // on to the message
    typeKeys(window, QStringLiteral("The race froze"));
    // Return opens the timeframe's list as Space does, and Escape closes just the list.
    ASSERT_TRUE(tabTo(window, "support.timeframe"));
    QObject* list = visibleItem(window, "support.timeframe")->property("popup").value<QObject*>();
    ASSERT_NE(list, nullptr);
    key(window, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->property("opened").toBool(); }));
    key(window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->property("visible").toBool(); }));
    ASSERT_NE(visibleItem(window, "support.send"), nullptr) << "Escape closed the composer with the list";
    ASSERT_TRUE(tabTo(window, "support.send"));
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !visibleItem(window, "support.send") && standIn.service.supportCounts().tickets == 1; },
                          "the ticket"));

    // The ticket's row is a stop of the focus chain, and Return opens the conversation.
    const auto rowFocused = [&] {
        QQuickItem* focused = window->activeFocusItem();
        return focused && focused->objectName().startsWith("support.ticket.") && focused->property("visualFocus").toBool();
    };
    for (int step = 0; step < 20 && !rowFocused(); ++step) key(window, Qt::Key_Tab);
    ASSERT_TRUE(rowFocused()) << "no ticket row takes the focus";
    key(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.reply") != nullptr; }, "the conversation"));
    key(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !visibleItem(window, "support.reply"); }, "the conversation to close"));

    // The segment the keys are on is outlined; Return chooses it.
    ASSERT_TRUE(tabTo(window, "support.filter.closed"));
    EXPECT_NE(visibleItem(window, "support.filter.closed.focus"), nullptr);
    EXPECT_EQ(visibleItem(window, "support.filter.active.focus"), nullptr);
    key(window, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return visibleItem(window, "support.empty") != nullptr; }, "the closed tickets"));

    // Without a notification service "Notify Me About Replies" is disabled, and its label
    // reads fainter than the enabled button's beside it.
    ASSERT_EQ(textOf(window, "support.notificationStatus"), "Unsupported");
    ASSERT_TRUE(scrollTo(window, "support.website"));
    const auto labelContrast = [&](const char* name) {
        QQuickItem* button = visibleItem(window, name);
        auto* label = button ? button->property("contentItem").value<QQuickItem*>() : nullptr;
        if (!label) return 0.0;
        const QColor fill = drawnInside(window, name, 3);
        return TestSupport::contrast(over(label->property("color").value<QColor>(), fill), fill);
    };
    ASSERT_FALSE(visibleItem(window, "support.notifications")->isEnabled());
    EXPECT_LT(labelContrast("support.notifications"), labelContrast("support.website") - 2);

    // From the filter, End reads the desk to its last line, and Home goes back up.
    ASSERT_TRUE(tabTo(window, "support.filter.active"));
    const auto bottomOf = [&](const char* name) {
        QQuickItem* item = visibleItem(window, name);
        return item ? sceneRect(item).bottom() : 1e9;
    };
    ASSERT_GT(bottomOf("support.loggingStatus"), window->height());
    key(window, Qt::Key_End);
    EXPECT_LE(bottomOf("support.loggingStatus"), window->height());
    key(window, Qt::Key_Home);
    EXPECT_GT(bottomOf("support.loggingStatus"), window->height());
}

TEST(SupportWindow, AFreshInstallSendsNothingUntilTheSupportPageOpensThenShowsTheDeskThatKeysAloneWork) {
    StandIn standIn;
    // The game's own hook, over the application's dictionary and the family's service file.
    writeServiceFile();
    Launched game(RavuzUzov::RacerTheme::street, servicesHook());
    ASSERT_NE(game.window, nullptr);
    QQuickWindow* window = game.window;
    ASSERT_NE(game.model->account(), nullptr);
    EXPECT_FALSE(game.model->accountConfigurationFailed());
    EXPECT_NE(game.model->ourApps(), nullptr);
    ASSERT_TRUE(game.model->account()->hasSupportModel());

    // Launched, activated again and played with: nothing reaches the back end.
    game.root->setScenePhase(ScenePhase::inactive);
    game.root->setScenePhase(ScenePhase::active);
    QTest::qWait(300);
    EXPECT_TRUE(standIn.service.requests().empty());

    openSupportFromHelp(window, *game.root);
    ASSERT_TRUE(waitUntil([&] { return standIn.count("devices/check-in") == 1; }, "the first check-in"));
    QQuickItem* desk = visibleItem(window, "support.desk");
    ASSERT_NE(desk, nullptr);
    EXPECT_NE(visibleItem(window, "support.newTicket"), nullptr);
    EXPECT_EQ(visibleItem(window, "support.diagnostics"), nullptr);
    // The ticket filter draws its chosen segment raised above the other, each label readable
    // on its own fill.
    {
        QQuickItem* chosen = visibleItem(window, "support.filter.active");
        QQuickItem* other = visibleItem(window, "support.filter.closed");
        ASSERT_TRUE(chosen && other);
        const auto part = [](QQuickItem* segment, const char* which) {
            auto* item = segment->property(which).value<QQuickItem*>();
            return item ? item->property("color").value<QColor>() : QColor();
        };
        EXPECT_GT(part(chosen, "background").lightness(), part(other, "background").lightness());
        for (QQuickItem* segment : {chosen, other}) {
            EXPECT_GE(TestSupport::contrast(part(segment, "contentItem"), part(segment, "background")), 4.5)
                << segment->objectName().toStdString();
        }
    }
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        settle();
        EXPECT_TRUE(withinWidth(window, "settings.supportScreen")) << size.width();
        pictures(window, QStringLiteral("support-desk-%1x%2").arg(size.width()).arg(size.height()));
    }
    // The page takes the window's height and the desk scrolls inside it: at 800 × 600 the
    // logging switch starts below the window, and Tab brings it into view.
    window->resize(800, 600);
    settle();
    const auto bottomOf = [&](const char* name) {
        QQuickItem* item = visibleItem(window, name);
        return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).bottom() : -1.0;
    };
    EXPECT_LE(bottomOf("settings.area"), window->height());
    EXPECT_GT(bottomOf("support.logging"), window->height());
    ASSERT_TRUE(tabTo(window, "support.logging"));
    settle();
    EXPECT_LE(bottomOf("support.logging"), window->height());
    ASSERT_NO_FATAL_FAILURE(useTheDeskByKeys(window, standIn));
    window->resize(900, 650);

    // The account page after it: no second check-in of its own.
    ASSERT_TRUE(press(window, "settings.back"));
    ASSERT_TRUE(press(window, "settings.open.account"));
    QTest::qWait(200);
    EXPECT_EQ(standIn.count("devices/check-in"), 1u);
}

// The game's wiring without support options: the account and the stand-alone diagnostics model.
RacerAccountWiring diagnosticsWiring(std::shared_ptr<OrreryAccount::AccountModel> model) {
    auto services = std::make_shared<RacerServices::RacerAccount>(
        std::move(model), OrreryCore::DiagnosticLogStore::shared(), OrreryCore::UserDefaults::standard(), std::nullopt,
        "Racer.production");
    return RacerAccountWiring{std::make_shared<ServicesAccount>(std::move(services)), nullptr};
}

// A network the test switches: usable from the start until the test says otherwise.
class SwitchedNetwork final : public OrreryDevice::PathMonitor {
public:
    void start(std::function<void(bool)> onUpdate) override {
        report_ = std::move(onUpdate);
        QTimer::singleShot(0, [report = report_] { report(true); });
    }
    void cancel() override { report_ = {}; }
    void report(bool usable) const {
        if (report_) report_(usable);
    }

private:
    std::function<void(bool)> report_;
};

// That wiring's account model over that network, with a transport whose uploads give up after
// a tenth of a second without progress (instead of eight seconds), the client's own time-outs
// otherwise as they are.
ConfigureAccountHook diagnosticsHook(std::shared_ptr<SwitchedNetwork> network) {
    return [network] {
        const OrreryCore::ApplicationBundle bundle = configuredBundle();
        const RacerServices::RacerServiceConfiguration configuration(bundle);
        auto connectivity = std::make_shared<OrreryDevice::NetworkConnectivity>([network] { return network; });
        std::weak_ptr<OrreryDevice::NetworkConnectivity> online = connectivity;
        OrreryTransport::OrreryClient client(
            OrreryCore::OrreryConfiguration{configuration.projectID,
                                            RacerServices::RacerAccount::serviceBaseURL(configuration),
                                            configuration.authCallbackScheme},
            configuration.clientIdentity(bundle),
            std::make_shared<OrreryTransportTests::ShortTimeouts>(0.1, OrreryTransportTests::ShortTimeouts::Cut::uploads),
            [online] {
                const auto monitor = online.lock();
                return monitor && monitor->isOnline();
            });
        auto model = OrreryAccount::AccountModel::create(
            {std::move(client), std::make_shared<OrreryAccount::InMemoryAccountStore>(),
             OrreryCore::UserDefaults::standard(), OrreryAccount::AccountModel::Storage("Racer.production"),
             OrreryCore::DeviceDescription{"DEVICE-1", "Linux", "Debian 12", "en_GB"}, std::move(connectivity), "Sumvale",
             {}, {}, true, {}, {}});
        return diagnosticsWiring(std::move(model));
    };
}

bool sheetOpen(QQuickWindow* window) { return visibleItem(window, "support.send") != nullptr; }

// The send ended in a failure: its sentence shows and Send can be pressed again.
bool failedAgain(QQuickWindow* window) {
    QQuickItem* send = visibleItem(window, "support.send");
    return visibleItem(window, "support.error") != nullptr && send && send->isEnabled();
}

TEST(SupportWindow, WithoutADeskTheSupportPageSendsTheLogs) {
    // A slowed answer sends its head, then its body a quarter of a second later.
    OrreryStandIn::Options slow;
    slow.trickleInterval = std::chrono::milliseconds(250);
    slow.tricklePieces = 1;
    StandIn standIn(slow);
    const auto network = std::make_shared<SwitchedNetwork>();
    Launched game(RavuzUzov::RacerTheme::space, diagnosticsHook(network));
    ASSERT_NE(game.window, nullptr);
    QQuickWindow* window = game.window;
    ASSERT_TRUE(game.model->account()->hasDiagnosticsModel());
    ASSERT_FALSE(game.model->account()->hasSupportModel());

    openSupportFromHelp(window, *game.root);
    ASSERT_NE(visibleItem(window, "support.diagnostics"), nullptr);
    EXPECT_EQ(visibleItem(window, "support.desk"), nullptr);
    QQuickItem* logging = visibleItem(window, "support.logging");
    ASSERT_NE(logging, nullptr);
    if (!logging->property("checked").toBool()) {
        ASSERT_TRUE(click(window, "support.logging"));
    }
    ASSERT_TRUE(waitUntil([&] { return OrreryCore::DiagnosticLogStore::shared()->isEnabled(); }, "logging on"));
    const std::string token = "Bearer secret-session-token-0123456789abcdefghijk";
    OrreryCore::OrreryLogger("account").notice("Sending with Authorization: " + token);
    pictures(window, "support-diagnostics");

    // A failing service: a sentence, the texts kept, and Send works again.
    ASSERT_TRUE(press(window, "support.compose"));
    ASSERT_TRUE(waitUntil([&] { return sheetOpen(window); }, "the send sheet"));
    QQuickItem* editor = visibleItem(window, "support.description.editor");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(click(window, "support.description.editor"));
    typeKeys(window, QStringLiteral("The race froze"));
    QQuickItem* email = visibleItem(window, "support.email");
    ASSERT_NE(email, nullptr);
    ASSERT_TRUE(click(window, "support.email"));
    typeKeys(window, QStringLiteral("family@example.com"));
    pictures(window, "support-diagnostics-sheet");
    // Each failure is scripted for the request and its one retry. A slow body: the
    // announcement's answer is slow but within its time-out; the upload's, and its retry's,
    // are slower than theirs.
    struct Failure {
        OrreryStandIn::Fault fault;
        const char* sentence;
    };
    const Failure failures[] = {
        {OrreryStandIn::Fault::unavailable, "The service is not available right now. Try again later."},
        {OrreryStandIn::Fault::drop, "The service cannot be reached. You can continue offline."},
        {OrreryStandIn::Fault::malformedJSON, "The service gave an answer this version does not understand."},
        {OrreryStandIn::Fault::trickle,
         "The log archive took too long to send. Try again on a faster connection, or choose a shorter timeframe."},
    };
    for (const auto& [fault, sentence] : failures) {
        SCOPED_TRACE(sentence);
        for (int request = 0; request < 3; ++request) standIn.service.scriptFault(fault);
        ASSERT_TRUE(press(window, "support.send"));
        ASSERT_TRUE(waitUntil([&] { return failedAgain(window); }, "the failure's sentence"));
        EXPECT_EQ(textOf(window, "support.error"), sentence);
        EXPECT_TRUE(sheetOpen(window));
        EXPECT_EQ(editor->property("text").toString(), "The race froze");
        EXPECT_EQ(email->property("text").toString(), "family@example.com");
        if (fault == OrreryStandIn::Fault::unavailable) pictures(window, "support-diagnostics-error");
        standIn.service.clearScripted();
        ASSERT_TRUE(waitUntil(
            [&] { return visibleItem(window, "support.send") && visibleItem(window, "support.send")->isEnabled(); },
            "Send again"));
    }
    // Offline: Send is disabled and nothing is sent, the texts kept; back online, it sends.
    network->report(false);
    ASSERT_TRUE(waitUntil([&] { return !visibleItem(window, "support.send")->isEnabled(); }, "Send disabled"));
    standIn.service.clearRequests();
    EXPECT_FALSE(press(window, "support.send"));
    QTest::qWait(100);
    EXPECT_TRUE(standIn.service.requests().empty());
    EXPECT_TRUE(sheetOpen(window));
    EXPECT_EQ(editor->property("text").toString(), "The race froze");
    pictures(window, "support-diagnostics-offline");
    // Online again (the account checks in at once): Send is pressed as soon as it can be.
    network->report(true);
    ASSERT_TRUE(waitUntil([&] { return press(window, "support.send"); }, "Send online"));
    ASSERT_TRUE(waitUntil([&] { return !sheetOpen(window) && visibleItem(window, "support.sent"); }, "the report sent"));
    const std::string reference = textOf(window, "support.sent").toStdString();
    const auto archive = standIn.service.diagnosticArchive(reference);
    ASSERT_TRUE(archive.has_value()) << reference;
    EXPECT_NE(archive->find("Sending with Authorization:"), std::string::npos);
    EXPECT_EQ(archive->find("secret-session-token"), std::string::npos);
    EXPECT_EQ(OrreryCore::UserDefaults::standard()->stringValue("Orrery.supportEmail"), "family@example.com");
    pictures(window, "support-diagnostics-sent");
}

}  // namespace
