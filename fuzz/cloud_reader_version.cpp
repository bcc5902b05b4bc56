// Arbitrary bytes as a schema-4 payload: the reader version it needs is always 1 to 9, and
// asking never throws, crashes or reads past the bytes (libFuzzer's copy ends where they do).
#include <cstddef>
#include <cstdint>
#include <span>

#include "RacerStorage/Cloud/CloudFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto version = RacerStorage::CloudFormat::minimumReaderVersion(4, std::span(data, size));
    if (version < 1 || version > 9) __builtin_trap();
    return 0;
}
