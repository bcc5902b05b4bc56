/*
 * Checks how the root for temporary files is chosen, how folders are made below it and how the
 * choice is passed on through TMPDIR. The environment and the system folder are passed in as
 * arguments, so results do not hang on the variables of the test process. Root selection falls
 * back from one candidate to the next, whereas makeFolder reports its failure to the caller. The
 * logger's sink is shared by the whole process: the fixture installs its own before each test and
 * removes it afterwards.
 */
#include "OrreryCore/TemporaryFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "OrreryCore/OrreryLogger.h"
#include "TestFolder.h"

namespace OrreryCore {
namespace {

namespace fs = std::filesystem;
using Testing::TestFolder;
using TemporaryFiles::Environment;

mode_t modeOf(const fs::path& path) {
    // Zeroed so that a failed stat, which does not stop the test, yields mode 0 and not leftover
    // memory.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Drops the file type but keeps the setuid, setgid and sticky bits, so a match with 0700 also
    // rules those out.
    return info.st_mode & 07777;
}

// A folder under "/Volumes" whose disk is not there.
const fs::path absentVolumeFolder = "/Volumes/RacerAbsentTestDisk/tmp";

class TemporaryFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        OrreryLogger::setSink([this](LogLevel level, const std::string& category, const std::string& message) {
            // Messages at another level are kept with a leading "?", so they still count in the
            // size and empty checks.
            if (category == "orrery.temporaryFiles") warnings.push_back(level == LogLevel::warning ? message : "?" + message);
        });
    }
    // The sink holds a pointer to this fixture, which is destroyed after TearDown; a later log
    // call would otherwise write into a dead object.
    void TearDown() override { OrreryLogger::setSink(std::nullopt); }

    TestFolder folder;
    // Must stay below folder, because members are initialized in declaration order and this one
    // reads it.
    fs::path system = folder / "system";
    std::vector<std::string> warnings;
};

TEST_F(TemporaryFilesTest, AnAbsentPreferredVolumeFallsBackToTmpdirWithOneWarning) {
    const fs::path tmpdir = folder / "tmpdir";
    fs::create_directory(tmpdir);
    const Environment environment{{"TMPDIR", tmpdir.string()}, {"HOME", "/nowhere"}};

    EXPECT_EQ(TemporaryFiles::root(absentVolumeFolder, environment, system), tmpdir);
    // ASSERT, not EXPECT, because the next check reads warnings[0].
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].ends_with("Preferred temporary folder /Volumes/RacerAbsentTestDisk/tmp is unavailable or not "
                                      "writable (NSCocoaErrorDomain 4). Using " + tmpdir.string() + "."))
        << warnings[0];
    // The same question again gives the same answer, but the count stays at one.
    EXPECT_EQ(TemporaryFiles::root(absentVolumeFolder, environment, system), tmpdir);
    EXPECT_EQ(warnings.size(), 1u);
    // The missing volume must not be created as an ordinary folder, which would put the files on
    // another disk under its name.
    EXPECT_FALSE(fs::exists("/Volumes/RacerAbsentTestDisk"));
}

TEST_F(TemporaryFilesTest, WithoutTmpdirTheFallbackIsTheSystemFolder) {
    // location hands the reason back in its result, so this check does not depend on whether a
    // warning for the same folder was logged earlier.
    const auto chosen = TemporaryFiles::location(absentVolumeFolder, {}, system);
    EXPECT_EQ(chosen.directory, system);
    ASSERT_TRUE(chosen.fallbackReason);
    EXPECT_TRUE(chosen.fallbackReason->ends_with("(NSCocoaErrorDomain 4). Using " + system.string() + "."));
    EXPECT_TRUE(fs::is_directory(system));  // prepared on the way
    EXPECT_EQ(modeOf(system), 0700u);
}

