// The browser sign-in against the back end's stand-in, with a URL handler standing for the
// system browser: the page hands the ticket back under the sign-in scheme the way the
// browser's later launch does, through the process's callbacks.
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrlQuery>
#include <QWindow>

#include <regex>

#include "OrreryAccount/AccountModel.h"
#include "OrreryAccount/BrowserSession.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryDevice/tests/LogCapture.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryTransport/tests/ClientTestSupport.h"
#include "RavuzUzov/Base/Json.h"

namespace BrowserSignInTests {

using namespace OrreryAccount;
using TaskTesting::await;
using OrreryDeviceTests::LogCapture;
using Json = RavuzUzov::Json::Value;

constexpr const char* scheme = "com.tindle.sumvale.kerbdash.auth";
// Expected wherever the service answered badly, the link was refused or there was no window. A
// service that cannot be reached has its own text.
const AccountModel::Notice generic{"Sign In Failed", "Apple sign-in could not be completed. Try again."};

// The browser and Apple's page: from the opened address's state, the callback this test
// wants, delivered as a later launch delivers it.
class Page : public QObject {
    Q_OBJECT
public:
    explicit Page(OrreryStandIn::OrreryStandIn& standIn) : standIn_(standIn) {
        QDesktopServices::setUrlHandler("https", this, "open");
    }
    ~Page() override { QDesktopServices::unsetUrlHandler("https"); }

    // From the state and the ticket the service made for it; empty: the page never returns.
    std::function<std::string(const std::string& state, const std::string& ticket)> callback;
    // Runs on each opening before the callback is looked at, also when there is none. By then the
    // start request has been answered and the completion is not yet sent, which is the moment to
    // script a fault for the completion alone.
    std::function<void()> onOpen;
    int opened = 0;

public slots:
    void open(const QUrl& url) {
        ++opened;
        if (onOpen) onOpen();
        if (!callback) return;
        const std::string state = QUrlQuery(url).queryItemValue("state", QUrl::FullyDecoded).toStdString();
        const std::string address = callback(state, standIn_.ticketFor(state).value_or(""));
        // Delivered on a later turn of the event loop, after the opening call has returned. The
        // closure owns a copy of the address, as the local is gone by then.
        QTimer::singleShot(0, [address] { BrowserCallbacks::shared().deliver(QString::fromStdString(address)); });
    }

private:
    OrreryStandIn::OrreryStandIn& standIn_;
};

struct Fixture {
    explicit Fixture(OrreryStandIn::Options options = {},
                     std::shared_ptr<OrreryTransport::Transport> transport =
                         std::make_shared<OrreryTransport::QtNetworkTransport>())
        : standIn(std::move(options)), transport(std::move(transport)) {}

    OrreryStandIn::OrreryStandIn standIn;
    std::shared_ptr<OrreryTransport::Transport> transport;
    Page page{standIn};
    QWindow window;
    // The client asks for this value through a closure and does not copy it, so a test may change
    // it after the model is made. The closure holds the fixture's address, so a fixture must stay
    // where it was built.
    bool online = true;
    // Kept by the fixture as well as by the model, so a test can read what was stored without
    // asking the model.
    std::shared_ptr<InMemoryAccountStore> store = std::make_shared<InMemoryAccountStore>();
    std::shared_ptr<AccountModel> model = make();

