/*
 * Tests the store's single-writer lock and its whole-file read, write and folder helpers on real
 * temporary folders. The lock tests count the process's open descriptors before and after, so a
 * refused, moved, released or failed lock must not leave one open. The file tests check that a
 * write replaces its target whole, removes its temporary when it fails, and outlasts a simulated
 * power cut when it goes through the fault-injecting file system.
 */
#include "RacerStorage/Store/StoreFiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "OrreryCore/tests/TestFolder.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

namespace fs = std::filesystem;
using OrreryCore::Testing::TestFolder;
using StoreTests::openDescriptors;

TEST(WriterLockTest, aSecondHolderIsRefusedInThisProcessAndAnother) {
    TestFolder folder;
    const auto before = openDescriptors();
    {
        WriterLock first;
        ASSERT_EQ(first.acquire(folder.path()), WriterLock::Outcome::acquired);
        EXPECT_EQ(fs::status(folder / "writer.lock").permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);

        WriterLock second;
        EXPECT_EQ(second.acquire(folder.path()), WriterLock::Outcome::heldElsewhere);
        EXPECT_EQ(second.descriptor(), -1);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child answers through its exit status alone: _exit skips the destructors of the
        // copied locks and gtest's own shutdown, which belong to the parent.
        if (child == 0) {
            WriterLock other;
            ::_exit(other.acquire(folder.path()) == WriterLock::Outcome::heldElsewhere ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        // Ownership goes with the move: first gives up its descriptor, and the lock stays held
        // until moved releases it. The repeated release must do nothing, and second, refused
        // earlier, can then acquire with the same object.
        WriterLock moved = std::move(first);
        EXPECT_EQ(first.descriptor(), -1);
        EXPECT_TRUE(moved.held());
        moved.release();
        EXPECT_EQ(moved.descriptor(), -1);
        moved.release();
        EXPECT_EQ(second.acquire(folder.path()), WriterLock::Outcome::acquired);
    }
    // Counted after the block, once the destructors have closed what second still held.
    EXPECT_EQ(openDescriptors(), before);
}

TEST(WriterLockTest, aMissingFolderLeavesNoDescriptorBehind) {
    TestFolder folder;
    const auto before = openDescriptors();
    WriterLock lock;
    int error = 0;
    EXPECT_EQ(lock.acquire(folder / "missing", &error), WriterLock::Outcome::unavailable);
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(openDescriptors(), before);
}

TEST(StoreFilesTest, anAtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
    TestFolder folder;
    const fs::path target = folder / "marker";
    EXPECT_EQ(StoreFiles::readIfPresent(target), std::nullopt);
    // The longer text is written first, so an overwrite in place without truncation would leave
    // its tail after "second".
    StoreFiles::writeAtomically(target, "first, and longer");
    StoreFiles::writeAtomically(target, "second");
    EXPECT_EQ(StoreFiles::readIfPresent(target), "second");
    EXPECT_FALSE(fs::exists(folder / "marker.writing"));

    // A target that cannot be replaced keeps its content and the temporary is removed.
    fs::create_directories(folder / "busy" / "inside");
    EXPECT_ANY_THROW(StoreFiles::writeAtomically(folder / "busy", "x"));
    EXPECT_TRUE(fs::is_directory(folder / "busy" / "inside"));
    EXPECT_FALSE(fs::exists(folder / "busy.writing"));
}

// Every folder made on the way survives a power cut right after, and so does a file written
// whole into the deepest.
TEST(StoreFilesTest, madeFoldersSurviveAPowerCut) {
    TestFolder folder;
    OrreryCore::FaultyFileSystem files;
    const fs::path store = folder / "LocalProfiles" / "scope" / "main";
    StoreFiles::makeFolders(store, files);
    StoreFiles::writeAtomically(store / "marker", "2\n", files);
    files.powerCut();
    EXPECT_EQ(StoreFiles::readIfPresent(store / "marker"), "2\n");
    // An existing folder is taken as it is.
    EXPECT_NO_THROW(StoreFiles::makeFolders(store, files));
}

}  // namespace
}  // namespace RacerStorage
