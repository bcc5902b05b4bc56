// Two family computers and one sync server, end to end: two game processes (the sync journey
// probe) over data and configuration folders of their own, each reaching the sync test server
// through a fault proxy of its own, sharing the tests' private keyring (a real Secret Service on
// a private session bus), their sync timings scaled down by RACER_SYNC_TIME_SCALE. A grown-up
// connects each through the sync server card behind the grown-up question.
//
// - A racer made on the first computer, with three answers, appears in the second's chooser,
//   and the second's store holds the first's head, statistics and coins.
// - Both computers play that racer while their proxies refuse every request; once the
//   proxies let them through, one of them shows the racer paused, its grown-up finds both
//   saves with their computers on the save choice and keeps the other computer's, and both
//   computers end on one head without competing saves.
// - The first computer's upload is cut midway, then answered 503, then saved by the server
//   with its reply lost: after the retries the second computer's copy has every answer the
//   first committed, the first has nothing pending, and every revision on the server was
//   written once.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryDevice/tests/PrivateSecretService.h"
#include "RacerStorage/TestSupport/CloudFaultProxy.h"
#include "RacerStorage/TestSupport/CloudTestServer.h"

namespace {

using RacerStorage::Testing::CloudFault;
using RacerStorage::Testing::CloudFaultProxy;
using RacerStorage::Testing::CloudTestServer;

[[maybe_unused]] const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new TaskTesting::CoreApplication);

// The keyring both computers share, made once the application exists.
class Keyring : public ::testing::Environment {
public:
    void SetUp() override {
        service = new OrreryDeviceTests::PrivateSecretService;
        ASSERT_EQ(service->error(), QString());
    }
    void TearDown() override { delete service; }
    static inline OrreryDeviceTests::PrivateSecretService* service = nullptr;
};
[[maybe_unused]] const auto* const kKeyring = ::testing::AddGlobalTestEnvironment(new Keyring);

