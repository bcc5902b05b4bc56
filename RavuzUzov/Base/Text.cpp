/*
 * Measures, trims, cuts and uppercases UTF-8 text, returning views into the caller's text except
 * where uppercasing builds a new string. Scalar work steps through the bytes with ICU's macros,
 * reading a malformed sequence as U+FFFD and moving on. Character work first tries a plain ASCII
 * scan and otherwise runs a per-thread ICU break iterator, which is lent the text and must be
 * pointed away from it before returning. When ICU fails, the character functions fall back to
 * scalars and uppercasing returns its input unchanged.
 */
#include "RavuzUzov/Base/Text.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include "RavuzUzov/Base/Utf8.h"

namespace RavuzUzov::Text {

namespace {

// Decodes the scalar at `i` (advancing it); invalid sequences give U+FFFD.
char32_t nextScalar(std::string_view text, std::size_t& i) {
    UChar32 c = 0;
    auto index = static_cast<int32_t>(i);
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, static_cast<int32_t>(text.size()), c);
    i = static_cast<std::size_t>(index);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

// The scalar that ends just before `end` (moving it back).
char32_t previousScalar(std::string_view text, std::size_t& end) {
    UChar32 c = 0;
    auto index = static_cast<int32_t>(end);
    U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, index, c);
    end = static_cast<std::size_t>(index);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

// Trims from the front, then from the back, never moving `end` below `begin`, so a text made up
// wholly of trimmed scalars gives an empty view. A malformed byte reads as U+FFFD, which neither
// predicate used here accepts, so it stops the trimming.
template <class Predicate>
std::string_view trimming(std::string_view text, Predicate keepTrimming) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!keepTrimming(nextScalar(text, next))) break;
        begin = next;
    }
    std::size_t end = text.size();
    while (end > begin) {
        std::size_t previous = end;
        if (!keepTrimming(previousScalar(text, previous))) break;
        end = previous;
    }
    return text.substr(begin, end - begin);
}

struct BreakIteratorDeleter {
    void operator()(icu::BreakIterator* iterator) const { delete iterator; }
};

// A break iterator carries its text and position, so threads cannot share one; each thread builds
// its own on first use and keeps it until it exits. A failed creation is kept as null and not
// retried, so callers must check for null. The pointer stays owned here.
icu::BreakIterator* characterIterator() {
    thread_local std::unique_ptr<icu::BreakIterator, BreakIteratorDeleter> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator, BreakIteratorDeleter> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) made.reset();
        return made;
    }();
    return iterator.get();
}

}  // namespace

bool isValidUtf8(std::string_view text) { return Utf8::isValid(text); }

std::size_t scalarCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        nextScalar(text, i);
        ++count;
    }
    return count;
}

std::size_t characterCount(std::string_view text) {
    // ASCII fast path: every byte is a character except that CR LF is one.
    bool ascii = true;
    std::size_t crlf = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            ascii = false;
            break;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++crlf;
    }
    // "a\r\nb" has four bytes and one pair, which gives 3.
    if (ascii) return text.size() - crlf;

    icu::BreakIterator* iterator = characterIterator();
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status) || iterator == nullptr) {
        if (utext) utext_close(utext);
        return scalarCount(text);
    }
    iterator->setText(utext, status);
    std::size_t count = 0;
    if (U_SUCCESS(status)) {
        // The iterator starts at boundary 0 and each further boundary closes one character, so
        // counting the moves counts the characters.
        iterator->first();
        while (iterator->next() != icu::BreakIterator::DONE) ++count;
    } else {
        count = scalarCount(text);
    }
    // Detach the iterator from the text before the text goes away.
    UErrorCode resetStatus = U_ZERO_ERROR;
    UText* empty = utext_openUTF8(nullptr, "", 0, &resetStatus);
    if (U_SUCCESS(resetStatus)) iterator->setText(empty, resetStatus);
    utext_close(utext);
    if (empty) utext_close(empty);
    return count;
}

// The tab's general category is control, not space separator, hence its separate test; a no-break
// space passes as a separator.
bool isWhitespace(char32_t scalar) {
    return scalar == U'\t' || u_charType(static_cast<UChar32>(scalar)) == U_SPACE_SEPARATOR;
}

