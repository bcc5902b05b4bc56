// Arbitrary bytes as a stored economy: decode a state (or a single receipt), validate it,
// write it back and read it again. A state that validates then goes through operations
// whose inputs come from the same bytes; whatever they do, the state must stay valid and
// a refused operation must leave it exactly as it was.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Economy/EconomyState.h"
#include "RavuzUzov/Economy/GameRuleError.h"

namespace {

using namespace RavuzUzov;

Uuid uuidFrom(std::uint64_t seed) {
    Uuid::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(seed >> ((i % 8) * 8));
    return Uuid(bytes);
}

template <class Operation>
void exercise(EconomyState& state, Operation&& operation) {
    const EconomyState before = state;
    try {
        operation(state);
    } catch (const GameRuleError&) {
        if (!(state == before)) __builtin_trap();
        return;
    }
    try {
        state.validate();
    } catch (const GameRuleError&) {
        __builtin_trap();  // an operation stored a state that fails the rule
    }
}

void operate(EconomyState state, std::uint64_t seed) {
    const auto id = uuidFrom(seed);
    const auto other = uuidFrom(seed >> 3);
    const std::int64_t small = static_cast<std::int64_t>(seed % 2000);
    const std::int64_t meter = (seed & 1) ? 1600 : 6400;
    const EconomyReceipt::Items items{{"booster", small % 120}};
    exercise(state, [&](EconomyState& s) { s.applyReward(id, small * 2, small, meter); });
    exercise(state, [&](EconomyState& s) { s.buyItems(items, small, other); });
    const std::string cosmetic(static_cast<std::size_t>(small % 300), 'c');
    exercise(state, [&](EconomyState& s) { s.buyCosmetic(cosmetic, small, id); });
    if (!state.vehicles.empty()) {
        const std::string vehicle = state.vehicles.begin()->first;
        exercise(state, [&](EconomyState& s) { s.buyShine(vehicle, small % 4, small, other); });
        exercise(state, [&](EconomyState& s) { s.payForRace(other, vehicle, meter, items); });
    }
    exercise(state, [&](EconomyState& s) { s.refundTie(other, id, meter, items); });
    exercise(state, [&](EconomyState& s) { s.returnItems(other, items, uuidFrom(seed + 7)); });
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
    try {
        const auto receipt = Json::Reader(root).as<EconomyReceipt>();
        try {
            receipt.validate();
        } catch (const GameRuleError&) {
        }
        if (!(Json::decodeText<EconomyReceipt>(Json::encodeText(receipt)) == receipt)) __builtin_trap();
    } catch (const Json::DecodeError&) {
    }
    try {
        const auto state = Json::Reader(root).as<EconomyState>();
        if (!(Json::decodeText<EconomyState>(Json::encodeText(state)) == state)) __builtin_trap();
        bool valid = true;
        try {
            state.validate();
        } catch (const GameRuleError&) {
            valid = false;
        }
        if (valid) operate(state, std::hash<std::string_view>{}(text));
    } catch (const Json::DecodeError&) {
    }
    return 0;
}
