/*
 * Turns a map of rows into one compressed, checksummed JSON archive and back, and can pull a
 * single number out of such a text without parsing its payload. Writing goes through build(),
 * which encodes, hashes and compresses, then text(), which puts the payload last. Reading goes
 * through the fromJson functions, which fill in fields without judging them: format 3 rows are
 * validated in entries(), and format 2 rows count as verified only after checksumMatches().
 * probeSequence() gets its early answer from the member order that text() writes.
 */
#include "RacerStorage/Store/StoreBackup.h"

#include <lz4.h>

#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "RacerStorage/Profile/StableUUID.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/BinaryPropertyList.h"
#include "RacerStorage/Store/Lzfse.h"

namespace RacerStorage {

namespace {

std::vector<std::uint8_t> lz4Compress(const std::vector<std::uint8_t>& bytes) {
    // LZ4 takes sizes as int, so this check has to come before the casts below. The bound is the
    // worst-case output size, so even data that doesn't compress fits the buffer.
    if (bytes.size() > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE)) throw Lz4Error("the payload is too large for LZ4");
    const int bound = LZ4_compressBound(static_cast<int>(bytes.size()));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(bound));
    const int n = LZ4_compress_default(reinterpret_cast<const char*>(bytes.data()), reinterpret_cast<char*>(out.data()),
                                       static_cast<int>(bytes.size()), bound);
    if (n <= 0) throw Lz4Error("LZ4 compression failed");
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Decompresses into room for one byte more than expected, so a payload that is longer
// than announced shows as a length mismatch rather than as a decoder failure.
std::vector<std::uint8_t> lz4Decompress(const std::vector<std::uint8_t>& archive, std::size_t expected) {
    // Both sizes are cast to int below. The addition can't wrap, because entries() passes a value
    // that came from a positive int64.
    if (archive.size() > static_cast<std::size_t>(INT_MAX) || expected + 1 > static_cast<std::size_t>(INT_MAX)) {
        throw Lz4Error("the archive is too large for LZ4");
    }
    // With 100 expected the buffer holds 101. A payload of 101 bytes comes back as 101 and one of
    // 90 as 90, and entries() refuses both by comparing lengths.
    std::vector<std::uint8_t> out(expected + 1);
    const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(archive.data()), reinterpret_cast<char*>(out.data()),
                                      static_cast<int>(archive.size()), static_cast<int>(out.size()));
    // Only a negative result is a decoder failure. Zero gives an empty list, which entries() then
    // refuses, since it never expects fewer than one byte.
    if (n < 0) throw Lz4Error("the archive is not valid LZ4");
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// Part of the format 2 checksum: the hash covers these exact spellings, so changing any of them,
// such as the escaped slash, makes checksumMatches() fail for archives that are intact.
void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '/': out += "\\/"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out += digits[(c >> 4) & 0xF];
                out += digits[c & 0xF];
            } else {
                out += c;
            }
        }
    }
}

}  // namespace

BackupEntries StoreBackupV3::entries(std::int64_t maxBytes) const {
    const auto refuse = [] { return StorageError::recoveryRequired(); };
    // The checks on the header run before any decompression, so a wrong format or an oversized
    // claim is refused before a buffer of the announced size is allocated.
    if (format != currentFormat || (algorithm != "lz4" && algorithm != "lzfse")) throw refuse();
    if (uncompressedBytes <= 0 || uncompressedBytes > maxBytes) throw refuse();
    if (archive.empty()) throw refuse();
    const auto expected = static_cast<std::size_t>(uncompressedBytes);
    const std::vector<std::uint8_t> list =
        algorithm == "lz4" ? lz4Decompress(archive, expected) : Lzfse::decode(archive, expected + 1);
    if (list.size() != expected) throw refuse();
    // The hash covers the uncompressed list, so it is checked after decompression but before the
    // property list decoder sees the bytes.
    if (sha256Hex(list) != checksum) throw refuse();
    const PropertyList root = BinaryPropertyList::decode(list);
    const auto* dictionary = root.get<PropertyList::Dictionary>();
    if (dictionary == nullptr) throw PropertyListError("the archive's root is not a dictionary");
    BackupEntries rows;
    for (const auto& [key, value] : *dictionary) {
        const auto* data = value.get<PropertyList::Data>();
        if (data == nullptr) throw PropertyListError("an archive entry is not data");
        // The hint makes insertion cheap when keys arrive sorted, as build() writes them; any
        // other order still works. A repeated key keeps its first value and adds no row, so a list
        // with the same key twice yields 1 row against an entryCount of 2 and is refused below.
        rows.emplace_hint(rows.end(), key, *data);
    }
    if (static_cast<std::int64_t>(rows.size()) != entryCount) throw refuse();
    return rows;
}

