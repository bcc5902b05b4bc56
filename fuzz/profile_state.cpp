// Arbitrary bytes read as a racer's stored state and as a command, the way racer files,
// other devices and the store hand them over: whatever decodes must write back to bytes
// that decode to an equal value and that write again to the same bytes. A state's direct
// text writer, the one every commit uses, must write exactly the tree's bytes: a member it
// left out would vanish from every save.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <type_traits>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerStorage/Profile/ProfileStateText.h"
#include "RacerStorage/Profile/StorageCodec.h"

namespace {

using namespace RacerStorage;

template <class T>
void roundTrip(const Json::Value& root) {
    T value;
    try {
        value = Json::Reader(root).as<T>();
    } catch (const std::exception&) {
        return;  // refused input: every refusal is a typed error, never a crash
    }
    const auto bytes = StorageCodec::encodeValue(value);
    if constexpr (std::is_same_v<T, ProfileState>) {
        if (encodeStateText(value) != bytes) __builtin_trap();
    }
    const auto again = StorageCodec::decode<T>(bytes);
    if (!(again == value)) __builtin_trap();
    if (StorageCodec::encodeValue(again) != bytes) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Json::Value root;
    try {
        root = Json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;
    }
    roundTrip<ProfileState>(root);
    roundTrip<ProfileCommand>(root);
    return 0;
}