bool isWhitespaceOrNewline(char32_t scalar) {
    switch (scalar) {
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U'\u0085':
    case U'\u2028':
    case U'\u2029': return true;
    default: return isWhitespace(scalar);
    }
}

std::string_view trimmingWhitespace(std::string_view text) { return trimming(text, isWhitespace); }

std::string_view trimmingWhitespaceAndNewlines(std::string_view text) {
    return trimming(text, isWhitespaceOrNewline);
}

bool isBlank(std::string_view text) { return trimmingWhitespace(text).empty(); }

std::string_view prefixScalars(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) nextScalar(text, i);
    return text.substr(0, i);
}

std::string_view prefixCharacters(std::string_view text, std::size_t count) {
    // ASCII fast path: every byte is a character except that CR LF is one.
    std::size_t end = 0;
    std::size_t taken = 0;
    while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) {
        // Cutting here is sound because the next byte is ASCII and cannot join the character
        // before it; CR LF was already taken as a pair. For "ab" followed by U+0301 and a count of
        // 1, this returns "a".
        if (taken == count) return text.substr(0, end);
        end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
        ++taken;
    }
    if (end >= text.size()) return text;
    // A non-ASCII scalar may join the character before it (a combining mark), so count
    // again from the start through the break iterator, whose positions are UTF-8 offsets.
    icu::BreakIterator* iterator = characterIterator();
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status) || iterator == nullptr) {
        if (utext) utext_close(utext);
        return prefixScalars(text, count);
    }
    iterator->setText(utext, status);
    std::size_t result = text.size();
    if (U_SUCCESS(status)) {
        iterator->first();
        std::size_t n = 0;
        while (n < count && iterator->next() != icu::BreakIterator::DONE) ++n;
        // A text with fewer than `count` characters leaves `result` at the full size. With "e",
        // U+0301, "x" and a count of 1, the first boundary is byte 3, so the accent stays with its
        // letter.
        if (n == count) result = static_cast<std::size_t>(iterator->current());
    } else {
        result = prefixScalars(text, count).size();
    }
    UErrorCode resetStatus = U_ZERO_ERROR;
    UText* empty = utext_openUTF8(nullptr, "", 0, &resetStatus);
    if (U_SUCCESS(resetStatus)) iterator->setText(empty, resetStatus);
    utext_close(utext);
    if (empty) utext_close(empty);
    return text.substr(0, result);
}

std::string uppercased(std::string_view text) {
    if (text.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t wideLength = 0;
    const auto length = static_cast<int32_t>(text.size());
    // Each of the three conversions runs twice: first with no buffer to learn the length, then
    // into a string of exactly that size. The first run reports a buffer overflow as a matter of
    // course, so that one failure status is let through.
    u_strFromUTF8WithSub(nullptr, 0, &wideLength, text.data(), length, 0xFFFD, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::string(text);
    std::u16string wide(static_cast<std::size_t>(wideLength), u'\0');
    status = U_ZERO_ERROR;
    // A buffer filled to its last unit has no room for a terminator, which ICU reports as a
    // warning; U_FAILURE does not count warnings.
    u_strFromUTF8WithSub(wide.data(), wideLength, nullptr, text.data(), length, 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return std::string(text);

    // The root locale ("") is the locale-independent mapping.
    status = U_ZERO_ERROR;
    // Case mapping can change the length, so it is measured again: "ß" is one UTF-16 unit before
    // and two after.
    const int32_t upperLength = u_strToUpper(nullptr, 0, wide.data(), wideLength, "", &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::string(text);
    std::u16string upper(static_cast<std::size_t>(upperLength), u'\0');
    status = U_ZERO_ERROR;
    u_strToUpper(upper.data(), upperLength, wide.data(), wideLength, "", &status);
    if (U_FAILURE(status)) return std::string(text);

    status = U_ZERO_ERROR;
    int32_t outLength = 0;
    u_strToUTF8(nullptr, 0, &outLength, upper.data(), upperLength, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return std::string(text);
    std::string out(static_cast<std::size_t>(outLength), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), outLength, nullptr, upper.data(), upperLength, &status);
    if (U_FAILURE(status)) return std::string(text);
    return out;
}

}  // namespace RavuzUzov::Text
