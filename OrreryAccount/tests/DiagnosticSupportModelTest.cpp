#include <gtest/gtest.h>

#include <QLocale>
#include <QSignalSpy>

#include <deque>
#include <fstream>
#include <future>
#include <variant>

#include "OrreryAccount/DiagnosticSupportModel/AccountDiagnosticsContext.h"
#include "OrreryAccount/DiagnosticSupportModel/DiagnosticSupportModel.h"
#include "OrreryAccount/DiagnosticSupportModel/FileSizeText.h"
#include "OrreryCore/OrreryError.h"
#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryCore/tests/DiagnosticLogStoreFixture.h"
#include "OrreryTransport/tests/ClientTestSupport.h"
#include "diagnostics/DiagnosticDescription.h"
#include "diagnostics/tests/DiagnosticsTesting.h"

namespace DiagnosticSupportModelTests {

using namespace OrreryAccount;
using OrreryCore::DiagnosticLogStore;
using OrreryCore::Testing::kNoon;
using TaskTesting::await;
using OrreryDiagnostics::LogTimeframe;
using OrreryDiagnostics::SupportLogSummary;
using Kind = DiagnosticSubmission::Kind;

const auto* const diagnosticSupportApplication =
    ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);

// A completion the test sets once; any number of coroutines wait for it on the main thread.
using Gate = SharedCompletion;

// The account layer as a test scripts it; it keeps what it was asked to send, and the
// archive's bytes as they were at that moment.
class ScriptedContext final : public DiagnosticSupportContext {
public:
    bool available = true;
    bool online = true;
    bool signedIn = false;
    std::string replyEmail;
    std::string report = "Sumvale: Kerb Dash support report";
    // Each send takes the next answer: a reference or an error.
    std::deque<std::variant<std::string, std::exception_ptr>> answers;
    std::shared_ptr<Gate> sendGate;  // when set, sends wait for it

    struct Sent {
        std::filesystem::path archive;
        std::string description;
        std::string email;
        std::string archiveBytes;
    };
    std::vector<Sent> sent;

    bool diagnosticsAvailable() const override { return available; }
    bool diagnosticsOnline() const override { return online; }
    bool diagnosticsSignedIn() const override { return signedIn; }
    std::string diagnosticReplyEmail() const override { return replyEmail; }
    std::string diagnosticReport() const override { return report; }
    QCoro::Task<std::string> sendDiagnosticArchive(std::filesystem::path archive, std::string description,
                                                   std::string email) override {
        std::ifstream in(archive, std::ios::binary);
        sent.push_back({archive, description, email, {std::istreambuf_iterator<char>(in), {}}});
        if (sendGate) co_await *sendGate;
        if (answers.empty()) throw std::logic_error("no scripted answer");
        auto answer = std::move(answers.front());
        answers.pop_front();
        if (auto* error = std::get_if<std::exception_ptr>(&answer)) std::rethrow_exception(*error);
        co_return std::get<std::string>(answer);
    }
};

class DiagnosticSupportModelTest : public OrreryCore::Testing::StoreTest {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    std::shared_ptr<ScriptedContext> context = std::make_shared<ScriptedContext>();
    std::shared_ptr<DiagnosticLogStore> store = makeStore();
    std::filesystem::path temporaryRoot = folder / "tmp";

    DiagnosticSupportModel::Archiving archiving() {
        OrreryDiagnostics::DiagnosticArchive::Environment environment;
        environment.temporaryRoot = temporaryRoot;
        return DiagnosticSupportModel::Archiving::standard(environment);
    }
    std::shared_ptr<DiagnosticSupportModel> make(std::optional<std::string> legacyKey = std::nullopt) {
        return make(archiving(), std::move(legacyKey));
    }
    std::shared_ptr<DiagnosticSupportModel> make(DiagnosticSupportModel::Archiving steps,
                                                 std::optional<std::string> legacyKey = std::nullopt) {
        return DiagnosticSupportModel::create(context, store, defaults, std::move(legacyKey),
                                              [this] { return clock->now(); }, std::move(steps));
    }
    // Archiving whose preview answers the given summary, or throws.
    static DiagnosticSupportModel::Archiving summarising(std::optional<SupportLogSummary> summary) {
        DiagnosticSupportModel::Archiving steps;
        steps.summary = [summary](LogTimeframe, DiagnosticLogStore&, RavuzUzov::Timestamp) {
            if (!summary) throw OrreryCore::FileError::noSuchFile();
            return *summary;
        };
        return steps;
    }
    // Support folders left under the temporary root.
    int supportFolders() const {
        int count = 0;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(temporaryRoot, ignored))
            if (entry.path().filename().string().starts_with("Orrery-Support-")) ++count;
        return count;
    }
    // Switched on, with the given lines in today's file.
    void saveLines(const std::vector<std::string>& messages) {
        store->setEnabled(true);
        store->migrate();
        OrreryCore::OrreryLogger logger("network", std::nullopt, store);
        for (const auto& message : messages) logger.notice(message);
        store->flush();
    }
};

