/*
 * Turns signed decimal text into a 64-bit integer, digit by digit, and gives no value for empty
 * text, a lone sign, a stray character or overflow.
 */
#include "RavuzUzov/Catalogue/DepthNumbers.h"

namespace RavuzUzov {

std::optional<std::int64_t> readDecimalInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate towards the sign so the most negative value reads too.
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        if (__builtin_mul_overflow(value, 10, &value)) return std::nullopt;
        // For "-12" the value goes 0, -1, -12, with overflow tested at both steps.
        if (negative ? __builtin_sub_overflow(value, digit, &value) : __builtin_add_overflow(value, digit, &value)) {
            return std::nullopt;
        }
    }
    return value;
}

}  // namespace RavuzUzov
