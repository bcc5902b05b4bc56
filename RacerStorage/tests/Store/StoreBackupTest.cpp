// The recovery archive's forms: format 3 built and checked, the tamper table, format 2's
// checksum, and the SQLite upkeep rule.
#include <gtest/gtest.h>

#include <functional>

#include "OrreryCore/tests/TestFolder.h"
#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/BinaryPropertyList.h"
#include "RacerStorage/Store/EntryDatabase.h"
#include "RacerStorage/Store/Lzfse.h"
#include "RacerStorage/Store/StoreBackup.h"
#include "RacerStorage/Store/StoreUpkeep.h"
#include "StoreTestSupport.h"

namespace RacerStorage {
namespace {

using namespace StoreTests;

const CloudScope kBackupScope{"iCloud.com.example.racers", std::string(64, 'b'), "Racers"};

// Covers an empty value, a single byte and 5000 bytes that hardly compress. Tests build from one
// call and compare with another, so the rows have to come out the same each time.
BackupEntries sampleRows() {
    return {{"head:0F8FAD5B-D9CB-469F-A165-70867728950E", bytes(R"({"conflicts":[]})")},
            {"pending:6F9619FF-8B86-D011-B42D-00C04FC96401", {0x01}},
            {"local:empty", {}},
            {"revision:6F9619FF-8B86-D011-B42D-00C04FC96401", randomBytes(5000, 4)}};
}

// True only for a StorageError of kind recoveryRequired. A body that returns normally, or throws
// another kind of StorageError, gives false; an exception of another type passes through and fails
// the test.
bool refused(const std::function<void()>& body) {
    try {
        body();
    } catch (const StorageError& error) {
        return error.kind == StorageError::Kind::recoveryRequired;
    }
    return false;
}

TEST(StoreBackupTest, aBuiltArchiveReadsBackThroughJson) {
    const StoreBackupV3 backup = StoreBackupArchive::build(sampleRows(), kBackupScope);
    EXPECT_EQ(backup.format, 3);
    EXPECT_EQ(backup.algorithm, "lz4");
    EXPECT_EQ(backup.entryCount, 4);
    const std::string text = Json::encodeText(backup);
    const auto json = Json::parse(text);
    // Format, scope, algorithm, count, size, checksum and archive. No sequence was given to build,
    // and an absent one adds no member.
    EXPECT_EQ(json.size(), 7u);
    // The header decoder takes the format and scope and ignores the other members, so a reader can
    // tell whose archive it is without unpacking the payload.
    EXPECT_EQ(Json::decodeText<StoreBackupHeader>(text), (StoreBackupHeader{3, kBackupScope}));
    const auto back = Json::decodeText<StoreBackupV3>(text);
    EXPECT_EQ(back, backup);
    EXPECT_EQ(back.entries(StoreBackupV3::recoveryLimit), sampleRows());

    // No rows still give a payload: the empty dictionary.
    const StoreBackupV3 empty = StoreBackupArchive::build({}, kBackupScope);
    EXPECT_EQ(empty.entryCount, 0);
    // The size has to be above zero even without rows, since an archive that states size 0 is
    // refused.
    EXPECT_GT(empty.uncompressedBytes, 0);
    EXPECT_TRUE(empty.entries(StoreBackupV3::recoveryLimit).empty());
}

// The written text: every member before "archive", the commit sequence among them. A reader
// that knows nothing of the sequence (the header probe, an older build's decoding) reads it
// as before, and so does this one an archive without it.
TEST(StoreBackupTest, theWrittenTextPutsTheSequenceBeforeThePayload) {
    const StoreBackupV3 backup = StoreBackupArchive::build(sampleRows(), kBackupScope, 42);
    const std::string text = StoreBackupArchive::text(backup);
    // A missing sequence would make find return npos, the largest value, so this also fails if the
    // member is not written.
    EXPECT_LT(text.find("\"sequence\":42"), text.find("\"archive\":"));
    // The payload's closing quote and then the brace: nothing follows the archive member.
    EXPECT_TRUE(text.ends_with("\"}"));
    EXPECT_EQ(Json::decodeText<StoreBackupV3>(text), backup);
    EXPECT_EQ(Json::decodeText<StoreBackupHeader>(text), (StoreBackupHeader{3, kBackupScope}));
    EXPECT_EQ(Json::decodeText<StoreBackupV3>(text).entries(StoreBackupV3::recoveryLimit), sampleRows());

    StoreBackupV3 older = backup;
    older.sequence.reset();
    // The member is left out, not written as null.
    EXPECT_EQ(Json::parse(StoreBackupArchive::text(older)).contains("sequence"), false);
    EXPECT_EQ(Json::decodeText<StoreBackupV3>(Json::encodeText(older)), older);
}

// The sequence is read from the start of the file: the header is enough when it comes
// first; otherwise the probe asks for the whole text, which answers wherever it stands.
TEST(StoreBackupTest, theSequenceProbeReadsTheHeaderAndAsksForMoreOnlyWhenItMust) {
    const StoreBackupV3 backup = StoreBackupArchive::build(sampleRows(), kBackupScope, 7);
    const std::string written = StoreBackupArchive::text(backup);
    const std::string sorted = Json::encodeText(backup);  // "archive" before "sequence"
    StoreBackupV3 unnumbered = backup;
    unnumbered.sequence.reset();
    const std::string older = Json::encodeText(unnumbered);
    // The marker is 10 characters long, so 12 takes in the payload's opening quote and first
    // character: enough to show that the members before it are complete.
    const std::string header = written.substr(0, written.find("\"archive\":") + 12);
    struct Case {
        const char* name;
        std::string text;
        // Tells the probe whether the text is the entire file or only its start.
        bool whole;
        // False asks the caller for the whole text. True with no sequence is a final answer: the
        // archive has no usable number.
        bool decided;
        std::optional<std::int64_t> sequence;
    };
    // A whole text is always decided, even if malformed or empty, so the caller never asks twice.
    // Only a top-level integer from 0 to the 64-bit maximum counts: 9223372036854775807 is taken,
    // one more is not. In the other order, 400 characters end inside the payload, which takes well
    // over 5000, so the sequence behind it has not been seen yet.
    const std::vector<Case> cases{
        {"written, whole", written, true, true, 7},
        {"written, header only", header, false, true, 7},
        {"written, cut inside the header", written.substr(0, 40), false, false, std::nullopt},
        {"another order, start only", sorted.substr(0, 400), false, false, std::nullopt},
        {"another order, whole", sorted, true, true, 7},
        {"no sequence, whole", older, true, true, std::nullopt},
        {"negative", R"({"format":3,"sequence":-1,"archive":""})", true, true, std::nullopt},
        {"text", R"({"format":3,"sequence":"7","archive":""})", true, true, std::nullopt},
        {"an object", R"({"sequence":{"value":7},"archive":""})", true, true, std::nullopt},
        {"nested only", R"({"scope":{"sequence":7},"archive":""})", true, true, std::nullopt},
        {"too large", R"({"sequence":9223372036854775808})", true, true, std::nullopt},
        {"largest", R"({"sequence":9223372036854775807})", true, true, INT64_MAX},
        {"not an object", "[7]", true, true, std::nullopt},
        {"malformed", R"({"sequence":7,)", true, true, std::nullopt},
        {"empty", "", true, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto probe = StoreBackupArchive::probeSequence(c.text, c.whole);
        EXPECT_EQ(probe.decided, c.decided);
        EXPECT_EQ(probe.sequence, c.sequence);
    }
}

TEST(StoreBackupTest, lzfseArchivesAreReadToo) {
    // Only the payload and the algorithm are replaced below. The checksum, size and count of the
    // LZ4 build stay and still have to fit, so they describe the uncompressed property list and
    // not the compressed bytes.
    StoreBackupV3 backup = StoreBackupArchive::build(sampleRows(), kBackupScope);
    PropertyList::Dictionary rows;
    // The rows go in by key order, as the map gives them; another order could encode to other
    // bytes and miss the kept checksum.
    for (const auto& [key, data] : sampleRows()) rows.emplace_back(key, PropertyList(data));
    backup.archive = Lzfse::encode(BinaryPropertyList::encode(*PropertyList::dictionary(rows)));
    backup.algorithm = "lzfse";
    EXPECT_EQ(backup.entries(StoreBackupV3::recoveryLimit), sampleRows());
}

TEST(StoreBackupTest, anArchiveThatDisagreesWithItselfIsRefused) {
    const StoreBackupV3 good = StoreBackupArchive::build(sampleRows(), kBackupScope);
    const std::int64_t size = good.uncompressedBytes;
    // The caller's limit is inclusive: a limit equal to the stated size passes, and the table
    // below shows that one byte less is refused.
    ASSERT_NO_THROW(good.entries(size));
    // Each case changes a single member of a fresh copy, so a refusal can only come from that
    // member.
    const auto tampered = [&](const std::function<void(StoreBackupV3&)>& change) {
        StoreBackupV3 copy = good;
        change(copy);
        return copy;
    };
    // Each row holds a name, the archive and the caller's limit. A size that is off by one in
    // either direction is refused, so the stated size must match what the payload unpacks to, not
    // merely bound it. The algorithm name is compared with its case: "lz4" is known, "LZ4" is not.
    const std::vector<std::tuple<std::string, StoreBackupV3, std::int64_t>> cases{
        {"format 2", tampered([](auto& b) { b.format = 2; }), StoreBackupV3::recoveryLimit},
        {"algorithm LZ4", tampered([](auto& b) { b.algorithm = "LZ4"; }), StoreBackupV3::recoveryLimit},
        {"algorithm zlib", tampered([](auto& b) { b.algorithm = "zlib"; }), StoreBackupV3::recoveryLimit},
        {"size 0", tampered([](auto& b) { b.uncompressedBytes = 0; }), StoreBackupV3::recoveryLimit},
        {"size -1", tampered([](auto& b) { b.uncompressedBytes = -1; }), StoreBackupV3::recoveryLimit},
        {"size past 512 MiB", tampered([](auto& b) { b.uncompressedBytes = StoreBackupV3::recoveryLimit + 1; }),
         StoreBackupV3::recoveryLimit},
        {"size past the caller's limit", good, size - 1},
        {"size one more", tampered([&](auto& b) { b.uncompressedBytes = size + 1; }), StoreBackupV3::recoveryLimit},
        {"size one less", tampered([&](auto& b) { b.uncompressedBytes = size - 1; }), StoreBackupV3::recoveryLimit},
        {"empty archive", tampered([](auto& b) { b.archive.clear(); }), StoreBackupV3::recoveryLimit},
        {"upper-case checksum", tampered([](auto& b) {
             // Only letters change, so the case relies on this checksum having at least one. The
             // cast keeps toupper within the range it is defined for.
             for (auto& c : b.checksum) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         }), StoreBackupV3::recoveryLimit},
        {"count one more", tampered([](auto& b) { b.entryCount += 1; }), StoreBackupV3::recoveryLimit},
        {"count one less", tampered([](auto& b) { b.entryCount -= 1; }), StoreBackupV3::recoveryLimit},
    };
    for (const auto& [name, backup, limit] : cases) {
        // Named again because a lambda could not capture a structured binding before C++20.
        const StoreBackupV3& checked = backup;
        const std::int64_t bound = limit;
        EXPECT_TRUE(refused([&] { (void)checked.entries(bound); })) << name;
    }
    // Damaged compressed bytes fail with the decompressor's own error.
    StoreBackupV3 damaged = good;
    // The stated size, count and checksum stay as they were, so it is the decompressor that runs
    // out of input.
    damaged.archive.resize(damaged.archive.size() / 2);
    EXPECT_THROW((void)damaged.entries(StoreBackupV3::recoveryLimit), Lz4Error);
}

TEST(StoreBackupTest, formatTwoChecksumCoversTheEntriesAsTheOldWriterWroteThem) {
    // Listed out of order on purpose: upper-case "A" (0x41) sorts before "a" (0x61), then "b". The
    // bytes FB FF encode to "+/8=", which has both special characters of standard Base64, and its
    // "/" is escaped just as the one in the key is.
    const BackupEntries entries{{"b", {0xFB, 0xFF}}, {"a/b", bytes("{}")}, {"A", {}}};
    // Keys in byte order, "/" escaped, Base64 padded.
    EXPECT_EQ(StoreBackupV2::checksummedText(entries), R"({"A":"","a\/b":"e30=","b":"+\/8="})");
    // The checksum is taken over the text typed out here and not over checksummedText, so both
    // sides cannot be wrong in the same way.
    StoreBackupV2 backup{2, kBackupScope, entries, sha256Hex(std::string_view(R"({"A":"","a\/b":"e30=","b":"+\/8="})"))};
    EXPECT_TRUE(backup.checksumMatches());
    const auto back = Json::decodeText<StoreBackupV2>(Json::encodeText(backup));
    EXPECT_EQ(back, backup);
    EXPECT_TRUE(back.checksumMatches());
    // The value's text goes from "+/8=" to "+w==", so the stored checksum no longer fits.
    backup.entries["b"] = {0xFB};
    EXPECT_FALSE(backup.checksumMatches());
}

TEST(StoreUpkeepTest, theVacuumRule) {
    const std::int64_t page = 4096;
    const std::int64_t justOver = 2'097'152 / page + 1;  // 513 free pages of 4 KiB
    // Both limits are strict, and the mode has to be 2, SQLite's incremental auto-vacuum. With 513
    // free pages, 2051 pages in all pass, since 4 × 513 = 2052 is more; 2052 in all do not. 512
    // free of 1000 is over a quarter but exactly 2 MiB. In the rows for modes 0 and 1 the free
    // space would be enough, so the mode alone decides.
    const std::vector<std::tuple<std::string, std::int64_t, std::int64_t, std::int64_t, bool>> cases{
        {"more than 2 MiB and a quarter", justOver, 4 * justOver - 1, 2, true},
        {"exactly 2 MiB free", 512, 1000, 2, false},
        {"exactly a quarter free", justOver, 4 * justOver, 2, false},
        {"no auto-vacuum", justOver, justOver + 1, 0, false},
        {"full auto-vacuum", justOver, justOver + 1, 1, false},
        {"values that could not be read", -1, -1, -1, false},
        {"no pages", 0, 0, 2, false},
    };
    for (const auto& [name, freePages, pages, mode, vacuum] : cases) {
        // The page size goes third, before the mode. All four are plain integers, so a swapped
        // pair would still compile.
        EXPECT_EQ(StoreUpkeep::shouldVacuum(freePages, pages, page, mode), vacuum) << name;
    }
}

TEST(StoreUpkeepTest, freePagesOfAStoreFileAreGivenBack) {
    OrreryCore::Testing::TestFolder folder;
    {
        // The block closes this connection before the upkeep opens the same file.
        EntryDatabase database(folder.path());
        database.connection().execute("CREATE TABLE filler(x BLOB)");
        // 40 rows of 100,000 bytes make about 4 MB, or some 976 pages of 4 KiB: above the 2 MiB
        // limit and nearly the whole file.
        for (int i = 0; i < 40; ++i) database.connection().execute("INSERT INTO filler VALUES(randomblob(100000))");
        // Deleting only moves the pages to the free list. The checkpoint then brings the changes
        // from the write-ahead log into the database file and empties the log.
        database.connection().execute("DELETE FROM filler; PRAGMA wal_checkpoint(TRUNCATE);");
        // A count that cannot be read becomes 0 and fails here, before the upkeep is judged on a
        // file with nothing to give back.
        EXPECT_GT(sqliteInteger(database.connection(), "PRAGMA freelist_count").value_or(0), 900);
    }
    StoreUpkeep::sqliteUpkeep(folder.path() / EntryDatabase::fileName);
    SqliteDatabase db((folder.path() / EntryDatabase::fileName).string(), false);
    EXPECT_EQ(sqliteInteger(db, "PRAGMA freelist_count"), 0);
    // A missing file is left missing, and why the upkeep stopped is logged once.
    std::vector<std::string> lines;
    const OrreryCore::OrreryLogger logger("upkeep-test");
    // The sink is shared by all loggers, so lines of other categories or levels are left out of
    // the count.
    OrreryCore::OrreryLogger::setSink([&](OrreryCore::LogLevel level, const std::string& category, const std::string& text) {
        if (category == logger.category() && level == OrreryCore::LogLevel::warning) lines.push_back(text);
    });
    StoreUpkeep::sqliteUpkeep(folder.path() / "missing.sqlite", std::nullopt, &logger);
    StoreUpkeep::sqliteUpkeep(folder.path() / EntryDatabase::fileName, std::nullopt, &logger);  // nothing to say
    // The sink refers to local variables, so it is taken off before they go, and before the ASSERT
    // below could leave the test early.
    OrreryCore::OrreryLogger::setSink(std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing.sqlite"));
    ASSERT_EQ(lines.size(), 1u);
    // Code 14 is SQLITE_CANTOPEN: the upkeep opens the file without creating it. Only the end is
    // compared, so the line may begin with something else.
    EXPECT_TRUE(lines[0].ends_with("The database upkeep did not finish; the database opens as it is. "
                                   "RacerStorage.SqliteError (code 14)"))
        << lines[0];
}

}  // namespace
}  // namespace RacerStorage
