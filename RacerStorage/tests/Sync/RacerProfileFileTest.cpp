// The racer transfer file: what is written reads back equal, in the written key order; the
// reader refuses in its order (header first) with only its three refusals, also for data
// too large or too deep; the file-name stem of a racer's name.

#include <gtest/gtest.h>

#include <functional>

#include "RacerStorage/Cloud/CloudFormat.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Json.h"
#include "RacerStorage/Sync/RacerProfileFile.h"
#include "RacerStorage/tests/Profile/ProfileTestSupport.h"

namespace RacerStorage {
namespace {

using Refusal = RacerProfileTransferError;

std::optional<Refusal> refusalOf(std::string_view data) {
    try {
        decodeProfileFile(data);
    } catch (const Refusal& refusal) {
        return refusal;
    }
    return std::nullopt;
}

// A written file of a fresh racer with one change made to its JSON.
std::string edited(const std::function<void(Json::Value&)>& change) {
    Json::Value root = Json::parse(encodeProfileFile(makeProfileFile("street", ProfileTests::freshState())));
    change(root);
    return Json::dump(root);
}

TEST(RacerProfileFile, AWrittenFileReadsBackEqualWithItsKeysInOrder) {
    ProfileState racer = ProfileTests::freshState();
    racer.settings.name = "Zoë";
    const RacerProfileFile file = makeProfileFile("street", racer);
    EXPECT_EQ(file.format, "racer-profile");
    EXPECT_EQ(file.formatVersion, 1);
    EXPECT_EQ(file.game, "street");
    const std::string payload = StorageCodec::encodeValue(racer);
    EXPECT_EQ(file.readerVersion,
              CloudFormat::minimumReaderVersion(
                  racer.schemaVersion,
                  std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size())));
    const std::string bytes = encodeProfileFile(file);
    EXPECT_EQ(decodeProfileFile(bytes), file);

    std::vector<std::size_t> at;
    for (const char* key : {"\"format\"", "\"formatVersion\"", "\"game\"", "\"profile\"", "\"readerVersion\""}) {
        at.push_back(bytes.find(std::string("\n  ") + key));
        ASSERT_NE(at.back(), std::string::npos) << key;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_NE(bytes.find("\n    \""), std::string::npos);  // two spaces a level
}

TEST(RacerProfileFile, TheReaderRefusesInItsOrderWithItsThreeRefusalsOnly) {
    const auto unreadable = Refusal::unreadable();
    const auto newer = Refusal::needsNewerApp();
    struct Case {
        const char* name;
        std::string data;
        std::optional<Refusal> refusal;
    } cases[] = {
        {"no reader version reads as 1", edited([](Json::Value& f) { f.erase("readerVersion"); }), std::nullopt},
        {"reader version 9", edited([](Json::Value& f) { f["readerVersion"] = 9; }), std::nullopt},
        {"reader version 10", edited([](Json::Value& f) { f["readerVersion"] = 10; }), newer},
        {"format version 2, whatever the reader",
         edited([](Json::Value& f) {
             f["formatVersion"] = 2;
             f["readerVersion"] = 1;
             f["profile"] = "not a racer";
         }),
         newer},
        {"format version 0", edited([](Json::Value& f) { f["formatVersion"] = 0; }), unreadable},
        {"format with a trailing space", edited([](Json::Value& f) { f["format"] = "racer-profile "; }), unreadable},
        {"format in capitals", edited([](Json::Value& f) { f["format"] = "Racer-Profile"; }), unreadable},
        {"no format", edited([](Json::Value& f) { f.erase("format"); }), unreadable},
        {"empty game", edited([](Json::Value& f) { f["game"] = ""; }), unreadable},
        {"the other edition reads here", edited([](Json::Value& f) { f["game"] = "space"; }), std::nullopt},
        {"schema 5", edited([](Json::Value& f) { f["profile"]["schemaVersion"] = 5; }), newer},
        {"schema 5 that does not decode here",
         edited([](Json::Value& f) {
             f["profile"]["schemaVersion"] = 5;
             f["profile"].erase("settings");
         }),
         newer},
        {"schema 4", edited([](Json::Value& f) { f["profile"]["schemaVersion"] = 4; }), std::nullopt},
        {"a damaged racer", edited([](Json::Value& f) { f["profile"].erase("settings"); }), unreadable},
        {"extra keys", edited([](Json::Value& f) { f["sentBy"] = "someone"; }), std::nullopt},
        {"plain text", "Mia's racer", unreadable},
        {"empty data", "", unreadable},
        {"a JSON array", "[1,2,3]", unreadable},
        {"nested past the parser's limit", std::string(200, '[') + std::string(200, ']'), unreadable},
        {"one byte past the limit", std::string(receivedFileLimit + 1, ' '), unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusalOf(c.data), c.refusal);
    }

    // A newer build's own limit reads reader version 10.
    const CloudFormat::ScopedReaderVersion newerBuild(10);
    EXPECT_EQ(refusalOf(edited([](Json::Value& f) { f["readerVersion"] = 10; })), std::nullopt);
}

TEST(RacerProfileFile, AFileNoGameCouldOpenIsNotWritten) {
    ProfileState racer = ProfileTests::freshState();
    racer.settings.name = std::string(receivedFileLimit, 'a');
    EXPECT_THROW(encodeProfileFile(makeProfileFile("street", racer)), StorageError);
}

TEST(RacerProfileFile, TheFileNameKeepsLettersNumbersHyphensAndSpaces) {
    const struct {
        const char* name;
        const char* stem;
    } cases[] = {
        {"Zo\u00eb \U0001F697 Fast!", "Zo\u00eb  Fast"},
        {"  Max-2  ", "Max-2"},
        {"!!!", "Racer"},
        {"", "Racer"},
        {"\u5c0f\u660e\tRace\n", "\u5c0f\u660eRace"},
    };
    for (const auto& c : cases) EXPECT_EQ(RacerProfileFile::fileName(c.name), c.stem) << c.name;
}

// A name counts its characters as a reader sees them, and one Hangul syllable spelled in
// jamo is many letters: the stem stops at whole letters short of what a file name may hold.
TEST(RacerProfileFile, AFileNameFromTheLongestNameFitsTheFileSystem) {
    std::string name;
    for (int i = 0; i < 60; ++i) name += "\u1100\u1100\u1100\u1100\u1161";
    ProfileState racer = ProfileTests::freshState();
    racer.settings.name = name;
    ASSERT_NO_THROW(racer.settings.validate());
    EXPECT_EQ(RacerProfileFile::fileName(name), name.substr(0, 198));  // 66 letters of 3 bytes
    EXPECT_EQ(RacerProfileFile::fileName(std::string(300, 'a')), std::string(200, 'a'));
}

}  // namespace
}  // namespace RacerStorage
