// The reader of what a later launch of the game sends over the local socket, on arbitrary
// bytes fed in arbitrary slices: it never reads past its input, and a complete message
// holds at most the bound of records, each within the frame bound, that write back the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "RacerUI/AppServices/InstanceChannel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the slice length, so splits across frames are tried too.
    const std::size_t slice = static_cast<std::size_t>(data[0]) + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    RacerUI::InstanceChannel::Reader reader;
    for (std::size_t at = 0; at < bytes.size(); at += slice) reader.feed(bytes.substr(at, slice));
    if (reader.state() == RacerUI::InstanceChannel::Reader::State::refused && !reader.records().empty()) std::abort();
    if (reader.state() != RacerUI::InstanceChannel::Reader::State::complete) return 0;
    if (reader.records().size() > RacerUI::InstanceChannel::maxRecords) std::abort();
    RacerUI::InstanceChannel::Reader again;
    if (again.feed(RacerUI::InstanceChannel::encode(reader.records())) !=
            RacerUI::InstanceChannel::Reader::State::complete ||
        again.records() != reader.records()) {
        std::abort();
    }
    return 0;
}
