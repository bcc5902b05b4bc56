// The support model's owner, credential, reply notifications and drafts.
#include "SupportModelFixture.h"

namespace {

using namespace SupportModelTesting;

const auto* const supportModelApplication = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);

class SupportModelTest : public SupportModelFixture {};

// MARK: - Owner and state

TEST_F(SupportModelTest, TheOwnerFollowsTheAccount) {
    // One model serves every row and nothing tells it of the change, so these three answers must
    // come from the context at each call and not from a remembered owner.
    struct Row {
        const char* name;
        std::optional<std::string> token;
        std::optional<std::string> accountID;
        std::string accountKey;
        bool isGuest;
        bool expired;
    };
    // A session counts when its token is present and not empty. An account without one is a guest
    // whose session expired; a session without an account identifier is neither guest nor expired,
    // yet still gets the key "guest".
    const std::vector<Row> rows{
        {"nobody", std::nullopt, std::nullopt, "guest", true, false},
        {"remembered, no session", std::nullopt, "acct-1", "guest", true, true},
        {"remembered, empty session", "", "acct-1", "guest", true, true},
        {"signed in", "session-1", "acct-1", "acct-1", false, false},
        {"signed in without identifier", "session-1", std::nullopt, "guest", false, false},
    };
    auto model = makeModel();
    for (const Row& row : rows) {
        context->sessionToken = row.token;
        context->accountID = row.accountID;
        EXPECT_EQ(model->accountKey(), row.accountKey) << row.name;
        EXPECT_EQ(model->isGuest(), row.isGuest) << row.name;
        EXPECT_EQ(model->hasExpiredSession(), row.expired) << row.name;
    }
}

// Creating the model is what reads the switch. A missing key and a stored false both mean off. The
// counter is not reset between the models, so the final 1 belongs to the third model alone.
TEST_F(SupportModelTest, ANewModelAsksForADeviceTokenOnlyWhenTheOwnersSwitchIsOn) {
    signIn();
    // Put together by hand from the prefix and the hash of the account identifier, then compared
    // at the end with the model's own key, so both halves of the format are checked.
    const std::string key = std::string(SupportModel::notificationsEnabledKeyStart) + sha256Hex("acct-1");
    makeModel();
    EXPECT_EQ(tokenRequests, 0);
    defaults->setBool(key, false);
    makeModel();
    EXPECT_EQ(tokenRequests, 0);
    defaults->setBool(key, true);
    auto model = makeModel();
    EXPECT_EQ(tokenRequests, 1);
    EXPECT_EQ(model->notificationsEnabledKey(), key);
}

// The guest's draft is keyed by the hash of the guest token, so after signing in it is out of
// reach but still stored, ready for the same guest to find again.
TEST_F(SupportModelTest, SigningInResetsTheGuestsStateAndKeepsItsDraft) {
    guests->token = validToken;
    auto model = makeModel();
    await(model->beginDraft(std::nullopt));
    EXPECT_EQ(model->draftOwner(), sha256Hex(validToken));
    model->editBody("Guest's words");
    // Taken while the guest still owns the draft: after the sign-in the model would build the key
    // for another owner.
    const std::string guestKey = model->draftKey();
    model->setPresented(SupportPresentation::newTicket());

    signIn();
    // signIn changed just the context. This call makes the model compare owners and clear what the
    // guest had open; draftOwner then stays empty until the next beginDraft works out the new
    // owner.
    model->syncOwner();
    EXPECT_EQ(model->currentOwner(), "acct-1");
    EXPECT_EQ(model->presented(), std::nullopt);
    EXPECT_EQ(model->draft(), SupportDraft());
    EXPECT_EQ(model->draftOwner(), "");
    ASSERT_TRUE(defaults->stringValue(guestKey));
    EXPECT_NE(defaults->stringValue(guestKey)->find("Guest's words"), std::string::npos);
    await(model->beginDraft(std::nullopt));
    EXPECT_EQ(model->draftOwner(), sha256Hex("acct-1"));
    EXPECT_EQ(model->draft().body, "");
}

TEST_F(SupportModelTest, CanSendAndTheEditGuards) {
    signIn();
    auto model = makeModel();
    // What the edits at the end of a row may change: with none, everything; with frozenTexts, the
    // diagnostics choice but not subject or body, since the ticket already exists; with pending,
    // nothing, because the message waiting for its retry must stay as it was.
    enum class Guard { none, frozenTexts, pending };
    struct Row {
        const char* name;
        std::optional<std::string> ticketID;
        SupportDraft draft;
        bool creatable;
        bool canSend;
        Guard guard;
    };
    // An identifier is enough here: canSend counts the listed file and does not look for a copy on
    // disk.
    SupportPendingFile file;
    file.id = "0F0E0D0C-0B0A-4908-8706-050403020100";
    const auto draft = [&](std::string subject, std::string body, bool withFile = false) {
        SupportDraft d;
        d.subject = std::move(subject);
        d.body = std::move(body);
        if (withFile) d.files.push_back(file);
        return d;
    };
    SupportDraft created = draft("S", "");
    created.createdTicketID = "T-9";
    SupportDraft pending = draft("", "");
    pending.submission = SupportSubmission{SupportSubmission::Reply{"b", {}, false}, "op-1"};
    // Blank covers Unicode spaces too, such as the no-break space and the em space in the third
    // row. A closed desk stops a new ticket, but the pending row can still be sent with the desk
    // closed and both texts empty, because its submission already holds what goes out.
    const std::vector<Row> rows{
        {"new ticket with subject and body", std::nullopt, draft("Wheels", "Squeak"), true, true, Guard::none},
        {"new ticket, blank subject", std::nullopt, draft(" \n\t", "Squeak"), true, false, Guard::none},
        {"new ticket, blank body", std::nullopt, draft("Wheels", "\u00a0\u2003"), true, false, Guard::none},
        {"new ticket, desk closed to new tickets", std::nullopt, draft("Wheels", "Squeak"), false, false, Guard::none},
        {"reply with a body", "T-1", draft("", "Thanks"), true, true, Guard::none},
        {"reply with only a file", "T-1", draft("", " ", true), true, true, Guard::none},
        {"reply with nothing", "T-1", draft("", " "), true, false, Guard::none},
        {"created ticket, no body yet", std::nullopt, created, false, false, Guard::frozenTexts},
        {"pending submission", std::nullopt, pending, false, true, Guard::pending},
    };
    for (const Row& row : rows) {
        // The rows for new tickets share one stored draft, so this may load what an earlier row
        // left behind; setDraft below replaces it whole.
        await(model->beginDraft(row.ticketID));
        SupportCapabilities capabilities = SupportCapabilities::defaults;
        capabilities.enabled = row.creatable;
        model->setCapabilities(capabilities);
        model->setDraft(row.draft);
        EXPECT_EQ(model->canSend(), row.canSend) << row.name;
        EXPECT_EQ(model->sendsEarlierMessageFirst(), row.guard == Guard::pending) << row.name;
        // Read after setDraft and before the edits, so the comparison below shows that a pending
        // draft is not even written again.
        const std::optional<std::string> stored = defaults->stringValue(model->draftKey());
        model->editSubject("changed");
        model->editBody("changed");
        model->setIncludeDiagnostics(false);
        // No row uses the word "changed" itself, so equal texts mean that the edits were refused.
        const bool textsKept = model->draft().subject == row.draft.subject && model->draft().body == row.draft.body;
        EXPECT_EQ(textsKept, row.guard != Guard::none) << row.name;
        // A fresh draft includes diagnostics, so true after the call above means that the choice
        // was refused as well.
        EXPECT_EQ(model->draft().includeDiagnostics, row.guard == Guard::pending) << row.name;
        if (row.guard == Guard::pending) {
            EXPECT_EQ(defaults->stringValue(model->draftKey()), stored) << row.name;
        }
    }
}

