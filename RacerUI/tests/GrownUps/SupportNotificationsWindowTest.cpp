// A support reply becomes a desktop notification and opens its ticket, end to end through the
// whole game window: the game launched as main launches it, offscreen, over a store in a
// temporary folder, with the game's own account hook over a family's service file naming the
// back end's stand-in (through the test-only base address), the tests' private keyring, and a
// notification server of the tests' own on the same private session bus.
//
// A guest's ticket, reply notifications switched on from the Support page; the stand-in adds a
// reply; the game becomes active (a check-in, then a poll) and shows one notification in our
// words. The server activates it: the grown-up question comes up, is answered, and the
// Support page shows that ticket.
//
// The delegate installs no handler under the test harness (nor brings the window forward), so
// the test makes the delegate's handler itself, for the same edition.

// The profile state's member names clash with Qt's keyword macros: its headers come first.
#include "RacerStorage/Session/RacerProfileSession.h"
#include "RacerStorage/Store/RacerStore.h"
#include "RacerUI/Shell/RacerShellModel.h"

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryStandIn.h"
#include "RacerServices/RacerAccount.h"
#include "RacerServices/ServiceFile.h"
#include "RacerUI/AppDelegate/SupportHookup.h"
#include "RacerUI/AppView/GameLaunch.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellStartup.h"
#include "RacerUI/Shell/ServicesAccount.h"
#include "RacerUI/tests/Support/GameWindow.h"
#include "RacerUI/tests/Support/GrownUpQuestion.h"

#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryDevice/tests/PrivateSecretService.h"
#include "SumvaleSupport/tests/FakeNotificationServer.h"

#include <QtQml/qqmlextensionplugin.h>

#include <fstream>

Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestSupport;

[[maybe_unused]] const auto* const kGame = addGameWindowApplication({.name = "support-notifications-window-tests"});

class Keyring : public ::testing::Environment {
public:
    void SetUp() override { service = new OrreryDeviceTests::PrivateSecretService; }
    void TearDown() override { delete service; }
    static inline OrreryDeviceTests::PrivateSecretService* service = nullptr;
};
[[maybe_unused]] const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new Keyring);

