// Arbitrary bytes split into a small entry map (a 1-byte key length, the key, a 2-byte
// little-endian data length, the data; repeated) and loaded: a loaded store or one of the
// load's errors, never a crash, a hang or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "RacerStorage/Store/StoreLoader.h"

using namespace RacerStorage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StoreLoader::EntryMap entries;
    std::size_t p = 0;
    while (p < size) {
        const std::size_t keyLength = data[p++];
        if (size - p < keyLength + 2) break;
        std::string key(reinterpret_cast<const char*>(data + p), keyLength);
        p += keyLength;
        const std::size_t length = data[p] | (std::size_t{data[p + 1]} << 8);
        p += 2;
        if (size - p < length) break;
        entries[std::move(key)] = std::vector<std::uint8_t>(data + p, data + p + length);
        p += length;
    }
    try {
        const auto loaded = StoreLoader::load(entries);
        // What loads is consistent with itself: every head's revision has a payload.
        for (const auto& [profile, head] : loaded.index.heads) {
            if (!loaded.index.payloads.contains(head.revisionID)) __builtin_trap();
        }
    } catch (const std::exception&) {
        // Every failure of the load is a typed error.
    }
    return 0;
}
