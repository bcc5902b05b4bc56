#include "OrreryCore/TestSupport/FaultyFileSystem.h"

#include <fcntl.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "TestFolder.h"

namespace OrreryCore {
namespace {

using Operation = FaultPlan::Operation;
using Testing::TestFolder;

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Writes the whole text through the file system, as the callers' write loops do.
void writeText(FileSystem& files, int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const auto written = files.write(fd, text.data() + done, text.size() - done);
        ASSERT_GT(written, 0);
        done += static_cast<std::size_t>(written);
    }
}

TEST(FaultPlan, FailsTheNthCallOnceWithTheChosenErrorAndCutsWritesShort) {
    TestFolder folder;
    FaultyFileSystem files;
    files.plan().failing(Operation::write, 2, ENOSPC).shortWrite(3, 2).failing(Operation::rename, 1, EIO);
    const int fd = files.open(folder / "a", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(files.write(fd, "one", 3), 3);
    errno = 0;
    EXPECT_EQ(files.write(fd, "two", 3), -1);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(files.write(fd, "three", 5), 2);
    EXPECT_EQ(files.write(fd, "four", 4), 4);
    EXPECT_EQ(files.close(fd), 0);
    EXPECT_EQ(contents(folder / "a"), "onethfour");

    EXPECT_EQ(files.rename(folder / "a", folder / "b"), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_TRUE(std::filesystem::exists(folder / "a"));  // a failed call touches nothing
    EXPECT_EQ(files.rename(folder / "a", folder / "b"), 0);
    EXPECT_EQ(files.plan().calls(Operation::write), 4);
    EXPECT_EQ(files.plan().calls(Operation::rename), 2);
}

TEST(FaultyFileSystem, PowerCutKeepsOnlyWhatWasSynced) {
    TestFolder folder;
    {
        std::ofstream(folder / "kept") << "old";
        std::ofstream(folder / "log") << "";
    }
    FaultyFileSystem files;
    // Replaced through a synced temporary file, but the folder is never synced: the
    // rename is lost with the power and the old file comes back.
    std::string temporary = (folder / "kept.XXXXXX").string();
    int fd = files.createTemporary(temporary);
    ASSERT_GE(fd, 0);
    writeText(files, fd, "new");
    ASSERT_EQ(files.sync(fd), 0);
    ASSERT_EQ(files.close(fd), 0);
    ASSERT_EQ(files.rename(temporary, folder / "kept"), 0);
    // A file that was there keeps its bytes up to its last sync.
    fd = files.open(folder / "log", O_WRONLY | O_APPEND | O_CLOEXEC, 0600);
    writeText(files, fd, "synced");
    ASSERT_EQ(files.sync(fd), 0);
    writeText(files, fd, " lost");
    // A new file whose folder was not synced since disappears.
    const int fresh = files.open(folder / "fresh", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    writeText(files, fresh, "gone");
    ASSERT_EQ(files.sync(fresh), 0);

    files.powerCut();
    EXPECT_EQ(contents(folder / "kept"), "old");
    EXPECT_EQ(contents(folder / "log"), "synced");
    EXPECT_FALSE(std::filesystem::exists(folder / "fresh"));
    EXPECT_FALSE(std::filesystem::exists(temporary));
}

TEST(FaultyFileSystem, ARenameSurvivesOnceTheFolderIsSynced) {
    TestFolder folder;
    {
        std::ofstream(folder / "kept") << "old";
    }
    FaultyFileSystem files;
    std::string temporary = (folder / "kept.XXXXXX").string();
    const int fd = files.createTemporary(temporary);
    ASSERT_GE(fd, 0);
    writeText(files, fd, "new");
    ASSERT_EQ(files.sync(fd), 0);
    ASSERT_EQ(files.close(fd), 0);
    ASSERT_EQ(files.rename(temporary, folder / "kept"), 0);
    ASSERT_EQ(files.syncFolder(folder.path()), 0);
    files.powerCut();
    EXPECT_EQ(contents(folder / "kept"), "new");
}

// A folder made since its parent's last sync goes with the power, with everything in it
// (synced files and folders made inside it too); once its parent is synced it stays.
TEST(FaultyFileSystem, AFolderSurvivesOnlyOnceItsParentIsSynced) {
    TestFolder folder;
    FaultyFileSystem files;
    ASSERT_EQ(files.makeFolder(folder / "kept", 0700), 0);
    ASSERT_EQ(files.syncFolder(folder.path()), 0);
    ASSERT_EQ(files.makeFolder(folder / "kept" / "lost", 0700), 0);
    ASSERT_EQ(files.makeFolder(folder / "kept" / "lost" / "inner", 0700), 0);
    ASSERT_EQ(files.syncFolder(folder / "kept" / "lost"), 0);
    const int fd = files.open(folder / "kept" / "lost" / "file", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    writeText(files, fd, "synced");
    ASSERT_EQ(files.sync(fd), 0);
    ASSERT_EQ(files.close(fd), 0);
    ASSERT_EQ(files.syncFolder(folder / "kept" / "lost"), 0);

    files.powerCut();
    EXPECT_TRUE(std::filesystem::is_directory(folder / "kept"));
    EXPECT_FALSE(std::filesystem::exists(folder / "kept" / "lost"));
    // Made again, the folder and its files now follow the ordinary rules.
    ASSERT_EQ(files.makeFolder(folder / "kept" / "lost", 0700), 0);
    ASSERT_EQ(files.syncFolder(folder / "kept"), 0);
    files.powerCut();
    EXPECT_TRUE(std::filesystem::is_directory(folder / "kept" / "lost"));
}

}  // namespace
}  // namespace OrreryCore
