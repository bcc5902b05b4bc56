// The device identity file, the updater slot, and termination by signal in a child process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "OrreryCore/OrreryLogger.h"
#include "RacerUI/Shell/RacerDeviceIdentity.h"
#include "RacerUI/Shell/SoftwareUpdater.h"

namespace RacerUI {
namespace {

namespace fs = std::filesystem;

// Reads in binary so the bytes are compared exactly as stored. A file that cannot be opened gives
// an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class DeviceIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // The removal below clears what an earlier process with the same id may have left.
        root_ = fs::temp_directory_path() / ("racer-device-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(DeviceIdentityTest, ItIsCreatedOnceOwnerOnlyAndReadAfterwards) {
    const auto first = loadDeviceIdentity(root_, RacerDeviceIdentity::linuxLabel);
    ASSERT_TRUE(first.installID);
    const auto path = root_ / RacerDeviceIdentity::fileName;
    const std::string text = readFile(path);
    EXPECT_EQ(text, first.installID->text());
    // 32 hexadecimal digits and 4 hyphens make 36, so the file holds the bare identifier without a
    // trailing newline.
    EXPECT_EQ(text.size(), 36u);
    for (char c : text) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == '-') << text;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(first.fileText(), text + "|Linux");

    const auto again = loadDeviceIdentity(root_, "Linux");
    // Equality shows that the second load read the file, as a newly made identifier would differ.
    EXPECT_EQ(again, first);
    EXPECT_FALSE(fs::exists(root_ / "device-id.txt.writing"));
}

TEST_F(DeviceIdentityTest, AFileWithoutAnIdentifierIsKeptAndAMissingFolderGivesTheLabelOnly) {
    const auto path = root_ / RacerDeviceIdentity::fileName;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(path) << "not a device";
    const auto identity = loadDeviceIdentity(root_, "Linux");
    EXPECT_FALSE(identity.installID);
    EXPECT_EQ(identity.fileText(), "Linux");
    EXPECT_EQ(readFile(path), "not a device");

    const auto nowhere = loadDeviceIdentity(root_ / "missing" / "folder", "Linux");
    EXPECT_FALSE(nowhere.installID);
    EXPECT_EQ(nowhere.fileText(), "Linux");
}

struct UpdaterProbe final : SoftwareUpdater {};

TEST(SoftwareUpdater, StartsOnceAndAFailedStartIsLoggedAndTriedAgain) {
    std::vector<std::string> errors;
    OrreryCore::OrreryLogger::setSink([&](OrreryCore::LogLevel level, const std::string& category, const std::string& message) {
        if (level == OrreryCore::LogLevel::error) errors.push_back(category + ": " + message);
    });
    int attempts = 0;
    bool failing = true;
    // The factory captures both variables by reference, so the test can count its calls and change
    // its outcome between starts.
    SoftwareUpdaterSlot slot([&]() -> std::unique_ptr<SoftwareUpdater> {
        ++attempts;
        if (failing) throw std::runtime_error("no framework");
        return std::make_unique<UpdaterProbe>();
    });
    slot.start();
    EXPECT_FALSE(slot.isStarted());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("updater"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("The software update framework failed to start."), std::string::npos) << errors[0];
    failing = false;
    slot.start();
    // Of three starts only two reach the factory: the first throws, the second succeeds, and this
    // one finds the updater already started.
    slot.start();
    EXPECT_TRUE(slot.isStarted());
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(errors.size(), 1u);
    // Detached before the shared slot starts below, so nothing logged there reaches the local
    // vector.
    OrreryCore::OrreryLogger::setSink(std::nullopt);

    startSoftwareUpdater();
    EXPECT_TRUE(SoftwareUpdaterSlot::shared().isStarted());
}

// A child process that observes termination: it prints "ready", runs its event loop, and
// prints "shut down" from its will-terminate action.
TEST(Termination, EachSignalQuitsThroughTheWillTerminateAction) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QProcess child;
        child.start(QString::fromUtf8(RACER_TERMINATION_PROBE), {});
        ASSERT_TRUE(child.waitForStarted());
        // Output may arrive in pieces, so it is gathered until the whole line is there. A signal
        // sent before "ready" could meet the child before its handling is in place. The loop also
        // ends when a wait times out or the child exits.
        QByteArray out;
        while (!out.contains("ready\n") && child.waitForReadyRead()) out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ready\n")) << signal;
        ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), signal), 0);
        ASSERT_TRUE(child.waitForFinished());
        out += child.readAllStandardOutput();
        // A child killed by the signal's default action would report CrashExit. NormalExit with
        // code 0 means it left its event loop and returned by itself.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(child.exitCode(), 0) << signal;
        EXPECT_TRUE(out.contains("shut down\n")) << signal << " " << out.toStdString();
    }
}

}  // namespace
}  // namespace RacerUI
