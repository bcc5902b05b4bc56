// Arbitrary bytes as a sync-server document and as a record's system fields: reading either
// gives a value or CloudSyncError::invalidRecord, never a crash; a record read is sorted by
// the record mapping without anything but its own error; system fields that read back
// encode to bytes that read back to the same fields.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RacerStorage/Cloud/CloudDocument.h"
#include "RacerStorage/Cloud/CloudRecordMapping.h"
#include "RacerStorage/Cloud/CloudSyncError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace RacerStorage;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const CloudRecord record = CloudDocument::recordFromText(text, "db", std::nullopt);
        try {
            (void)CloudRecordMapping::incoming(record, record.recordID.zoneID);
        } catch (const CloudSyncError&) {
        }
    } catch (const CloudSyncError&) {
    }
    try {
        const CloudSystemFields fields = decodeSystemFields(Bytes(data, data + size));
        if (!(decodeSystemFields(encodeSystemFields(fields)) == fields)) __builtin_trap();
    } catch (const CloudSyncError&) {
    }
    return 0;
}