// One computer: its folders, its proxy and its running game.
class Computer {
public:
    Computer(const CloudTestServer& server, const char* name) : name_(name), proxy(server.url()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString root = folder_.path();
        environment.insert("XDG_DATA_HOME", root + "/data");
        environment.insert("XDG_CONFIG_HOME", root + "/config");
        environment.insert("XDG_CACHE_HOME", root + "/cache");
        environment.insert("XDG_RUNTIME_DIR", root + "/runtime");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
        environment.insert("RACER_UNDER_TESTS", "1");
        // 20 s to a send becomes 1 s, the first retry 1.5 s.
        environment.insert("RACER_SYNC_TIME_SCALE", "0.05");
        process_.setProcessEnvironment(environment);
        process_.setProgram(QStringLiteral(RACER_SYNC_JOURNEY_PROBE));
        QObject::connect(&process_, &QProcess::readyReadStandardOutput,
                         [this] { output_ += process_.readAllStandardOutput().toStdString(); });
        QObject::connect(&process_, &QProcess::readyReadStandardError,
                         [this] { errors_ += process_.readAllStandardError().toStdString(); });
        process_.start();
    }
    ~Computer() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.write("quit\n");
        if (!process_.waitForFinished(20'000)) {
            process_.kill();
            process_.waitForFinished(5'000);
            return;
        }
        // Quitting ends a run well, unless something failed (a QML warning among others).
        EXPECT_EQ(process_.exitCode(), 0) << errors();
    }

    QString address() const {
        QString text = proxy.url().toString();
        while (text.endsWith('/')) text.chop(1);
        return text;
    }

    void send(const std::string& command) { process_.write(QByteArray::fromStdString(command + "\n")); }

    // The next line the game answers, the event loop (and the proxies) running meanwhile; empty
    // when none comes.
    std::string line(int milliseconds = 120'000) {
        (void)QTest::qWaitFor([&] { return output_.find('\n') != std::string::npos || process_.state() == QProcess::NotRunning; },
                        milliseconds);
        const auto end = output_.find('\n');
        if (end == std::string::npos) return {};
        std::string line = output_.substr(0, end);
        output_.erase(0, end + 1);
        return line;
    }
    // Sends the command and returns its answer.
    std::string ask(const std::string& command, int milliseconds = 120'000) {
        send(command);
        return line(milliseconds);
    }
    std::string errors() const { return name_ + ": " + errors_; }

private:
    std::string name_;
    QTemporaryDir folder_;
    QProcess process_;
    std::string output_;
    std::string errors_;

public:
    CloudFaultProxy proxy;
};

struct Racer {
    std::string head;
    long attempted = 0;
    long right = 0;
    long coins = 0;
    friend bool operator==(const Racer&, const Racer&) = default;
};
std::optional<Racer> racerOf(const std::string& line) {
    std::istringstream words(line);
    std::string word;
    Racer racer;
    if (!(words >> word) || word != "racer" || !(words >> racer.head >> racer.attempted >> racer.right >> racer.coins)) {
        return std::nullopt;
    }
    return racer;
}

CloudFault fault(CloudFault::Kind kind) {
    CloudFault made;
    made.kind = kind;
    made.method = "PUT";
    made.pathContains = QStringLiteral("/revision-");
    made.bytes = 300;
    made.status = 503;
    return made;
}

TEST(SyncJourney, ARacerMadeOnOneComputerReachesTheOtherConflictingSavesWaitForAChoiceAndNothingIsLostWhenASendFails) {
    CloudTestServer server;
    server.addUser("family", "pw-family");
    Computer a(server, "A");
    Computer b(server, "B");
    ASSERT_EQ(a.line(), "ready") << a.errors();
    ASSERT_EQ(b.line(), "ready") << b.errors();

    // The grown-up connects both computers through the card.
    ASSERT_EQ(a.ask("connect " + a.address().toStdString() + " family pw-family"), "connected") << a.errors();
    ASSERT_EQ(b.ask("connect " + b.address().toStdString() + " family pw-family"), "connected") << b.errors();

    // --- A racer made on one appears on the other. ----------------------------------------------
    const auto made = racerOf(a.ask("create Mia"));
    ASSERT_TRUE(made) << a.errors();
    EXPECT_EQ(made->attempted, 3);
    EXPECT_EQ(made->right, 3);
    EXPECT_GT(made->coins, 0);
    ASSERT_EQ(b.ask("await Mia"), "listed") << b.errors();
    const auto arrived = racerOf(b.ask("state Mia"));
    ASSERT_TRUE(arrived) << b.errors();
    EXPECT_EQ(*arrived, *made);

    // --- Conflicting saves reach the save choice. -------------------------------------------------
    ASSERT_EQ(b.ask("select Mia"), "selected") << b.errors();
    CloudFault offline;
    offline.kind = CloudFault::Kind::refuse;
    offline.times = 1'000'000;
    a.proxy.failNext(offline);
    b.proxy.failNext(offline);
    ASSERT_EQ(a.ask("play"), "played 4") << a.errors();
    ASSERT_EQ(b.ask("play"), "played 4") << b.errors();
    a.proxy.passAll();
    b.proxy.passAll();
    // The computer whose save reaches the server second finds the other's there.
    Computer* paused = nullptr;
    for (int i = 0; i < 240 && !paused; ++i) {
        if (a.ask("needs Mia") == "needs 1") {
            paused = &a;
        } else if (b.ask("needs Mia") == "needs 1") {
            paused = &b;
        } else {
            QTest::qWait(250);
        }
    }
    ASSERT_TRUE(paused) << a.errors() << b.errors();
    // The two cards name both computers, the save played last first.
    const std::string chose = paused->ask("choose Mia Another");
    EXPECT_TRUE(chose == "chose This computer|Another computer" || chose == "chose Another computer|This computer")
        << chose << paused->errors();
    // Both computers end on the kept save's head, nothing competing with it.
    std::string headA, headB;
    for (int i = 0; i < 240 && (headA != headB || !headA.ends_with(" 0")); ++i) {
        headA = a.ask("head Mia");
        headB = b.ask("head Mia");
        if (headA != headB || !headA.ends_with(" 0")) QTest::qWait(250);
    }
    EXPECT_EQ(headA, headB) << a.errors() << b.errors();
    EXPECT_TRUE(headA.ends_with(" 0")) << headA;

    // --- The upload is cut midway, answered 503, then saved with its reply lost. -----------------
    a.proxy.failNext(fault(CloudFault::Kind::cutRequestAfter));
    const auto before = racerOf(a.ask("state Mia"));
    ASSERT_TRUE(before) << a.errors();
    ASSERT_EQ(a.ask("play"), "played " + std::to_string(before->attempted + 1)) << a.errors();
    for (CloudFault::Kind next : {CloudFault::Kind::answer, CloudFault::Kind::dropReply}) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return a.proxy.faultUsed(); }, 60'000)) << a.errors();
        a.proxy.failNext(fault(next));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.proxy.faultUsed(); }, 60'000)) << a.errors();

    // After the retries A has sent everything, and B holds every answer A committed.
    bool sent = false;
    for (int i = 0; i < 120 && !sent; ++i) {
        sent = a.ask("pending") == "pending 0";
        if (!sent) QTest::qWait(500);
    }
    EXPECT_TRUE(sent) << a.errors();
    const auto final = racerOf(a.ask("state Mia"));
    ASSERT_TRUE(final) << a.errors();
    EXPECT_EQ(final->attempted, before->attempted + 1);
    std::optional<Racer> copy;
    for (int i = 0; i < 120 && copy != final; ++i) {
        copy = racerOf(b.ask("state Mia"));
        if (copy != final) QTest::qWait(500);
    }
    EXPECT_EQ(copy, final) << b.errors();

    // Every revision on the server was written once: none holds two contents.
    RacerStorage::CloudDatabase family(server.account("family", "pw-family"));
    const auto feed = RacerStorage::Testing::await(family.changes("0", 1000));
    int revisions = 0;
    for (const auto& change : feed.changes) {
        if (!change.id.starts_with("revision-") || !change.document) continue;
        ++revisions;
        const auto& document = *change.document;
        ASSERT_TRUE(document.contains("_rev")) << change.id;
        EXPECT_TRUE(document["_rev"].get<std::string>().starts_with("1-")) << change.id;
    }
    EXPECT_GE(revisions, 2);
}

}  // namespace