    std::shared_ptr<AccountModel> make() {
        OrreryTransport::OrreryClient client(OrreryTransportTests::configurationFor(standIn.baseAddress()),
                                             OrreryTransportTests::testIdentity(), transport,
                                             [this] { return online; });
        return AccountModel::create({client, store, std::make_shared<OrreryCore::UserDefaults>(),
                                     AccountModel::Storage("Racer.test"),
                                     OrreryCore::DeviceDescription{"DEVICEID-0123456789", "Linux", "Debian 12", "en_GB"},
                                     nullptr, "Sumvale", {}, {}, true, {}, {}});
    }
    // Drops the first twelve characters of each path, which leaves short forms such as "POST
    // auth/apple/start". A path shorter than twelve would throw.
    std::vector<std::string> paths() const {
        std::vector<std::string> seen;
        for (const auto& request : standIn.requests()) seen.push_back(request.method + " " + request.path.substr(12));
        return seen;
    }
    // With no notice this gives a placeholder titled "none", so a comparison fails with a readable
    // difference instead of reading an empty optional.
    AccountModel::Notice notice() const { return model->notice().value_or(AccountModel::Notice{"none", ""}); }
};

// The form of link the model accepts: host callback, no path, and one state and one ticket. The
// refused links further down each depart from it in one respect or more.
std::string ticketCallback(const std::string& state, const std::string& ticket) {
    return std::string(scheme) + "://callback?state=" + state + "&ticket=" + ticket;
}

TEST(BrowserSignIn, TheDrawnSessionIsAdoptedAndCheckedInAtOnce) {
    Fixture fixture;
    fixture.page.callback = ticketCallback;
    LogCapture log;
    await(fixture.model->signInWithAppleInBrowser(&fixture.window));
    EXPECT_EQ(fixture.model->activity(), AccountModel::Activity::idle);
    // The check-in is already in the list when the sign-in returns, so a caller has nothing more
    // to start.
    EXPECT_EQ(fixture.paths(), (std::vector<std::string>{"POST auth/apple/start", "POST auth/apple/complete",
                                                         "POST devices/check-in"}));
    const auto requests = fixture.standIn.requests();
    const Json start = Json::parse(requests[0].body);
    const Json complete = Json::parse(requests[1].body);
    const auto stored = fixture.store->load();
    ASSERT_TRUE(stored);
    // The session token comes from the client: it is sent in the completion and the same value is
    // stored.
    EXPECT_EQ(stored->token, complete["sessionToken"].get<std::string>());
    EXPECT_TRUE(fixture.standIn.hasAccount(stored->accountID));
    // The check-in is sent with the new token, so the client takes on the session before that
    // request is made.
    EXPECT_EQ(requests[2].header("Authorization"), "Bearer " + stored->token);
    EXPECT_EQ(fixture.model->account(), stored);
    // The log names the account by the first eight characters of its ID only.
    EXPECT_NE(log.all().find("notice orrery.account Signed in: account " + stored->accountID.substr(0, 8)),
              std::string::npos);

    // The raw verifier leaves only in the completion; the raw nonce never leaves.
    const std::string verifier = complete["verifier"].get<std::string>();
    // The start request carries only the hash. The completion then shows the verifier itself, and
    // hashing it must give the value sent first.
    EXPECT_EQ(OrreryCore::OrreryToken::sha256Base64URL(verifier), start["verifierHash"].get<std::string>());
    // In this alphabet a character holds six bits, so 256 bits take 43 characters without padding.
    const std::regex token("[A-Za-z0-9_-]{43}");
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // Address and body are searched together. The text needs a name of its own, because the
        // iterators below point into it.
        const std::string text = requests[i].target() + " " + requests[i].body;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it) {
            // The test does not know the raw nonce, so it looks for it by its hash: each run of 43
            // characters is hashed and compared with the nonce hash of the start request. The
            // index in the message tells which request failed.
            EXPECT_NE(OrreryCore::OrreryToken::sha256Hex(it->str()), start["nonceHash"].get<std::string>()) << i;
            // Request 1 is the completion, the one place where the verifier may appear.
            if (i != 1) {
                EXPECT_NE(it->str(), verifier) << i;
            }
        }
    }
}