// MARK: - Guest identity and credential

TEST_F(SupportModelTest, AStoredGuestTokenIsUsedOnlyWhenValid) {
    struct Row {
        const char* name;
        std::optional<std::string> stored;
        bool replaced;
    };
    // The second token has letters alone and fails by its length; the third has the full 43
    // characters and fails by its plus sign. Both are replaced, just as a missing token is.
    const std::vector<Row> rows{
        {"valid", validToken, false},
        {"20 characters", std::string(20, 'a'), true},
        {"a plus sign", "guest+token-0123456789-abcdefghijklmnopqrst", true},
        {"none stored", std::nullopt, true},
    };
    for (const Row& row : rows) {
        guests->token = row.stored;
        guests->saves = 0;
        // A new model for each row, because a model remembers that its guest is registered and
        // would send no second registration.
        auto model = makeModel();
        const SupportCredential made = await(model->credential());
        ASSERT_TRUE(made.isGuest()) << row.name;
        // Also proves that a replacement was saved and not just used: the next launch has to find
        // the same guest.
        EXPECT_EQ(made.token(), guests->token.value_or("")) << row.name;
        EXPECT_EQ(guests->saves, row.replaced ? 1 : 0) << row.name;
        if (row.replaced) {
            EXPECT_EQ(made.token().size(), 43u) << row.name;
        }
        EXPECT_TRUE(OrreryCore::OrreryToken::isValid(made.token())) << row.name;
        const auto registered = requestsTo("POST", "/support/guests");
        ASSERT_FALSE(registered.empty());
        EXPECT_EQ(registered.back().body, R"({"token":")" + made.token() + R"("})") << row.name;
    }
    EXPECT_FALSE(guests->onMainThread);
    // A store that cannot be read is not the same as an empty one. The failure reaches the caller
    // instead of leading to a new token, which would part the guest from earlier tickets.
    guests->failing = OrreryDevice::KeychainStatusCode::lockedOrRefused;
    auto model = makeModel();
    EXPECT_THROW(await(model->credential()), OrreryDevice::KeychainFailure);
    EXPECT_FALSE(model->hasRegisteredGuest());
}

TEST_F(SupportModelTest, OperationsBeforeTheFirstRegistrationBothRegisterThenNoMore) {
    auto model = makeModel();
    standIn.holdRequests("POST", "/support/guests");
    // Neither call is awaited yet, so both are under way before any registration is answered, and
    // each sends its own. That is why two held requests are expected below.
    auto first = model->credential();
    auto second = model->credential();
    waitForHeld(2);
    EXPECT_FALSE(model->hasRegisteredGuest());
    standIn.releaseHeld();
    const SupportCredential a = await(std::move(first));
    const SupportCredential b = await(std::move(second));
    // One guest identity, though neither found a stored token.
    EXPECT_EQ(a, b);
    EXPECT_EQ(model->registeredGuest(), a.token());
    // The store holds the token that both callers got, so neither overwrote the other's with a
    // second new one.
    EXPECT_EQ(guests->token, a.token());
    // The guest is now known as registered, so the third call sends nothing and the count stays at
    // two.
    await(model->credential());
    EXPECT_EQ(requestsTo("POST", "/support/guests").size(), 2u);
}

// The registration itself succeeds, but the owner changed during the wait. The model has to look
// at the owner again after the answer, or the caller would go on with a guest's credential in an
// account's name.
TEST_F(SupportModelTest, SigningInWhileTheGuestRegistersFailsTheOperation) {
    guests->token = validToken;
    auto model = makeModel();
    standIn.holdRequests("POST", "/support/guests");
    auto waiting = model->credential();
    waitForHeld(1);
    signIn();
    standIn.releaseHeld();
    // Caught by hand because two things are checked, the kind and the sentence shown to the user,
    // and current_exception has a value just inside the handler.
    try {
        await(std::move(waiting));
        ADD_FAILURE() << "the credential outlived the guest";
    } catch (const SupportFailure& failure) {
        EXPECT_EQ(failure.kind, SupportFailure::Case::accountChanged);
        EXPECT_EQ(SupportModel::sentence(std::current_exception()),
                  "The account changed. Open Support again to continue with the current account.");
    }
    // The signed-in credential carries the session.
    EXPECT_EQ(await(model->credential()), SupportCredential::account("session-1"));
}

// MARK: - Reply notifications

TEST_F(SupportModelTest, TheStatusFollowsTheSystemAndTheSwitch) {
    struct Row {
        Authorization system;
        std::optional<bool> switchOn;
        Status status;
    };
    // The system's answer comes first: denied stays denied and unknown is unsupported even with
    // the switch on. Where the system allows notifications, fully, provisionally or for a short
    // while, the switch decides, and a missing switch counts as off.
    const std::vector<Row> rows{
        {Authorization::notDetermined, true, Status::notSetUp},
        {Authorization::denied, true, Status::denied},
        {Authorization::authorized, std::nullopt, Status::notSetUp},
        {Authorization::authorized, false, Status::notSetUp},
        {Authorization::authorized, true, Status::allowed},
        {Authorization::provisional, false, Status::notSetUp},
        {Authorization::provisional, true, Status::allowed},
        {Authorization::ephemeral, true, Status::allowed},
        {Authorization::unknown, true, Status::unsupported},
    };
    auto model = makeModel();
    for (const Row& row : rows) {
        settings->answer = row.system;
        if (row.switchOn) {
            defaults->setBool(model->notificationsEnabledKey(), *row.switchOn);
        } else {
            // Removed and not left alone, or the value from the row before would decide this one.
            defaults->remove(model->notificationsEnabledKey());
        }
        await(model->refreshNotificationStatus());
        EXPECT_EQ(model->notificationStatus(), row.status) << static_cast<int>(row.system);
        EXPECT_EQ(canRequest(model->notificationStatus()), row.status == Status::notSetUp);
    }
    // Refreshing the status has no side effect here: it asks the system for no token, and without
    // a token there is nothing to register.
    EXPECT_EQ(tokenRequests, 0);
    EXPECT_TRUE(requestsTo("POST", "/support/subscriptions").empty());
}

