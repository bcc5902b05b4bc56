#pragma once
// The strict JSON grammar's tokens, shared by the tree parser (`parse`) and the pull reader
// (JsonPull.h) so the two accept and refuse exactly the same texts, with the same error at
// the same byte:
// - whitespace is space, tab, line feed and carriage return only; one leading UTF-8
//   byte order mark is skipped;
// - strings hold valid UTF-8 only, no raw control characters, and the escapes
//   \" \\ \/ \b \f \n \r \t \uXXXX, where a high surrogate must be followed by an
//   escaped low one;
// - an integer literal is an unsigned integer when it is not negative and fits 64 bits,
//   a signed integer when it is negative and fits, and a real otherwise; a real that
//   does not fit a double is refused, one too small to hold becomes zero or a subnormal.
// Not an interface of its own: include Json.h or JsonPull.h.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include <locale.h>
#include <stdlib.h>

#include "RavuzUzov/Base/JsonErrors.h"
#include "RavuzUzov/Base/Utf8.h"

namespace RavuzUzov::Json::detail {

// Bytes a string can hold as they are: printable ASCII other than '"' and '\'.
inline constexpr std::array<bool, 256> kPlainStringByte = [] {
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 0x80; ++c) table[static_cast<std::size_t>(c)] = true;
    table['"'] = false;
    table['\\'] = false;
    return table;
}();

// True when none of the eight bytes of `word` is special inside a string.
inline bool allPlain(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    const auto hasZeroByte = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighBits; };
    const std::uint64_t control = (word - kOnes * 0x20) & ~word & kHighBits;  // a byte below 0x20
    const std::uint64_t quote = hasZeroByte(word ^ (kOnes * '"'));
    const std::uint64_t backslash = hasZeroByte(word ^ (kOnes * '\\'));
    return ((word & kHighBits) | control | quote | backslash) == 0;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The real a number literal denotes, rounded as strtod rounds it. from_chars does the
// common case without the locale; what it calls out of range (an overflow, or an
// underflow past the subnormals) goes to strtod in the C locale for its exact result.
inline double realValue(const char* first, const char* last) {
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc() && result.ptr == last) return value;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string literal(first, last);
    return strtod_l(literal.c_str(), nullptr, cLocale);
}

// A number literal's value in the kind the grammar gives it.
struct NumberToken {
    enum class Kind { unsignedInteger, signedInteger, real };
    Kind kind = Kind::unsignedInteger;
    std::uint64_t unsignedValue = 0;
    std::int64_t signedValue = 0;
    double realValue = 0;
};

// A position in the text with the token readers; every refusal is a `corrupted` error at
// the root naming the byte.
class Scanner {
public:
    Scanner(std::string_view text, int maxDepth)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    [[noreturn]] void fail(const char* what) const {
        throw DecodeError(DecodeError::Kind::corrupted, "",
                          std::string(what) + " at byte " + std::to_string(p_ - begin_));
    }

    void skipByteOrderMark() {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    }

