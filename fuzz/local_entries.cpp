// Arbitrary bytes as each per-device "local:" entry value. Whatever decodes is validated
// (a refusal is fine), written again, and must read back to an equal value whose bytes
// are the same: a value has exactly one stored form.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "RacerStorage/Profile/LocalStickerMetadata.h"
#include "RacerStorage/Profile/StorageCodec.h"
#include "RacerStorage/Profile/StorageError.h"
#include "RacerStorage/Store/LocalAppMetadata.h"
#include "RacerStorage/Store/LocalCustomizeMetadata.h"
#include "RacerStorage/Store/LocalExperienceMetadata.h"
#include "RacerStorage/Store/LocalPracticeMetadata.h"
#include "RacerStorage/Store/LocalSeasonMetadata.h"
#include "RavuzUzov/Base/Json.h"

namespace {

using namespace RacerStorage;

template <class T>
void decodeValidateAndRoundTrip(const Json::Value& root) {
    T value;
    try {
        value = Json::Reader(root).as<T>();
    } catch (const Json::DecodeError&) {
        return;
    }
    if constexpr (requires { value.validate(); }) {
        try {
            value.validate();
        } catch (const StorageError&) {
            // A value past its save limits still reads and writes back unchanged.
        }
    }
    const std::string bytes = StorageCodec::encodeValue(value);
    const T again = StorageCodec::decode<T>(bytes);
    if (!(again == value) || StorageCodec::encodeValue(again) != bytes) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json::Value root;
    try {
        root = Json::parse(text);
    } catch (const Json::DecodeError&) {
        return 0;
    }
    decodeValidateAndRoundTrip<LocalAppMetadata>(root);
    decodeValidateAndRoundTrip<LocalPracticeMetadata>(root);
    decodeValidateAndRoundTrip<LocalCustomizeMetadata>(root);
    decodeValidateAndRoundTrip<LocalExperienceMetadata>(root);
    decodeValidateAndRoundTrip<LocalSeasonMetadata>(root);
    decodeValidateAndRoundTrip<LocalStickerMetadata>(root);
    return 0;
}