TEST_F(SupportModelTest, AskingForNotifications) {
    auto model = makeModel();
    // A refusal shows as denied and leaves the switch key absent, so no choice is recorded that
    // the user did not make.
    permissionGranted = false;
    await(model->requestNotifications());
    EXPECT_EQ(model->notificationStatus(), Status::denied);
    EXPECT_FALSE(defaults->contains(model->notificationsEnabledKey()));

    // A cancelled question is no error and leaves no message; the failure after it is shown in its
    // own words. Both come before permissionGranted in the fixture, which is still false here.
    permissionFailure = std::make_exception_ptr(OrreryTransport::CancellationError());
    await(model->requestNotifications());
    EXPECT_EQ(model->listError(), std::nullopt);
    permissionFailure = std::make_exception_ptr(std::runtime_error("The prompt failed."));
    await(model->requestNotifications());
    EXPECT_EQ(model->listError(), "The prompt failed.");

    // Granted with no token yet: the switch goes on and the system is asked for one.
    permissionFailure = nullptr;
    permissionGranted = true;
    await(model->requestNotifications());
    EXPECT_EQ(defaults->boolValue(model->notificationsEnabledKey()), true);
    EXPECT_EQ(model->notificationStatus(), Status::allowed);
    EXPECT_EQ(tokenRequests, 1);
    EXPECT_TRUE(requestsTo("POST", "/support/subscriptions").empty());
    // Refused, cancelled, failed and granted: the system was asked anew each time, whatever came
    // of the question before.
    EXPECT_EQ(permissionAsks, 4);
}

