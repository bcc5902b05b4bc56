/*
 * Turns ledger entries into a compact byte form and back, singly as bodies and together as shards.
 * A shard is the magic bytes and then records, each a command id, a body length and a body. A body
 * opens with a flag byte that says which optional fields follow; nothing else names them, so
 * `encodeEntry` and `readLayout` must keep the same field order. Decoding checks the framing of
 * the shard first, then the byte form of each body, then its JSON. `splice` merges entries into a
 * stored shard by copying old records as bytes, without decoding them.
 */
#include "RacerStorage/Store/LedgerCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "OrreryCore/OrreryToken.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StateTextReader.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RavuzUzov/Base/Text.h"

namespace RacerStorage::LedgerCodec {
namespace {

using RavuzUzov::Uuid;
using ByteVector = std::vector<std::uint8_t>;

// These values are part of the stored form, so changing one would misread bodies already written.
// When neither fingerprint bit is set, the fingerprint is the hash of the command text and takes
// no bytes of its own.
enum Flag : std::uint8_t {
    hasLineage = 0x01,
    hasWitness = 0x02,
    hasRelatedID = 0x04,
    relatedIDIsUuid = 0x08,
    fingerprintIsDigest = 0x10,
    fingerprintIsText = 0x20,
    hasItemsDelta = 0x40,
    neverSet = 0x80,
};

constexpr const char* textTooLong = "Ledger text is too long.";
constexpr const char* commandTooLong = "Ledger command is too long.";

// Lowest byte first: 0x0102 at width 2 is written as 02 01. Bytes above `width` are dropped
// without notice, so the caller must know that the value fits.
void appendLE(ByteVector& out, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void appendUuid(ByteVector& out, const Uuid& id) { out.insert(out.end(), id.bytes().begin(), id.bytes().end()); }

// The span borrows the text's memory, so the text must outlive it.
std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string asText(std::span<const std::uint8_t> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// UTF-8 with each ill-formed sequence (its longest prefix that could begin a valid one, or
// else one byte) replaced by U+FFFD.
std::string decodeLossy(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        int length = 0;
        // These bounds apply to the second byte only, and four leads narrow them. E0 and F0 raise
        // the lower bound to shut out overlong forms, ED lowers the upper one to shut out
        // surrogates, and F4 lowers it to stay within U+10FFFF.
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead < 0x80) {
            out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        // A byte that cannot lead a sequence leaves `length` at 0, so `valid` is 0 and the loop
        // does not run.
        std::size_t valid = length == 0 ? 0 : 1;  // bytes of a well-formed prefix
        while (valid > 0 && valid < static_cast<std::size_t>(length) && i + valid < bytes.size()) {
            const std::uint8_t b = bytes[i + valid];
            const std::uint8_t lo = valid == 1 ? low : 0x80;
            const std::uint8_t hi = valid == 1 ? high : 0xBF;
            if (b < lo || b > hi) break;
            ++valid;
        }
        if (length > 0 && valid == static_cast<std::size_t>(length)) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), valid);
            i += valid;
        } else {
            out += "\xEF\xBF\xBD";
            // At least one byte is consumed, so the loop always advances. E2 82 41 has a valid
            // prefix of two bytes and becomes one U+FFFD followed by "A"; C0 80 has no valid
            // prefix at either byte and becomes two U+FFFD.
            i += std::max<std::size_t>(valid, 1);
        }
    }
    return out;
}

