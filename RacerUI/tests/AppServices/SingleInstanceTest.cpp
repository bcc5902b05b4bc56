// Two real launches meet over the local socket: the later one hands over its files and
// ends with success, the running one receives them in order; a socket left by a killed game
// does not stop the next start, and a live one is never taken over.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerUI/AppServices/InstanceChannel.h"
#include "RacerUI/AppServices/SingleInstance.h"

namespace RacerUI {
namespace {

namespace fs = std::filesystem;

constexpr int patience = 60'000;  // a bound for a stuck child, never a measured wait

QString qpath(const fs::path& path) { return QFile::decodeName(path.c_str()); }

void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "racer";
}

// The running game of a test: what it receives, in order, as "open <path>" and "show".
struct Game {
    fs::path socket;
    SingleInstance instance;
    QStringList received;

    explicit Game(const fs::path& folder) : socket(folder / "game.socket"), instance(qpath(socket)) {
        QObject::connect(&instance, &SingleInstance::fileOpened,
                         [this](const QString& path) { received.push_back("open " + path); });
        QObject::connect(&instance, &SingleInstance::callbackReceived,
                         [this](const QString& address) { received.push_back("callback " + address); });
        QObject::connect(&instance, &SingleInstance::showRequested, [this] { received.push_back("show"); });
    }
};

// Runs the probe as a later launch while this process keeps serving; its exit code.
int launch(const Game& game, const fs::path& workingFolder, const QStringList& arguments) {
    QProcess probe;
    probe.setWorkingDirectory(qpath(workingFolder));
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QSignalSpy finished(&probe, &QProcess::finished);
    probe.start(RACER_INSTANCE_PROBE, QStringList{"forward", qpath(game.socket)} + arguments);
    if (!finished.wait(patience)) {
        probe.kill();
        probe.waitForFinished();
        return -1;
    }
    return probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
}

// A probe that serves as the running game until killed.
struct ServingProbe {
    QProcess process;
    explicit ServingProbe(const fs::path& socket) {
        process.start(RACER_INSTANCE_PROBE, QStringList{"serve", qpath(socket)});
    }
    bool listening() { return readLine() == "listening"; }
    QString readLine() {
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(patience)) return {};
        }
        return QString::fromUtf8(process.readLine()).trimmed();
    }
    ~ServingProbe() {
        process.kill();
        process.waitForFinished(patience);
    }
};