TEST_F(SupportModelTest, ATokenWaitsForTheSwitchThenRegistersInLowerCaseHex) {
    signIn();
    auto model = makeModel();
    // The length is given because the first byte is zero; as a plain C string this would be empty.
    // The bytes below 0x10 also show that hex keeps its leading zeros: 0x00 becomes "00" and 0x0f
    // becomes "0f".
    const std::string token("\x00\x0f\x10\xab\xff", 5);
    // With the switch off the token is kept and not sent. The second call brings the same bytes
    // and registers them, since the switch is on by then.
    await(model->didReceiveNotificationToken(token, "production"));
    ASSERT_TRUE(model->notificationToken());
    EXPECT_EQ(model->notificationToken()->data, token);
    EXPECT_TRUE(requestsTo("POST", "/support/subscriptions").empty());
    EXPECT_EQ(model->notificationStatus(), Status::notSetUp);

    defaults->setBool(model->notificationsEnabledKey(), true);
    // An identifier stored in upper case is taken over rather than replaced: it goes out in lower
    // case, and that form is written back to the defaults.
    defaults->setString(model->pushInstallationIDKey(), "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    await(model->didReceiveNotificationToken(token, "production"));
    const auto sent = requestsTo("POST", "/support/subscriptions");
    ASSERT_EQ(sent.size(), 1u);
    const auto body = RavuzUzov::Json::parse(sent[0].body);
    EXPECT_EQ(body["token"], "000f10abff");
    EXPECT_EQ(body["id"], "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    EXPECT_EQ(body["environment"], "production");
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer session-1");
    EXPECT_EQ(defaults->stringValue(model->pushInstallationIDKey()), "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    // The binding keeps owner, credential and identifier together, so the subscription can still
    // be removed after the context has moved on to someone else.
    ASSERT_TRUE(model->notificationBinding());
    EXPECT_EQ(*model->notificationBinding(),
              (SupportModel::NotificationBinding{"acct-1", SupportCredential::account("session-1"),
                                                 "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"}));
    EXPECT_EQ(model->notificationStatus(), Status::allowed);
    EXPECT_EQ(model->listError(), std::nullopt);
}

// The service accepts the registration after the owner has left, which would leave a device
// subscribed for nobody. The model notices the change once the answer is in and deletes the
// subscription with the session it registered under.
TEST_F(SupportModelTest, SigningOutWhileTheRegistrationWaitsRemovesWhatItMade) {
    signIn();
    auto model = makeModel();
    defaults->setBool(model->notificationsEnabledKey(), true);
    standIn.holdRequests("POST", "/support/subscriptions");
    auto registering = model->didReceiveNotificationToken("\x01\x02", "development");
    waitForHeld(1);
    signOut();
    standIn.releaseHeld();
    await(std::move(registering));
    // The key is built for "acct-1" by hand, because the model's own key now belongs to the guest.
    // Reading it also shows that the identifier was stored although the registration had no
    // lasting effect.
    const auto removed = requestsTo("DELETE", "/support/subscriptions/" + *defaults->stringValue(
                                                  std::string(SupportModel::pushInstallationIDKeyStart) + sha256Hex("acct-1")));
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].header("Authorization"), "Bearer session-1");
    EXPECT_EQ(model->notificationBinding(), std::nullopt);
    EXPECT_EQ(model->notificationStatus(), Status::notSetUp);
}

TEST_F(SupportModelTest, TurningNotificationsOff) {
    signIn();
    auto model = makeModel();
    // No identifier stored: nothing is sent.
    defaults->setBool(model->notificationsEnabledKey(), true);
    await(model->turnOffNotifications());
    // The empty suffix matches every path, so no removal of any kind was sent.
    EXPECT_TRUE(requestsTo("DELETE", "").empty());
    EXPECT_EQ(defaults->boolValue(model->notificationsEnabledKey()), false);
    EXPECT_EQ(model->notificationStatus(), Status::notSetUp);

    // Registered, then a removal whose answer is lost: the switch stays on.
    await(model->requestNotifications());
    await(model->didReceiveNotificationToken("\x01", "production"));
    ASSERT_TRUE(model->notificationBinding());
    const std::string id = model->notificationBinding()->id;
    // The fault meets the next request, which is the removal. Binding and switch have to survive
    // it: they hold the identifier and credential for another try, and the status must not claim
    // that replies have stopped.
    standIn.scriptFault(OrreryStandIn::Fault::internalError);
    await(model->turnOffNotifications());
    EXPECT_TRUE(model->listError().has_value());
    EXPECT_EQ(defaults->boolValue(model->notificationsEnabledKey()), true);
    EXPECT_TRUE(model->notificationBinding());
    EXPECT_EQ(model->notificationStatus(), Status::allowed);

    // Trying again: the service no longer knows the subscription (404), which is what was asked.
    await(model->turnOffNotifications());
    EXPECT_EQ(requestsTo("DELETE", "/support/subscriptions/" + id).size(), 2u);
    EXPECT_EQ(defaults->boolValue(model->notificationsEnabledKey()), false);
    EXPECT_EQ(model->notificationBinding(), std::nullopt);
    EXPECT_EQ(model->notificationStatus(), Status::notSetUp);
    // The identifier outlives the subscription, so switching on again can register the device
    // under the same one.
    EXPECT_EQ(defaults->stringValue(model->pushInstallationIDKey()), id);
}

// The switch has two copies, in memory and in the file, and the model must not act on one that the
// file did not take. Each half makes the rename inside a save fail once, then repeats the
// operation without the fault.
TEST_F(SupportModelTest, ASwitchThatCannotBeSavedStaysAsItWas) {
    using Operation = OrreryCore::FaultPlan::Operation;
    signIn();
    auto files = std::make_shared<OrreryCore::FaultyFileSystem>();
    const fs::path defaultsPath = folder.path() / "config" / "UserDefaults.json";
    fs::create_directories(defaultsPath.parent_path());
    // Replaced before makeModel, so the model writes through the file system that can fail.
    defaults = std::make_shared<OrreryCore::UserDefaults>(defaultsPath, files);
    auto model = makeModel();
    const std::string enabledKey = model->notificationsEnabledKey();
    // Opens the file afresh on each call and without the faulty file system, so it gives what the
    // next launch would read and not what the model's defaults hold in memory.
    const auto onDisk = [&] { return OrreryCore::UserDefaults(defaultsPath).boolValue(enabledKey); };

    // Allowed by the system, but the switch never reached the file: nothing is switched on.
    files->plan().failing(Operation::rename, 1, ENOSPC);
    await(model->requestNotifications());
    EXPECT_EQ(model->listError(), "Reply notifications could not be turned on. Try again.");
    EXPECT_EQ(model->notificationStatus(), Status::notSetUp);
    // The value is gone from memory as well; otherwise a later refresh would find the switch on
    // although it was never saved.
    EXPECT_FALSE(defaults->contains(enabledKey));
    EXPECT_EQ(onDisk(), std::nullopt);
    EXPECT_EQ(tokenRequests, 0);

    // The fault was used up by the first attempt. This one saves the switch, and the token that
    // follows completes the registration.
    await(model->requestNotifications());
    await(model->didReceiveNotificationToken("\x01", "production"));
    ASSERT_TRUE(model->notificationBinding());
    EXPECT_EQ(onDisk(), true);

    // Off after the subscription went from the service, but not on disk: the switch shows on,
    // as the next launch will read it, and the next refresh registers the device again.
    files->plan().failing(Operation::rename, 1, ENOSPC);
    await(model->turnOffNotifications());
    EXPECT_EQ(model->listError(), "Reply notifications could not be turned off. Try again.");
    EXPECT_EQ(model->notificationStatus(), Status::allowed);
    EXPECT_EQ(defaults->boolValue(enabledKey), true);
    EXPECT_EQ(onDisk(), true);
    // The removal is sent before the switch is saved, so a failed save finds the subscription
    // already gone. The model drops the binding but keeps the switch on, in step with the file.
    EXPECT_EQ(model->notificationBinding(), std::nullopt);
    EXPECT_EQ(requestsTo("DELETE", "/support/subscriptions/" + *defaults->stringValue(model->pushInstallationIDKey())).size(),
              1u);

    await(model->turnOffNotifications());
    EXPECT_EQ(model->notificationStatus(), Status::notSetUp);
    EXPECT_EQ(onDisk(), false);
}

TEST_F(SupportModelTest, AnAccountChangeRemovesTheSubscriptionWithItsOwnCredential) {
    signIn();
    auto model = makeModel();
    defaults->setBool(model->notificationsEnabledKey(), true);
    await(model->didReceiveNotificationToken("\x07", "production"));
    ASSERT_TRUE(model->notificationBinding());
    const std::string id = model->notificationBinding()->id;
    // Signed out before the preparation starts, so the context can no longer supply the session.
    // The removal has to use the credential kept in the binding.
    signOut();
    guests->token = validToken;
    // Both run at once. The first takes the binding before it waits for the service, so the second
    // finds none and one DELETE is sent, not two.
    auto first = model->prepareForAccountChange();
    auto second = model->prepareForAccountChange();  // finds nothing left to remove
    await(std::move(first));
    await(std::move(second));
    const auto removed = requestsTo("DELETE", "/support/subscriptions/" + id);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].header("Authorization"), "Bearer session-1");
    EXPECT_EQ(model->notificationBinding(), std::nullopt);
    EXPECT_EQ(SupportPushEnvironment::current(), std::nullopt);
}

// MARK: - Drafts

TEST_F(SupportModelTest, ADraftBelongsToItsOwnerAndConversation) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft("T-1"));
    model->editBody("About T-1");
    // Written out in full, since a changed format would leave the drafts already stored under keys
    // that nothing reads. The last part is the ticket's identifier, or "new" when there is none
    // yet.
    EXPECT_EQ(model->draftKey(), "Orrery.support.draft.sumvale." + sha256Hex("acct-1") + ".T-1");
    await(model->beginDraft(std::nullopt));
    EXPECT_EQ(model->draftKey(), "Orrery.support.draft.sumvale." + sha256Hex("acct-1") + ".new");
    EXPECT_EQ(model->draft().body, "");
    model->editSubject("New one");
    // Coming back reads the text from the defaults: the edit was stored as it was typed, with no
    // separate save.
    await(model->beginDraft("T-1"));
    EXPECT_EQ(model->draft().body, "About T-1");

    // Another owner finds neither.
    signOut();
    guests->token = validToken;
    await(model->beginDraft("T-1"));
    EXPECT_EQ(model->draft(), SupportDraft());

    // A stored draft that no longer reads is the empty draft, without a message.
    signIn();
    // Valid JSON with a number where the subject should be text. Such an entry must not keep the
    // composer from opening, so it counts as no draft at all.
    defaults->setString("Orrery.support.draft.sumvale." + sha256Hex("acct-1") + ".T-2", R"({"subject":1})");
    await(model->beginDraft("T-2"));
    EXPECT_EQ(model->draft(), SupportDraft());
    EXPECT_TRUE(model->draft().includeDiagnostics);
    EXPECT_EQ(model->draftError(), std::nullopt);
}

