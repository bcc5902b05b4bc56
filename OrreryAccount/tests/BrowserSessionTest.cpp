// The browser step of a sign-in, with a URL handler standing for the system browser.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QWindow>

#include "OrreryAccount/AccountModel.h"
#include "OrreryAccount/BrowserSession.h"
#include "OrreryCore/OrreryError.h"
#include "OrreryDevice/tests/LogCapture.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryTransport/tests/ClientTestSupport.h"

namespace {

using namespace OrreryAccount;
using TaskTesting::await;

constexpr const char* scheme = "com.tindle.sumvale.kerbdash.auth";
// No page is fetched: the URL handler below receives every https address Qt is asked to open.
constexpr const char* page = "https://appleid.example.com/auth/authorize?state=s";

// Stands for the browser: keeps each address it is asked to open.
class Browser : public QObject {
    Q_OBJECT
public:
    // The handler is registered for the whole process and finds its slot by the name "open", so
    // the slot must keep that name and its QUrl parameter. The destructor takes it out again, or a
    // later opening would call a destroyed object.
    Browser() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }
    QList<QUrl> opened;
    std::function<void()> onOpen;
public slots:
    // The address is recorded before the hook runs. The hook may deliver a callback from inside
    // this call, so a session must already be waiting when it opens its page.
    void open(const QUrl& url) {
        opened.push_back(url);
        if (onOpen) onOpen();
    }
};

template <class Done>
void settle(Done done) {
    for (int round = 0; round < 200 && !done(); ++round) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// True only for the one error that means refusal. A task that returns normally gives false even
// with no address, which keeps "refused" apart from "closed", and an exception of another type
// passes through and fails the test.
bool refusedAsInvalid(QCoro::Task<std::optional<std::string>> task) {
    try {
        await(std::move(task));
    } catch (const OrreryCore::OrreryError& error) {
        return error == OrreryCore::OrreryError::invalidResponse();
    }
    return false;
}

TEST(BrowserSession, TheCallbackReachesTheWaitingSessionOnce) {
    QWindow window;
    Browser browser;
    BrowserSession session(&window);
    browser.onOpen = [] {
        // The running game takes what a later launch forwarded: twice, and one of another scheme.
        EXPECT_FALSE(BrowserCallbacks::shared().deliver("other.scheme://callback?ticket=x"));
        // The scheme is matched without regard to case, and the address comes back below exactly
        // as delivered, capitals included.
        EXPECT_TRUE(BrowserCallbacks::shared().deliver("COM.tindle.sumvale.kerbdash.AUTH://callback?ticket=t"));
        // The accepted callback has ended the wait, so a second one finds no taker, though its
        // scheme is right.
        EXPECT_FALSE(BrowserCallbacks::shared().deliver("com.tindle.sumvale.kerbdash.auth://callback?ticket=u"));
    };
    const auto address = await(session.open(page, scheme));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(page)});
    EXPECT_EQ(address, "COM.tindle.sumvale.kerbdash.AUTH://callback?ticket=t");
    // One session serves one attempt.
    EXPECT_TRUE(refusedAsInvalid(session.open(page, scheme)));
}

TEST(BrowserSession, CancelAndTheTimeLimitEndItAsClosed) {
    QWindow window;
    Browser browser;
    {
        BrowserSession session(&window);
        // The cancel is posted, not called, so it arrives from the event loop after the page was
        // opened. With the session as its context, it is dropped if the session goes first.
        browser.onOpen = [&session] { QTimer::singleShot(0, &session, [&session] { session.cancel(); }); };
        EXPECT_EQ(await(session.open(page, scheme)), std::nullopt);
        // A cancelled session no longer takes callbacks, so a late return from the browser is
        // refused.
        EXPECT_FALSE(BrowserCallbacks::shared().deliver("com.tindle.sumvale.kerbdash.auth://callback"));
    }
    {
        // The old hook refers to the session of the block above, which no longer exists.
        browser.onOpen = nullptr;
        // Nothing delivers or cancels here, so the one-millisecond limit is what ends the wait,
        // with the same empty result as a cancel.
        BrowserSession session(&window, {}, std::chrono::milliseconds(1));
        EXPECT_EQ(await(session.open(page, scheme)), std::nullopt);
    }
}

TEST(BrowserSession, RefusedWithoutAWindowAnHttpsAddressOrABrowser) {
    QWindow window;
    Browser browser;
    EXPECT_TRUE(refusedAsInvalid(BrowserSession(nullptr).open(page, scheme)));
    EXPECT_TRUE(refusedAsInvalid(BrowserSession(&window).open("http://appleid.example.com/auth/authorize", scheme)));
    // Both refusals come before anything is opened.
    EXPECT_TRUE(browser.opened.isEmpty());
    // This opener reports that it could not open the address. The session must also stop waiting,
    // or it would take a callback for an attempt that never began.
    BrowserSession noBrowser(&window, [](const QUrl&) { return false; });
    EXPECT_TRUE(refusedAsInvalid(noBrowser.open(page, scheme)));
    EXPECT_FALSE(noBrowser.isWaiting());
}

// The account model's own browser step and sheet, as a sign-in reaches them.
TEST(BrowserSession, TheModelOpensABrowserSessionPerAttemptAndItsStopClosesIt) {
    QWindow window;
    Browser browser;
    const OrreryTransport::OrreryClient client(OrreryTransportTests::configurationFor("http://127.0.0.1:9"),
                                               OrreryTransportTests::testIdentity(),
                                               std::make_shared<OrreryTransportTests::ScriptedTransport>(),
                                               [] { return true; });
    const auto model = AccountModel::create({client, std::make_shared<InMemoryAccountStore>(),
                                             std::make_shared<OrreryCore::UserDefaults>(), AccountModel::Storage("t"),
                                             OrreryCore::DeviceDescription{"D", "M", "O", "L"}, nullptr, "Sumvale", {},
                                             {}, true, {}, {}});
    browser.onOpen = [] { BrowserCallbacks::shared().deliver("com.tindle.sumvale.kerbdash.auth://callback?ticket=t"); };
    // The model's step is used three times in this test, where a single BrowserSession would
    // refuse its second use.
    EXPECT_EQ(await(model->openBrowser()(page, scheme, &window, {})),
              "com.tindle.sumvale.kerbdash.auth://callback?ticket=t");

    std::stop_source stop;
    // The stop is requested once the page is open, and it ends the attempt as closed, not as an
    // error.
    browser.onOpen = [&stop] { QTimer::singleShot(0, [&stop] { stop.request_stop(); }); };
    EXPECT_EQ(await(model->openBrowser()(page, scheme, &window, stop.get_token())), std::nullopt);
    // The stopped attempt did reach the browser, which makes two.
    EXPECT_EQ(browser.opened.size(), 2);
    EXPECT_TRUE(refusedAsInvalid(model->openBrowser()(page, scheme, nullptr, {})));

    try {
        await(model->authorizeApple()(AppleIDRequest{}, &window));
        ADD_FAILURE() << "this desktop has no native sheet";
    } catch (const AuthorizationError& error) {
        EXPECT_EQ(error.code, AuthorizationError::Code::failed);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plug-in when the application is constructed, so this must come first.
    // It lets the tests make windows without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "BrowserSessionTest.moc"
