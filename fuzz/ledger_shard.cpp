// Arbitrary bytes as a ledger shard: the command ids and the entries, or `malformed` or a
// JSON error, never a crash or a hang. When the entries read, the ids listed without
// reading bodies are theirs, every body passes the check of its byte form, the entries
// written again read back to the same bytes, and records spliced into a shard give the bytes
// of encoding all of them afresh, placed where they lie: every other entry put into the shard
// of the rest, and the first entry put in again with another witness in place of its own.
#include <cstddef>
#include <cstdint>
#include <map>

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
    for (const auto& record : LedgerCodec::records(bytes)) LedgerCodec::checkEntry(record.body(bytes));

    // Entries by command id, as a shard orders them.
    std::map<RavuzUzov::Uuid, const LedgerEntry*> byID;
    for (const auto& entry : entries) byID.emplace(entry.receipt.commandID, &entry);
    std::vector<LedgerEntry> kept;
    std::vector<const LedgerEntry*> put;
    bool odd = false;
    for (const auto& [id, entry] : byID) {
        if (odd) {
            put.push_back(entry);
        } else {
            kept.push_back(*entry);
        }
        odd = !odd;
    }
    const std::vector<std::uint8_t> rest = LedgerCodec::encode(kept);
    std::vector<LedgerCodec::Record> placed;
    if (LedgerCodec::splice(rest, LedgerCodec::records(rest), put, &placed) != written) __builtin_trap();
    if (placed != LedgerCodec::records(written)) __builtin_trap();
    if (!entries.empty()) {
        LedgerEntry replaced = *byID.begin()->second;
        replaced.witness = replaced.witness ? std::nullopt : std::optional(replaced.receipt.revisionID);
        std::vector<LedgerEntry> all;
        for (const auto& [id, entry] : byID) all.push_back(id == replaced.receipt.commandID ? replaced : *entry);
        const LedgerEntry* one[] = {&replaced};
        if (LedgerCodec::splice(written, LedgerCodec::records(written), one) != LedgerCodec::encode(all)) {
            __builtin_trap();
        }
    }
    return 0;
}