    void skipWhitespace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    void literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) {
            fail("invalid literal");
        }
        p_ += word.size();
    }

    // Steps over the longest run of bytes a string holds as they are (valid UTF-8 included).
    void plainRun() {
        for (;;) {
            while (end_ - p_ >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p_, sizeof word);
                if (!allPlain(word)) break;
                p_ += 8;
            }
            while (p_ != end_ && kPlainStringByte[static_cast<unsigned char>(*p_)]) ++p_;
            if (p_ != end_ && static_cast<unsigned char>(*p_) >= 0x80) {
                utf8Sequence();
                continue;
            }
            return;
        }
    }

    // Reads the rest of a string after its opening quote, appending it to `out`.
    void string(std::string& out) {
        for (;;) {
            const char* run = p_;
            plainRun();
            out.append(run, p_);
            if (stringPartEnds(out)) return;
        }
    }

    // Reads the rest of a string after its opening quote. Without escapes the text is its
    // own value and `scratch` is left alone; otherwise the value is built in `scratch`.
    std::string_view stringView(std::string& scratch) {
        const char* run = p_;
        plainRun();
        if (p_ != end_ && *p_ == '"') {
            ++p_;
            return {run, static_cast<std::size_t>(p_ - 1 - run)};
        }
        scratch.assign(run, p_);
        if (!stringPartEnds(scratch)) string(scratch);
        return scratch;
    }

    // Number literals: the literal's end, then its value.
    NumberToken number() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ != end_ && *p_ == '0') ++p_;
        else digits();
        const char* integerEnd = p_;
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            ++p_;
            digits();
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            digits();
        }
        NumberToken token;
        if (integral) {
            std::uint64_t magnitude = 0;
            bool fits = true;
            for (const char* d = start + (negative ? 1 : 0); d != integerEnd; ++d) {
                const auto digit = static_cast<std::uint64_t>(*d - '0');
                if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                    fits = false;
                    break;
                }
                magnitude = magnitude * 10 + digit;
            }
            constexpr auto kMinMagnitude = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
            if (fits && !negative) {
                token.kind = NumberToken::Kind::unsignedInteger;
                token.unsignedValue = magnitude;
                return token;
            }
            if (fits && magnitude <= kMinMagnitude) {
                // Negate in unsigned arithmetic: the minimum has no positive counterpart.
                token.kind = NumberToken::Kind::signedInteger;
                token.signedValue = static_cast<std::int64_t>(0 - magnitude);
                return token;
            }
        }
        const double real = realValue(start, p_);
        if (!std::isfinite(real)) {
            p_ = start;
            fail("number out of range");
        }
        token.kind = NumberToken::Kind::real;
        token.realValue = real;
        return token;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    int maxDepth_;

private:
    // After a plain run: the closing quote (true), an escape appended to `out` (false), or
    // a refusal.
    bool stringPartEnds(std::string& out) {
        if (p_ == end_) fail("unterminated string");
        if (*p_ == '"') {
            ++p_;
            return true;
        }
        if (*p_ == '\\') {
            escape(out);
            return false;
        }
        fail("control character in a string");
    }

    // Steps over one multi-byte UTF-8 sequence, refusing overlong forms, encoded
    // surrogates, scalars past U+10FFFF and truncated sequences.
    void utf8Sequence() {
        const auto* s = reinterpret_cast<const unsigned char*>(p_);
        const auto left = static_cast<std::size_t>(end_ - p_);
        const auto continuation = [&](std::size_t i, unsigned char low, unsigned char high) {
            return i < left && s[i] >= low && s[i] <= high;
        };
        const unsigned char lead = s[0];
        std::size_t length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = continuation(1, 0x80, 0xBF) ? 2 : 0;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
            length = continuation(1, low, high) && continuation(2, 0x80, 0xBF) ? 3 : 0;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
            length = continuation(1, low, high) && continuation(2, 0x80, 0xBF) && continuation(3, 0x80, 0xBF) ? 4 : 0;
        }
        if (length == 0) fail("invalid UTF-8 in a string");
        p_ += length;
    }

    unsigned hex4() {
        if (end_ - p_ < 4) fail("truncated \\u escape");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_;
            unsigned digit;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else fail("invalid \\u escape");
            value = value * 16 + digit;
            ++p_;
        }
        return value;
    }

    void escape(std::string& out) {
        ++p_;
        if (p_ == end_) fail("unterminated string");
        const char c = *p_++;
        switch (c) {
        case '"': out.push_back('"'); return;
        case '\\': out.push_back('\\'); return;
        case '/': out.push_back('/'); return;
        case 'b': out.push_back('\b'); return;
        case 'f': out.push_back('\f'); return;
        case 'n': out.push_back('\n'); return;
        case 'r': out.push_back('\r'); return;
        case 't': out.push_back('\t'); return;
        case 'u': break;
        default: --p_; fail("invalid escape");
        }
        unsigned scalar = hex4();
        if (scalar >= 0xDC00 && scalar <= 0xDFFF) fail("low surrogate without a high one");
        if (scalar >= 0xD800 && scalar <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') fail("high surrogate without a low one");
            p_ += 2;
            const unsigned low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail("high surrogate without a low one");
            scalar = 0x10000 + ((scalar - 0xD800) << 10) + (low - 0xDC00);
        }
        Utf8::append(out, scalar);
    }

    void digits() {
        if (p_ == end_ || !isDigit(*p_)) fail("invalid number");
        while (p_ != end_ && isDigit(*p_)) ++p_;
    }
};

}  // namespace RavuzUzov::Json::detail