// The keyring answers the owner key late: the composer is already open, and what the grown-up
// typed meanwhile is neither lost when the stored draft arrives nor written over it before.
TEST_F(SupportModelTest, TypingWhileTheKeyringAnswersIsKeptWithTheStoredDraft) {
    guests->token = validToken;
    const std::string key = "Orrery.support.draft.sumvale." + sha256Hex(validToken) + ".new";
    auto model = makeModel();
    // Runs one beginDraft with the guest store's answer held back and calls type in the gap, when
    // the composer is open but the owner is still unknown. The checks inside type therefore see
    // the state before the stored draft is read.
    const auto loadHeld = [&](auto type) {
        std::promise<void> answer;
        // Shared, because the store keeps its own copy of the future and may wait on it more than
        // once.
        guests->held = answer.get_future().share();
        QCoro::Task<> loading = model->beginDraft(std::nullopt);
        EXPECT_TRUE(model->isLoadingDraft());
        type();
        EXPECT_FALSE(model->canSend()) << "nothing is sent before the stored draft is read";
        // Has to come before the await: the credentials thread is still waiting for this answer,
        // and the load cannot end without it.
        answer.set_value();
        await(std::move(loading));
        guests->held = {};
        EXPECT_FALSE(model->isLoadingDraft());
    };

    // The first load: nothing stored, both fields typed before the owner is known.
    loadHeld([&] {
        model->editSubject("The race froze");
        model->editBody("Right after the countdown");
    });
    // With nothing stored, both typed fields become the draft, and it is written under the key
    // that could be built just after the token arrived.
    EXPECT_EQ(model->draft().subject, "The race froze");
    EXPECT_EQ(model->draft().body, "Right after the countdown");
    EXPECT_TRUE(model->canSend());
    ASSERT_TRUE(defaults->stringValue(key).has_value());
    EXPECT_NE(defaults->stringValue(key)->find("Right after the countdown"), std::string::npos);

    // Another conversation's draft is not shown while the next load waits; the stored message
    // outlives a subject typed meanwhile, and the store is written once the draft is whole.
    await(model->beginDraft("T-1"));
    model->editBody("About T-1");
    loadHeld([&] {
        // Shown empty and not with the text for T-1: the conversation has changed already, even
        // though its draft is not here yet.
        EXPECT_EQ(model->draft(), SupportDraft());
        model->editSubject("The race froze twice");
        EXPECT_NE(defaults->stringValue(key)->find("Right after the countdown"), std::string::npos);
        // The new subject is not stored yet. Writing it now would put a draft without a body over
        // the stored one.
        EXPECT_EQ(defaults->stringValue(key)->find("twice"), std::string::npos);
    });
    // The two are joined field by field: the typed subject replaces the stored "The race froze",
    // and the body, untouched during the wait, comes from the store.
    EXPECT_EQ(model->draft().subject, "The race froze twice");
    EXPECT_EQ(model->draft().body, "Right after the countdown");
    EXPECT_NE(defaults->stringValue(key)->find("twice"), std::string::npos);
}

TEST_F(SupportModelTest, AGuestWithoutAKeyringLoadsNoDraft) {
    guests->failing = OrreryDevice::KeychainStatusCode::noKeyring;
    auto model = makeModel();
    await(model->beginDraft(std::nullopt));
    // Without a token there is no owner, so no key or folder can be named. The composer shows the
    // keyring's own message and keeps an empty owner.
    EXPECT_EQ(model->draftOwner(), "");
    EXPECT_EQ(model->draftError(), OrreryDevice::KeychainFailure(OrreryDevice::KeychainStatusCode::noKeyring).description());
    // A file needs an owner's folder to be copied into. The choice is refused before anything is
    // created, so even the root of the drafts is missing afterwards.
    await(model->addFiles({sourceFile("a.txt", "hello")}));
    EXPECT_EQ(model->draftError(), "The account changed. Open Support again to continue with the current account.");
    EXPECT_FALSE(fs::exists(root));
}

TEST_F(SupportModelTest, FilesAreCopiedPrivatelyWithTheirType) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft("T-1"));
    const fs::path notes = sourceFile("notes.txt", "plain words\n");
    // Four bytes with the length given, since the first is zero. An unknown ending and contents
    // that are no text lead to the general binary type.
    const fs::path blob = sourceFile("blob.qqq", std::string("\x00\x01\x02\xfe", 4));
    await(model->addFiles({notes, blob}));
    ASSERT_EQ(model->draft().files.size(), 2u);
    const std::string owner = sha256Hex("acct-1");
    const SupportPendingFile& text = model->draft().files[0];
    EXPECT_EQ(text.contentType, "text/plain");
    EXPECT_EQ(model->draft().files[1].contentType, "application/octet-stream");
    EXPECT_EQ(text.name, "notes.txt");
    // Eleven characters and the line break.
    EXPECT_EQ(text.bytes, 12);
    // The stored path is relative to the drafts root and made of owner, file identifier and name.
    // The folder for each file lets two files of the same name lie side by side.
    EXPECT_EQ(text.localPath, owner + "/" + text.id + "/notes.txt");
    EXPECT_EQ(RavuzUzov::Uuid::parse(text.id)->text(), text.id);  // upper case
    // The operation identifier is in lower case and is an identifier of its own, not the file's in
    // another case.
    EXPECT_EQ(text.operationID, QString::fromStdString(text.operationID).toLower().toStdString());
    EXPECT_NE(text.operationID, QString::fromStdString(text.id).toLower().toStdString());
    EXPECT_EQ(fileText(root / text.localPath), "plain words\n");
    struct stat info {};
    ASSERT_EQ(::stat((root / text.localPath).c_str(), &info), 0);
    // The mask drops the bits for the file type, leaving the permissions: the owner may read and
    // write, nobody else may do anything. The folders on every level below are checked in the same
    // way.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    for (const fs::path& made : {root, root / owner, root / owner / text.id}) {
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    // Listed and stored.
    const auto stored = SupportDraftText::decode(*defaults->stringValue(model->draftKey()), owner);
    ASSERT_TRUE(stored);
    // What is stored equals what is shown, so the copy is listed for the next launch as soon as
    // addFiles ends.
    EXPECT_EQ(stored->files, model->draft().files);
    EXPECT_EQ(model->copyingFiles(), 0);
}

