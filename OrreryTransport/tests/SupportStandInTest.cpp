// The support desk's calls against the local stand-in over loopback: which credential
// headers arrive, a guest's ticket from its first message to its claim by an account,
// paging, and the faults of the stand-in, none of which is retried.
#include <gtest/gtest.h>

#include "ClientTestSupport.h"
#include "OrreryCore/SupportServiceError.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryTransport/SupportClient.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace OrreryTransport;
using namespace OrreryTransportTests;
using OrreryCore::OrreryError;
using OrreryCore::SupportCredential;
using OrreryCore::SupportServiceError;
using OrreryStandIn::Fault;

OrreryStandIn::Options smallParts() {
    OrreryStandIn::Options options;
    options.supportPartSize = 4;
    options.supportPageSize = 2;
    options.supportMessagePageSize = 2;
    return options;
}

class SupportStandInTest : public ::testing::Test {
protected:
    OrreryStandIn::RecordedRequest lastSeen() const { return standIn.requests().back(); }
    // Signs an account in at the stand-in and returns its session token.
    std::string signedInSession() {
        await(client.signIn("identity-1", "nonce", "session-1", "dev-1", "Ann", std::nullopt, {}));
        return "session-1";
    }
    template <class T>
    static SupportServiceError refusalOf(QCoro::Task<T> task) {
        try {
            await(std::move(task));
        } catch (const SupportServiceError& error) {
            return error;
        }
        ADD_FAILURE() << "not refused";
        return SupportServiceError(0, std::nullopt, false);
    }
    template <class T>
    static std::optional<OrreryError> failureOf(QCoro::Task<T> task) {
        try {
            await(std::move(task));
        } catch (const OrreryError& error) {
            return error;
        }
        ADD_FAILURE() << "no failure";
        return std::nullopt;
    }

    OrreryStandIn::OrreryStandIn standIn{smallParts()};
    std::shared_ptr<ShortTimeouts> transport = std::make_shared<ShortTimeouts>();
    OrreryClient client{configurationFor(standIn.baseAddress()), testIdentity(), transport, [] { return true; }};
};

TEST_F(SupportStandInTest, EachCredentialSendsExactlyItsHeaders) {
    const std::string session = signedInSession();
    await(client.registerSupportGuest("guest-1", {}));
    const SupportCredential guest = SupportCredential::guest("guest-1");
    const SupportCredential account = SupportCredential::account(session);
    using Headers = std::pair<std::optional<std::string>, std::optional<std::string>>;
    const auto seenHeaders = [&] {
        const auto seen = lastSeen();
        return Headers{seen.header("Authorization"), seen.header("X-Orrery-Support-Guest")};
    };

    await(client.supportCapabilities({}));
    EXPECT_EQ(seenHeaders(), Headers());
    await(client.registerSupportGuest("guest-1", {}));
    EXPECT_EQ(seenHeaders(), Headers());
    await(client.supportTickets(std::nullopt, std::nullopt, account, {}));
    EXPECT_EQ(seenHeaders(), Headers("Bearer " + session, std::nullopt));
    await(client.supportTickets(std::nullopt, std::nullopt, guest, {}));
    EXPECT_EQ(seenHeaders(), Headers(std::nullopt, "guest-1"));
    EXPECT_EQ(await(client.claimSupportTickets("guest-1", session, "claim-1", {})), 0);
    EXPECT_EQ(seenHeaders(), Headers("Bearer " + session, "guest-1"));

    // A caller's extra never forges the bearer token or the body's type; an extra of the
    // credential's own name replaces it.
    const SupportWire::TicketBody body{"Subject", "Body", "op-1", "dev-1"};
    const OrreryClient::SupportHeaders extras{{"Authorization", "Bearer forged"}, {"Content-Type", "text/plain"}};
    await(client.performSupportRequest<OrreryCore::SupportDetail>("support/tickets", "POST", guest, extras, body, {}));
    EXPECT_EQ(seenHeaders(), Headers(std::nullopt, "guest-1"));
    EXPECT_EQ(lastSeen().header("Content-Type"), "application/json");
    await(client.performSupportRequest<OrreryCore::SupportDetail>("support/tickets", "POST", account, extras, body, {}));
    EXPECT_EQ(seenHeaders(), Headers("Bearer " + session, std::nullopt));
    EXPECT_EQ(lastSeen().header("Content-Type"), "application/json");
    EXPECT_EQ(refusalOf(client.performSupportRequest<OrreryCore::SupportDetail>(
                  "support/tickets", "POST", guest, {{"X-Orrery-Support-Guest", "someone-else"}}, body, {})),
              SupportServiceError(401, "guest_unknown", true));
    EXPECT_EQ(seenHeaders(), Headers(std::nullopt, "someone-else"));
    EXPECT_EQ(refusalOf(client.performSupportRequest<OrreryCore::SupportDetail>("support/tickets", {}, "GET",
                                                                                 std::nullopt, {})),
              SupportServiceError(401, "credential_required", false));
    EXPECT_EQ(seenHeaders(), Headers());
}

