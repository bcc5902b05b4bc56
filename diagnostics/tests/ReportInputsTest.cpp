#include <cerrno>

#include "DiagnosticsTesting.h"
#include "OrreryCore/FileError.h"
#include "OrreryCore/TestSupport/FaultyFileSystem.h"
#include "diagnostics/DiagnosticDescription.h"
#include "diagnostics/DiagnosticEmail.h"
#include "diagnostics/DiagnosticFile.h"

#include <gtest/gtest.h>

namespace OrreryDiagnostics {
namespace {

using namespace Testing;

std::string repeated(std::string_view unit, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += unit;
    return out;
}

TEST(DiagnosticDescription, CountsUtf16UnitsAndCutsOnlyBetweenCharacters) {
    const std::string emoji = "\xf0\x9f\x9a\x97";                                         // two units
    const std::string family = "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7";         // woman ZWJ girl: five units
    const std::string flag = "\xf0\x9f\x87\xac\xf0\x9f\x87\xa7";                       // two regional indicators: four units
    const std::string accent = "e\xcc\x81";                                             // e and a combining accent: two units
    const struct {
        std::string text;
        std::int64_t count;
        std::string truncated;
    } cases[] = {
        {"", 0, ""},
        {repeated("a", 4000), 4000, repeated("a", 4000)},
        {repeated("a", 4001), 4001, repeated("a", 4000)},
        {repeated("a", 3999) + emoji, 4001, repeated("a", 3999)},
        {repeated("a", 3998) + emoji + "b", 4001, repeated("a", 3998) + emoji},
        {repeated("a", 3996) + family, 4001, repeated("a", 3996)},
        {repeated("a", 3995) + family + "z", 4001, repeated("a", 3995) + family},
        {repeated("a", 3997) + flag, 4001, repeated("a", 3997)},
        {repeated("a", 3999) + accent, 4001, repeated("a", 3999)},
        {repeated(emoji, 2000) + "x", 4001, repeated(emoji, 2000)},
        {repeated("\xc3\xa9", 4001), 4001, repeated("\xc3\xa9", 4000)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiagnosticDescription::count(c.text), c.count) << c.text.size();
        EXPECT_EQ(DiagnosticDescription::truncate(c.text), c.truncated) << c.text.size();
    }
}

TEST(DiagnosticEmail, JudgesUnitsOverItsOwnWhitespace) {
    const std::string local64 = repeated("a", 64);
    const struct {
        std::string address;
        bool valid;
    } cases[] = {
        {"", true},
        {" \t\n", true},
        {"\xef\xbb\xbf\xe3\x80\x80", true},  // U+FEFF and U+3000 only
        {"kid@example.com", true},
        {"  kid@example.com\xc2\xa0", true},
        {"k\xc2\x85id@example.com", true},  // U+0085 and U+200B are not whitespace here
        {"kid@exa\xe2\x80\x8bmple.com", true},
        {"kid@exa\xef\xbb\xbfmple.com", false},  // U+FEFF is
        {"k id@example.com", false},
        {"kid@exa\xe2\x80\xafmple.com", false},
        {"kid@@example.com", false},
        {"kid@home@example.com", false},
        {"kidexample.com", false},
        {"@example.com", false},
        {local64 + "@example.com", true},
        {local64 + "a@example.com", false},
        {"kid@a.bc", true},
        {"kid@a.b", false},
        {"kid@.abc", false},
        {"kid@ab.c", false},
        {"kid@abc.", false},
        {"kid@abcd", false},
        {"kid@a..b", true},
        {"\"kid\"@x.yz", true},
        {"kid@" + repeated("a", 246) + ".com", true},   // 254 units
        {"kid@" + repeated("a", 247) + ".com", false},  // 255 units
        {"k\xf0\x9f\x9a\x97@" + repeated("a", 246) + ".com", true},  // 254 units with a two-unit character
        {"k\xf0\x9f\x9a\x97@" + repeated("a", 247) + ".com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DiagnosticEmail::isValid(c.address), c.valid) << c.address;
    EXPECT_EQ(DiagnosticEmail::trimmed("\xe2\x80\x80 report \xef\xbb\xbf"), "report");
    EXPECT_EQ(DiagnosticEmail::trimmed("\xe2\x80\x8breport"), "\xe2\x80\x8breport");
}

TEST(DiagnosticFile, ReplacesTheFileWholeAndDescribesIt) {
    TestFolder folder;
    const auto path = folder / "report.zip";
    const auto first = DiagnosticFile::write("first, longer content", path);
    EXPECT_EQ(first.byteCount, 21);
    const auto second = DiagnosticFile::write("abc", path);
    EXPECT_EQ(readFile(path), "abc");
    EXPECT_EQ(second, (DiagnosticFile{path, 3, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}));
    EXPECT_EQ(DiagnosticFile::write("", path).sha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(readFile(path), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(DiagnosticFile, AFailedWriteKeepsTheEarlierFile) {
    TestFolder folder;
    const auto path = folder / "report.zip";
    DiagnosticFile::write("earlier", path);
    const struct {
        OrreryCore::FaultPlan::Operation operation;
        int error;
    } faults[] = {
        {OrreryCore::FaultPlan::Operation::rename, EACCES},
        {OrreryCore::FaultPlan::Operation::write, ENOSPC},
        {OrreryCore::FaultPlan::Operation::sync, EIO},
    };
    for (const auto& fault : faults) {
        OrreryCore::FaultyFileSystem files;
        files.plan().failing(fault.operation, 1, fault.error);
        EXPECT_THROW(DiagnosticFile::write("later", path, &files), OrreryCore::FileError);
        EXPECT_EQ(readFile(path), "earlier");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "a temporary file was left";
    }
    EXPECT_THROW(DiagnosticFile::write("x", folder / "missing" / "report.zip"), OrreryCore::FileError);
}

}  // namespace
}  // namespace OrreryDiagnostics