// MARK: - File sizes

TEST(FileSizeTextTest, WritesEachSizeInItsUnit) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const std::vector<std::pair<std::int64_t, const char*>> table{
        {0, "Zero bytes"},        {1, "1 byte"},          {2, "2 bytes"},          {999, "999 bytes"},
        {1'000, "1 KB"},          {1'499, "1 KB"},        {1'500, "2 KB"},         {999'499, "999 KB"},
        {999'500, "1.0 MB"},      {1'234'567, "1.2 MB"},  {1'500'000, "1.5 MB"},   {999'949'999, "999.9 MB"},
        {999'950'000, "1.00 GB"}, {2'500'000'000, "2.50 GB"}, {999'995'000'000, "1.00 TB"}, {-5, "Zero bytes"},
        {std::numeric_limits<std::int64_t>::max(), "9.22 EB"}};
    for (const auto& [bytes, text] : table) EXPECT_EQ(FileSizeText::format(bytes, english).toStdString(), text) << bytes;
    EXPECT_EQ(FileSizeText::format(1'500'000, QLocale(QLocale::German, QLocale::Germany)).toStdString(), "1,5 MB");
}

// MARK: - Sending is allowed

TEST_F(DiagnosticSupportModelTest, CanSendOnlyWhenEveryConditionHolds) {
    struct Row {
        const char* name;
        bool available = true;
        bool online = true;
        std::string email;
        std::string description = "It froze";
        bool expected = true;
    };
    const std::vector<Row> rows{
        {"everything holds", true, true, "", "It froze", true},
        {"service takes no reports", false, true, "", "It froze", false},
        {"offline", true, false, "", "It froze", false},
        {"invalid address", true, true, "not an address", "It froze", false},
        {"address with blanks around it", true, true, "  ann@example.com \t", "It froze", true},
        {"address of blanks only", true, true, "   ", "It froze", true},
        {"empty description", true, true, "", "", false},
        {"description of blanks only", true, true, "", " \n\t\u00a0\u3000", false},
        {"description with blanks around it", true, true, "", "  x  ", true},
    };
    auto model = make();
    for (const auto& row : rows) {
        context->available = row.available;
        context->online = row.online;
        model->setEmail(row.email);
        model->setDescription(row.description);
        EXPECT_EQ(model->canSend(), row.expected) << row.name;
    }
}

TEST_F(DiagnosticSupportModelTest, ContextChangesWakeTheDerivedReads) {
    auto model = make();
    QSignalSpy canSend(model.get(), &DiagnosticSupportModel::canSendChanged);
    QSignalSpy available(model.get(), &DiagnosticSupportModel::contextChanged);
    Q_EMIT context->diagnosticsContextChanged();
    EXPECT_EQ(canSend.count(), 1);
    EXPECT_EQ(available.count(), 1);
}

// MARK: - Fields

TEST_F(DiagnosticSupportModelTest, DescriptionIsCutAtOnceAndEqualValuesWakeNobody) {
    auto model = make();
    QSignalSpy changed(model.get(), &DiagnosticSupportModel::descriptionChanged);
    const std::string long4001 = std::string(3999, 'a') + "\xF0\x9F\x98\x80";  // an emoji counts two
    model->setDescription(long4001);
    EXPECT_EQ(model->description(), std::string(3999, 'a'));
    EXPECT_EQ(model->characterCount(), 3999);
    model->setDescription(std::string(3999, 'a'));
    EXPECT_EQ(changed.count(), 1);

    QSignalSpy timeframe(model.get(), &DiagnosticSupportModel::timeframeChanged);
    model->setTimeframe(LogTimeframe::lastHour);
    EXPECT_EQ(timeframe.count(), 0);
    model->setTimeframe(LogTimeframe::allSaved);
    EXPECT_EQ(timeframe.count(), 1);
    EXPECT_EQ(model->qTimeframe(), DiagnosticSupportModel::Timeframe::allSaved);
}