std::string itemsDeltaJSON(const std::map<std::string, std::int64_t>& items) {
    return StorageCodec::encode(StorageCodec::encodeTextKeyedMap(items));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Reader

std::span<const std::uint8_t> Reader::take(std::size_t count) {
    // Comparing with the bytes left avoids adding `count` to the offset, which could wrap for a
    // huge count. The throw comes before the offset moves, and every other read goes through here,
    // so this one check bounds them all.
    if (count > bytes_.size() - offset_) throw Failure::malformed();
    const auto run = bytes_.subspan(offset_, count);
    offset_ += count;
    return run;
}

std::uint8_t Reader::u8() { return take(1)[0]; }

std::uint16_t Reader::u16() {
    const auto b = take(2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t Reader::u32() {
    const auto b = take(4);
    std::uint32_t v = 0;
    // Goes from the last byte down, so the first byte read ends lowest: 01 02 00 00 gives 0x0201,
    // which is 513.
    for (int i = 3; i >= 0; --i) v = (v << 8) | b[static_cast<std::size_t>(i)];
    return v;
}

std::uint64_t Reader::u64() {
    const auto b = take(8);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[static_cast<std::size_t>(i)];
    return v;
}

Uuid Reader::uuid() {
    const auto b = take(16);
    Uuid::Bytes bytes{};
    std::copy(b.begin(), b.end(), bytes.begin());
    return Uuid(bytes);
}

// ---------------------------------------------------------------------------------------
// Steps

void appendText(std::string_view text, std::vector<std::uint8_t>& out) {
    // The length is written as a single byte, so `maxShortText` must not exceed 255. The check
    // comes before the first push, so a refused text leaves `out` as it was.
    if (text.size() > maxShortText) throw StorageError::invalid(textTooLong);
    out.push_back(static_cast<std::uint8_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

void appendBlob(std::span<const std::uint8_t> blob, std::vector<std::uint8_t>& out) {
    // The length takes two bytes, so `maxLongText` must not exceed 65535. Here too nothing is
    // appended on failure.
    if (blob.size() > maxLongText) throw StorageError::invalid(commandTooLong);
    appendLE(out, blob.size(), 2);
    out.insert(out.end(), blob.begin(), blob.end());
}

std::optional<std::array<std::uint8_t, 32>> digestBytes(std::string_view hex) {
    if (hex.size() != 64) return std::nullopt;
    // Upper-case digits are refused on purpose of exactness: the 32 bytes do not record the case,
    // so `encodeEntry` stores such a digest as text instead.
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < 32; ++i) {
        const int high = nibble(hex[2 * i]);
        const int low = nibble(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit of a pair is the high half: "a7" gives 10 * 16 + 7, which is 167.
        bytes[i] = static_cast<std::uint8_t>((high << 4) | low);
    }
    return bytes;
}

std::vector<std::uint8_t> encodeEntry(const LedgerEntry& entry) {
    const MutationReceipt& receipt = entry.receipt;
    // Written straight to text: the same bytes as `StorageCodec::encodeValue`.
    std::string command;
    appendCommandText(command, receipt.command);

    // The flags are the first byte of the body, so each optional field is worked out here, before
    // anything is written.
    std::uint8_t flags = 0;
    if (entry.lineage) flags |= hasLineage;
    if (entry.witness) flags |= hasWitness;
    std::optional<Uuid> relatedUuid;
    if (receipt.relatedID) {
        flags |= hasRelatedID;
        // Only the canonical upper-case text goes in as 16 bytes, so any other spelling
        // decodes to exactly the text that was encoded.
        const auto parsed = Uuid::parse(*receipt.relatedID);
        if (parsed && parsed->text() == *receipt.relatedID) {
            flags |= relatedIDIsUuid;
            relatedUuid = parsed;
        }
    }
    std::optional<std::string> items;
    if (receipt.itemsDelta) {
        items = itemsDeltaJSON(*receipt.itemsDelta);
        flags |= hasItemsDelta;
    }
    std::optional<std::array<std::uint8_t, 32>> digest;
    // A fingerprint equal to the hash of the command text is left out, and decoding computes it
    // again from the stored text. Any other goes in as 32 bytes when it is lower-case hex of that
    // length, or else as text.
    if (receipt.fingerprint != OrreryCore::OrreryToken::sha256Hex(command)) {
        digest = digestBytes(receipt.fingerprint);
        flags |= digest ? fingerprintIsDigest : fingerprintIsText;
    }

    ByteVector body;
    body.reserve(128 + command.size());
    body.push_back(flags);
    appendUuid(body, entry.profileID);
    if (entry.lineage) appendUuid(body, *entry.lineage);
    if (entry.witness) appendUuid(body, *entry.witness);
    appendUuid(body, receipt.revisionID);
    // The bits of the double are stored as they are, so the time comes back exactly, with no
    // rounding through text.
    appendLE(body, std::bit_cast<std::uint64_t>(receipt.committedAt.secondsSinceReference), 8);
    // Negative deltas keep their two's complement bits: -1 is written as eight FF bytes, and the
    // signed cast in `decodeEntry` gives -1 again.
    appendLE(body, static_cast<std::uint64_t>(receipt.pointsDelta), 8);
    appendLE(body, static_cast<std::uint64_t>(receipt.chargeDelta), 8);
    appendText(receipt.kind, body);
    if (relatedUuid) {
        appendUuid(body, *relatedUuid);
    } else if (receipt.relatedID) {
        appendText(*receipt.relatedID, body);
    }
    if (digest) {
        body.insert(body.end(), digest->begin(), digest->end());
    } else if (flags & fingerprintIsText) {
        appendBlob(asBytes(receipt.fingerprint), body);
    }
    appendBlob(asBytes(command), body);
    if (items) appendBlob(asBytes(*items), body);
    return body;
}

namespace {

// A body read as far as its byte form goes: every field in place, every check of the byte
// form made, no JSON read.
struct BodyLayout {
    std::uint8_t flags = 0;
    Uuid profileID;
    std::optional<Uuid> lineage;
    std::optional<Uuid> witness;
    Uuid revisionID;
    // This number and the two deltas hold the stored bits unconverted; `decodeEntry` gives them
    // their real types.
    std::uint64_t committedAt = 0;
    std::uint64_t pointsDelta = 0;
    std::uint64_t chargeDelta = 0;
    // The spans point into the body that was read, so a layout must not outlive those bytes.
    std::span<const std::uint8_t> kind;
    std::optional<Uuid> relatedUuid;
    std::span<const std::uint8_t> relatedText;
    std::span<const std::uint8_t> fingerprint;
    std::span<const std::uint8_t> command;
    std::span<const std::uint8_t> items;
};

// Short text: it must be valid UTF-8.
std::span<const std::uint8_t> takeShortText(Reader& reader) {
    // The count is in bytes, not characters, and a count of 0 gives a valid empty text.
    const std::size_t count = reader.u8();
    const auto text = reader.take(count);
    if (!RavuzUzov::Text::isValidUtf8(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()))) {
        throw Failure::malformed();
    }
    return text;
}

BodyLayout readLayout(std::span<const std::uint8_t> body) {
    Reader reader(body);
    BodyLayout layout;
    const std::uint8_t flags = layout.flags = reader.u8();
    // The reserved bit and a fingerprint in two forms at once are refused before any field is
    // read, since the layout after them would be ambiguous.
    if ((flags & neverSet) || ((flags & fingerprintIsDigest) && (flags & fingerprintIsText))) {
        throw Failure::malformed();
    }
    layout.profileID = reader.uuid();
    if (flags & hasLineage) layout.lineage = reader.uuid();
    if (flags & hasWitness) layout.witness = reader.uuid();
    layout.revisionID = reader.uuid();
    layout.committedAt = reader.u64();
    layout.pointsDelta = reader.u64();
    layout.chargeDelta = reader.u64();
    layout.kind = takeShortText(reader);
    if (flags & hasRelatedID) {
        if (flags & relatedIDIsUuid) {
            layout.relatedUuid = reader.uuid();
        } else {
            layout.relatedText = takeShortText(reader);
        }
    }
    if (flags & fingerprintIsDigest) layout.fingerprint = reader.take(32);
    // The inner call runs first and reads the two-byte length, then `take` reads that many bytes.
    // Unlike short text, this run is not checked for UTF-8.
    if (flags & fingerprintIsText) layout.fingerprint = reader.take(reader.u16());
    layout.command = reader.take(reader.u16());
    if (flags & hasItemsDelta) layout.items = reader.take(reader.u16());
    // Left-over bytes are refused, so a body must be exactly as long as its flags and lengths say.
    if (!reader.atEnd()) throw Failure::malformed();
    return layout;
}

}  // namespace

// Reads the layout only for what it throws. The JSON inside is not looked at, so a body that
// passes here can still fail in `decodeEntry`.
void checkEntry(std::span<const std::uint8_t> body) { (void)readLayout(body); }

LedgerEntry decodeEntry(const RavuzUzov::Uuid& commandID, std::span<const std::uint8_t> body) {
    // The byte form is checked in full before any JSON is read, so a damaged body is always
    // `malformed`; the JSON decoder's own errors pass through unchanged.
    const BodyLayout layout = readLayout(body);
    const std::uint8_t flags = layout.flags;
    LedgerEntry entry;
    MutationReceipt& receipt = entry.receipt;
    // The body does not hold the command id; in a shard it stands in the record's header, so the
    // caller has to pass it.
    receipt.commandID = commandID;
    entry.profileID = layout.profileID;
    entry.lineage = layout.lineage;
    entry.witness = layout.witness;
    receipt.revisionID = layout.revisionID;
    receipt.committedAt = Timestamp{std::bit_cast<double>(layout.committedAt)};
    receipt.pointsDelta = static_cast<std::int64_t>(layout.pointsDelta);
    receipt.chargeDelta = static_cast<std::int64_t>(layout.chargeDelta);
    receipt.kind = asText(layout.kind);
    if (flags & hasRelatedID) {
        receipt.relatedID = layout.relatedUuid ? layout.relatedUuid->text() : asText(layout.relatedText);
    }
    std::optional<std::string> fingerprint;
    if (flags & fingerprintIsDigest) fingerprint = OrreryCore::OrreryToken::hexString(layout.fingerprint);
    // Ill-formed bytes in a stored fingerprint text are replaced instead of making the entry fail,
    // so such a text may differ from the bytes stored.
    if (flags & fingerprintIsText) fingerprint = decodeLossy(layout.fingerprint);
    const std::string command = asText(layout.command);

    // A command of practice in our writer's form is read straight from the text; the tree
    // decoder reads any other and decides every error.
    if (auto quick = quickDecodeCommandText(command)) {
        receipt.command = std::move(*quick);
    } else {
        receipt.command = Json::decodeText<ProfileCommand>(command);
    }
    if (flags & hasItemsDelta) {
        receipt.itemsDelta =
            StorageCodec::decodeTextKeyedMap<std::int64_t>(Json::Reader(Json::parse(asText(layout.items))));
    }
    // Hashes the command text as stored, not the decoded command written out again. That is the
    // text `encodeEntry` compared with, so the omitted fingerprint comes back the same.
    receipt.fingerprint = fingerprint ? std::move(*fingerprint) : OrreryCore::OrreryToken::sha256Hex(command);
    return entry;
}

// ---------------------------------------------------------------------------------------
// Shards

namespace {

// A record's bytes before its body: the command id (16) and the body's length (4).
constexpr std::size_t recordHeader = 16 + 4;

// A record as `encode` writes it: the command id, the body's length and the body.
void appendRecord(const LedgerEntry& entry, ByteVector& out) {
    // The body is built first because its length stands before it in the record.
    const ByteVector body = encodeEntry(entry);
    appendUuid(out, entry.receipt.commandID);
    appendLE(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

// The ids should be distinct: entries that share one are both written, and `records` then refuses
// the shard.
std::vector<std::uint8_t> encode(std::span<const LedgerEntry> entries) {
    // Sorting pointers leaves the caller's entries in place and copies none of them.
    std::vector<const LedgerEntry*> sorted;
    sorted.reserve(entries.size());
    for (const auto& entry : entries) sorted.push_back(&entry);
    // Upper-case texts of UUIDs order like their bytes; comparing the texts says what the
    // order is.
    std::stable_sort(sorted.begin(), sorted.end(), [](const LedgerEntry* a, const LedgerEntry* b) {
        return a->receipt.commandID.text() < b->receipt.commandID.text();
    });
    ByteVector out(magic.begin(), magic.end());
    for (const auto* entry : sorted) appendRecord(*entry, out);
    return out;
}

std::vector<Record> records(std::span<const std::uint8_t> bytes) {
    // The size is tested first, so the comparison cannot read past the end of a short input.
    if (bytes.size() < magic.size() || !std::equal(magic.begin(), magic.end(), bytes.begin())) {
        throw Failure::malformed();
    }
    Reader reader(bytes.subspan(magic.size()));
    std::vector<Record> found;
    // The reader counts from after the magic, while record positions count from the start of the
    // shard, so they are tracked apart.
    std::size_t offset = magic.size();
    while (!reader.atEnd()) {
        Record record;
        record.begin = offset;
        record.commandID = reader.uuid();
        // The length comes from the bytes and may be anything; the `take` that follows throws when
        // it runs past the end, before any position is computed from it.
        const std::size_t length = reader.u32();
        (void)reader.take(length);
        // A record at offset 200 with a length of 100 has its body from 220 to 320, and the next
        // record begins at 320.
        record.bodyBegin = offset + recordHeader;
        record.end = record.bodyBegin + length;
        offset = record.end;
        found.push_back(record);
    }
    // In encoded order no id can repeat; any other order is searched for one.
    if (!inEncodedOrder(found)) {
        // The ids are sorted in a copy, which brings equal ones together while `found` keeps the
        // order of the shard.
        std::vector<Uuid> ids(found.size());
        std::transform(found.begin(), found.end(), ids.begin(), [](const Record& record) { return record.commandID; });
        std::sort(ids.begin(), ids.end());
        if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) throw Failure::malformed();
    }
    return found;
}

// Looks for a neighbouring pair that does not strictly rise. Equal ids count as such a pair, so
// true also means that no id repeats, which lets `records` skip its search. An empty list or a
// single record is in order.
bool inEncodedOrder(std::span<const Record> records) {
    // Ids order like their upper-case texts.
    return std::adjacent_find(records.begin(), records.end(), [](const Record& a, const Record& b) {
               return !(a.commandID < b.commandID);
           }) == records.end();
}

std::vector<LedgerEntry> decode(std::span<const std::uint8_t> bytes) {
    // The framing of the whole shard is checked before any body is decoded, so a repeated
    // id or a cut record is `malformed` whatever the bodies hold.
    const std::vector<Record> found = records(bytes);
    std::vector<LedgerEntry> entries;
    entries.reserve(found.size());
    // Entries come back in the order of the shard, and the first body that fails ends the whole
    // decoding with its error.
    for (const auto& record : found) entries.push_back(decodeEntry(record.commandID, record.body(bytes)));
    return entries;
}

// Only the framing is checked, so ids are returned even when a body would not decode.
std::vector<RavuzUzov::Uuid> commandIDs(std::span<const std::uint8_t> bytes) {
    const std::vector<Record> found = records(bytes);
    std::vector<Uuid> ids(found.size());
    std::transform(found.begin(), found.end(), ids.begin(), [](const Record& record) { return record.commandID; });
    return ids;
}

// A merge of two lists that must both rise by id without repeats, with `records` describing
// `shard`. With A, C and E stored and new entries C and D, it copies A, writes the new C, passes
// over the old one, writes D and copies E.
std::vector<std::uint8_t> splice(std::span<const std::uint8_t> shard, std::span<const Record> records,
                                 std::span<const LedgerEntry* const> entries, std::vector<Record>* placed) {
    // The magic is written afresh, not copied, so an empty shard with no records works as well.
    ByteVector out(magic.begin(), magic.end());
    out.reserve(std::max(shard.size(), magic.size()) + entries.size() * 256);
    if (placed) {
        // `placed` must not be the vector behind `records`, which is still read below.
        placed->clear();
        placed->reserve(records.size() + entries.size());
    }
    // Stored records are copied in runs, each as one block of bytes.
    auto next = records.begin();  // the first stored record not placed yet
    // Copies from the start of the first waiting record to the end of the last one before `until`.
    // This relies on records lying end to end in the shard in list order, since whatever lay
    // between them would be copied too.
    const auto copyUpTo = [&](std::span<const Record>::iterator until) {
        // An empty run must stop here, because `next` may be the end and `until` may have nothing
        // before it.
        if (next == until) return;
        const std::size_t from = next->begin;
        const std::size_t to = std::prev(until)->end;
        // Taken before the insert, this is where the run will start in the new shard.
        const std::size_t at = out.size();
        out.insert(out.end(), shard.begin() + static_cast<std::ptrdiff_t>(from),
                   shard.begin() + static_cast<std::ptrdiff_t>(to));
        if (placed) {
            // Each record moves by the same distance as its run. If a run from 300 lands at 420, a
            // record that began at 350 now begins at 470. Subtracting `from` first keeps the
            // unsigned result from going below zero.
            for (auto record = next; record != until; ++record) {
                placed->push_back({record->commandID, record->begin - from + at, record->bodyBegin - from + at,
                                   record->end - from + at});
            }
        }
        next = until;
    };
    auto scan = records.begin();
    for (const auto* entry : entries) {
        const Uuid& id = entry->receipt.commandID;
        while (scan != records.end() && scan->commandID < id) ++scan;
        // Stored records with smaller ids go out before the new entry, which keeps the result in
        // encoded order.
        copyUpTo(scan);
        const std::size_t at = out.size();
        appendRecord(*entry, out);
        if (placed) placed->push_back({id, at, at + recordHeader, out.size()});
        // Moving both cursors past the stored record leaves its bytes out of the next run. Without
        // a match, `next` stays on the larger id, to be copied later.
        if (scan != records.end() && scan->commandID == id) next = ++scan;  // replaced
    }
    // The rest follows in one run; with no entries at all, that is every stored record.
    copyUpTo(records.end());
    return out;
}

}  // namespace RacerStorage::LedgerCodec