TEST_F(SupportStandInTest, AGuestTicketRunsFromFirstMessageToItsClaim) {
    const auto capabilities = await(client.supportCapabilities({}));
    EXPECT_TRUE(capabilities.enabled);
    EXPECT_EQ(capabilities.partSize, 4);
    await(client.registerSupportGuest("guest-1", {}));
    const SupportCredential guest = SupportCredential::guest("guest-1");

    const auto created = await(client.createSupportTicket("The car stops", "It stops at the bridge.", "op-1", "dev-1",
                                                          guest, {}));
    const std::string id = created.ticket.id;
    EXPECT_EQ(created.ticket.status, OrreryCore::SupportStatus::open);
    EXPECT_EQ(created.ticket.appID, "com.tindle.Sumvale.Kerbdash");
    EXPECT_FALSE(created.ticket.accountID);
    ASSERT_EQ(created.messages.size(), 1u);
    EXPECT_EQ(created.messages[0].body, "It stops at the bridge.");

    // Ten bytes in parts of four: the second part arrived before an interruption, so only the
    // others are sent once the upload's state has been asked for.
    const auto announced = await(client.createSupportAttachment(id, "log.txt", 10, "text/plain", "op-2", guest, {}));
    EXPECT_EQ(announced.partCount, 3);
    EXPECT_EQ(announced.received, std::vector<std::int64_t>{});
    const std::string fileID = announced.attachment.id;
    await(client.uploadSupportPart(fileID, 2, "efgh", guest, {}));
    EXPECT_EQ(lastSeen().header("Content-Length"), "4");
    const auto resumed = await(client.supportUploadStatus(fileID, guest, {}));
    EXPECT_EQ(resumed.received, std::vector<std::int64_t>{2});
    EXPECT_EQ(refusalOf(client.uploadSupportPart(fileID, 3, "ijk", guest, {})),
              SupportServiceError(409, "part_conflict", true));
    await(client.uploadSupportPart(fileID, 1, "abcd", guest, {}));
    EXPECT_EQ(refusalOf(client.completeSupportUpload(fileID, guest, {})),
              SupportServiceError(409, "upload_incomplete", true));
    await(client.uploadSupportPart(fileID, 3, "ij", guest, {}));
    const auto file = await(client.completeSupportUpload(fileID, guest, {}));
    EXPECT_TRUE(file.isReady());
    EXPECT_EQ(file.bytes, 10);

    const auto replied = await(client.replyToSupportTicket(id, "Here is the log.", {fileID}, "op-3", false, guest, {}));
    ASSERT_EQ(replied.messages.size(), 2u);
    EXPECT_EQ(replied.messages[1].attachments, std::vector<OrreryCore::SupportFile>{file});
    EXPECT_EQ(await(client.downloadSupportAttachment(file, guest, {})), "abcdefghij");

    const auto stale = refusalOf(client.setSupportTicketClosed(id, true, created.ticket.version, "op-4", guest, {}));
    EXPECT_EQ(stale, SupportServiceError(409, "version_conflict", true));
    EXPECT_TRUE(stale.ticketChanged());
    const auto closed = await(client.setSupportTicketClosed(id, true, replied.ticket.version, "op-5", guest, {}));
    EXPECT_EQ(closed.ticket.status, OrreryCore::SupportStatus::closed);
    EXPECT_EQ(await(client.supportTickets("closed", std::nullopt, guest, {})).rows.size(), 1u);
    const auto reopened = await(client.setSupportTicketClosed(id, false, closed.ticket.version, "op-6", guest, {}));
    EXPECT_EQ(reopened.ticket.status, OrreryCore::SupportStatus::open);
    await(client.markSupportTicketRead(id, reopened.ticket.lastSequence, guest, {}));

    // A file given up and a reply subscription ended are gone the second time.
    const auto dropped = await(client.createSupportAttachment(id, "extra.txt", 3, "text/plain", "op-8", guest, {}));
    await(client.cancelSupportUpload(dropped.attachment.id, guest, {}));
    EXPECT_EQ(refusalOf(client.cancelSupportUpload(dropped.attachment.id, guest, {})),
              SupportServiceError(404, "not_found", true));
    await(client.subscribeToSupportReplies("sub-1", "00ff", "development", guest, {}));
    await(client.deleteSupportSubscription("sub-1", guest, {}));
    EXPECT_EQ(refusalOf(client.deleteSupportSubscription("sub-1", guest, {})),
              SupportServiceError(404, "not_found", true));

    // After sign-in the account claims the guest's ticket, which then answers to it alone.
    const SupportCredential account = SupportCredential::account(signedInSession());
    EXPECT_EQ(await(client.claimSupportTickets("guest-1", account.token(), "op-7", {})), 1);
    EXPECT_EQ(await(client.claimSupportTickets("guest-1", account.token(), "op-7", {})), 1);
    EXPECT_EQ(refusalOf(client.supportTicket(id, guest, {})), SupportServiceError(404, "not_found", true));
    EXPECT_TRUE(await(client.supportTickets(std::nullopt, std::nullopt, guest, {})).rows.empty());
    const auto owned = await(client.supportTicket(id, account, {}));
    EXPECT_TRUE(owned.ticket.accountID);
    EXPECT_EQ(await(client.supportTickets(std::nullopt, std::nullopt, account, {})).rows.size(), 1u);
    EXPECT_EQ(await(client.downloadSupportAttachment(file, account, {})), "abcdefghij");
}