TEST_F(DiagnosticSupportModelTest, EveryAddressAssignmentIsSaved) {
    auto model = make();
    model->setEmail("ann@example.com");
    EXPECT_EQ(defaults->stringValue(DiagnosticSupportModel::emailKey), "ann@example.com");
    defaults->setString(DiagnosticSupportModel::emailKey, "changed elsewhere");
    model->setEmail("ann@example.com");  // equal: no notice, but still saved
    EXPECT_EQ(defaults->stringValue(DiagnosticSupportModel::emailKey), "ann@example.com");
}

TEST_F(DiagnosticSupportModelTest, RestoresAndPrefillsTheReplyAddress) {
    struct Row {
        const char* name;
        std::optional<std::string> stored;  // under "Orrery.supportEmail"
        std::optional<std::string> legacy;  // under the legacy key
        bool legacyKeyGiven;
        std::string accountEmail;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"nothing anywhere", std::nullopt, std::nullopt, true, "", ""},
        {"legacy copied", std::nullopt, "old@example.com", true, "acct@example.com", "old@example.com"},
        {"legacy ignored without its key", std::nullopt, "old@example.com", false, "", ""},
        {"a stored empty address blocks the legacy one", "", "old@example.com", true, "", ""},
        {"typed address kept", "typed@example.com", std::nullopt, true, "acct@example.com", "typed@example.com"},
        {"account address fills an empty one", std::nullopt, std::nullopt, true, "acct@example.com", "acct@example.com"},
        {"invalid account address not taken", std::nullopt, std::nullopt, true, "acct at example", ""},
    };
    for (const auto& row : rows) {
        defaults = std::make_shared<OrreryCore::UserDefaults>();
        if (row.stored) defaults->setString(DiagnosticSupportModel::emailKey, *row.stored);
        if (row.legacy) defaults->setString("Legacy.email", *row.legacy);
        context->replyEmail = row.accountEmail;
        auto model = make(row.legacyKeyGiven ? std::optional<std::string>("Legacy.email") : std::nullopt);
        EXPECT_EQ(model->email(), row.expected) << row.name;
        if (!row.expected.empty()) {
            EXPECT_EQ(defaults->stringValue(DiagnosticSupportModel::emailKey), row.expected) << row.name;
        }
        if (row.legacy) {
            EXPECT_EQ(defaults->stringValue("Legacy.email"), row.legacy) << row.name;
        }
    }
}

TEST_F(DiagnosticSupportModelTest, ALoggingSwitchThatIsNotSavedShowsItsRealState) {
    using Operation = OrreryCore::FaultPlan::Operation;
    auto faulty = std::make_shared<OrreryCore::FaultyFileSystem>();
    defaults = std::make_shared<OrreryCore::UserDefaults>(folder / "UserDefaults.json", faulty);
    store = makeStore();
    auto model = make();
    const OrreryCore::FileError full = OrreryCore::FileError::fromErrno(ENOSPC);
    const std::string cause = full.domain + " (" + std::to_string(full.code) + ").";

    faulty->plan().failing(Operation::rename, 1, ENOSPC);
    model->setLogging(true);
    EXPECT_FALSE(model->loggingEnabled());
    EXPECT_FALSE(store->isEnabled());
    EXPECT_EQ(model->storageIssue(), "Could not turn diagnostic logging on: " + cause);

    // Kept the next time: the issue goes with it.
    model->setLogging(true);
    EXPECT_TRUE(model->loggingEnabled());
    EXPECT_EQ(model->storageIssue(), std::nullopt);

    faulty->plan().failing(Operation::rename, 1, ENOSPC);
    model->setLogging(false);
    EXPECT_TRUE(model->loggingEnabled());
    EXPECT_TRUE(store->isEnabled());
    EXPECT_EQ(model->storageIssue(), "Could not turn diagnostic logging off: " + cause);
}

// MARK: - Texts

