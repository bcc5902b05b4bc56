#pragma once
// The recovery archive "backup.json" of a store folder: a self-checking copy of every row
// that does not depend on SQLite.
//
// Format 3 (written): one JSON object {"format": 3, "scope", "algorithm": "lz4",
// "entryCount", "uncompressedBytes", "checksum", "sequence", "archive"}; the archive is the
// compressed binary property list of a dictionary from each row's key to its data, the
// checksum the lower-case hex SHA-256 of the uncompressed list, and the sequence the
// database's commit sequence when its rows were read (see EntryDatabase). "sequence" came
// later and is optional: an archive without it reads as before, and a reader that does
// not know it reads an archive with it as before. The writer puts every member before
// "archive", so the header is read without the payload. Format 2 (read only):
// {"format": 2, "scope", "entries": key → Base64, "checksum"}.

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "RacerStorage/Cloud/CloudValues.h"

namespace RacerStorage {

using BackupEntries = std::map<std::string, std::vector<std::uint8_t>>;

// A failure of the LZ4 decompressor or compressor.
struct Lz4Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The probe every archive is read with first: its format decides which form follows.
struct StoreBackupHeader {
    std::int64_t format = 0;
    CloudScope scope;
    friend bool operator==(const StoreBackupHeader&, const StoreBackupHeader&) = default;
};

struct StoreBackupV3 {
    static constexpr std::int64_t currentFormat = 3;
    // Recovery accepts payloads up to 512 MiB.
    static constexpr std::int64_t recoveryLimit = 536'870'912;

    std::int64_t format = currentFormat;
    CloudScope scope;
    std::string algorithm;  // "lz4" or "lzfse"
    std::int64_t entryCount = 0;
    std::int64_t uncompressedBytes = 0;
    std::string checksum;
    std::optional<std::int64_t> sequence;  // none in archives from before it
    std::vector<std::uint8_t> archive;

    // The rows, after every check in this order: format 3 and a known algorithm; a size
    // above 0 and at most `maxBytes`; a non-empty archive; decompression (its error passes
    // through); the decompressed length; the checksum (exact text); the property list
    // (its error passes through); the entry count. Each failed check is
    // `StorageError::recoveryRequired`.
    BackupEntries entries(std::int64_t maxBytes) const;

    friend bool operator==(const StoreBackupV3&, const StoreBackupV3&) = default;
};

struct StoreBackupV2 {
    std::int64_t format = 2;
    CloudScope scope;
    BackupEntries entries;
    std::string checksum;

    // Whether `checksum` is the lower-case hex SHA-256 of the entries as the old writer
    // encoded them: sorted keys, no whitespace, Base64 with padding, "/" written as "\/".
    bool checksumMatches() const;
    // Those bytes.
    static std::string checksummedText(const BackupEntries& entries);

    friend bool operator==(const StoreBackupV2&, const StoreBackupV2&) = default;
};

namespace StoreBackupArchive {
// The format 3 archive of the rows read at `sequence`: binary property list, LZ4,
// SHA-256. Throws the encoder's or the compressor's error.
StoreBackupV3 build(const BackupEntries& entries, const CloudScope& scope,
                    std::optional<std::int64_t> sequence = std::nullopt);
// The archive's JSON text: the members in key order, then "archive" last.
std::string text(const StoreBackupV3& backup);

// The commit sequence an archive names, read from the start of its text: the members the
// writer puts before "archive" are enough, so the payload is not read. `decided` is false
// when `text` (only the start of the file, `whole` false) ends before the answer, or when
// "archive" comes before "sequence" (an archive from before it, or another writer's):
// the caller then gives the whole file. A sequence that is not a non-negative integer, a
// text that is not a JSON object and one that is malformed name none.
struct SequenceProbe {
    bool decided = false;
    std::optional<std::int64_t> sequence;
};
SequenceProbe probeSequence(std::string_view text, bool whole);
}  // namespace StoreBackupArchive

void fromJson(const Json::Reader& reader, StoreBackupHeader& out);
void fromJson(const Json::Reader& reader, StoreBackupV3& out);
Json::Value toJson(const StoreBackupV3& value);
void fromJson(const Json::Reader& reader, StoreBackupV2& out);
Json::Value toJson(const StoreBackupV2& value);

}  // namespace RacerStorage
