// Arbitrary bytes as the sync engine's saved state: reading gives a state or
// CloudSyncError::invalidRecord, never a crash, and a state read writes text that reads back
// to the same state.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Cloud/SyncEngineState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace RacerStorage;
    try {
        const SyncEngineState state = SyncEngineState::deserialized(std::string_view(reinterpret_cast<const char*>(data), size));
        if (!(SyncEngineState::deserialized(state.serialized()) == state)) __builtin_trap();
    } catch (const CloudSyncError&) {
    }
    return 0;
}