TEST_F(DiagnosticSupportModelTest, LoggingStatusFollowsTheStore) {
    auto model = make();
    const std::string off = "Logging is off. Logs older than 30 days are automatically deleted.";
    EXPECT_EQ(model->loggingStatus(), off);  // no size known yet

    store->migrate();
    await(model->refresh());
    ASSERT_EQ(model->savedBytes(), 0);
    EXPECT_EQ(model->loggingStatus(), off);

    std::filesystem::create_directories(logs);
    OrreryDiagnostics::Testing::writeFile(dayFile(kNoon), "x");
    store->setEnabled(true);
    await(model->refresh());
    EXPECT_EQ(model->loggingStatus(),
              "Saving logs until you turn this off. Logs older than 30 days are automatically deleted. 1 byte saved.");

    OrreryDiagnostics::Testing::writeFile(dayFile(kNoon - OrreryCore::Testing::kDay), std::string(1'234'566, 'y'));
    QSignalSpy status(model.get(), &DiagnosticSupportModel::loggingStatusChanged);
    await(model->refresh());
    EXPECT_EQ(model->loggingStatus(),
              "Saving logs until you turn this off. Logs older than 30 days are automatically deleted. 1.2 MB saved.");
    EXPECT_EQ(status.count(), 1);
}

TEST_F(DiagnosticSupportModelTest, LogsFooterByPreview) {
    struct Row {
        const char* name;
        std::optional<SupportLogSummary> summary;  // none: the read fails
        bool logging;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"unreadable", std::nullopt, true,
         "The saved logs could not be read. Sending will report the failure so you can retry."},
        {"none, logging on", SupportLogSummary{0, 0, false}, true,
         "No log entries in this timeframe yet. Reproduce the problem, or choose a longer timeframe. A device report "
         "is sent either way."},
        {"none, logging off", SupportLogSummary{0, 0, false}, false,
         "No saved log entries in this timeframe, so only a device report is sent. Turn on Save Diagnostic Logs and "
         "reproduce the problem to include logs."},
        {"one", SupportLogSummary{1, 120, false}, true,
         "1 entry (120 bytes) and a device report are included. Credentials are redacted before sending."},
        {"many", SupportLogSummary{1'234, 1'500'000, false}, false,
         "1,234 entries (1.5 MB) and a device report are included. Credentials are redacted before sending."},
        {"older left out", SupportLogSummary{2, 8'388'608, true}, true,
         "2 entries (8.4 MB) and a device report are included. Older entries are left out to stay within the size "
         "limit. Credentials are redacted before sending."},
    };
    for (const auto& row : rows) {
        store->setEnabled(row.logging);
        auto model = make(summarising(row.summary));
        EXPECT_EQ(model->logsFooter(), "Checking the saved logs\u2026");
        await(model->refreshPreview());
        EXPECT_EQ(model->logsFooter(), row.expected) << row.name;
    }
}

TEST_F(DiagnosticSupportModelTest, AccountFooterFollowsTheSignIn) {
    auto model = make();
    EXPECT_EQ(model->accountFooter(),
              "You can send a report without signing in. Leave a reply address if you want an answer.");
    EXPECT_EQ(model->accountName(), "Not signed in");
    context->signedIn = true;
    EXPECT_EQ(model->accountFooter(),
              "The report is linked to your account. The reply address is used only to answer you about it.");
}

// MARK: - Logging switch

TEST_F(DiagnosticSupportModelTest, LoggingNoticesLandOnTheirSideOfTheSwitch) {
    store->migrate();
    auto model = make();
    QSignalSpy enabled(model.get(), &DiagnosticSupportModel::loggingEnabledChanged);
    model->setLogging(false);  // already off: nothing at all
    EXPECT_EQ(enabled.count(), 0);
    model->setLogging(true);
    model->setLogging(true);
    EXPECT_TRUE(model->loggingEnabled());
    EXPECT_EQ(enabled.count(), 1);
    model->setLogging(false);
    EXPECT_FALSE(store->isEnabled());
    OrreryCore::OrreryLogger("support", std::nullopt, store).notice("after the switch");
    store->flush();

    const std::string saved = OrreryDiagnostics::Testing::readFile(dayFile(kNoon));
    const auto on = saved.find("Diagnostic logging turned on");
    const auto off = saved.find("Diagnostic logging turned off");
    ASSERT_NE(on, std::string::npos) << saved;
    ASSERT_NE(off, std::string::npos) << saved;
    EXPECT_LT(on, off);
    EXPECT_EQ(saved.find("Diagnostic logging turned on", on + 1), std::string::npos) << "one notice for two switches";
    EXPECT_NE(saved.find("orrery.support"), std::string::npos);
    EXPECT_NE(saved.find("setLogging"), std::string::npos);
    EXPECT_EQ(saved.find("after the switch"), std::string::npos);
}

