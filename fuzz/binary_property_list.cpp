// Arbitrary bytes as a binary property list: a decode error or a value, never a crash, a
// hang or a read outside the input. A value that reads is written and read again to the
// same bytes.
#include <cstddef>
#include <cstdint>

#include "RacerStorage/Store/BinaryPropertyList.h"

using namespace RacerStorage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PropertyList value;
    try {
        value = BinaryPropertyList::decode({data, size});
    } catch (const PropertyListError&) {
        return 0;
    }
    const auto written = BinaryPropertyList::encode(value);
    if (BinaryPropertyList::encode(BinaryPropertyList::decode(written)) != written) __builtin_trap();
    return 0;
}