// Rebuilds the hashed text by hand instead of through the JSON library, because every byte counts.
// A row "a/b" holding three 0xFF bytes, Base64 "////", gives {"a\/b":"\/\/\/\/"}; no rows give {}.
std::string StoreBackupV2::checksummedText(const BackupEntries& entries) {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, data] : entries) {  // std::map orders keys by their bytes
        if (!first) text += ',';
        first = false;
        text += '"';
        appendEscaped(text, key);
        text += "\":\"";
        appendEscaped(text, StorageCodec::base64(data));
        text += '"';
    }
    text += '}';
    return text;
}

bool StoreBackupV2::checksumMatches() const { return sha256Hex(checksummedText(entries)) == checksum; }

StoreBackupV3 StoreBackupArchive::build(const BackupEntries& entries, const CloudScope& scope,
                                        std::optional<std::int64_t> sequence) {
    PropertyList::Dictionary dictionary;
    dictionary.reserve(entries.size());
    for (const auto& [key, data] : entries) dictionary.emplace_back(key, PropertyList(data));
    // Size and checksum are both taken from this list before compression, which is what entries()
    // compares after decompressing. The format number stays at the struct's default.
    const auto list = BinaryPropertyList::encode(*PropertyList::dictionary(std::move(dictionary)));
    StoreBackupV3 backup;
    backup.scope = scope;
    backup.algorithm = "lz4";
    backup.entryCount = static_cast<std::int64_t>(entries.size());
    backup.uncompressedBytes = static_cast<std::int64_t>(list.size());
    backup.checksum = sha256Hex(list);
    backup.sequence = sequence;
    backup.archive = lz4Compress(list);
    return backup;
}

std::string StoreBackupArchive::text(const StoreBackupV3& backup) {
    Json::Value header = toJson(backup);
    // The payload is moved out, not copied, since it can be large. The member itself must then be
    // erased, or the header would still carry a leftover "archive" ahead of the real one and
    // probeSequence() would meet it too early.
    Json::Value archive = std::move(header["archive"]);
    header.erase("archive");
    std::string out = Json::dump(header);
    out.pop_back();  // the closing brace: "archive" goes last
    // The leading comma is valid because toJson() always puts members such as "format" into the
    // header, so it is never an empty object.
    out += ",\"archive\":";
    out += Json::dump(archive);
    out += '}';
    return out;
}

namespace {

// Reads the top-level members of an archive's object up to "archive" and stops there.
// Every handler answers whether to go on.
class SequenceReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit SequenceReader(bool whole) : whole_(whole) {}

    StoreBackupArchive::SequenceProbe probe;

    bool null() override { return value(std::nullopt); }
    bool boolean(bool) override { return value(std::nullopt); }
    bool number_integer(number_integer_t number) override {
        // The parser reports plain non-negative integers through number_unsigned, so this handler
        // mainly sees negative ones: -5 names no sequence.
        return value(number >= 0 ? std::optional<std::int64_t>(number) : std::nullopt);
    }
    bool number_unsigned(number_unsigned_t number) override {
        // 9223372036854775808 is one past INT64_MAX and names none, instead of wrapping to a
        // negative sequence.
        return value(number <= static_cast<number_unsigned_t>(INT64_MAX)
                         ? std::optional<std::int64_t>(static_cast<std::int64_t>(number))
                         : std::nullopt);
    }
    bool number_float(number_float_t, const string_t&) override { return value(std::nullopt); }
    bool string(string_t&) override { return value(std::nullopt); }
    bool binary(binary_t&) override { return value(std::nullopt); }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return decide();  // not an archive's object
        return open();
    }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        // Depth 1 is the inside of the outermost object. A "sequence" or "archive" key nested
        // deeper, for example within "scope", is ignored.
        if (depth_ != 1) return true;
        atSequence_ = name == "sequence";
        // The writer puts "sequence" first: "archive" before it means an archive without
        // one, unless another writer put it later, which only the whole text tells.
        if (name == "archive" && !whole_) {
            if (!seenSequence_) return false;  // undecided: the caller reads the whole file
            return decide();
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // The start of a file ends inside the header: read more. A whole text: malformed.
        if (whole_) {
            // A sequence read before the error is dropped, so a malformed text names none even
            // when its header looked fine.
            probe.sequence.reset();
            probe.decided = true;
        }
        return false;
    }