TEST_F(TemporaryFilesTest, AUsablePreferredFolderTakesTmpdirOnlyFromInsideIt) {
    const fs::path preferred = folder / "preferred";
    const fs::path inside = preferred / "sub";
    // Its name starts with the whole text of "preferred", so a plain string prefix test would take
    // it for a folder inside.
    const fs::path sibling = folder / "preferred2";
    fs::create_directories(inside);
    fs::create_directories(sibling);
    const struct {
        std::string tmpdir;
        // Paths compare by component, and a trailing slash adds an empty one. The preferred folder
        // with "/" or "/./" appended must therefore come back normalized to match.
        fs::path expected;
    } cases[] = {
        {inside.string(), inside},
        {sibling.string(), preferred},
        {(folder / "elsewhere").string(), preferred},
        {(preferred / "missing").string(), preferred},
        {preferred.string() + "/", preferred},
        {preferred.string() + "/./", preferred},
        {preferred.string() + "/sub/../sub//", inside},
    };
    for (const auto& c : cases) {
        const auto chosen = TemporaryFiles::location(preferred, {{"TMPDIR", c.tmpdir}}, system);
        // The empty reason matters too: passing over a TMPDIR that lies outside is not a fallback
        // and gives nothing to report.
        EXPECT_EQ(chosen, (TemporaryFiles::Location{c.expected, std::nullopt})) << c.tmpdir;
    }
    // A TMPDIR that names a missing folder is skipped, not created.
    EXPECT_FALSE(fs::exists(preferred / "missing"));
    EXPECT_EQ(TemporaryFiles::location(preferred, {}, system).directory, preferred);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(TemporaryFilesTest, ThisPlatformHasNoPreferredFolder) {
    EXPECT_EQ(TemporaryFiles::preferredFolder(), std::nullopt);
    const fs::path tmpdir = folder / "tmpdir";
    fs::create_directory(tmpdir);
    EXPECT_EQ(TemporaryFiles::root(std::nullopt, {{"TMPDIR", tmpdir.string()}}, system), tmpdir);
    // Only an absolute TMPDIR naming a writable folder: a relative one (the working folder
    // here) would move with it, and the root is handed to child processes.
    const struct {
        std::string tmpdir;
        fs::path expected;
    } cases[] = {
        {tmpdir.string(), tmpdir},
        {(folder / "gone").string(), system},
        {".", system},
        {"./", system},
        {"", system},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TemporaryFiles::root(std::nullopt, {{"TMPDIR", c.tmpdir}}, system), c.expected) << c.tmpdir;
    }
    // With no preferred folder nothing was lost, so even the step down to the system folder stays
    // silent.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(TemporaryFilesTest, TheSystemFolderIsPrivateToTheUser) {
    const fs::path runtime = folder / "run";
    // The mode is set explicitly afterwards because creation is subject to the umask: with 022 the
    // folder would start as 0755 and be open to others.
    fs::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    const Environment home{{"HOME", (folder / "home").string()}};
    EXPECT_EQ(TemporaryFiles::systemTemporaryDirectory(home), folder / "home" / ".cache" / "orrery-tmp");

    Environment withRuntime = home;
    withRuntime["XDG_RUNTIME_DIR"] = runtime.string();
    EXPECT_EQ(TemporaryFiles::systemTemporaryDirectory(withRuntime), runtime / "orrery-tmp");

    ::chmod(runtime.c_str(), 0777);  // a runtime folder open to others is not used
    EXPECT_EQ(TemporaryFiles::systemTemporaryDirectory(withRuntime), folder / "home" / ".cache" / "orrery-tmp");

    // The runtime folder is still 0777 here, so this shows the next step in the order: the cache
    // variable wins over .cache under HOME.
    withRuntime["XDG_CACHE_HOME"] = (folder / "cache").string();
    EXPECT_EQ(TemporaryFiles::systemTemporaryDirectory(withRuntime), folder / "cache" / "orrery-tmp");

    // No preferred folder and no TMPDIR, so root ends at the system folder, and both levels must
    // be 0700 by the time it returns.
    const fs::path chosen = TemporaryFiles::root(std::nullopt, withRuntime, TemporaryFiles::systemTemporaryDirectory(withRuntime));
    EXPECT_EQ(modeOf(chosen), 0700u);
    EXPECT_EQ(modeOf(folder / "cache"), 0700u);  // missing parents too
}

TEST_F(TemporaryFilesTest, MakeFolderValidatesTheNameFirst) {
    const fs::path parent = folder / "parent";
    std::string twoByteLetters;
    // 51 letters of two bytes make 102 bytes. The limit is 100 bytes, so a count of characters
    // would wrongly let this name through.
    for (int i = 0; i < 51; ++i) twoByteLetters += "\xc3\xa9";
    // The length 3 is needed for the name with a NUL inside; without it the string would end after
    // "a" and be valid.
    const std::string refused[] = {"", ".", "..", "a/b", std::string("a\0b", 3), std::string(101, 'a'), twoByteLetters};
    for (const auto& name : refused) {
        try {
            TemporaryFiles::makeFolder(name, parent);
            ADD_FAILURE() << "accepted " << name;
        } catch (const FileError& error) {
            EXPECT_EQ(error, FileError::writeInvalidFileName()) << name;
        }
    }
    EXPECT_FALSE(fs::exists(parent));  // nothing touched

    // 80 bytes are 40 whole letters; an odd cut would split the last one.
    const std::string accepted[] = {std::string(100, 'a'), twoByteLetters.substr(0, 80), "report"};
    for (const auto& name : accepted) {
        const fs::path made = TemporaryFiles::makeFolder(name, parent);
        EXPECT_EQ(made.parent_path(), parent);
        // The 37 extra bytes are a hyphen and a UUID of 36 characters, so the longest accepted
        // name gives a folder name of 137 bytes.
        EXPECT_EQ(made.filename().string().size(), name.size() + 37) << name;
        EXPECT_TRUE(made.filename().string().starts_with(name + "-"));
        EXPECT_TRUE(fs::is_empty(made));
        EXPECT_EQ(modeOf(made), 0700u);
    }
}

