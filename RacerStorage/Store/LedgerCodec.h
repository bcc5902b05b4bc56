#pragma once
// The compact byte form of one ledger shard: the entries of every command whose id's
// upper-case text begins with the same three characters ("ledger:" + those characters).
//
// Shard: the signature "RL1", then records sorted by the command id's upper-case text:
// the command id (16 bytes), the body length (unsigned 32-bit) and the body. Body: a flags
// byte, the profile id, the lineage (0x01) and witness (0x02), the revision id, the commit
// time as the bits of a double, the points and charge deltas (signed 64-bit), the kind as
// short text (1-byte count), the related id (0x04; as 16 bytes with 0x08, else short
// text), the fingerprint (0x10: 32 digest bytes; 0x20: long text with a 2-byte count;
// neither: it is the digest of the stored command JSON), the command's canonical JSON and
// the items delta's (0x40), each with a 2-byte count. Integers are little-endian, UUIDs
// their 16 bytes in text order; bit 0x80 is never set.

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "RacerStorage/Store/LedgerEntry.h"

namespace RacerStorage::LedgerCodec {

inline constexpr std::array<std::uint8_t, 3> magic{0x52, 0x4C, 0x31};

// Longest short text (kind, related id) and long text (fingerprint, command, items delta).
inline constexpr std::size_t maxShortText = 255;
inline constexpr std::size_t maxLongText = 65535;

struct Failure : std::exception {
    enum class Kind { malformed };
    Kind kind = Kind::malformed;

    static Failure malformed() { return {}; }
    const char* what() const noexcept override { return "LedgerCodec.Failure.malformed"; }
    friend bool operator==(const Failure& a, const Failure& b) { return a.kind == b.kind; }
};

// The shard bytes of the entries, given in any order. Throws `StorageError::invalid` with
// "Ledger text is too long." or "Ledger command is too long." and the JSON encoder's error.
std::vector<std::uint8_t> encode(std::span<const LedgerEntry> entries);

// The entries in stored order. Throws `Failure` for every fault of the byte form, and the
// JSON decoder's error unchanged for a command or items delta that does not decode.
std::vector<LedgerEntry> decode(std::span<const std::uint8_t> bytes);

// The command ids in stored order, without reading any body. Throws `Failure` for a bad
// signature, broken record framing or a repeated command id.
std::vector<RavuzUzov::Uuid> commandIDs(std::span<const std::uint8_t> bytes);

// The steps the three above are made of.
std::vector<std::uint8_t> encodeEntry(const LedgerEntry& entry);
LedgerEntry decodeEntry(const RavuzUzov::Uuid& commandID, std::span<const std::uint8_t> body);
void appendText(std::string_view text, std::vector<std::uint8_t>& out);
void appendBlob(std::span<const std::uint8_t> blob, std::vector<std::uint8_t>& out);
// The 32 bytes spelled by exactly 64 lower-case hex digits; none for anything else.
std::optional<std::array<std::uint8_t, 32>> digestBytes(std::string_view hex);

// One record where it lies in a shard's bytes: the command id at `begin`, the body from
// `bodyBegin` up to `end`.
struct Record {
    RavuzUzov::Uuid commandID;
    std::size_t begin = 0;
    std::size_t bodyBegin = 0;
    std::size_t end = 0;

    std::span<const std::uint8_t> body(std::span<const std::uint8_t> shard) const {
        return shard.subspan(bodyBegin, end - bodyBegin);
    }
    friend bool operator==(const Record&, const Record&) = default;
};

// The records in stored order, with the checks of `commandIDs`.
std::vector<Record> records(std::span<const std::uint8_t> bytes);

// Whether the records are in the order `encode` writes them (each command id after the one
// before it).
bool inEncodedOrder(std::span<const Record> records);

// Checks a body's byte form as `decodeEntry` does, without reading its JSON: throws
// `Failure` for every fault that `decodeEntry` reports as one.
void checkEntry(std::span<const std::uint8_t> body);

// The shard with entries put in, no other record read or written again: `records` are the
// records of `shard` (as `records` gives them; none for no shard yet) in encoded order, and
// each entry's record, in place of a stored one of its command id if there is one, goes
// where the order puts it. `entries` come sorted by command id, each id once. A shard
// `encode` wrote gives exactly the bytes of `encode` of its entries with these put in.
// `placed`, when given, receives the records of the result. Throws what `encode` throws for
// these entries.
std::vector<std::uint8_t> splice(std::span<const std::uint8_t> shard, std::span<const Record> records,
                                 std::span<const LedgerEntry* const> entries, std::vector<Record>* placed = nullptr);

// A cursor over bytes: every read of n bytes first tests that n remain, else `Failure`.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    RavuzUzov::Uuid uuid();
    std::span<const std::uint8_t> take(std::size_t count);

    bool atEnd() const { return offset_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace RacerStorage::LedgerCodec
