// The Our Apps cache from any stored text: it reads as a cache or as none, never a crash; a
// cache that reads writes back to text that reads as the same cache.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "OrreryPromo/PromoCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto cache = OrreryPromo::decodePromoCache(text);
    if (!cache) return 0;
    const auto written = OrreryPromo::encodePromoCache(*cache);
    if (!written) __builtin_trap();
    if (!(OrreryPromo::decodePromoCache(*written) == cache)) __builtin_trap();
    return 0;
}
