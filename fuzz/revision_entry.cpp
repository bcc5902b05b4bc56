// Arbitrary bytes as a "revision:" entry: a revision or one of the decoders' errors, never
// a crash, a hang or more output than the entry's limit. A revision that reads is written
// again and must read back to the same bytes.
#include <cstddef>
#include <cstdint>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/BinaryPropertyList.h"
#include "RacerStorage/Store/Lzfse.h"
#include "RacerStorage/Store/RevisionEntry.h"

using namespace RacerStorage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProfileRevision revision;
    try {
        revision = decodeRevisionEntry({data, size});
    } catch (const StorageError&) {
        return 0;
    } catch (const LzfseError&) {
        return 0;
    } catch (const PropertyListError&) {
        return 0;
    } catch (const Json::DecodeError&) {
        return 0;
    }
    std::vector<std::uint8_t> entry;
    try {
        entry = encodeRevisionEntry(revision);
    } catch (const PropertyListError&) {
        return 0;  // a device id from plain JSON that is not UTF-8
    }
    // Compared as bytes: a creation time may be a NaN, which equals nothing.
    if (encodeRevisionEntry(decodeRevisionEntry(entry)) != entry) __builtin_trap();
    return 0;
}
