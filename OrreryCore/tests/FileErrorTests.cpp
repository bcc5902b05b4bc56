/*
 * Checks which domain and code each errno value becomes, how such a pair prints, which sentence a
 * user reads for it, and how log level names are read and written. Most checks run over a table of
 * inputs with expected results. No state is shared between the tests, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "OrreryCore/FileError.h"
#include "OrreryCore/LogLevel.h"

namespace OrreryCore {
namespace {

TEST(FileError, MapsErrnoToTheFileCodesCallersTellApart) {
    const struct {
        int error;
        FileError expected;
    } cases[] = {
        {ENOENT, {"NSCocoaErrorDomain", 4}},
        {EACCES, {"NSCocoaErrorDomain", 513}},
        {EPERM, {"NSCocoaErrorDomain", 513}},
        {EROFS, {"NSCocoaErrorDomain", 513}},
        {ENAMETOOLONG, {"NSCocoaErrorDomain", 514}},
        {ELOOP, {"NSCocoaErrorDomain", 514}},
        // Anything else keeps its own number, so the problem text still names it.
        {ENOSPC, {"NSPOSIXErrorDomain", ENOSPC}},
        {EEXIST, {"NSPOSIXErrorDomain", EEXIST}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileError::fromErrno(c.error), c.expected) << c.error;
    }
    // The text form is the domain, a space and the code, and what() uses the same form as
    // description().
    EXPECT_EQ(FileError::writeInvalidFileName().description(), "NSCocoaErrorDomain 514");
    EXPECT_STREQ(FileError::noSuchFile().what(), "NSCocoaErrorDomain 4");
    EXPECT_EQ(FileError::readCorruptFile().description(), "NSCocoaErrorDomain 259");
}

TEST(FileError, SaysWhatWentWrongInASentence) {
    const struct {
        FileError error;
        const char* sentence;
    } cases[] = {
        {FileError::noSuchFile(), "The file could not be found."},
        {FileError::readCorruptFile(), "A file could not be used."},
        {FileError::writeUnknown(), "The file could not be saved."},
        {FileError::writeNoPermission(), "There is no permission to use the file."},
        {FileError::writeInvalidFileName(), "The file name is not valid."},
        {FileError::writeInapplicableStringEncoding(), "The text could not be saved in the file's encoding."},
        {FileError::fromErrno(ENOSPC), "A file could not be used: No space left on device."},
        {{"NSCocoaErrorDomain", 9999}, "A file could not be used."},
        {{"NSPOSIXErrorDomain", -1}, "A file could not be used."},
        {{"SomeOtherDomain", 2}, "A file could not be used."},
    };
    // Several rows share the sentence "A file could not be used.", so the failure message prints
    // the domain and code to tell them apart.
    for (const auto& c : cases) EXPECT_EQ(c.error.sentence(), c.sentence) << c.error.description();
}

// Matching is exact: a different case, an abbreviation or a trailing space gives nullopt instead
// of the nearest level.
TEST(LogLevel, ReadsOnlyTheExactRawValues) {
    EXPECT_EQ(logLevelFromRaw("notice"), LogLevel::notice);
    EXPECT_EQ(logLevelFromRaw("debug"), LogLevel::debug);
    for (const char* text : {"Info", "WARNING", "", "err", "error "}) {
        EXPECT_EQ(logLevelFromRaw(text), std::nullopt) << text;
    }
    // This round trip would still pass if both directions changed together; the literals above are
    // what pin "notice" and "debug".
    for (auto level : {LogLevel::debug, LogLevel::info, LogLevel::notice, LogLevel::warning, LogLevel::error}) {
        EXPECT_EQ(logLevelFromRaw(rawValue(level)), level);
    }
    EXPECT_EQ(upperName(LogLevel::warning), "WARNING");
}

}  // namespace
}  // namespace OrreryCore