TEST_F(SupportModelTest, ItemsThatAreNoFileAreRefused) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft(std::nullopt));
    // Opening a FIFO to read normally waits for a writer, and here there is none. A copy that
    // opened it that way would hang the test instead of failing it.
    const fs::path fifo = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = folder.path() / "link-to-file";
    fs::create_symlink(sourceFile("linked.txt", "via a link"), link);
    const std::string invalid = "Select a nonempty regular file that the app can read.";
    struct Row {
        const char* name;
        fs::path location;
        std::optional<std::string> error;
    };
    // Things that exist but are no usable file share one sentence, while a missing path gets the
    // file system's own. A link is followed to its file and accepted, but the draft lists it under
    // the link's name.
    const std::vector<Row> rows{
        {"a folder", folder.path() / "chosen", invalid},
        {"an empty file", sourceFile("empty.txt", ""), invalid},
        {"a FIFO", fifo, invalid},
        {"nothing there", folder.path() / "missing.txt", OrreryCore::FileError::noSuchFile().description()},
        {"a link to a file", link, std::nullopt},
    };
    for (const Row& row : rows) {
        await(model->addFiles({row.location}));
        EXPECT_EQ(model->draftError(), row.error) << row.name;
    }
    ASSERT_EQ(model->draft().files.size(), 1u);
    EXPECT_EQ(model->draft().files[0].name, "link-to-file");
    // One folder for the one accepted file: the refused ones left no empty folder behind.
    EXPECT_EQ(copyFolders(sha256Hex("acct-1")), 1u);
    // An empty list clears the message.
    await(model->addFiles({folder.path() / "chosen"}));
    await(model->addFiles({}));
    EXPECT_EQ(model->draftError(), std::nullopt);
}

TEST_F(SupportModelTest, TheLimitsHoldAtExactlyTheirMaximum) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft(std::nullopt));
    // At most 8 bytes a file, 20 bytes together and 3 files. The draft grows from row to row, so
    // the order of the rows matters.
    model->setCapabilities(SupportCapabilities{true, 8, 20, 3, 4});
    struct Row {
        const char* name;
        std::size_t bytes;
        std::optional<std::string> error;
    };
    // 9 is over 8 and refused; 8 and 8 make 16; 5 more would be 21 and is refused; 4 more make
    // exactly 20. The last file breaks two limits, being the fourth and making 21 bytes, and its
    // message shows that the number of files is checked before the sum.
    const std::vector<Row> rows{
        {"over the file limit", 9, "This file exceeds the Support file size limit."},
        {"exactly the file limit", 8, std::nullopt},
        {"the second file", 8, std::nullopt},
        {"over the reply limit", 5, "The selected files exceed the reply size limit."},
        {"exactly the reply limit", 4, std::nullopt},
        {"one file too many", 1, "This reply already has the maximum number of files."},
    };
    for (const Row& row : rows) {
        await(model->addFiles({sourceFile(std::string(row.name) + ".bin", std::string(row.bytes, 'x'))}));
        EXPECT_EQ(model->draftError(), row.error) << row.name;
    }
    EXPECT_EQ(model->draft().files.size(), 3u);
    EXPECT_EQ(copyFolders(sha256Hex("acct-1")), 3u);
}

TEST_F(SupportModelTest, AFailingFileStopsTheRestOfTheChoice) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft(std::nullopt));
    model->setCapabilities(SupportCapabilities{true, 8, 100, 10, 4});
    await(model->addFiles({sourceFile("one.txt", "1"), sourceFile("two.txt", std::string(9, '2')),
                           sourceFile("three.txt", "3")}));
    // The first file stays, the second is over 8 bytes, and the third is not tried although it
    // would fit. The message therefore belongs to the file where the work stopped.
    ASSERT_EQ(model->draft().files.size(), 1u);
    EXPECT_EQ(model->draft().files[0].name, "one.txt");
    EXPECT_EQ(model->draftError(), "This file exceeds the Support file size limit.");
    EXPECT_EQ(copyFolders(sha256Hex("acct-1")), 1u);
    EXPECT_EQ(model->copyingFiles(), 0);

    // While a send waits for its retry, nothing is added and nothing counts as copying.
    SupportDraft pending = model->draft();
    // The waiting message was put together from the draft as it is, so a file added now would be
    // listed without being part of it.
    pending.submission = SupportSubmission{SupportSubmission::Ticket{"S", "B"}, "op-1"};
    model->setDraft(pending);
    int copyingChanges = 0;
    QObject::connect(model.get(), &SupportModel::copyingFilesChanged, [&] { ++copyingChanges; });
    await(model->addFiles({sourceFile("four.txt", "4")}));
    EXPECT_EQ(model->draft(), pending);
    // Not even a brief change is signalled, so the refusal comes before the copying counter is
    // touched.
    EXPECT_EQ(copyingChanges, 0);
}

TEST_F(SupportModelTest, ACopyThatFinishesAfterTheComposerMovedOnIsDeleted) {
    signIn();
    // The copy waits, on its worker, just before it is synced.
    auto files = std::make_shared<OrreryCore::FaultyFileSystem>();
    // The worker stops at its first sync until the gate opens. By then the copy exists on disk but
    // no draft lists it, which is the moment this test is about.
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    files->plan().calling(OrreryCore::FaultPlan::Operation::sync, 1, [opened] { opened.wait(); });
    auto model = makeModel(files);
    await(model->beginDraft("T-1"));
    auto adding = model->addFiles({sourceFile("late.txt", "late")});
    EXPECT_TRUE(model->isCopyingFiles());
    EXPECT_FALSE(model->canSend());
    // The composer moves to another ticket while the copy is held. The gate must open before the
    // await below, or the worker would wait for ever.
    await(model->beginDraft("T-2"));
    gate.set_value();
    await(std::move(adding));
    EXPECT_FALSE(model->isCopyingFiles());
    // The late file joins neither T-2, where the composer is now, nor T-1, where it was chosen, as
    // the last lines show. With no draft to list it, its folder has to go, and no message appears.
    EXPECT_TRUE(model->draft().files.empty());
    EXPECT_EQ(model->draftError(), std::nullopt);
    EXPECT_EQ(copyFolders(sha256Hex("acct-1")), 0u);
    await(model->beginDraft("T-1"));
    EXPECT_TRUE(model->draft().files.empty());
}

