// What a grown-up does with the account beyond signing in through the browser: sign-out,
// deletion and their failure notices, the native sheet's sign-in over scripted outcomes,
// adopting a session, and sending a diagnostic report.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <deque>
#include <fstream>

#include "OrreryAccount/AccountModel.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "OrreryCore/tests/TestFolder.h"
#include "OrreryDevice/tests/LogCapture.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryTransport/tests/ClientTestSupport.h"
#include "RavuzUzov/Base/Json.h"

namespace AccountActionsTests {

using namespace OrreryAccount;
using OrreryCore::OrreryError;
using OrreryCore::StoredAccount;
using TaskTesting::await;
using OrreryDeviceTests::LogCapture;
using OrreryTransport::TransportResponse;
using Json = RavuzUzov::Json::Value;

// Drives an account model against a scripted transport, a store held in memory and defaults that a
// case can move to disk, so each case chooses the service's answers and which writes fail. A case
// builds its model through the fixture, queues the answers in the order the requests will come,
// awaits the task, and then compares the account, the notice, the activity, the requests sent and
// the log. The transport's onSend hook runs while a request is under way, and the cases use it to
// change the account or break the storage in the middle of an operation. Cases that need an
// expired session copy this account and clear its token.
const StoredAccount ann{"acct-1234567", "token-a", "apple.1", "ann@example.com", "Ann"};
// Starts with a blank line because it is compared as the tail of a longer text: the failure's own
// description comes first, and this follows it directly.
const char* const storageSentence =
    "\n\nThe account change could not be saved on this device. Sign in again after the next launch.";

// A store whose saves can be told to fail.
class FailingStore final : public AccountStore {
public:
    std::optional<StoredAccount> load() override { return kept; }
    void save(const std::optional<StoredAccount>& account) override {
        // Thrown before the assignment, so a refused save leaves the earlier account in place, as
        // a disk that was never written would.
        if (failSaves) throw std::runtime_error("save");
        kept = account;
    }
    // Public so that a case can read what a next launch would find, apart from what the model
    // shows.
    std::optional<StoredAccount> kept;
    // Looked at on every save, so a case can let the first saves through and refuse the ones after
    // a chosen moment.
    bool failSaves = false;
};

// The default body is an empty JSON object; the cases with status 204 pass an empty string
// instead, since that status carries no body.
TransportResponse answer(std::int64_t status, const std::string& body = "{}") {
    return TransportResponse::make(status, {}, body);
}
// The answer for the device check-in that follows a successful sign-in. A case that signs in fully
// has to queue it after the account's own answer.
const std::string checkedIn = R"({"diagnosticsEnabled":true,"session":"valid"})";

// Every part is shared with the model, so a case can still script or inspect it after the model
// exists. The fixture must outlive its model, because the connectivity check and the end hook both
// hold a plain pointer to it.
struct Fixture {
    std::shared_ptr<FailingStore> store = std::make_shared<FailingStore>();
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>();
    // For the file-backed defaults a test puts in `defaults`.
    std::shared_ptr<OrreryCore::FaultyFileSystem> files = std::make_shared<OrreryCore::FaultyFileSystem>();
    std::shared_ptr<OrreryTransportTests::ScriptedTransport> transport =
        std::make_shared<OrreryTransportTests::ScriptedTransport>();
    // Read through a lambda each time the client asks, so it may be set before or after the model
    // is made.
    bool online = true;
    std::vector<std::string> events;  // the hook's calls and what it saw, in order