template <class Done>
::testing::AssertionResult waitUntil(Done done, const char* what) {
    if (QTest::qWaitFor([&] { return done(); }, 30'000)) {
        settle();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "still waiting for " << what;
}

// Clicks the button of this name (its panel carries the same name).
bool pressButton(QQuickWindow* window, const char* name) {
    QList<QQuickItem*> found;
    collect(sceneRoot(window), QString::fromUtf8(name), found);
    for (QQuickItem* item : found) {
        if (!item->isVisible() || !item->isEnabled() || item->metaObject()->indexOfSignal("clicked()") < 0) continue;
        scrollIntoView(item, visibleItem(window, "shell.heroBar"));
        settle();
        const bool clicked = clickCentre(window, item);
        settle();
        return clicked;
    }
    return false;
}

TEST(SupportNotificationsWindow, AReplyIsNotifiedAndActivatingItOpensTheTicket) {
    SumvaleSupportTests::FakeNotificationServer server;
    ASSERT_TRUE(server.isRegistered());
    OrreryStandIn::OrreryStandIn standIn;
    qputenv(RacerServices::RacerAccount::baseURLVariable, QByteArray::fromStdString(standIn.baseAddress()));
    const auto file = RacerServices::ServiceFile::path(OrreryCore::UserDefaults::configFolder(), "com.tindle.Sumvale.Kerbdash");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"RacerAPIHost": "127.0.0.1", "OrreryProductionHost": "127.0.0.1"})";
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const auto theme = RavuzUzov::RacerTheme::street;
    RacerShellStartup::of(RacerShellModel::forTheme(theme), servicesHook());
    GameLaunch launch;
    SupportHookup hookup(theme);
    QQuickWindow* window = launch.launch(theme);
    ASSERT_NE(window, nullptr);
    RootController& root = *launch.root();
    RacerShellModel& model = root.model();
    root.setScenePhase(ScenePhase::active);
    settle();
    if (visibleItem(window, "intro.continue")) press(window, "intro.continue");
    ASSERT_NE(model.account(), nullptr);
    const auto* wiring = dynamic_cast<const ServicesAccount*>(model.account().get());
    ASSERT_NE(wiring, nullptr);
    const std::shared_ptr<OrreryAccount::SupportModel> support = wiring->services()->support();
    ASSERT_NE(support, nullptr);

    // Help → Support past the question; reply notifications switched on there.
    ASSERT_TRUE(chooseFromHelp(window, "menu.support"));
    ASSERT_TRUE(answerQuestion(window, root));
    ASSERT_EQ(root.grownUpsPageText(), "support");
    ASSERT_TRUE(waitUntil([&] { return !support->isLoading(); }, "the ticket list"));
    ASSERT_TRUE(pressButton(window, "support.notifications"));
    ASSERT_TRUE(waitUntil([&] { return SumvaleSupport::SupportNotifications::repliesSwitchedOn(*support); },
                          "reply notifications on"))
        << textOf(window, "support.notificationStatus").toStdString();

    // The guest's ticket, written on the page's composer.
    ASSERT_TRUE(press(window, "support.newTicket"));
    ASSERT_TRUE(waitUntil([&] { return visibleItem(window, "support.subject") != nullptr; }, "the composer"));
    ASSERT_TRUE(click(window, "support.subject"));
    typeKeys(window, QStringLiteral("Stuck on lap three"));
    key(window, Qt::Key_Return);
    typeKeys(window, QStringLiteral("The race stops."));
    ASSERT_TRUE(waitUntil(
        [&] {
            QQuickItem* send = visibleItem(window, "support.send");
            return send && send->isEnabled();
        },
        "Send"));
    ASSERT_TRUE(press(window, "support.send"));
    ASSERT_TRUE(waitUntil([&] { return support->tickets().size() == 1 && !visibleItem(window, "support.send"); },
                          "the ticket sent"))
        << support->draftError().value_or("");
    const std::string ticket = support->tickets().front().id;
    // The grown-up closes the ticket the send showed.
    if (support->presented()) {
        ASSERT_TRUE(press(window, "support.done"));
        ASSERT_FALSE(support->presented());
    }

    // Back in the game; support answers meanwhile; the game becomes active again.
    for (int i = 0; i < 3 && root.grownUpsPresent(); ++i) press(window, "nav.home");
    ASSERT_FALSE(root.grownUpsPresent());
    ASSERT_TRUE(standIn.addSupportReply(ticket, "Try the other track."));
    EXPECT_TRUE(server.notifications().empty());
    root.setScenePhase(ScenePhase::inactive);
    root.setScenePhase(ScenePhase::active);
    ASSERT_TRUE(waitUntil([&] { return !server.notifications().empty(); }, "the notification"));
    QTest::qWait(200);
    const auto shown = server.notifications();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].summary, "Support replied");
    EXPECT_EQ(shown[0].body, "Open Support in the Grown-ups area to read it.");
    EXPECT_EQ(shown[0].applicationName, "Sumvale: Kerb Dash");

    // Activated: the question, then the Support page with that ticket.
    server.invoke(shown[0].id);
    ASSERT_TRUE(waitUntil([&] { return root.challengeOpen(); }, "the grown-up question"));
    ASSERT_TRUE(answerQuestion(window, root));
    ASSERT_EQ(root.grownUpsPageText(), "support");
    ASSERT_TRUE(waitUntil(
        [&] { return support->presented() && support->presented()->ticketID() == ticket; }, "the ticket shown"));
    EXPECT_FALSE(model.supportRequests().pendingTicket().has_value());
    // The support screen shows that ticket's sheet.
    ASSERT_TRUE(waitUntil(
        [&] {
            QQuickItem* screen = visibleItem(window, "support.desk");
            auto* presenter = screen ? screen->property("presenter").value<QObject*>() : nullptr;
            return presenter && presenter->property("sheetTicketID").toString().toStdString() == ticket;
        },
        "the ticket's sheet"));
    qunsetenv(RacerServices::RacerAccount::baseURLVariable);
}

}  // namespace
