// Arbitrary bytes read as a received racer file: the reader lets nothing escape but its
// three refusals, and a file it accepts writes to bytes that read back as an equal file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Sync/RacerProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace RacerStorage;
    RacerProfileFile file;
    try {
        file = decodeProfileFile(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const RacerProfileTransferError&) {
        return 0;
    }
    std::string bytes;
    try {
        bytes = encodeProfileFile(file);
    } catch (const StorageError&) {
        return 0;  // too large to write again: refused, as for a racer of this computer
    }
    if (!(decodeProfileFile(bytes) == file)) __builtin_trap();
    return 0;
}