// MARK: - Deleting

TEST_F(DiagnosticSupportModelTest, DeletingRefreshesAndAFailureSurvivesTheRefresh) {
    auto faulty = std::make_shared<OrreryCore::FaultyFileSystem>();
    files = faulty;
    store = makeStore();
    saveLines({"one", "two"});
    auto model = make();

    faulty->plan().failing(OrreryCore::FaultPlan::Operation::unlink, 1, EACCES);
    await(model->deleteSavedLogs());
    const auto expected = OrreryCore::FileError::fromErrno(EACCES);
    const std::string message = "Could not delete the saved logs: " + expected.domain + " (" +
                                std::to_string(expected.code) + ").";
    EXPECT_EQ(model->storageIssue(), message);
    EXPECT_GT(model->savedBytes().value_or(0), 0) << "the status was still refreshed";
    EXPECT_TRUE(model->loggingStatus().ends_with(" saved. " + message)) << model->loggingStatus();

    await(model->deleteSavedLogs());
    EXPECT_EQ(model->storageIssue(), std::nullopt);
    EXPECT_EQ(model->savedBytes(), 0);
}

// MARK: - Preview

TEST_F(DiagnosticSupportModelTest, ALatePreviewForAnotherTimeframeIsDropped) {
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> held = gate->get_future().share();
    auto first = std::make_shared<std::atomic<bool>>(true);
    DiagnosticSupportModel::Archiving steps;
    steps.summary = [held, first](LogTimeframe timeframe, DiagnosticLogStore&, RavuzUzov::Timestamp) {
        if (first->exchange(false)) held.wait();
        return SupportLogSummary{timeframe == LogTimeframe::last24Hours ? 24 : 1, 10, false};
    };
    auto model = make(steps);
    const QUuid initial = model->previewGeneration();

    auto late = model->refreshPreview();
    EXPECT_EQ(model->preview().kind, DiagnosticSupportPreview::Kind::checking);
    EXPECT_NE(model->previewGeneration(), initial);
    model->setTimeframe(LogTimeframe::last24Hours);
    gate->set_value();
    await(std::move(late));
    EXPECT_EQ(model->preview().kind, DiagnosticSupportPreview::Kind::checking);

    await(model->refreshPreview());
    EXPECT_EQ(model->preview(), DiagnosticSupportPreview::ready({24, 10, false}));
}

TEST_F(DiagnosticSupportModelTest, ThePreviewReadsTheSavedLogs) {
    saveLines({"first", "second", "third"});
    auto model = make();
    await(model->refreshPreview());
    ASSERT_EQ(model->preview().kind, DiagnosticSupportPreview::Kind::ready);
    EXPECT_EQ(model->preview().summary.entryCount, 3);
    EXPECT_EQ(supportFolders(), 0);
}

// MARK: - Sending