TEST(SingleInstance, ALaterLaunchHandsOverItsFilesInOrderAndEndsWithSuccess) {
    OrreryCore::Testing::TestFolder folder;
    touch(folder / "Mia.kerbdash");
    touch(folder / "sub/Leo.kerbdash");
    fs::create_directories(folder / "a folder");
    Game game(folder.path());
    ASSERT_EQ(game.instance.start({}), SingleInstance::Start::primary) << game.instance.errorString().toStdString();

    struct stat status {};
    ASSERT_EQ(::stat(game.socket.c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "only the user may connect";

    // Relative paths against the launch's own folder; switches, folders and missing
    // paths are no files.
    EXPECT_EQ(launch(game, folder.path(),
                     {"sub/../sub/Leo.kerbdash", "-RacerAudioSilent", "missing.kerbdash", "a folder",
                      qpath(folder / "Mia.kerbdash")}),
              0);
    EXPECT_EQ(game.received, (QStringList{"open " + qpath(folder / "sub/Leo.kerbdash"),
                                          "open " + qpath(folder / "Mia.kerbdash"), "show"}));

    // With nothing to open, the window still comes forward.
    game.received.clear();
    EXPECT_EQ(launch(game, folder.path(), {}), 0);
    EXPECT_EQ(game.received, QStringList{"show"});
}

TEST(SingleInstance, ALaunchByTheBrowserHandsOverItsSignInCallback) {
    OrreryCore::Testing::TestFolder folder;
    touch(folder / "Mia.kerbdash");
    Game game(folder.path());
    ASSERT_EQ(game.instance.start({}), SingleInstance::Start::primary);
    const QString callback = "COM.Tindle.Sumvale.Kerbdash.Auth://callback?state=s&ticket=t";
    const QString tooLong = "com.tindle.sumvale.kerbdash.auth://callback?ticket=" + QString(4096, u'x');
    // The desktop passes files as addresses; another scheme and an address past the bound
    // are not handed over.
    EXPECT_EQ(launch(game, folder.path(),
                     {"file://" + qpath(folder / "Mia.kerbdash"), "other.scheme://callback", tooLong, callback}),
              0);
    EXPECT_EQ(game.received,
              (QStringList{"open " + qpath(folder / "Mia.kerbdash"), "callback " + callback, "show"}));
}

TEST(SingleInstance, ASocketLeftByAKilledGameDoesNotStopTheNextStart) {
    OrreryCore::Testing::TestFolder folder;
    touch(folder / "Mia.kerbdash");
    const fs::path socket = folder / "game.socket";
    {
        ServingProbe killed(socket);
        ASSERT_TRUE(killed.listening());
    }
    ASSERT_TRUE(fs::exists(socket)) << "a killed game leaves its socket behind";

    Game game(folder.path());
    ASSERT_EQ(game.instance.start({}), SingleInstance::Start::primary) << game.instance.errorString().toStdString();
    EXPECT_EQ(launch(game, folder.path(), {"Mia.kerbdash"}), 0);
    EXPECT_EQ(game.received, (QStringList{"open " + qpath(folder / "Mia.kerbdash"), "show"}));
}

TEST(SingleInstance, ALiveGameKeepsItsSocketAndReceivesWhatThisLaunchOpens) {
    OrreryCore::Testing::TestFolder folder;
    touch(folder / "Mia.kerbdash");
    touch(folder / "Leo.kerbdash");
    const fs::path socket = folder / "game.socket";
    ServingProbe running(socket);
    ASSERT_TRUE(running.listening());

    SingleInstance launch(qpath(socket));
    EXPECT_EQ(launch.start({qpath(folder / "Mia.kerbdash"), qpath(folder / "Leo.kerbdash")}),
              SingleInstance::Start::forwarded);
    EXPECT_EQ(running.readLine(), "open " + qpath(folder / "Mia.kerbdash"));
    EXPECT_EQ(running.readLine(), "open " + qpath(folder / "Leo.kerbdash"));
    EXPECT_EQ(running.readLine(), "show");
}

// A game on its way out (its window closed, its saves closing) still listens but reads no
// more: a launch that reaches it then, a moment before it ends, is the game once it has gone,
// instead of ending with a failure and no window.
TEST(SingleInstance, ALaunchThatMeetsAGameOnItsWayOutBecomesTheGame) {
    OrreryCore::Testing::TestFolder folder;
    touch(folder / "Mia.kerbdash");
    const fs::path socket = folder / "game.socket";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket.native().size(), sizeof address.sun_path);
    std::copy(socket.native().begin(), socket.native().end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    // The ending game: once this launch's connection waits in its queue, it ends unanswered.
    std::thread ending([&] {
        pollfd waiting{listener, POLLIN, 0};
        ::poll(&waiting, 1, patience);
        ::close(listener);
        ::unlink(socket.c_str());
    });

    Game game(folder.path());
    const auto start = game.instance.start({qpath(folder / "Mia.kerbdash")});
    ending.join();
    ASSERT_EQ(start, SingleInstance::Start::primary) << game.instance.errorString().toStdString();
    EXPECT_TRUE(game.instance.errorString().isEmpty());
    EXPECT_EQ(launch(game, folder.path(), {"Mia.kerbdash"}), 0);
    EXPECT_EQ(game.received, (QStringList{"open " + qpath(folder / "Mia.kerbdash"), "show"}));
}

TEST(SingleInstance, AMessagePastTheBoundsIsDroppedWholeAndUnanswered) {
    OrreryCore::Testing::TestFolder folder;
    Game game(folder.path());
    ASSERT_EQ(game.instance.start({}), SingleInstance::Start::primary);

    std::vector<InstanceRecord> records(InstanceChannel::maxRecords, InstanceRecord{InstanceRecord::Kind::open, "/a"});
    std::string message = InstanceChannel::encode(records);
    const std::size_t openFrame = 4 + std::string("open\n/a").size(), endFrame = 4 + std::string("end\n").size();
    message.insert(message.size() - endFrame, message.substr(0, openFrame));  // one more before the end

    QLocalSocket client;
    QSignalSpy disconnected(&client, &QLocalSocket::disconnected);
    client.connectToServer(qpath(game.socket));
    client.write(message.data(), static_cast<qint64>(message.size()));
    ASSERT_TRUE(disconnected.wait(patience));
    EXPECT_EQ(client.readAll(), QByteArray());
    EXPECT_TRUE(game.received.isEmpty());
}

TEST(SingleInstance, TheSocketLiesInTheUsersRuntimeFolderPerSaveFolder) {
    OrreryCore::Testing::TestFolder runtime;
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = before ? before : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);

    const QString path = SingleInstance::socketPath("kerbdash", "/home/mia/.local/share/Kerbdash");
    EXPECT_TRUE(path.startsWith(qpath(runtime.path()) + "/kerbdash-")) << path.toStdString();
    EXPECT_TRUE(path.endsWith(".socket"));
    EXPECT_EQ(SingleInstance::socketPath("kerbdash", "/home/mia/.local/share/Kerbdash/"), path);
    EXPECT_NE(SingleInstance::socketPath("kerbdash", "/tmp/other"), path);

    // Each edition has its own game, and so has each data folder.
    const QString street = SingleInstance::socketPath(RavuzUzov::RacerTheme::street);
    EXPECT_TRUE(street.startsWith(qpath(runtime.path()) + "/kerbdash-")) << street.toStdString();
    EXPECT_TRUE(SingleInstance::socketPath(RavuzUzov::RacerTheme::space).startsWith(qpath(runtime.path()) + "/orbitdash-"));
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string savedData = data ? data : "";
    ::setenv("XDG_DATA_HOME", (runtime.path() / "data").c_str(), 1);
    EXPECT_NE(SingleInstance::socketPath(RavuzUzov::RacerTheme::street), street);
    if (data) {
        ::setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }

    if (before) {
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

}  // namespace
}  // namespace RacerUI
