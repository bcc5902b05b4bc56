// Arbitrary bytes as a ledger shard: the command ids and the entries, or `malformed` or a
// JSON error, never a crash or a hang. When the entries read, the ids listed without
// reading bodies are theirs, and the entries written again read back to the same bytes.
#include <cstddef>
#include <cstdint>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/LedgerCodec.h"

using namespace RacerStorage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::vector<RavuzUzov::Uuid> ids;
    try {
        ids = LedgerCodec::commandIDs(bytes);
    } catch (const LedgerCodec::Failure&) {
    }
    std::vector<LedgerEntry> entries;
    try {
        entries = LedgerCodec::decode(bytes);
    } catch (const LedgerCodec::Failure&) {
        return 0;
    } catch (const Json::DecodeError&) {
        return 0;
    }
    if (ids.size() != entries.size()) __builtin_trap();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!(entries[i].receipt.commandID == ids[i])) __builtin_trap();
    }
    std::vector<std::uint8_t> written;
    try {
        written = LedgerCodec::encode(entries);
    } catch (const StorageError&) {
        return 0;  // a fingerprint text that grew past its limit when made valid UTF-8
    } catch (const Json::EncodeError&) {
        return 0;
    }
    // Compared as bytes: a commit time may be a NaN, which equals nothing.
    if (LedgerCodec::encode(LedgerCodec::decode(written)) != written) __builtin_trap();
    return 0;
}