// A diagnostics archive whose copy into the drafts fails leaves nothing there: no draft
// lists the copy, so nothing else would ever remove it, and every retry made another.
TEST_F(SupportModelTest, ADiagnosticsCopyThatFailsLeavesNoFolderBehind) {
    const fs::path archive = sourceFile("diagnostics.zip", std::string(100'000, 'z'));
    const std::string owner = sha256Hex("acct-1");
    using Operation = OrreryCore::FaultPlan::Operation;
    // A copy that succeeds, to count its folder syncs: the last one is the copy's own.
    fs::create_directories(root / owner);
    // Counted and not written as a number, so the test holds when folders are synced more or less
    // often. The owner's folder is created before the count, so this run and the failing ones
    // start from the same place.
    int folderSyncs = 0;
    {
        OrreryCore::FaultyFileSystem files;
        const SupportPendingFile made = SupportModel::makeDiagnosticsFile(owner, root, archive, 100'000, files);
        folderSyncs = files.plan().calls(Operation::syncFolder);
        // Removed so that the counts of zero below speak for the failing runs alone.
        fs::remove_all(root / owner / made.id);
    }
    for (const Operation failing : {Operation::write, Operation::sync, Operation::syncFolder}) {
        OrreryCore::FaultyFileSystem files;
        // Write and sync fail at their first call, early in the copy. The folder sync fails at its
        // last, when the file is already whole, and even then nothing may be left. A new file
        // system for each pass starts the counting again.
        files.plan().failing(failing, failing == Operation::syncFolder ? folderSyncs : 1, ENOSPC);
        EXPECT_ANY_THROW(SupportModel::makeDiagnosticsFile(owner, root, archive, 100'000, files))
            << static_cast<int>(failing);
        EXPECT_EQ(copyFolders(owner), 0u) << static_cast<int>(failing);
    }
}

TEST_F(SupportModelTest, RemovingAFileAbandonsItsUpload) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft("T-1"));
    await(model->addFiles({sourceFile("a.txt", "a"), sourceFile("b.txt", "b")}));
    ASSERT_EQ(model->draft().files.size(), 2u);
    const std::string owner = sha256Hex("acct-1");

    // An upload the service no longer knows (404): the file goes.
    SupportDraft started = model->draft();
    started.files[0].upload = OrreryCore::SupportUpload{
        OrreryCore::SupportFile{"ATT-gone", "a.txt", 1, "text/plain", "uploading", "2026-01-01T00:00:00Z", {}}, 4, 1, {}};
    // A reply waiting for its retry lists the second file's finished attachment.
    started.files[1].ready = OrreryCore::SupportFile{"ATT-b", "b.txt", 1, "text/plain", "ready", "2026-01-01T00:00:00Z", {}};
    started.submission = SupportSubmission{SupportSubmission::Reply{"", {"ATT-b"}, false}, "op-1"};
    model->setDraft(started);
    const std::string firstID = started.files[0].id;
    await(model->removeFile(firstID));
    EXPECT_EQ(requestsTo("DELETE", "/support/attachments/ATT-gone/upload").size(), 1u);
    ASSERT_EQ(model->draft().files.size(), 1u);
    EXPECT_FALSE(fs::exists(root / owner / firstID));
    // The pending reply lists ATT-b and not this file's attachment, so it can still be sent as it
    // stands and is kept.
    EXPECT_TRUE(model->draft().submission);

    // The file a pending reply lists: the reply is dropped with it.
    await(model->removeFile(started.files[1].id));
    EXPECT_TRUE(model->draft().files.empty());
    // Without ATT-b the pending reply would name an attachment that is gone, so it cannot be
    // retried as it was.
    EXPECT_EQ(model->draft().submission, std::nullopt);
    EXPECT_EQ(copyFolders(owner), 0u);
}

TEST_F(SupportModelTest, AFailedAbandonKeepsTheFile) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft("T-1"));
    await(model->addFiles({sourceFile("a.txt", "a")}));
    SupportDraft started = model->draft();
    started.files[0].upload = OrreryCore::SupportUpload{
        OrreryCore::SupportFile{"ATT-1", "a.txt", 1, "text/plain", "uploading", "2026-01-01T00:00:00Z", {}}, 4, 1, {}};
    model->setDraft(started);
    // Unlike a 404, this answer leaves open whether the upload still exists. The draft and the
    // copy stay exactly as they were, so the same removal can be tried again.
    standIn.scriptFault(OrreryStandIn::Fault::unavailable);
    await(model->removeFile(started.files[0].id));
    EXPECT_TRUE(model->draftError().has_value());
    EXPECT_EQ(model->draft(), started);
    EXPECT_EQ(copyFolders(sha256Hex("acct-1")), 1u);
}

TEST_F(SupportModelTest, DiscardingForgetsTheDraftEvenWhileTheServiceIsDown) {
    signIn();
    // A client for a local port where nothing is expected to listen, so requests fail without an
    // answer. It is put in the context after the files were added, and the model picks it up from
    // there.
    OrreryTransport::OrreryClient unreachable(configurationFor("http://127.0.0.1:9"), testIdentity(),
                                              std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; });
    auto model = makeModel();
    await(model->beginDraft("T-1"));
    await(model->addFiles({sourceFile("a.txt", "a"), sourceFile("b.txt", "b")}));
    SupportDraft started = model->draft();
    started.files[1].upload = OrreryCore::SupportUpload{
        OrreryCore::SupportFile{"ATT-1", "b.txt", 1, "text/plain", "uploading", "2026-01-01T00:00:00Z", {}}, 4, 1, {}};
    model->setDraft(started);
    // Kept from before the discard, to look up the very entry that was written.
    const std::string key = model->draftKey();
    context->client = unreachable;
    await(model->discardDraft());
    // Here the user's wish to forget wins over the failed request, where removing a single file
    // would have kept it. The entry, the copies and the shown draft all go, and no message
    // appears.
    EXPECT_FALSE(defaults->contains(key));
    EXPECT_EQ(model->draft(), SupportDraft());
    EXPECT_EQ(copyFolders(sha256Hex("acct-1")), 0u);
    EXPECT_EQ(model->draftError(), std::nullopt);
}