TEST_F(DiagnosticSupportModelTest, SendsARedactedArchiveWithPreparedTexts) {
    saveLines({"GET /account Authorization: Bearer sk-live-4242", "login password=hunter2 ok"});
    auto model = make();
    const std::string typed = " \n password=x and then it froze" + std::string(3980, '.') + "\t ";
    model->setDescription(typed);
    model->setEmail("  ann@example.com  ");
    model->setTimeframe(LogTimeframe::last15Minutes);
    context->answers.emplace_back("R-1234");
    QSignalSpy submission(model.get(), &DiagnosticSupportModel::submissionChanged);

    await(model->send());

    ASSERT_EQ(context->sent.size(), 1u);
    const auto& sent = context->sent.front();
    EXPECT_TRUE(sent.description.starts_with("password=<redacted> and then it froze")) << sent.description;
    EXPECT_EQ(OrreryDiagnostics::DiagnosticDescription::count(sent.description), 4000) << "cut after the redaction";
    EXPECT_EQ(sent.email, "ann@example.com");
    EXPECT_NE(sent.archiveBytes.find("report.txt"), std::string::npos);
    EXPECT_NE(sent.archiveBytes.find(context->report), std::string::npos);
    EXPECT_NE(sent.archiveBytes.find("Authorization:"), std::string::npos);
    EXPECT_EQ(sent.archiveBytes.find("sk-live-4242"), std::string::npos);
    EXPECT_EQ(sent.archiveBytes.find("hunter2"), std::string::npos);

    EXPECT_EQ(model->submission(), DiagnosticSubmission::sent("R-1234"));
    EXPECT_EQ(model->reference(), "R-1234");
    EXPECT_EQ(model->qReference(), "R-1234");
    EXPECT_TRUE(model->editingDisabled());
    EXPECT_FALSE(model->canSend());
    EXPECT_EQ(submission.count(), 2);  // sending, sent
    EXPECT_EQ(model->description(), OrreryDiagnostics::DiagnosticDescription::truncate(typed)) << "not written back";
    EXPECT_EQ(model->email(), "  ann@example.com  ");
    EXPECT_FALSE(std::filesystem::exists(sent.archive));
    EXPECT_EQ(supportFolders(), 0);
}

TEST_F(DiagnosticSupportModelTest, AFailedSendKeepsTheFormAndCanBeSentAgain) {
    saveLines({"a line"});
    auto model = make();
    model->setDescription("It froze");
    model->setEmail("ann@example.com");
    model->setTimeframe(LogTimeframe::last4Hours);
    const std::vector<std::pair<std::exception_ptr, std::string>> failures{
        {std::make_exception_ptr(OrreryCore::OrreryError::status(503)),
         "The service is not available right now. Try again later."},
        {std::make_exception_ptr(OrreryCore::OrreryError::transport("offline")),
         "The service cannot be reached. You can continue offline."},
        {std::make_exception_ptr(OrreryCore::OrreryError::invalidResponse()),
         "The service gave an answer this version does not understand."},
        {std::make_exception_ptr(OrreryCore::OrreryError::transport("upload timed out")),
         "The log archive took too long to send. Try again on a faster connection, or choose a shorter timeframe."},
        {std::make_exception_ptr(OrreryCore::DiagnosticsInputError::archiveTooLarge()),
         OrreryCore::DiagnosticsInputError::archiveTooLarge().description()},
        {std::make_exception_ptr(std::runtime_error("secret detail")), "The report could not be sent. Try again."},
    };
    for (const auto& [error, sentence] : failures) {
        context->answers.emplace_back(error);
        await(model->send());
        EXPECT_EQ(model->submission(), DiagnosticSubmission::failed(sentence));
        EXPECT_EQ(model->failure(), sentence);
        EXPECT_EQ(model->description(), "It froze");
        EXPECT_EQ(model->email(), "ann@example.com");
        EXPECT_EQ(model->timeframe(), LogTimeframe::last4Hours);
        EXPECT_FALSE(std::filesystem::exists(context->sent.back().archive));
        EXPECT_EQ(supportFolders(), 0);
        EXPECT_TRUE(model->canSend());
    }
    context->answers.emplace_back("R-9");
    await(model->send());
    EXPECT_EQ(model->reference(), "R-9");
    EXPECT_EQ(supportFolders(), 0);
}

TEST_F(DiagnosticSupportModelTest, AnArchiveThatCannotBeBuiltFailsBeforeSending) {
    DiagnosticSupportModel::Archiving steps = archiving();
    steps.create = [](const std::string&, LogTimeframe, const std::vector<OrreryDiagnostics::SupportAttachment>&,
                      DiagnosticLogStore&, RavuzUzov::Timestamp) -> std::filesystem::path {
        throw OrreryDiagnostics::DiagnosticArchiveError(OrreryDiagnostics::DiagnosticArchiveError::Kind::tooLarge);
    };
    auto model = make(steps);
    model->setDescription("It froze");
    await(model->send());
    EXPECT_EQ(model->failure(), "The diagnostic archive exceeds the size limit.");
    EXPECT_TRUE(context->sent.empty());
}