    // Replace `defaults` before calling this, because the model is handed the pointer as it stands
    // here. The account goes into the store first, so the model starts with it as if an earlier
    // launch had saved it.
    std::shared_ptr<AccountModel> make(std::optional<StoredAccount> account = ann, bool monitored = false) {
        store->kept = std::move(account);
        OrreryTransport::OrreryClient client(OrreryTransportTests::configurationFor("http://127.0.0.1:9"),
                                             OrreryTransportTests::testIdentity(), transport,
                                             [this] { return online; });
        // A monitored model gets a connectivity object whose factory yields no monitor, so it
        // never hears that the network is up. With no connectivity object at all, the model lets a
        // sign-in begin.
        auto model = AccountModel::create({client, store, defaults, AccountModel::Storage("Racer.test"),
                                           OrreryCore::DeviceDescription{"DEVICEID-0123456789", "Linux", "Debian 12", "en_GB"},
                                           monitored ? std::make_shared<OrreryDevice::NetworkConnectivity>(
                                                           [] { return std::shared_ptr<OrreryDevice::PathMonitor>(); })
                                                     : nullptr,
                                           "Sumvale", {}, [] { return std::chrono::nanoseconds(0); }, true,
                                           {}, {}});
        // The model keeps the hook, so a hook holding a strong pointer to the model would form a
        // cycle and neither would be freed.
        std::weak_ptr<AccountModel> weak = model;
        model->setAccountWillEnd([this, weak](AccountModel::Ending ending) -> QCoro::Task<> {
            const auto model = weak.lock();
            // Notes whether the account was still there when the hook ran. "signOut with the
            // account" therefore proves an order: the hook comes before the forgetting.
            events.push_back(std::string(ending == AccountModel::Ending::signOut ? "signOut" : "deletion") +
                             (model && model->account() ? " with the account" : " without it"));
            co_return;
        });
        return model;
    }
    // Shortens each request to its method and the path after "/v1/", four characters long. A
    // DELETE to a URL ending in "/v1/account/session" becomes "DELETE account/session".
    std::vector<std::string> sent() const {
        std::vector<std::string> lines;
        for (const auto& request : transport->requests) {
            const auto at = request.url->find("/v1/");
            lines.push_back(request.method + " " + request.url->substr(at + 4));
        }
        return lines;
    }
};

// Turns a missing notice into a plain value, so that the tables below can expect "no notice" in
// the same column as a real one.
AccountModel::Notice notice(const std::shared_ptr<AccountModel>& model) {
    return model->notice().value_or(AccountModel::Notice{"none", ""});
}

// MARK: - Sign-out and deletion

TEST(AccountSignOut, ForgetsHereFirstAndTellsTheServiceOnlyOnlineForALiveSession) {
    // An expired session is an account that is still known but has an empty token; several cases
    // here build one this way.
    StoredAccount expired = ann;
    expired.token.clear();
    struct Case {
        std::string name;
        StoredAccount account;
        bool online;
        std::vector<std::string> sent;
    };
    // The account ends on the device in all three cases; only the request differs. Offline it
    // could not arrive, and with an empty token there is no session to end.
    for (const auto& c : std::vector<Case>{{"online", ann, true, {"DELETE account/session"}},
                                           {"offline", ann, false, {}},
                                           {"expired session", expired, true, {}}}) {
        Fixture fixture;
        fixture.online = c.online;
        auto model = fixture.make(c.account);
        // The one request that may go out is made to fail, which shows that signing out here does
        // not depend on the service's answer.
        fixture.transport->fail(OrreryTransport::TransportFailure(OrreryTransport::TransportFailure::Kind::other, "x"));
        LogCapture log;
        await(model->signOut());
        EXPECT_EQ(fixture.events, std::vector<std::string>{"signOut with the account"}) << c.name;
        EXPECT_EQ(model->account(), std::nullopt) << c.name;
        EXPECT_EQ(fixture.store->kept, std::nullopt) << c.name;
        EXPECT_EQ(fixture.sent(), c.sent) << c.name;
        if (!c.sent.empty()) {
            // The account is already gone from the model by now, so the token must have been taken
            // for this request before the forgetting.
            EXPECT_EQ(fixture.transport->requests[0].header("Authorization"), "Bearer token-a");
        }
        EXPECT_EQ(model->signOutTaskCount(), 0u) << c.name;  // the failed request ended, without a line
        EXPECT_EQ(log.all().find("orrery.account"), std::string::npos) << log.all();
        EXPECT_EQ(model->activity(), AccountModel::Activity::idle);
        EXPECT_FALSE(model->hasNotice());
    }
}

TEST(AccountSignOut, AHookThatFailsStillLetsTheAccountEnd) {
    for (const bool deletion : {false, true}) {
        Fixture fixture;
        auto model = fixture.make();
        model->setAccountWillEnd([](AccountModel::Ending) -> QCoro::Task<> {
            throw std::runtime_error("support");
            // Never reached, but it makes the lambda a coroutine. The exception then travels in
            // the returned task, where an awaiting caller meets it, and is not thrown out of the
            // call itself.
            co_return;
        });
        // Serves whichever request this round sends: the end of the session when signing out, or
        // the deletion of the account.
        fixture.transport->answer(answer(204, ""));
        LogCapture log;
        await(deletion ? model->deleteAccount() : model->signOut());
        EXPECT_EQ(model->account(), std::nullopt) << deletion;
        EXPECT_EQ(model->activity(), AccountModel::Activity::idle) << deletion;
        EXPECT_NE(log.all().find("error orrery.account The end of the account could not be prepared"), std::string::npos);
    }
}

TEST(AccountSignOut, NothingStartsWhileAnotherOperationRunsOrWithoutAnAccount) {
    StoredAccount expired = ann;
    expired.token.clear();

    Fixture idle;
    auto empty = idle.make(std::nullopt);
    await(empty->signOut());
    EXPECT_TRUE(idle.events.empty());

    Fixture deleting;
    auto owner = deleting.make();
    // Runs while the deletion's request is under way, the moment at which the model has to count
    // as busy.
    deleting.transport->onSend = [&] {
        // The deletion waits on its answer: a sign-out now does nothing.
        auto refused = owner->signOut();
        EXPECT_EQ(owner->account(), ann);
    };
    // A refused deletion keeps the account and does not call the hook, so any event recorded in
    // this fixture could only come from the sign-out that should have done nothing.
    deleting.transport->answer(answer(500));
    await(owner->deleteAccount());
    EXPECT_TRUE(deleting.events.empty());

    Fixture expiredOnly;
    auto lapsed = expiredOnly.make(expired);
    // Deleting needs a live session. With an empty token no request is made and the account stays
    // as it was.
    await(lapsed->deleteAccount());
    EXPECT_TRUE(expiredOnly.transport->requests.empty());
    EXPECT_EQ(lapsed->account(), expired);
}

TEST(AccountDeletion, TheAnswerDecidesAndOnlyAnAgreedDeletionForgetsTheAccount) {
    struct Case {
        std::string name;
        std::int64_t status;
        // Called from onSend, after the request has left and before its answer is handled, to
        // change the account under a running deletion.
        std::function<void(Fixture&, AccountModel&)> duringRequest;
        bool failForget;
        std::optional<std::string> token;  // of the account afterwards; none: no account
        std::vector<std::string> events;
        AccountModel::Notice notice;
    };
    const auto deletedText = std::string("Your Sumvale account has been deleted.");
    // The token column tells three ends apart: "token-a" is an untouched account, an empty string
    // is one whose session the 401 expired, and no value is a forgotten account. A 204 still
    // deletes an account whose token was cleared meanwhile, but does nothing more once the account
    // itself is gone.
    const std::vector<Case> cases{
        {"204", 204, {}, false, std::nullopt, {"deletion with the account"}, {"Account Deleted", deletedText}},
        {"401", 401, {}, false, "", {}, {"Could Not Delete Account", OrreryError::status(401).description()}},
        {"500", 500, {}, false, "token-a", {}, {"Could Not Delete Account", OrreryError::status(500).description()}},
        {"204 after the account was forgotten", 204,
         [](Fixture&, AccountModel& model) { model.replaceAccount(std::nullopt); }, false, std::nullopt, {},
         {"none", ""}},
        {"204 after a check-in expired the session", 204,
         [](Fixture&, AccountModel& model) { auto expiring = model.expireSession("token-a"); }, false, std::nullopt,
         {"deletion with the account"}, {"Account Deleted", deletedText}},
        {"204, the removal not stored", 204, {}, true, std::nullopt, {"deletion with the account"},
         {"Account Deleted", deletedText + " The saved sign-in could not be removed from this device. Sumvale will "
                                           "ignore it at launch."}},
        // Nor the flag the next launch goes by: nothing is promised for it.
        {"204, neither the removal nor the flag stored", 204,
         [](Fixture& fixture, AccountModel&) {
             // The rename fails as on a full disk, so the file-backed defaults cannot store their
             // flag either. Together with the failing store, nothing saved records the deletion,
             // and the notice has to say something weaker.
             fixture.files->plan().failing(OrreryCore::FaultPlan::Operation::rename, 1, ENOSPC);
         },
         true, std::nullopt, {"deletion with the account"},
         {"Account Deleted", deletedText + " The saved sign-in could not be removed from this device. If the account "
                                           "shows again at the next launch, sign out."}},
    };
    for (const auto& c : cases) {
        Fixture fixture;
        // Made anew for each case, so a flag written to the defaults by one case cannot be read by
        // the next.
        OrreryCore::Testing::TestFolder folder;
        fixture.defaults = std::make_shared<OrreryCore::UserDefaults>(folder / "UserDefaults.json", fixture.files);
        auto model = fixture.make();
        fixture.transport->onSend = [&] {
            if (c.duringRequest) c.duringRequest(fixture, *model);
            // Switched on only once the request is out, so the refused save is the one that
            // forgets the account.
            fixture.store->failSaves = c.failForget;
        };
        fixture.transport->answer(answer(c.status, c.status == 204 ? "" : "{}"));
        LogCapture log;
        await(model->deleteAccount());
        TaskTesting::await([]() -> QCoro::Task<> { co_return; }());
        EXPECT_EQ(fixture.sent(), std::vector<std::string>{"DELETE account"}) << c.name;
        // Compares an optional token and not the token alone, so an account with an empty token is
        // not mistaken for no account.
        EXPECT_EQ(model->account() ? std::optional(model->account()->token) : std::nullopt, c.token) << c.name;
        EXPECT_EQ(fixture.events, c.events) << c.name;
        EXPECT_EQ(notice(model), c.notice) << c.name;
        EXPECT_EQ(model->activity(), AccountModel::Activity::idle) << c.name;
        if (c.status == 401) {
            EXPECT_EQ(model->expiredSessionToken(), "token-a");
            EXPECT_NE(log.all().find("error orrery.account The account deletion failed OrreryError.status(401)"),
                      std::string::npos)
                << log.all();
        }
        // Leaves out the case where the account vanished during the request: it also ends without
        // an account, but its hook never ran, which the empty event list shows.
        if (c.status == 204 && c.token == std::nullopt && !c.events.empty()) {
            // The log names only the first eight characters of the identifier: "acct-1234567"
            // appears as "acct-123".
            EXPECT_NE(log.all().find("notice orrery.account Deleting account acct-123 at the user's request"),
                      std::string::npos);
            EXPECT_NE(log.all().find("notice orrery.account Account deleted"), std::string::npos);
        }
    }
}

TEST(AccountFailures, TheNoticeCarriesTheStorageSentenceWhileAChangeIsUnsavedAndNothingForAnotherToken) {
    Fixture fixture;
    auto model = fixture.make();
    // The key is the storage prefix given in make followed by the flag's name. While it is set, an
    // account change counts as unsaved and failure notices carry the extra sentence.
    fixture.defaults->setBool("Racer.test.suppressAccountRestore", true);
    await(model->fail(std::make_exception_ptr(OrreryError::transport("offline")), "token-a", "Could Not Delete Account",
                      "account deletion"));
    EXPECT_EQ(notice(model).text, OrreryError::transport("offline").description() + storageSentence);

    // Clears the first notice, so the check below can only be answered by the second failure.
    model->dismissNotice();
    LogCapture log;
    // The 401 belongs to a token the account no longer uses. It must not expire the present
    // session, so the account is compared whole, token included.
    await(model->fail(std::make_exception_ptr(OrreryError::status(401)), "token-other", "T", "account deletion"));
    EXPECT_FALSE(model->hasNotice());
    EXPECT_EQ(model->account(), ann);
    EXPECT_TRUE(log.lines().empty());
}

// MARK: - The native sheet

AuthorizationSheet::Outcome granted(const AppleIDRequest& request, std::function<void(AppleIDCredential&)> change = {}) {
    // Echoes the request's state, as an outcome must to be accepted. The two byte arrays spell
    // "id" and "code", the texts the sign-in request is later expected to carry.
    AppleIDCredential credential{"apple.7", request.state, std::vector<std::uint8_t>{'i', 'd'},
                                 std::vector<std::uint8_t>{'c', 'o', 'd', 'e'}, PersonName{"Ann", "Lee"}, std::nullopt};
    // Calling an empty std::function throws, so the default of no change has to be tested for
    // first.
    if (change) change(credential);
    return AppleAuthorization{credential};
}

TEST(NativeSignIn, PreparedOnlyWhileIdleAndOnlineAndAnUnpreparedOutcomeIsIgnored) {
    Fixture fixture;
    auto model = fixture.make(std::nullopt);
    // A monitored model that has not heard from its monitor is offline: nothing is prepared.
    Fixture offline;
    auto monitored = offline.make(std::nullopt, true);
    AppleIDRequest untouched;
    monitored->prepare(untouched);
    EXPECT_EQ(untouched, AppleIDRequest{});
    EXPECT_EQ(monitored->activity(), AccountModel::Activity::idle);

    AppleIDRequest request;
    model->prepare(request);
    EXPECT_EQ(request.requestedScopes,
              (std::vector{AppleIDRequest::Scope::fullName, AppleIDRequest::Scope::email}));
    // An assertion that stops the test, because the lines below dereference both values.
    ASSERT_TRUE(request.nonce && request.state);
    // The request carries the nonce as a SHA-256 digest in hexadecimal: 32 bytes, two characters
    // each.
    EXPECT_EQ(request.nonce->size(), 64u);
    EXPECT_EQ(request.state->size(), 43u);
    EXPECT_EQ(model->activity(), AccountModel::Activity::signingIn);

    AppleIDRequest second;
    model->prepare(second);  // busy: untouched
    EXPECT_EQ(second, AppleIDRequest{});

    LogCapture log;
    // The credential is well formed, but this model is idle and has no attempt to match it with,
    // so it is dropped without a request or a log line.
    await(monitored->completeSignIn(granted(request)));  // never prepared
    EXPECT_EQ(monitored->activity(), AccountModel::Activity::idle);
    EXPECT_TRUE(offline.transport->requests.empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST(NativeSignIn, EachOutcomeEndsIdleWithItsNoticeAndLines) {
    struct Case {
        std::string name;
        // A function of the request and not a ready value, because the state to echo is drawn only
        // when the model prepares the request.
        std::function<AuthorizationSheet::Outcome(const AppleIDRequest&)> outcome;
        std::function<void(Fixture&)> script;
        std::function<void(Fixture&, AccountModel&)> duringRequest;
        bool signedIn;
        AccountModel::Notice notice;
        std::string line;
    };
    // One text for every authorization the app cannot use; what went wrong is told only in the
    // log.
    const AccountModel::Notice generic{"Sign In Failed", "Apple sign-in could not be completed. Try again."};
    const auto summary = [](Fixture& f) {
        f.transport->answer(answer(200, R"({"accountID":"acct-99","email":"b@example.com","name":"Bea"})"));
        f.transport->answer(answer(200, checkedIn));
    };
    const std::vector<Case> cases{
        {"success", [](const AppleIDRequest& r) { return granted(r); }, summary, {}, true, {"none", ""},
         "notice orrery.account Signed in: account acct-99"},
        {"another state", [](const AppleIDRequest& r) { return granted(r, [](auto& c) { c.state = "other"; }); }, {},
         {}, false, generic, "error orrery.account Apple returned an authorization this app cannot use"},
        {"no identity token",
         [](const AppleIDRequest& r) { return granted(r, [](auto& c) { c.identityToken.reset(); }); }, {}, {}, false,
         generic, "error orrery.account Apple returned an authorization this app cannot use"},
        {"another kind of credential", [](const AppleIDRequest&) { return AuthorizationSheet::Outcome(AppleAuthorization{}); },
         {}, {}, false, generic, "error orrery.account Apple returned an authorization this app cannot use"},
        {"cancelled",
         [](const AppleIDRequest&) {
             // A cancellation arrives as an error like any other, yet it is the person's own
             // choice, so it leaves an info line and no notice.
             return AuthorizationSheet::Outcome(
                 std::make_exception_ptr(AuthorizationError(AuthorizationError::Code::canceled)));
         },
         {}, {}, false, {"none", ""}, "info orrery.account Apple sign-in cancelled"},
        {"refused by the service", [](const AppleIDRequest& r) { return granted(r); },
         [](Fixture& f) { f.transport->answer(answer(403)); }, {}, false,
         {"Sign In Failed", OrreryError::status(403).description()},
         "error orrery.account Sign-in failed OrreryError.status(403)"},
        {"the account changed during the call", [](const AppleIDRequest& r) { return granted(r); }, summary,
         [](Fixture&, AccountModel& model) { model.replaceAccount(ann); }, true, {"none", ""}, ""},
    };
    for (const auto& c : cases) {
        Fixture fixture;
        auto model = fixture.make(std::nullopt);
        // An old notice is put up first, so the cases that expect none also prove that a new
        // attempt takes it down.
        model->setNotice(AccountModel::Notice{"Old", "notice"});
        if (c.script) c.script(fixture);
        fixture.transport->onSend = [&] {
            // The request is already listed when the hook runs, so a count of one means the
            // sign-in itself and not the check-in after it.
            if (c.duringRequest && fixture.transport->requests.size() == 1) c.duringRequest(fixture, *model);
        };
        AppleIDRequest request;
        model->prepare(request);
        LogCapture log;
        await(model->completeSignIn(c.outcome(request)));
        EXPECT_EQ(model->activity(), AccountModel::Activity::idle) << c.name;
        EXPECT_EQ(model->isSignedIn(), c.signedIn) << c.name;
        EXPECT_EQ(notice(model), c.notice) << c.name;
        if (!c.line.empty()) {
            EXPECT_NE(log.all().find(c.line), std::string::npos) << c.name << "\n" << log.all();
        }
        // An account set while the call ran wins over the answer: it stays as it is, and the
        // check-in that would follow a sign-in is not sent.
        if (c.name == "the account changed during the call") {
            EXPECT_EQ(model->account(), ann);
            EXPECT_EQ(fixture.sent(), std::vector<std::string>{"POST account/sign-in"});
            EXPECT_EQ(log.all().find("error"), std::string::npos) << log.all();
        }
        if (c.name == "success") {
            EXPECT_EQ(fixture.sent(), (std::vector<std::string>{"POST account/sign-in", "POST devices/check-in"}));
            const Json body = Json::parse(*fixture.transport->requests[0].body);
            EXPECT_EQ(body["identityToken"], "id");
            EXPECT_EQ(body["name"], "Ann Lee");
            EXPECT_EQ(body["authorizationCode"], "code");
            // The service receives the raw nonce while the sheet's request held only its hash, so
            // hashing the sent value must give the requested one.
            EXPECT_EQ(OrreryCore::OrreryToken::sha256Hex(body["nonce"].get<std::string>()), *request.nonce);
            // The session token is the one sent in the request's body; the service's answer
            // contains none. The user identifier comes from the credential, and the other fields
            // from the answer.
            EXPECT_EQ(model->account(), (StoredAccount{"acct-99", body["sessionToken"].get<std::string>(), "apple.7",
                                                       "b@example.com", "Bea"}));
            EXPECT_EQ(fixture.transport->requests[1].header("Authorization"),
                      "Bearer " + body["sessionToken"].get<std::string>());
        }
    }
}

TEST(NativeSignIn, TheNameIsItsPartsJoinedAndACodeThatIsNotTextIsLeftOut) {
    struct Case {
        std::optional<PersonName> name;
        std::optional<std::vector<std::uint8_t>> code;
        std::string sentName;
        bool codeSent;
    };
    // A missing name is sent as an empty string, and a single part is sent without a stray space.
    // The bytes 0xFF 0xFE are not valid UTF-8, so that code is left out of the body while the
    // sign-in goes on.
    for (const auto& c : std::vector<Case>{{std::nullopt, std::nullopt, "", false},
                                           {PersonName{"", "Lee"}, std::vector<std::uint8_t>{0xFF, 0xFE}, "Lee", false},
                                           {PersonName{"Ann", ""}, std::vector<std::uint8_t>{'k'}, "Ann", true}}) {
        Fixture fixture;
        auto model = fixture.make(std::nullopt);
        fixture.transport->answer(answer(200, R"({"accountID":"a","email":"","name":""})"));
        fixture.transport->answer(answer(200, checkedIn));
        AppleIDRequest request;
        model->prepare(request);
        await(model->completeSignIn(granted(request, [&](AppleIDCredential& credential) {
            credential.fullName = c.name;
            credential.authorizationCode = c.code;
        })));
        const Json body = Json::parse(*fixture.transport->requests.at(0).body);
        EXPECT_EQ(body["name"], c.sentName);
        EXPECT_EQ(body.contains("authorizationCode"), c.codeSent) << c.sentName;
    }
}

TEST(NativeSignIn, TheSheetOfThisDesktopEndsTheAttemptWithItsNotice) {
    Fixture fixture;
    auto model = fixture.make(std::nullopt);
    LogCapture log;
    await(model->signInWithAppleNatively(nullptr));
    EXPECT_EQ(notice(model), (AccountModel::Notice{"Sign In Failed", AuthorizationError(AuthorizationError::Code::failed).what()}));
    EXPECT_EQ(model->activity(), AccountModel::Activity::idle);
    EXPECT_NE(log.all().find("info orrery.account Sign in with Apple pressed"), std::string::npos);

    // Leaves an attempt open, which makes the model busy for the press that follows.
    AppleIDRequest request;
    model->prepare(request);
    LogCapture busy;
    await(model->signInWithAppleNatively(nullptr));
    EXPECT_NE(busy.all().find("info orrery.account Sign in with Apple not started: busy"), std::string::npos);

    Fixture offline;
    auto monitored = offline.make(std::nullopt, true);
    LogCapture refused;
    await(monitored->signInWithAppleNatively(nullptr));
    EXPECT_NE(refused.all().find("info orrery.account Sign in with Apple not started: offline"), std::string::npos);
    EXPECT_FALSE(monitored->hasNotice());
}

// MARK: - Adoption

TEST(Adoption, TheDrawnTokenBecomesTheAccountAndAnExpiredSessionIsForgotten) {
    Fixture fixture;
    StoredAccount expired = ann;
    expired.token.clear();
    auto model = fixture.make(ann);
    // Gives the model an expired token to remember, so that its absence after the adoption means
    // something.
    await(model->expireSession("token-a"));
    ASSERT_EQ(model->expiredSessionToken(), "token-a");
    model->setNotice(AccountModel::Notice{"Old", "one"});
    LogCapture log;
    await(model->adoptSignInInBackground({"acct", "e@example.com", "E"}, "token-new", "apple.9"));
    EXPECT_EQ(model->account(), (StoredAccount{"acct", "token-new", "apple.9", "e@example.com", "E"}));
    EXPECT_EQ(fixture.store->kept, model->account());
    EXPECT_EQ(model->expiredSessionToken(), std::nullopt);
    EXPECT_FALSE(model->hasNotice());
    // The line break in the searched text fixes the end of the line: nothing may follow the
    // account's identifier.
    EXPECT_NE(log.all().find("notice orrery.account Signed in: account acct\n"), std::string::npos) << log.all();

    // A refused write leaves the account shown for this run, with the storage notice.
    fixture.store->failSaves = true;
    await(model->adoptSignInInBackground({"acct-2", "", ""}, "token-3", "apple.9"));
    EXPECT_EQ(model->account()->token, "token-3");
    EXPECT_EQ(notice(model).title, AccountModel::storageFailedTitle);
}

TEST(Adoption, AChangeDuringTheWriteStopsItsBookkeeping) {
    Fixture fixture;
    auto model = fixture.make(ann);
    await(model->expireSession("token-a"));
    LogCapture log;
    // Started but not awaited, so the lines below run before the adoption can resume on this
    // thread.
    auto adopting = model->adoptSignInInBackground({"acct-b", "", ""}, "token-b", "apple.2");
    StoredAccount other = ann;
    other.token = "token-c";
    model->replaceAccount(other);  // while the write runs on the credentials thread
    await(std::move(adopting));
    EXPECT_EQ(model->account(), other);
    // Still set, because the adoption found another account in its place and left out the steps
    // that follow a successful write.
    EXPECT_EQ(model->expiredSessionToken(), "token-a");
    EXPECT_EQ(log.all().find("Signed in"), std::string::npos);
}

// MARK: - Diagnostic reports

TEST(DiagnosticReports, AcceptedUntilTheServiceSaysOtherwise) {
    Fixture fixture;
    auto model = fixture.make();
    EXPECT_TRUE(model->diagnosticsEnabled());
    // False comes first because true is already the starting value; the second round then shows
    // that the service can switch reports on again.
    for (const bool enabled : {false, true}) {
        fixture.transport->answer(answer(200, std::string(R"({"diagnosticsEnabled":)") + (enabled ? "true" : "false") +
                                                  R"(,"session":"valid"})"));
        await(model->checkIn({}));
        EXPECT_EQ(model->diagnosticsEnabled(), enabled);
    }
}

TEST(DiagnosticReports, TheTokenOfASignedInAccountGoesWithTheReportAndErrorsPassUnchanged) {
    QTemporaryDir folder;
    const std::string archive = folder.filePath("report.zip").toStdString();
    // The stream is a temporary, closed and flushed at the end of this statement, so the archive
    // is complete before anything reads it.
    std::ofstream(archive, std::ios::binary) << std::string(64, 'z');
    // The answers come in pairs: this one opens the report and supplies the token for the upload,
    // and the receipt below answers the second request.
    const std::string ticket = R"({"id":"r","reference":"R-1","uploadToken":"u"})";
    const std::string receipt = R"({"id":"r","reference":"R-1","receivedAt":"now"})";
    StoredAccount expired = ann;
    expired.token.clear();
    struct Case {
        std::optional<StoredAccount> account;
        std::string email;
        std::optional<std::string> authorization;
        std::string line;
    };
    // An expired account counts as signed out: its empty token yields no Authorization header at
    // all, not an empty one.
    for (const auto& c : std::vector<Case>{
             {ann, "ann@example.com", "Bearer token-a", "signed in = true, reply address given = true"},
             {expired, "", std::nullopt, "signed in = false, reply address given = false"},
             {std::nullopt, "   ", std::nullopt, "signed in = false, reply address given = true"}}) {
        Fixture fixture;
        auto model = fixture.make(c.account);
        fixture.transport->answer(answer(200, ticket));
        fixture.transport->answer(answer(200, receipt));
        LogCapture log;
        const auto got = await(model->submitDiagnostics(archive, "secret words", c.email, "crash"));
        EXPECT_EQ(got, (OrreryCore::DiagnosticReceipt{"r", "R-1", "now"}));
        EXPECT_EQ(fixture.transport->requests[0].header("Authorization"), c.authorization) << c.line;
        const Json body = Json::parse(*fixture.transport->requests[0].body);
        EXPECT_EQ(body["email"], c.email);
        EXPECT_EQ(body["category"], "crash");
        EXPECT_NE(log.all().find("notice orrery.account Sending a diagnostic archive: device " +
                                 model->device().shortID() + ", " + c.line),
                  std::string::npos)
            << log.all();
        EXPECT_NE(log.all().find("notice orrery.account Diagnostic archive received by the service: reference R-1"),
                  std::string::npos);
        // Neither the person's description nor any part of the address may reach the log, which
        // says only whether an address was given.
        EXPECT_EQ(log.all().find("secret words"), std::string::npos);
        EXPECT_EQ(log.all().find("@example"), std::string::npos);
    }

    Fixture failing;
    auto model = failing.make();
    failing.transport->answer(answer(429));
    LogCapture log;
    try {
        await(model->submitDiagnostics(archive, "d", ""));
        // Reached only if the call returns normally; without it, a swallowed error would let the
        // test pass.
        ADD_FAILURE() << "no error";
    } catch (const OrreryError& error) {
        EXPECT_EQ(error, OrreryError::status(429));
    }
    EXPECT_EQ(log.all().find("received by the service"), std::string::npos);
    // The error goes to the caller as it came, and the model puts up no notice of its own, so
    // whoever sent the report has to show the failure.
    EXPECT_FALSE(model->hasNotice());
}

}  // namespace AccountActionsTests
