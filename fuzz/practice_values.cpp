// Arbitrary bytes as each stored practice value: generator, statistics, attempt, reward.
// Whatever decodes must write and read back to an equal value; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Practice/PracticeGenerator.h"
#include "RavuzUzov/Practice/PracticeRuleError.h"
#include "RavuzUzov/Practice/PracticeStatistics.h"
#include "RavuzUzov/Practice/ProblemAttempt.h"
#include "RavuzUzov/Practice/ProblemReward.h"

namespace {

using namespace RavuzUzov;

template <class T>
void decodeAndRoundTrip(const Json::Value& root) {
    try {
        const T value = Json::Reader(root).as<T>();
        if (Json::decodeText<T>(Json::encodeText(value)) != value) __builtin_trap();
    } catch (const Json::DecodeError&) {
    } catch (const PracticeRuleError&) {
    }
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
    decodeAndRoundTrip<PracticeGenerator>(root);
    decodeAndRoundTrip<PracticeStatistics>(root);
    decodeAndRoundTrip<ProblemAttempt>(root);
    decodeAndRoundTrip<ProblemReward>(root);
    return 0;
}
