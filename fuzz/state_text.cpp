// Arbitrary bytes read as a racer's stored state, and as one command as the ledger stores
// it, by the quick reader and by the tree decoder: whatever the quick reader takes, the tree
// decoder must take too and decode to the same value, every date bit for bit.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>

#include "RacerStorage/Profile/StateTextReader.h"
#include "RacerStorage/Profile/StorageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace RacerStorage;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<ProfileCommand> command = quickDecodeCommandText(text)) {
        ProfileCommand tree;
        try {
            tree = StorageCodec::decode<ProfileCommand>(text);
        } catch (const std::exception&) {
            __builtin_trap();  // the quick reader took a command the tree decoder refuses
        }
        if (!(tree == *command)) __builtin_trap();
    }
    const std::optional<ProfileState> quick = quickDecodeStateText(text);
    if (!quick) return 0;
    ProfileState tree;
    try {
        tree = StorageCodec::decode<ProfileState>(text);
    } catch (const std::exception&) {
        __builtin_trap();  // the quick reader took a text the tree decoder refuses
    }
    if (!(tree == *quick)) __builtin_trap();
    auto a = quick->transactions.begin();
    for (const auto& [id, receipt] : tree.transactions) {
        if (std::bit_cast<std::uint64_t>(receipt.committedAt.secondsSinceReference) !=
            std::bit_cast<std::uint64_t>(a->second.committedAt.secondsSinceReference)) {
            __builtin_trap();
        }
        ++a;
    }
    return 0;
}