TEST_F(SupportStandInTest, TicketsAndMessagesArePagedBackToTheFirst) {
    const SupportCredential account = SupportCredential::account(signedInSession());
    std::string newest;
    for (int i = 1; i <= 3; ++i) {
        newest = await(client.createSupportTicket("Ticket " + std::to_string(i), "Hello", "t-" + std::to_string(i),
                                                  "dev-1", account, {}))
                     .ticket.id;
    }
    const auto first = await(client.supportTickets("active", std::nullopt, account, {}));
    ASSERT_EQ(first.rows.size(), 2u);
    EXPECT_EQ(first.rows[0].id, newest);
    ASSERT_TRUE(first.next);
    const auto second = await(client.supportTickets("active", first.next, account, {}));
    EXPECT_EQ(second.rows.size(), 1u);
    EXPECT_FALSE(second.next);

    for (int i = 2; i <= 5; ++i) {
        await(client.replyToSupportTicket(newest, "Reply " + std::to_string(i), {}, "r-" + std::to_string(i), false,
                                          account, {}));
    }
    const auto detail = await(client.supportTicket(newest, account, {}));
    ASSERT_EQ(detail.messages.size(), 2u);
    EXPECT_EQ(detail.messages[1].sequence, 5);
    ASSERT_EQ(detail.olderMessagesBefore, 4);
    const auto older = await(client.supportEvents(newest, *detail.olderMessagesBefore, account, {}));
    ASSERT_EQ(older.rows.size(), 2u);
    EXPECT_EQ(older.rows[0].sequence, 2);
    EXPECT_EQ(older.next, "2");
    const auto oldest = await(client.supportEvents(newest, 2, account, {}));
    ASSERT_EQ(oldest.rows.size(), 1u);
    EXPECT_FALSE(oldest.next);
    EXPECT_TRUE(await(client.supportEvents(newest, 0, account, {})).rows.empty());

    // A plus in a cursor arrives escaped, so the desk never reads it as a blank.
    EXPECT_EQ(refusalOf(client.supportTickets(std::nullopt, "1+1", account, {})),
              SupportServiceError(400, "bad_cursor", false));
    EXPECT_EQ(lastSeen().query, "cursor=1%2B1");
}

TEST_F(SupportStandInTest, FaultsEndInTheClientsErrorsAndAreNotRetried) {
    await(client.registerSupportGuest("guest-1", {}));
    const SupportCredential guest = SupportCredential::guest("guest-1");
    const auto ticket = await(client.createSupportTicket("Files", "Two files", "op-1", "dev-1", guest, {}));
    const auto upload = await(client.createSupportAttachment(ticket.ticket.id, "big.bin", 4, "application/zip",
                                                             "op-2", guest, {}));
    const std::string fileID = upload.attachment.id;
    standIn.clearRequests();

    // The connection closes while the part's bytes arrive. (The network layer may send the
    // request again on a new connection; the stand-in cuts that too, so none arrives whole.)
    standIn.scriptFault(Fault::cutBody);
    EXPECT_EQ(failureOf(client.uploadSupportPart(fileID, 1, std::string(1 << 20, 'x'), guest, {})),
              OrreryError::transport("unavailable"));
    EXPECT_TRUE(standIn.requests().empty());
    await(client.uploadSupportPart(fileID, 1, "abcd", guest, {}));

    standIn.clearRequests();
    standIn.scriptFault(Fault::unavailable);
    EXPECT_EQ(refusalOf(client.completeSupportUpload(fileID, guest, {})), SupportServiceError(503, std::nullopt, true));
    EXPECT_EQ(standIn.requests().size(), 1u);
    const auto file = await(client.completeSupportUpload(fileID, guest, {}));

    standIn.clearRequests();
    transport->asked.clear();
    standIn.scriptFault(Fault::stall);
    EXPECT_EQ(failureOf(client.downloadSupportAttachment(file, guest, {})), OrreryError::transport("unavailable"));
    EXPECT_EQ(transport->asked, std::vector<double>{180.0});
    EXPECT_EQ(standIn.requests().size(), 1u);
}

}  // namespace