TEST_F(DiagnosticSupportModelTest, ASecondSendDuringASendDoesNothing) {
    auto model = make();
    model->setDescription("It froze");
    context->sendGate = std::make_shared<Gate>();
    context->answers.emplace_back("R-1");
    auto running = model->send();
    EXPECT_TRUE(model->isSending());
    EXPECT_FALSE(model->canSend());
    for (int round = 0; round < 200 && context->sent.empty(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    await(model->send());
    model->beginSubmission();  // a send under way stays
    EXPECT_TRUE(model->isSending());
    context->sendGate->finish(true);
    await(std::move(running));
    EXPECT_EQ(context->sent.size(), 1u);
    EXPECT_EQ(model->reference(), "R-1");
}

TEST_F(DiagnosticSupportModelTest, ReleasingTheOwnerNeverEndsASend) {
    auto model = make();
    model->setDescription("It froze");
    context->sendGate = std::make_shared<Gate>();
    context->answers.emplace_back("R-2");
    std::weak_ptr<DiagnosticSupportModel> watched = model;
    QString reference;
    QObject::connect(model.get(), &DiagnosticSupportModel::submissionChanged, [&] {
        if (auto alive = watched.lock()) reference = alive->qReference();
    });
    auto running = model->send();
    model.reset();
    EXPECT_FALSE(watched.expired());
    for (int round = 0; round < 200 && context->sent.empty(); ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    context->sendGate->finish(true);
    await(std::move(running));
    EXPECT_EQ(reference, "R-2");
    EXPECT_TRUE(watched.expired());
}

TEST_F(DiagnosticSupportModelTest, BeginSubmissionFromEachState) {
    auto model = make();
    context->replyEmail = "acct@example.com";
    model->setEmail("");
    model->setTimeframe(LogTimeframe::last24Hours);

    model->setDescription("draft text");
    model->beginSubmission();  // draft → draft, kept, address offered
    EXPECT_EQ(model->submission().kind, Kind::draft);
    EXPECT_EQ(model->description(), "draft text");
    EXPECT_EQ(model->email(), "acct@example.com");

    context->answers.emplace_back(std::make_exception_ptr(OrreryCore::OrreryError::status(500)));
    await(model->send());
    ASSERT_EQ(model->submission().kind, Kind::failed);
    model->beginSubmission();  // failed → draft, kept
    EXPECT_EQ(model->submission().kind, Kind::draft);
    EXPECT_EQ(model->description(), "draft text");

    context->answers.emplace_back("R-3");
    await(model->send());
    ASSERT_EQ(model->submission().kind, Kind::sent);
    model->setEmail("typed@example.com");
    QSignalSpy submission(model.get(), &DiagnosticSupportModel::submissionChanged);
    model->beginSubmission();  // sent → draft, cleared; address and time frame kept
    EXPECT_EQ(model->submission().kind, Kind::draft);
    EXPECT_EQ(model->description(), "");
    EXPECT_EQ(model->email(), "typed@example.com");
    EXPECT_EQ(model->timeframe(), LogTimeframe::last24Hours);
    model->beginSubmission();  // draft again: still notifies
    EXPECT_EQ(submission.count(), 2);
}

// MARK: - The account as the context

class AccountContextTest : public ::testing::Test {
protected:
    std::shared_ptr<OrreryTransportTests::ScriptedTransport> transport =
        std::make_shared<OrreryTransportTests::ScriptedTransport>();
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>();
    bool online = true;
    std::vector<std::filesystem::path> submitted;

    std::shared_ptr<AccountModel> makeAccount(std::optional<OrreryCore::StoredAccount> stored) {
        OrreryTransport::OrreryClient client(OrreryTransportTests::configurationFor("http://127.0.0.1:9"),
                                             OrreryTransportTests::testIdentity(), transport, [this] { return online; });
        return AccountModel::create(AccountModel::Parameters{client,
                                                             std::make_shared<InMemoryAccountStore>(stored),
                                                             defaults,
                                                             AccountModel::Storage("Racer.test"),
                                                             OrreryCore::DeviceDescription{"DEVICEID-0123456789", "Linux",
                                                                                           "Debian 12", "en_GB"},
                                                             nullptr,
                                                             "Sumvale",
                                                             {},
                                                             [] { return std::chrono::nanoseconds(0); },
                                                             true,
                                                             {},
                                                             {}});
    }
    std::shared_ptr<AccountDiagnosticsContext> makeContext(std::shared_ptr<AccountModel> account) {
        return std::make_shared<AccountDiagnosticsContext>(
            account, [this](std::filesystem::path archive, std::string, std::string) -> QCoro::Task<OrreryCore::DiagnosticReceipt> {
                submitted.push_back(archive);
                co_return OrreryCore::DiagnosticReceipt{"id-1", "R-77", "2026-12-16T12:00:00Z"};
            });
    }
    void answerCheckIn(bool diagnosticsEnabled) {
        transport->answer({200, {}, std::string(R"({"diagnosticsEnabled":)") + (diagnosticsEnabled ? "true" : "false") +
                                        R"(,"productionVersion":"1.0.0","isPrerelease":false,"session":"none"})"});
    }
};

TEST_F(AccountContextTest, AnswersFromTheAccount) {
    struct Row {
        const char* name;
        std::optional<OrreryCore::StoredAccount> stored;
        std::string accountName;
        std::string replyEmail;
        bool signedIn;
    };
    const std::vector<Row> rows{
        {"no account", std::nullopt, "Not signed in", "", false},
        {"expired session", OrreryCore::StoredAccount{"acct-1", "", "apple.1", "ann@example.com", "Ann"},
         "Not signed in", "", false},
        {"e-mail", OrreryCore::StoredAccount{"acct-1", "tok", "apple.1", "ann@example.com", "Ann"}, "ann@example.com",
         "ann@example.com", true},
        {"name only", OrreryCore::StoredAccount{"acct-1", "tok", "apple.1", "", "Ann"}, "Ann", "", true},
        {"neither", OrreryCore::StoredAccount{"acct-1", "tok", "apple.1", "", ""}, "Signed in with Apple", "", true},
    };
    for (const auto& row : rows) {
        auto context = makeContext(makeAccount(row.stored));
        EXPECT_EQ(context->diagnosticAccountName(), row.accountName) << row.name;
        EXPECT_EQ(context->diagnosticReplyEmail(), row.replyEmail) << row.name;
        EXPECT_EQ(context->diagnosticsSignedIn(), row.signedIn) << row.name;
    }
}

TEST_F(AccountContextTest, ReportsAreTakenUntilTheServiceSaysOtherwise) {
    auto account = makeAccount(std::nullopt);
    auto context = makeContext(account);
    QSignalSpy changed(context.get(), &DiagnosticSupportContext::diagnosticsContextChanged);
    EXPECT_TRUE(context->diagnosticsAvailable()) << "release status unknown";
    answerCheckIn(false);
    EXPECT_TRUE(await(account->checkIn()));
    EXPECT_FALSE(context->diagnosticsAvailable());
    EXPECT_GE(changed.count(), 1);
    answerCheckIn(true);
    EXPECT_TRUE(await(account->checkIn()));
    EXPECT_TRUE(context->diagnosticsAvailable());
    EXPECT_TRUE(context->diagnosticsOnline());
}

TEST_F(AccountContextTest, TheReportCarriesTheDeviceAndTheServiceLines) {
    auto account = makeAccount(OrreryCore::StoredAccount{"acct-12345678", "tok", "apple.1", "ann@example.com", "Ann"});
    const std::string report = makeContext(account)->diagnosticReport();
    const auto device = report.find("DEVICEID-0123456789");
    ASSERT_NE(device, std::string::npos) << report;
    std::size_t at = device;
    for (const auto& line : account->checkInSummary()) {
        const auto found = report.find(line, at + 1);
        ASSERT_NE(found, std::string::npos) << line << "\n" << report;
        at = found;
    }
    EXPECT_NE(report.find("Debian 12"), std::string::npos);
}

TEST_F(AccountContextTest, SendingHandsOverTheReceiptsReference) {
    auto context = makeContext(makeAccount(std::nullopt));
    EXPECT_EQ(await(context->sendDiagnosticArchive("/tmp/a.zip", "d", "e")), "R-77");
    EXPECT_EQ(submitted, std::vector<std::filesystem::path>{"/tmp/a.zip"});
    EXPECT_TRUE(await(context->diagnosticAttachments()).empty());
}

}  // namespace DiagnosticSupportModelTests