TEST_F(TemporaryFilesTest, MakeFolderGivesAFreshFolderEachTime) {
    // A umask of 022 would turn a requested 0777 into 0755, and 077 would hide the mistake
    // entirely. The umask belongs to the process, so it is put back before the checks.
    const mode_t previous = ::umask(0);  // the creation mode must not depend on the umask
    const fs::path first = TemporaryFiles::makeFolder("attachments", folder.path());
    const fs::path second = TemporaryFiles::makeFolder("attachments", folder.path());
    ::umask(previous);
    EXPECT_NE(first, second);
    EXPECT_EQ(modeOf(first), 0700u);
    EXPECT_EQ(modeOf(second), 0700u);

    // A fixed random source repeats its UUID: the second creation fails instead of
    // handing out a folder that already exists.
    const std::uint8_t pattern[] = {7};
    RavuzUzov::SequenceRandomSource fixed(pattern);
    // The folder is left in place so that the next call meets it.
    TemporaryFiles::makeFolder("same", folder.path(), &fixed);
    RavuzUzov::SequenceRandomSource again(pattern);
    EXPECT_THROW(TemporaryFiles::makeFolder("same", folder.path(), &again), FileError);
}

TEST_F(TemporaryFilesTest, MakeFolderPassesOnTheParentsFailure) {
    try {
        // makeFolder creates ordinary missing parents, but not a missing volume, and it does not
        // move to another root as root() would.
        TemporaryFiles::makeFolder("x", absentVolumeFolder);
        ADD_FAILURE();
    } catch (const FileError& error) {
        EXPECT_EQ(error, FileError::noSuchFile());
    }
    const fs::path file = folder / "file";
    Testing::writeFile(file, "x");
    EXPECT_THROW(TemporaryFiles::makeFolder("x", file), FileError);
    if (::geteuid() != 0) {  // root may write anywhere
        const fs::path locked = folder / "locked";
        // Mode 0500 leaves the owner read and search but no write, so the parent exists and yet
        // nothing can be created in it.
        fs::create_directory(locked);
        ::chmod(locked.c_str(), 0500);
        try {
            TemporaryFiles::makeFolder("x", locked);
            ADD_FAILURE();
        } catch (const FileError& error) {
            EXPECT_EQ(error, FileError::writeNoPermission());
        }
    }
}

// A folder the disk refuses (full, out of inodes) is the caller's error, not a folder
// handed out that does not exist.
TEST_F(TemporaryFilesTest, MakeFolderPassesOnTheDisksRefusal) {
    FaultyFileSystem files;
    const fs::path parent = folder / "new" / "parent";
    // One creation per component of the parent (those that exist answer EEXIST), then the
    // fresh folder's: that one fails.
    const fs::path below = parent.relative_path();
    const int components = static_cast<int>(std::distance(below.begin(), below.end()));
    files.plan().failing(FaultPlan::Operation::makeFolder, components + 1, ENOSPC);
    try {
        TemporaryFiles::makeFolder("x", parent, nullptr, &files);
        ADD_FAILURE();
    } catch (const FileError& error) {
        EXPECT_EQ(error, FileError::fromErrno(ENOSPC));
    }
    // The iterator throws if the parent is missing, so this shows both that the parent was made
    // and that no partial folder stayed in it.
    EXPECT_EQ(std::distance(fs::directory_iterator(parent), {}), 0);
    EXPECT_EQ(modeOf(parent), 0700u);
}

TEST(TemporaryFilesEnvironment, SetsTmpdirWithOneTrailingSlash) {
    const Environment before{{"PATH", "/bin"}, {"TMPDIR", "/old"}};
    // The slash matters to programs that append a name directly: "/work/tmp" and "x" would become
    // "/work/tmpx". Other variables pass through, and an old TMPDIR is replaced.
    EXPECT_EQ(TemporaryFiles::environment(before, fs::path("/work/tmp")),
              (Environment{{"PATH", "/bin"}, {"TMPDIR", "/work/tmp/"}}));
    // Existing slashes are reduced to one, and TMPDIR is added when the environment has none.
    EXPECT_EQ(TemporaryFiles::environment({}, fs::path("/work/tmp//")), (Environment{{"TMPDIR", "/work/tmp/"}}));
}

}  // namespace
}  // namespace OrreryCore