TEST_F(SupportModelTest, AStoredPathTouchesNothingOutsideItsCopyFolder) {
    signIn();
    auto model = makeModel();
    const std::string owner = sha256Hex("acct-1");
    const std::string other = sha256Hex("acct-2");
    const fs::path outside = folder.path() / "outside";
    fs::create_directories(outside / "folder");
    // Two files that must survive: one outside the drafts root, and below it one in another
    // owner's folder.
    std::ofstream(outside / "folder" / "precious.txt") << "mine";
    fs::create_directories(root / other / "11111111-2222-4333-8444-555555555555");
    std::ofstream(root / other / "11111111-2222-4333-8444-555555555555" / "theirs.txt") << "theirs";
    // A copy folder that is a link to a folder outside the drafts folder.
    const std::string linked = "0F0E0D0C-0B0A-4908-8706-050403020100";
    fs::create_directories(root / owner);
    // The path through this link has the right form, so the text of the entry alone cannot show
    // where it leads.
    fs::create_directory_symlink(outside / "folder", root / owner / linked);

    const auto entry = [](std::string id, std::string name, std::string path) {
        SupportPendingFile file;
        file.id = std::move(id);
        file.name = std::move(name);
        file.bytes = 4;
        file.contentType = "text/plain";
        file.localPath = std::move(path);
        file.operationID = "op";
        return file;
    };
    SupportDraft stored;
    stored.body = "kept";
    // An entry has to read owner, then its own identifier, then its name. The first leaves the
    // root, the second is absolute and would replace the root when joined, the third has a level
    // too many, and the fourth belongs to another owner. The fifth fits and is the one that stays
    // listed.
    stored.files = {
        entry("..", "outside", "../outside"),
        entry("A", "precious.txt", (outside / "folder" / "precious.txt").string()),
        entry("A", "x", owner + "/A/B/x"),
        entry("11111111-2222-4333-8444-555555555555", "theirs.txt",
              other + "/11111111-2222-4333-8444-555555555555/theirs.txt"),
        entry(linked, "precious.txt", owner + "/" + linked + "/precious.txt"),
    };
    // Written straight into the defaults before the draft is opened, as if left from an earlier
    // launch, so that the reading has to check it.
    defaults->setString("Orrery.support.draft.sumvale." + owner + ".new", SupportDraftText::encode(stored));
    await(model->beginDraft(std::nullopt));
    // Entries that do not fit are dropped one by one; the text and the fitting entry are kept.
    EXPECT_EQ(model->draft().body, "kept");
    ASSERT_EQ(model->draft().files.size(), 1u);
    EXPECT_EQ(model->draft().files[0].id, linked);

    // Deletes the copy folder of the one listed file. As that is a link, the link goes and the
    // folder behind it keeps its contents.
    await(model->discardDraft());
    EXPECT_EQ(fileText(outside / "folder" / "precious.txt"), "mine");
    EXPECT_EQ(fileText(root / other / "11111111-2222-4333-8444-555555555555" / "theirs.txt"), "theirs");
    // Asks about the link itself. A plain exists would follow it to the folder outside.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / owner / linked)));
}

TEST_F(SupportModelTest, EveryListedFileIsWholeAfterAPowerCut) {
    signIn();
    auto files = std::make_shared<OrreryCore::FaultyFileSystem>();
    const fs::path defaultsPath = folder.path() / "config" / "UserDefaults.json";
    fs::create_directories(defaultsPath.parent_path());
    // The defaults and the model share one faulty file system, so the cut below strikes the copies
    // and the list of them at the same moment. A file listed before its bytes were synced would
    // show up here.
    defaults = std::make_shared<OrreryCore::UserDefaults>(defaultsPath, files);
    auto model = makeModel(files);
    await(model->beginDraft(std::nullopt));
    const std::string big(300'000, 'b');
    await(model->addFiles({sourceFile("small.txt", "small"), sourceFile("big.bin", big)}));
    ASSERT_EQ(model->draft().files.size(), 2u);
    files->powerCut();

    // Reads the file anew and without the faulty file system, as the next launch would, so nothing
    // held in memory can help.
    const OrreryCore::UserDefaults restarted(defaultsPath);
    const std::string owner = sha256Hex("acct-1");
    const auto text = restarted.stringValue("Orrery.support.draft.sumvale." + owner + ".new");
    ASSERT_TRUE(text);
    const auto draft = SupportDraftText::decode(*text, owner);
    ASSERT_TRUE(draft);
    ASSERT_EQ(draft->files.size(), 2u);
    // Listed is not enough: the contents are compared in full, so a copy that exists but is cut
    // short fails too.
    EXPECT_EQ(fileText(SupportDraftFiles::copyPath(root, owner, draft->files[0])), "small");
    EXPECT_EQ(fileText(SupportDraftFiles::copyPath(root, owner, draft->files[1])), big);
}

// MARK: - The account as the context

TEST(AccountSupportContextTest, TheAccountAnswersForItsStoredAccount) {
    auto transport = std::make_shared<OrreryTransportTests::ScriptedTransport>();
    // Builds a new account model around the given stored account. No request is needed: the
    // answers below come from what the store holds at the start.
    const auto make = [&](std::optional<OrreryCore::StoredAccount> stored) {
        OrreryTransport::OrreryClient client(configurationFor("http://127.0.0.1:9"), testIdentity(), transport,
                                             [] { return true; });
        return AccountModel::create(AccountModel::Parameters{
            client, std::make_shared<InMemoryAccountStore>(stored), std::make_shared<OrreryCore::UserDefaults>(),
            AccountModel::Storage("Racer.test"), OrreryCore::DeviceDescription{"DEVICE-1", "Linux", "Debian 12", "en_GB"},
            nullptr, "Sumvale", {}, [] { return std::chrono::nanoseconds(0); }, true, {}, {}});
    };
    struct Row {
        const char* name;
        std::optional<OrreryCore::StoredAccount> stored;
        std::optional<std::string> token;
        std::optional<std::string> accountID;
    };
    // A stored account with an empty session gives no token but still names the account. That is
    // the pair which the support model takes for an expired session and not for a guest who never
    // signed in.
    const std::vector<Row> rows{
        {"no account", std::nullopt, std::nullopt, std::nullopt},
        {"session gone", OrreryCore::StoredAccount{"acct-1", "", "apple.1", "", ""}, std::nullopt, "acct-1"},
        {"signed in", OrreryCore::StoredAccount{"acct-1", "tok", "apple.1", "", ""}, "tok", "acct-1"},
    };
    for (const Row& row : rows) {
        std::shared_ptr<AccountModel> account = make(row.stored);
        // Called through the interface, as the support model does it, so these are the answers it
        // would get from the real account.
        SupportContext& context = *account;
        EXPECT_EQ(context.supportSessionToken(), row.token) << row.name;
        EXPECT_EQ(context.supportAccountID(), row.accountID) << row.name;
        EXPECT_EQ(context.supportDeviceID(), "DEVICE-1");
        EXPECT_EQ(context.supportClient().identity().bundleID, testIdentity().bundleID);
        // Diagnostics are offered in every row, also with no account, so a guest can send them
        // too.
        EXPECT_NE(context.supportDiagnostics(), nullptr);
    }
}

}  // namespace