private:
    bool open() {
        // An object or array as the value, as in {"sequence":[7]}, names none. The 7 arrives at
        // depth 2 and is ignored by value().
        if (depth_ == 1 && atSequence_) noteSequence(std::nullopt);
        ++depth_;
        return true;
    }
    bool close() {
        // Reaching depth 0 ends the outermost object. This is how a whole text gets its answer,
        // with or without a sequence.
        if (--depth_ == 0) return decide();
        return true;
    }
    bool value(std::optional<std::int64_t> number) {
        if (depth_ == 0) return decide();  // a scalar alone: not an archive's object
        if (depth_ == 1 && atSequence_) noteSequence(number);
        return true;
    }
    void noteSequence(std::optional<std::int64_t> number) {
        // Recording a number does not decide the probe. If the block ends inside 123, the parser
        // may deliver 12 and then hit the end of input; decided stays false, so the caller reads
        // on instead of trusting 12. A repeated member overwrites the earlier value.
        probe.sequence = number;
        seenSequence_ = true;
        atSequence_ = false;
    }
    bool decide() {
        // Returning false makes the parser stop without calling parse_error, so the answer
        // recorded here stands.
        probe.decided = true;
        return false;
    }

    bool whole_;
    int depth_ = 0;
    bool atSequence_ = false;
    bool seenSequence_ = false;
};

}  // namespace

StoreBackupArchive::SequenceProbe StoreBackupArchive::probeSequence(std::string_view text, bool whole) {
    SequenceReader reader(whole);
    try {
        nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const std::exception&) {
        return whole ? SequenceProbe{true, std::nullopt} : SequenceProbe{};
    }
    // A whole text must end in a decision, as there is nothing more for the caller to read.
    if (!reader.probe.decided && whole) return SequenceProbe{true, std::nullopt};
    return reader.probe;
}

void fromJson(const Json::Reader& reader, StoreBackupHeader& out) {
    out.format = reader.get<std::int64_t>("format");
    out.scope = reader.get<CloudScope>("scope");
}

// Copies the fields without checking format, sizes or checksum; entries() does that when the rows
// are needed.
void fromJson(const Json::Reader& reader, StoreBackupV3& out) {
    out.format = reader.get<std::int64_t>("format");
    out.scope = reader.get<CloudScope>("scope");
    out.algorithm = reader.get<std::string>("algorithm");
    out.entryCount = reader.get<std::int64_t>("entryCount");
    out.uncompressedBytes = reader.get<std::int64_t>("uncompressedBytes");
    out.checksum = reader.get<std::string>("checksum");
    out.sequence = reader.getOptional<std::int64_t>("sequence");
    out.archive = StorageCodec::readBytes(reader, "archive");
}

Json::Value toJson(const StoreBackupV3& value) {
    return Json::ObjectWriter()
        .put("format", value.format)
        .put("scope", value.scope)
        .put("algorithm", value.algorithm)
        .put("entryCount", value.entryCount)
        .put("uncompressedBytes", value.uncompressedBytes)
        .put("checksum", value.checksum)
        .putOptional("sequence", value.sequence)
        .putValue("archive", StorageCodec::bytes(value.archive))
        .take();
}

void fromJson(const Json::Reader& reader, StoreBackupV2& out) {
    out.format = reader.get<std::int64_t>("format");
    out.scope = reader.get<CloudScope>("scope");
    out.checksum = reader.get<std::string>("checksum");
    const Json::Reader entries = reader.field("entries");
    if (!entries.isObject()) entries.fail(Json::DecodeError::Kind::wrongType, "expected an object");
    // Rows already in the target would survive emplace and change the checksummed text, so they
    // are dropped first.
    out.entries.clear();
    for (const auto& member : entries.value().items()) {
        const auto data = StorageCodec::decodeBase64(entries.field(member.key()).string());
        if (!data) entries.field(member.key()).corrupted("invalid Base64");
        out.entries.emplace(member.key(), *data);
    }
}

Json::Value toJson(const StoreBackupV2& value) {
    Json::Value entries = Json::Value::object();
    for (const auto& [key, data] : value.entries) entries[key] = StorageCodec::base64(data);
    return Json::ObjectWriter()
        .put("format", value.format)
        .put("scope", value.scope)
        .putValue("entries", std::move(entries))
        .put("checksum", value.checksum)
        .take();
}

}  // namespace RacerStorage
