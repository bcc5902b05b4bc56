// The guest's tickets moving to the account, the account's end, and the ticket list, on the
// real client against the local stand-in.
#include "SupportModelFixture.h"

namespace {

using namespace SupportModelTesting;

// Creates tickets without going through the model, so a test can change what the service holds
// while the model's list stays as it was.
class SupportListTest : public SupportModelFixture {
protected:
    // A ticket of the credential's owner, made at the stand-in directly.
    std::string makeTicket(const SupportCredential& owner, const std::string& subject) {
        // The operation identifier follows from the subject, "one" giving "op-one", so tickets
        // with different subjects are sent as different operations.
        const auto detail = await(client.createSupportTicket(subject, "Body", "op-" + subject, "dev-1", owner, {}));
        return detail.ticket.id;
    }
    // Keeps the model's order, so comparing the result checks the sorting as well as the contents.
    std::vector<std::string> listedIDs(const SupportModel& model) const {
        std::vector<std::string> ids;
        for (const auto& ticket : model.tickets()) ids.push_back(ticket.id);
        return ids;
    }
    // Where a guest's draft of a new ticket is stored. The owner part is the hash of the guest
    // token; for an account it is the hash of the account ID, as the sign-out test below shows.
    std::string guestDraftKey(const std::string& token) const {
        return "Orrery.support.draft.sumvale." + sha256Hex(token) + ".new";
    }
};

// MARK: - Claims

TEST_F(SupportListTest, WithoutAGuestTokenNothingIsClaimed) {
    signIn();
    auto model = makeModel();
    EXPECT_EQ(await(model->credential()), SupportCredential::account("session-1"));
    EXPECT_TRUE(requestsTo("POST", "/support/claims").empty());
    // Not even a claim marker is left behind when there is nothing to claim.
    EXPECT_TRUE(defaults->keys().empty());
}

TEST_F(SupportListTest, AGuestTokenTheServiceCouldNotHaveIssuedIsForgottenWithoutAsking) {
    // Twenty characters are not a token the service issues, so the model can reject it by its form
    // alone.
    const std::string shortToken(20, 'g');
    guests->token = shortToken;
    // Everything kept under a guest token is planted by hand: the claim marker, the draft and the
    // folder of copied files. All three have to go together with the token.
    defaults->setString(SupportModel::claimMarkerKey(shortToken), "op");
    defaults->setString(guestDraftKey(shortToken), "{}");
    fs::create_directories(root / sha256Hex(shortToken) / "X");
    signIn();
    auto model = makeModel();
    await(model->credential());
    EXPECT_TRUE(requestsTo("POST", "/support/claims").empty());
    EXPECT_EQ(guests->token, std::nullopt);
    EXPECT_TRUE(defaults->keys().empty());
    EXPECT_FALSE(fs::exists(root / sha256Hex(shortToken)));
}

TEST_F(SupportListTest, AClaimMovesTheGuestsTicketsThenForgetsTheGuest) {
    guests->token = validToken;
    auto model = makeModel();
    // Asked for before signing in, so that the tickets, the draft and the file below belong to the
    // guest.
    const SupportCredential guest = await(model->credential());
    for (const char* subject : {"one", "two", "three"}) makeTicket(guest, subject);
    await(model->beginDraft(std::nullopt));
    model->editBody("The guest's words");
    await(model->addFiles({sourceFile("shot.png", "png")}));
    // Checked first, because the folder's absence at the end proves nothing unless it was there
    // before.
    ASSERT_TRUE(fs::exists(root / sha256Hex(validToken)));
    EXPECT_TRUE(model->hasRegisteredGuest());

    signIn();
    // The claim runs ahead of the listing within one refresh, so the account's first page already
    // contains the moved tickets. All three are counted as moved although the page holds only two.
    await(model->refresh());
    EXPECT_EQ(model->movedTicketCount(), 3);
    EXPECT_EQ(model->tickets().size(), 2u);  // the first page of two
    EXPECT_TRUE(model->nextCursor());
    EXPECT_EQ(guests->token, std::nullopt);
    EXPECT_FALSE(model->hasRegisteredGuest());
    EXPECT_FALSE(defaults->contains(guestDraftKey(validToken)));
    EXPECT_FALSE(defaults->contains(SupportModel::claimMarkerKey(validToken)));
    EXPECT_FALSE(fs::exists(root / sha256Hex(validToken)));
    // The count stays until it is dismissed; fetching the list does not clear it.
    model->dismissMovedTickets();
    EXPECT_EQ(model->movedTicketCount(), std::nullopt);
}

TEST_F(SupportListTest, AClaimOfNothingStillForgetsTheGuest) {
    guests->token = validToken;
    auto model = makeModel();
    // Makes the guest known to the service while signed out. Without this the claim would be
    // refused as unknown instead of succeeding with no tickets.
    await(model->credential());
    signIn();
    await(model->credential());
    EXPECT_EQ(requestsTo("POST", "/support/claims").size(), 1u);
    // A claim that moved nothing leaves no count at all, rather than a zero to announce.
    EXPECT_EQ(model->movedTicketCount(), std::nullopt);
    EXPECT_EQ(guests->token, std::nullopt);
}

TEST_F(SupportListTest, AnUnfinishedClaimIsRepeatedUnderItsOwnIdentifier) {
    guests->token = validToken;
    auto model = makeModel();
    await(model->credential());
    const std::string marker = SupportModel::claimMarkerKey(validToken);
    // Stands for a claim begun earlier and never finished. The upper-case letters are deliberate:
    // the identifier is expected in lower case both in the stored marker and in the requests.
    defaults->setString(marker, "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D");
    signIn();
    // A 409 whose body carries no error code is not a final refusal, so the token and the marker
    // must both survive it for another attempt.
    standIn.scriptAnswer(OrreryStandIn::CannedAnswer{409, {{"Content-Type", "application/json"}}, "{}"});
    await(model->credential());
    EXPECT_EQ(guests->token, validToken);
    EXPECT_EQ(defaults->stringValue(marker), "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    await(model->credential());
    const auto claims = requestsTo("POST", "/support/claims");
    ASSERT_EQ(claims.size(), 2u);
    for (const auto& claim : claims) {
        EXPECT_EQ(RavuzUzov::Json::parse(claim.body)["operationID"], "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
        // A claim carries both identities: the guest token in its own header, and the account's
        // session as the authorization.
        EXPECT_EQ(claim.header("X-Orrery-Support-Guest"), validToken);
        EXPECT_EQ(claim.header("Authorization"), "Bearer session-1");
    }
    EXPECT_EQ(guests->token, std::nullopt);
    EXPECT_FALSE(defaults->contains(marker));
}

TEST_F(SupportListTest, AClaimTheServiceRefusesForGoodEndsIt) {
    // A guest the service never met (404), and one another claim already took (409 "guest_claimed").
    guests->token = validToken;
    signIn();
    auto model = makeModel();
    // This guest was never registered, so the claim gets the 404, and the token is dropped all the
    // same.
    await(model->credential());
    EXPECT_EQ(guests->token, std::nullopt);

    signOut();
    guests->token = validToken;
    await(model->credential());  // registers the guest
    signIn();
    await(model->credential());  // claims it
    guests->token = validToken;  // as if the deletion had been lost
    await(model->credential());
    const auto claims = requestsTo("POST", "/support/claims");
    // One refused as unknown, one that succeeded with no tickets, and one refused as already
    // claimed. None of them moved a ticket, so no count appears either.
    ASSERT_EQ(claims.size(), 3u);
    EXPECT_EQ(guests->token, std::nullopt);
    EXPECT_EQ(model->movedTicketCount(), std::nullopt);
}

// MARK: - The account's end

TEST_F(SupportListTest, SignOutKeepsTheDraftsAndDeletionErasesThem) {
    signIn();
    auto model = makeModel();
    await(model->beginDraft("T-1"));
    model->editBody("mine");
    await(model->addFiles({sourceFile("a.txt", "a")}));
    const std::string owner = sha256Hex("acct-1");
    // Two decoys, each differing from the draft in one part of the key: another owner in the same
    // project, and the same owner in another project. Deletion must match both parts to leave them
    // alone.
    const std::string otherOwner = "Orrery.support.draft.sumvale." + sha256Hex("acct-2") + ".new";
    const std::string otherProject = "Orrery.support.draft.elsewhere." + owner + ".new";
    defaults->setString(otherOwner, "{}");
    defaults->setString(otherProject, "{}");
    // The switch has to be on before the token arrives, since the subscription is made in response
    // to the token.
    defaults->setBool(model->notificationsEnabledKey(), true);
    await(model->didReceiveNotificationToken("\x05", "production"));
    ASSERT_TRUE(model->notificationBinding());

    await(model->accountWillEnd(AccountModel::Ending::signOut));
    // The installation identifier is read back after signing out, so this also relies on it
    // surviving in the defaults.
    EXPECT_EQ(requestsTo("DELETE", "/support/subscriptions/" + *defaults->stringValue(model->pushInstallationIDKey())).size(),
              1u);
    EXPECT_EQ(model->notificationBinding(), std::nullopt);
    EXPECT_TRUE(defaults->contains(model->draftKey()));
    EXPECT_EQ(copyFolders(owner), 1u);

    // Taken before the deletion, which leaves the draft owner empty; the check below is then on
    // the key the draft really had.
    const std::string key = model->draftKey();
    await(model->accountWillEnd(AccountModel::Ending::deletion));
    EXPECT_FALSE(defaults->contains(key));
    EXPECT_FALSE(fs::exists(root / owner));
    EXPECT_EQ(model->draftOwner(), "");
    EXPECT_EQ(model->draft(), SupportDraft());
    EXPECT_TRUE(defaults->contains(otherOwner));
    EXPECT_TRUE(defaults->contains(otherProject));
    // The notification switch is a setting rather than a draft, and outlives the deletion.
    EXPECT_TRUE(defaults->contains(model->notificationsEnabledKey()));
}

TEST(SupportWebsiteTest, TheStagingWebsiteServesOnlyAStagingHost) {
    struct Row {
        const char* base;
        const char* website;
    };
    // Lower-case "staging" in the host decides between two fixed websites. The second row shows
    // that the base's port and path are not carried over, the fourth that upper case does not
    // count, and the last that "staging" in a path does not either.
    const std::vector<Row> rows{
        {"https://orrery-staging.tindle.com", "https://orrery-staging.tindle.com/support"},
        {"https://staging.example.org:8443/api", "https://orrery-staging.tindle.com/support"},
        {"https://orrery.tindle.com", "https://orrery.tindle.com/support"},
        {"https://STAGING.example.org", "https://orrery.tindle.com/support"},
        {"http://10.0.0.7:8080", "https://orrery.tindle.com/support"},
        {"file:///staging/folder", "https://orrery.tindle.com/support"},
    };
    for (const Row& row : rows) {
        const auto base = OrreryCore::Url::parse(row.base);
        ASSERT_TRUE(base) << row.base;
        EXPECT_EQ(SupportModel::supportWebsiteURL(*base).text(), row.website) << row.base;
    }
}

// MARK: - The list

TEST_F(SupportListTest, TheNewestRefreshWins) {
    signIn();
    const std::string first = makeTicket(SupportCredential::account("session-1"), "first");
    auto model = makeModel();
    standIn.holdRequests("GET", "/support/tickets", 1);
    auto older = model->refresh();
    // The older request must have been caught before the newer refresh starts. Otherwise the
    // single hold might catch the newer one and the roles would be swapped.
    waitForHeld(1);
    auto newer = model->refresh();
    EXPECT_TRUE(model->isLoading());
    await(std::move(newer));
    // The loading state follows the newest refresh: it ends here although the older one is still
    // waiting for its answer.
    EXPECT_FALSE(model->isLoading());
    EXPECT_EQ(listedIDs(*model), std::vector<std::string>{first});
    // Made after the newer refresh ended and before the older one is let go, so that applying the
    // late answer could show up as a second row.
    makeTicket(SupportCredential::account("session-1"), "second");
    standIn.releaseHeld();
    await(std::move(older));
    EXPECT_EQ(listedIDs(*model), std::vector<std::string>{first});
    EXPECT_FALSE(model->isLoading());
    EXPECT_TRUE(model->capabilities());
    EXPECT_EQ(model->listError(), std::nullopt);
}

TEST_F(SupportListTest, MorePagesWithoutDuplicates) {
    signIn();
    const SupportCredential account = SupportCredential::account("session-1");
    const std::string one = makeTicket(account, "one");
    const std::string two = makeTicket(account, "two");
    const std::string three = makeTicket(account, "three");
    auto model = makeModel();
    await(model->loadMore());  // no cursor yet
    EXPECT_TRUE(requestsTo("GET", "/support/tickets").empty());
    await(model->refresh());
    // Newest first, two to a page.
    EXPECT_EQ(listedIDs(*model), (std::vector<std::string>{three, two}));
    ASSERT_TRUE(model->nextCursor());
    // A new ticket moves every row one place on: the next page starts with one already listed.
    makeTicket(account, "four");
    await(model->loadMore());
    // The service now holds four, three, two, one. The page after the first two rows is two and
    // one; two is already listed and skipped, one is appended. The ticket four stays out, as
    // loading more only adds at the end.
    EXPECT_EQ(listedIDs(*model), (std::vector<std::string>{three, two, one}));
    EXPECT_EQ(model->nextCursor(), std::nullopt);
    const auto sent = requestsTo("GET", "/support/tickets").size();
    await(model->loadMore());
    // Without a cursor the call ends before sending anything, just as it did ahead of the first
    // refresh.
    EXPECT_EQ(requestsTo("GET", "/support/tickets").size(), sent);

    // Not beside a running load.
    standIn.holdRequests("GET", "/support/tickets", 1);
    auto loading = model->refresh();
    waitForHeld(1);
    await(model->loadMore());
    EXPECT_EQ(requestsTo("GET", "/support/tickets").size(), sent + 1);
    standIn.releaseHeld();
    await(std::move(loading));
}

TEST_F(SupportListTest, APageForAnotherFilterOrOwnerIsDropped) {
    signIn();
    makeTicket(SupportCredential::account("session-1"), "open one");
    auto model = makeModel();
    standIn.holdRequests("GET", "/support/tickets");
    auto loading = model->refresh();
    waitForHeld(1);
    // Changes the filter while the answer for open tickets is still held. That answer no longer
    // matches what is being shown, so it is thrown away, but the loading state must end
    // nevertheless.
    model->setShowsClosed(true);
    standIn.releaseHeld();
    await(std::move(loading));
    EXPECT_TRUE(model->tickets().empty());
    EXPECT_FALSE(model->isLoading());

    model->setShowsClosed(false);
    // Gives the draft an owner, so the empty draft owner at the end shows that the change of owner
    // was noticed.
    await(model->beginDraft(std::nullopt));
    standIn.holdRequests("GET", "/support/tickets");
    loading = model->refresh();
    waitForHeld(1);
    // The owner changes from the account to a guest while the account's page is on its way.
    // Showing that page would put one owner's tickets in front of another.
    signOut();
    guests->token = validToken;
    standIn.releaseHeld();
    await(std::move(loading));
    EXPECT_TRUE(model->tickets().empty());
    EXPECT_EQ(model->currentOwner(), "guest");
    EXPECT_EQ(model->draftOwner(), "");
}

TEST_F(SupportListTest, TheListGoesOnWithoutTheLimits) {
    signIn();
    makeTicket(SupportCredential::account("session-1"), "one");
    auto model = makeModel();
    standIn.scriptFault(OrreryStandIn::Fault::unavailable);  // the capabilities
    // The fault is spent on the capabilities, the first request of a refresh, and the page after
    // it is answered normally. A failure there is not reported as a list error.
    await(model->refresh());
    EXPECT_EQ(model->tickets().size(), 1u);
    EXPECT_EQ(model->capabilities(), std::nullopt);
    // Unknown limits do not block the creation of tickets.
    EXPECT_TRUE(model->canCreateTickets());
    EXPECT_EQ(model->listError(), std::nullopt);
}

TEST_F(SupportListTest, AMisbehavingServerKeepsTheListWithASentence) {
    signIn();
    makeTicket(SupportCredential::account("session-1"), "one");
    auto model = makeModel();
    await(model->refresh());
    // A copy, so that each later comparison is against the rows as they stood before the first
    // fault.
    const auto shown = model->tickets();
    using OrreryStandIn::Fault;
    // A success with an empty body belongs here too: it must be reported like a failure and not
    // read as an empty list.
    for (const Fault fault :
         {Fault::drop, Fault::unavailable, Fault::internalError, Fault::malformedJSON, Fault::emptySuccess}) {
        // Qt Network sends a request once or twice more when its connection closes before any
        // answer: enough drops for every attempt, and what is left over is forgotten.
        const int attempts = fault == Fault::drop ? 3 : 1;
        // Two requests make up a refresh, so a drop queues 2 × 3 = 6 faults and every other kind
        // queues 2.
        for (int i = 0; i < 2 * attempts; ++i) standIn.scriptFault(fault);  // the capabilities, the page
        await(model->refresh());
        // Drops that were not needed would otherwise hit the recovering refresh at the end of this
        // round, or the next kind of fault.
        standIn.clearScripted();
        EXPECT_TRUE(model->listError().has_value()) << static_cast<int>(fault);
        EXPECT_FALSE(model->listError().value_or("").empty());
        EXPECT_EQ(model->tickets(), shown);
        EXPECT_FALSE(model->isLoading());
        // A refresh that succeeds clears the sentence, which also gives the next round a clean
        // start.
        await(model->refresh());
        EXPECT_EQ(model->listError(), std::nullopt);
    }
}

TEST_F(SupportListTest, ABodySlowerThanItsTimeOutKeepsTheList) {
    // Each answer sends its head, then its body a second later; the client waits 0.4 s
    // without progress, long enough that the ordinary answers around them arrive in time on
    // a busy machine.
    OrreryStandIn::Options slowBodies = smallPages();
    slowBodies.trickleInterval = std::chrono::milliseconds(1000);
    slowBodies.tricklePieces = 1;
    OrreryStandIn::OrreryStandIn slow(slowBodies);
    context->client = OrreryTransport::OrreryClient(configurationFor(slow.baseAddress()), testIdentity(),
                                                    std::make_shared<OrreryTransportTests::ShortTimeouts>(0.4),
                                                    [] { return true; });
    await(context->client.signIn("identity-1", "nonce", "session-1", "dev-1", "Ann", std::nullopt, {}));
    context->sessionToken = "session-1";
    context->accountID = "acct-1";
    await(context->client.createSupportTicket("one", "Body", "op-one", "dev-1", SupportCredential::account("session-1"), {}));
    auto model = makeModel();
    await(model->refresh());
    ASSERT_EQ(model->tickets().size(), 1u);
    slow.scriptFault(OrreryStandIn::Fault::trickle);  // the capabilities
    slow.scriptFault(OrreryStandIn::Fault::trickle);  // the page
    await(model->refresh());
    // Running out of time in the middle of a body is told to the user as an unreachable service,
    // and the row already listed stays.
    EXPECT_EQ(model->listError(), "The service cannot be reached. You can continue offline.");
    EXPECT_EQ(model->tickets().size(), 1u);
    EXPECT_FALSE(model->isLoading());
    await(model->refresh());
    EXPECT_EQ(model->listError(), std::nullopt);
}

TEST_F(SupportListTest, TheSubscriptionIsRenewedOnlyWhenItNoLongerFits) {
    signIn();
    auto model = makeModel();
    // Switched on before the token arrives, so that the token's arrival makes the first
    // subscription.
    defaults->setBool(model->notificationsEnabledKey(), true);
    await(model->didReceiveNotificationToken("\x09", "production"));
    // Counts all subscription requests since the start of the test, so the numbers expected below
    // are running totals.
    const auto subscriptions = [&] { return requestsTo("POST", "/support/subscriptions").size(); };
    ASSERT_EQ(subscriptions(), 1u);
    await(model->refresh());  // fits
    EXPECT_EQ(subscriptions(), 1u);

    // A new session of the same account.
    await(client.signIn("identity-1", "nonce", "session-2", "dev-1", "Ann", std::nullopt, {}));
    // The owner is the same, but the subscription was made with the credential of the first
    // session. That difference alone is enough to renew it.
    context->sessionToken = "session-2";
    await(model->refresh());
    EXPECT_EQ(subscriptions(), 2u);
    EXPECT_EQ(model->notificationBinding()->credential, SupportCredential::account("session-2"));
    // Kept now, because the binding is replaced when the owner changes and the identifier is
    // needed to find the deletion of the old subscription.
    const std::string accountSubscription = model->notificationBinding()->id;

    // Another owner: the old subscription goes, the new owner's switch decides.
    signOut();
    guests->token = validToken;
    // The key is asked for again after the change of owner, since the switch belongs to the owner;
    // the account's setting does not speak for the guest.
    defaults->setBool(model->notificationsEnabledKey(), true);
    await(model->refresh());
    EXPECT_EQ(subscriptions(), 3u);
    EXPECT_EQ(model->notificationBinding()->owner, "guest");
    EXPECT_TRUE(model->notificationBinding()->credential.isGuest());
    EXPECT_EQ(requestsTo("DELETE", "/support/subscriptions/" + accountSubscription).size(), 1u);
    // Nothing has changed since the guest's subscription was made, so the total stays at three.
    await(model->refresh());
    EXPECT_EQ(subscriptions(), 3u);
}

}  // namespace
