// The send-logs model through the real account model and client against the stand-in
// back end, over a real log store in a private folder.

#include <gtest/gtest.h>

#include <QLocale>

#include "OrreryAccount/DiagnosticSupportModel/AccountDiagnosticsContext.h"
#include "OrreryAccount/DiagnosticSupportModel/DiagnosticSupportModel.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryCore/tests/TestFolder.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryTransport/tests/ClientTestSupport.h"

namespace DiagnosticSupportEndToEndTests {

using namespace OrreryAccount;
using OrreryCore::DiagnosticLogStore;
using OrreryDiagnostics::LogTimeframe;
using TaskTesting::await;

// A slowed answer sends its head, then its body a quarter of a second later.
OrreryStandIn::Options slowAnswers() {
    OrreryStandIn::Options options;
    options.trickleInterval = std::chrono::milliseconds(250);
    options.tricklePieces = 1;
    return options;
}

struct Fixture {
    OrreryCore::Testing::TestFolder folder;
    OrreryStandIn::OrreryStandIn standIn{slowAnswers()};
    // An archive upload waits a tenth of a second without progress instead of eight.
    std::shared_ptr<OrreryTransportTests::ShortTimeouts> transport =
        std::make_shared<OrreryTransportTests::ShortTimeouts>(0.1, OrreryTransportTests::ShortTimeouts::Cut::uploads);
    bool online = true;
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>();
    std::shared_ptr<AccountModel> account = makeAccount();
    std::shared_ptr<DiagnosticLogStore> store =
        DiagnosticLogStore::make({folder / "Logs", defaults, nullptr, 3600, nullptr, nullptr});
    std::shared_ptr<DiagnosticSupportModel> model;

    Fixture() {
        OrreryDiagnostics::DiagnosticArchive::Environment environment;
        environment.temporaryRoot = folder / "tmp";
        model = DiagnosticSupportModel::create(std::make_shared<AccountDiagnosticsContext>(account), store, defaults,
                                               std::nullopt, [] { return RavuzUzov::SystemClock::shared().now(); },
                                               DiagnosticSupportModel::Archiving::standard(environment));
        store->migrate();
        model->setLogging(true);
        OrreryCore::OrreryLogger logger("network", std::nullopt, store);
        logger.notice("GET /account Authorization: Bearer sk-live-4242 answered 200");
        logger.notice("login form password=hunter2 sent");
        store->flush();
    }
    ~Fixture() { store->stop(); }

    std::shared_ptr<AccountModel> makeAccount() {
        OrreryTransport::OrreryClient client(OrreryTransportTests::configurationFor(standIn.baseAddress()),
                                             OrreryTransportTests::testIdentity(),
                                             transport, [this] { return online; });
        return AccountModel::create({client, std::make_shared<InMemoryAccountStore>(), defaults,
                                     AccountModel::Storage("Racer.test"),
                                     OrreryCore::DeviceDescription{"DEVICEID-0123456789", "Linux", "Debian 12", "en_GB"},
                                     nullptr, "Sumvale", {}, {}, true, {}, {}});
    }
    int supportFolders() const {
        int count = 0;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "tmp", ignored))
            if (entry.path().filename().string().starts_with("Orrery-Support-")) ++count;
        return count;
    }
    // The body of the last report announced to the service.
    std::string lastAnnouncement() const {
        std::string body;
        for (const auto& request : standIn.requests())
            if (request.method == "POST" && request.path.ends_with("/diagnostics")) body = request.body;
        return body;
    }
};

TEST(DiagnosticSupportEndToEnd, TheServiceReceivesARedactedReport) {
    Fixture fixture;
    auto& model = *fixture.model;
    model.setDescription("  \n The race froze. password=opensesame " + std::string(3'990, '.') + " \t");
    model.setEmail("  family@example.com ");
    model.setTimeframe(LogTimeframe::last15Minutes);

    await(model.send());

    ASSERT_TRUE(model.reference()) << model.failure().value_or("");
    const auto archive = fixture.standIn.diagnosticArchive(*model.reference());
    ASSERT_TRUE(archive);
    EXPECT_NE(archive->find("report.txt"), std::string::npos);
    EXPECT_NE(archive->find("Authorization:"), std::string::npos);
    EXPECT_EQ(archive->find("sk-live-4242"), std::string::npos);
    EXPECT_EQ(archive->find("hunter2"), std::string::npos);
    const std::string announced = fixture.lastAnnouncement();
    EXPECT_NE(announced.find("The race froze. password=<redacted>"), std::string::npos) << announced.substr(0, 200);
    EXPECT_EQ(announced.find("opensesame"), std::string::npos);
    EXPECT_NE(announced.find("\"family@example.com\""), std::string::npos);
    EXPECT_EQ(fixture.supportFolders(), 0);
}

TEST(DiagnosticSupportEndToEnd, AMisbehavingServiceEndsInAClearFailure) {
    Fixture fixture;
    auto& model = *fixture.model;
    model.setDescription("The race froze.");
    model.setEmail("family@example.com");
    model.setTimeframe(LogTimeframe::last4Hours);
    using OrreryStandIn::Fault;
    struct Row {
        const char* name;
        std::vector<Fault> faults;  // a dropped announcement is tried once more
        bool offline;
        const char* sentence;
    };
    const std::vector<Row> rows{
        {"dropped connection", {Fault::drop, Fault::drop}, false,
         "The service cannot be reached. You can continue offline."},
        {"503", {Fault::unavailable}, false, "The service is not available right now. Try again later."},
        {"garbage JSON", {Fault::malformedJSON}, false, "The service gave an answer this version does not understand."},
        {"offline", {}, true, "The service cannot be reached. You can continue offline."},
        // The announcement's answer is slow but within its time-out; the upload's, and its
        // retry's, are slower than theirs.
        {"body slower than the time-out", {Fault::trickle, Fault::trickle, Fault::trickle}, false,
         "The log archive took too long to send. Try again on a faster connection, or choose a shorter timeframe."},
    };
    for (const auto& row : rows) {
        fixture.standIn.clearRequests();
        fixture.transport->asked.clear();
        for (Fault fault : row.faults) fixture.standIn.scriptFault(fault);
        fixture.online = !row.offline;
        await(model.send());
        EXPECT_EQ(model.failure(), row.sentence) << row.name;
        EXPECT_EQ(model.description(), "The race froze.") << row.name;
        EXPECT_EQ(model.email(), "family@example.com") << row.name;
        EXPECT_EQ(model.timeframe(), LogTimeframe::last4Hours) << row.name;
        EXPECT_EQ(fixture.supportFolders(), 0) << row.name;
        fixture.online = true;
    }
    // The last row: the announcement and two uploads, each asking for the client's own time-out.
    EXPECT_EQ(fixture.transport->asked, (std::vector<double>{12.0, 8.0, 8.0}));
    await(model.send());
    EXPECT_TRUE(model.reference()) << model.failure().value_or("");
}

}  // namespace DiagnosticSupportEndToEndTests