TEST(BrowserSignIn, ClosedOrCancelledEndsQuietly) {
    struct Case {
        std::string name;
        std::function<void(Fixture&)> script;
        std::string line;
    };
    const std::vector<Case> cases{
        {"closed by the grown-up",
         [](Fixture& f) {
             // No callback is set, so the page never returns and only this cancel can end the
             // attempt. It is posted so that it comes after the opening.
             f.page.onOpen = [&f] { QTimer::singleShot(0, [&f] { f.model->cancelBrowserSignIn(); }); };
         },
         "info orrery.account Web Apple sign-in closed without returning"},
        {"cancelled on the page",
         [](Fixture& f) {
             // The state is the right one, so the link belongs to this attempt. It carries an
             // error field in place of a ticket.
             f.page.callback = [](const std::string& state, const std::string&) {
                 return std::string(scheme) + "://callback?state=" + state + "&error=cancelled";
             };
         },
         "info orrery.account Web Apple sign-in cancelled"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, so requests, notices and stored accounts do not carry over.
        Fixture fixture;
        c.script(fixture);
        LogCapture log;
        await(fixture.model->signInWithAppleInBrowser(&fixture.window));
        EXPECT_EQ(fixture.model->activity(), AccountModel::Activity::idle) << c.name;
        EXPECT_FALSE(fixture.model->hasNotice()) << c.name;
        EXPECT_EQ(fixture.model->account(), std::nullopt) << c.name;
        EXPECT_NE(log.all().find(c.line), std::string::npos) << c.name << "\n" << log.all();
        // Searches the whole log, levels and texts alike. A cancel must leave no error line, and
        // the returned link with its "error=cancelled" must not be quoted either.
        EXPECT_EQ(log.all().find("error"), std::string::npos) << c.name;
    }
}

TEST(BrowserSignIn, ARefusedLinkIsNamedByItsPartsNeverItsValues) {
    struct Case {
        std::string name;
        std::function<std::string(const std::string& state, const std::string& ticket)> callback;
        std::string line;
    };
    const std::string s = scheme;
    // Each line is the description expected in the log: scheme, host, whether there is a path, and
    // the field names in order, repeats included. A port, a fragment and a short ticket do not
    // show in it, so those three lines read like that of a good link and the refusal is the only
    // sign. The line break in the last case proves that the list of fields is empty.
    const std::vector<Case> cases{
        {"another state", [s](auto&, auto& t) { return s + "://callback?state=other&ticket=" + t; },
         "scheme " + s + ", host callback, path empty, fields state,ticket"},
        {"another host", [s](auto& st, auto& t) { return s + "://elsewhere?state=" + st + "&ticket=" + t; },
         "scheme " + s + ", host elsewhere, path empty, fields state,ticket"},
        {"a path", [s](auto& st, auto& t) { return s + "://callback/x?state=" + st + "&ticket=" + t; },
         "scheme " + s + ", host callback, path present, fields state,ticket"},
        {"a port", [s](auto& st, auto& t) { return s + "://callback:8080?state=" + st + "&ticket=" + t; },
         "scheme " + s + ", host callback, path empty, fields state,ticket"},
        {"a fragment", [s](auto& st, auto& t) { return s + "://callback?state=" + st + "&ticket=" + t + "#f"; },
         "scheme " + s + ", host callback, path empty, fields state,ticket"},
        {"a repeated name",
         [s](auto& st, auto& t) { return s + "://callback?state=" + st + "&ticket=" + t + "&ticket=" + t; },
         "scheme " + s + ", host callback, path empty, fields state,ticket,ticket"},
        {"a short ticket", [s](auto& st, auto&) { return s + "://callback?state=" + st + "&ticket=abc"; },
         "scheme " + s + ", host callback, path empty, fields state,ticket"},
        {"no query", [s](auto&, auto&) { return s + "://callback"; },
         "scheme " + s + ", host callback, path empty, fields \n"},
    };
    for (const auto& c : cases) {
        Fixture fixture;
        fixture.page.callback = c.callback;
        LogCapture log;
        await(fixture.model->signInWithAppleInBrowser(&fixture.window));
        EXPECT_EQ(fixture.notice(), generic) << c.name;
        EXPECT_NE(log.all().find("warning orrery.account Web Apple sign-in returned a link this app refuses: " + c.line),
                  std::string::npos)
            << c.name << "\n" << log.all();
        EXPECT_NE(log.all().find("error orrery.account Web sign-in failed"), std::string::npos) << c.name;
        // "abc" is the value of the short ticket, so this check has its force in that case: the
        // field is named and its value is not.
        EXPECT_EQ(log.all().find("abc"), std::string::npos) << c.name;
        // A refused link stops the sign-in before the completion, so the ticket is never sent.
        EXPECT_EQ(fixture.paths(), std::vector<std::string>{"POST auth/apple/start"}) << c.name;
        EXPECT_EQ(fixture.model->account(), std::nullopt);
    }
}

TEST(BrowserSignIn, EveryFailureEndsInAClearNotice) {
    // The script prepares the fixture before the sign-in starts. The last number is how often the
    // browser must have been opened: 0 when the attempt fails before the page, 1 when it fails
    // after.
    struct Case {
        std::string name;
        std::function<void(Fixture&)> script;
        bool window;
        AccountModel::Notice notice;
        int opened;
    };
    // For the case where the request cannot be made at all. An unusable answer gets the generic
    // text instead.
    const AccountModel::Notice unreachable{"Sign In Failed", "The service cannot be reached. You can continue offline."};
    // Qt Network sends a request again once when its connection ended without a byte of an
    // answer; the stand-in had used the sign-in's ticket on the first, so the second is
    // refused.
    const std::vector<Case> cases{
        {"no window", [](Fixture&) {}, false, generic, 0},
        {"offline", [](Fixture& f) { f.online = false; }, true, unreachable, 0},
        {"503 on start", [](Fixture& f) { f.standIn.scriptFault(OrreryStandIn::Fault::unavailable); }, true, generic, 0},
        {"garbage on completion",
         [](Fixture& f) {
             f.page.callback = ticketCallback;
             // Scripting the fault here, and not before the sign-in, lets the start succeed and
             // spoils the completion. The 503 case above scripts it at once, so the start is hit
             // and no page opens.
             f.page.onOpen = [&f] { f.standIn.scriptFault(OrreryStandIn::Fault::garbage); };
         },
         true, generic, 1},
        {"unreadable completion",
         [](Fixture& f) {
             f.page.callback = ticketCallback;
             f.page.onOpen = [&f] { f.standIn.scriptFault(OrreryStandIn::Fault::malformedJSON); };
         },
         true, generic, 1},
        {"dropped completion",
         [](Fixture& f) {
             f.page.callback = ticketCallback;
             f.page.onOpen = [&f] { f.standIn.scriptFault(OrreryStandIn::Fault::drop); };
         },
         true, generic, 1},
        {"completion refused",
         [](Fixture& f) {
             f.page.callback = ticketCallback;
             // The same fault as in the 503 case on the start, one step later: the notice is the
             // same, but the page has been opened.
             f.page.onOpen = [&f] { f.standIn.scriptFault(OrreryStandIn::Fault::unavailable); };
         },
         true, generic, 1},
    };
    for (const auto& c : cases) {
        Fixture fixture;
        c.script(fixture);
        LogCapture log;
        // A null window is a valid argument here and must end in a notice, not in a crash.
        await(fixture.model->signInWithAppleInBrowser(c.window ? &fixture.window : nullptr));
        EXPECT_EQ(fixture.notice(), c.notice) << c.name << ": " << fixture.notice().text << "\n" << log.all();
        EXPECT_EQ(fixture.page.opened, c.opened) << c.name;
        EXPECT_EQ(fixture.model->activity(), AccountModel::Activity::idle) << c.name;
        // A failure at any step leaves no account behind, not even when the completion was sent.
        EXPECT_EQ(fixture.store->load(), std::nullopt) << c.name;
    }
}

TEST(BrowserSignIn, ACompletionSlowerThanItsTimeOutShowsTheTransportsSentence) {
    // The completion's answer sends its head, then nothing for a second; the client waits a
    // third of a second without progress for it where it asks for twelve.
    OrreryStandIn::Options slow;
    // Two pieces one second apart leave a silence longer than the 0.3 seconds allowed further
    // down.
    slow.trickleInterval = std::chrono::milliseconds(1000);
    slow.tricklePieces = 2;
    // The cap starts at 1000 seconds, far above the twelve the client asks for, so the start
    // request keeps its normal time.
    const auto transport = std::make_shared<OrreryTransportTests::ShortTimeouts>(1000.0);
    Fixture fixture(slow, transport);
    fixture.page.callback = ticketCallback;
    // The cap is lowered only when the page opens, so the short limit applies to the completion
    // and the start cannot fail by it. The closure shares ownership of the transport but only
    // refers to the fixture.
    fixture.page.onOpen = [&fixture, transport] {
        transport->cap = 0.3;
        fixture.standIn.scriptFault(OrreryStandIn::Fault::trickle);
    };
    await(fixture.model->signInWithAppleInBrowser(&fixture.window));
    EXPECT_EQ(fixture.notice(),
              (AccountModel::Notice{"Sign In Failed", "The service cannot be reached. You can continue offline."}));
    // The completion appears once: a time-out is not tried again, and no check-in follows.
    EXPECT_EQ(fixture.paths(), (std::vector<std::string>{"POST auth/apple/start", "POST auth/apple/complete"}));
    // Records what the client asked for and not the capped value, so the second entry is still 12
    // although the wait was 0.3.
    EXPECT_EQ(transport->asked, (std::vector<double>{12.0, 12.0}));
    EXPECT_EQ(fixture.model->activity(), AccountModel::Activity::idle);
    EXPECT_EQ(fixture.store->load(), std::nullopt);
}

TEST(BrowserSignIn, NothingStartsWhileAnotherOperationRuns) {
    Fixture fixture;
    fixture.page.onOpen = [&fixture] {
        // Posted so that the first sign-in is already waiting for its page when the second is
        // tried.
        QTimer::singleShot(0, [&fixture] {
            // The task begins to run when it is called, so the second attempt meets the busy model
            // at once and needs no await.
            auto second = fixture.model->signInWithAppleInBrowser(&fixture.window);
            // No callback is set, so without this cancel the first sign-in would go on waiting.
            fixture.model->cancelBrowserSignIn();
        });
    };
    await(fixture.model->signInWithAppleInBrowser(&fixture.window));
    EXPECT_EQ(fixture.page.opened, 1);
    // A second start request here would mean that the other attempt got past the check for a
    // running operation.
    EXPECT_EQ(fixture.paths(), std::vector<std::string>{"POST auth/apple/start"});
}

}  // namespace BrowserSignInTests

#include "BrowserSignInTest.moc"
