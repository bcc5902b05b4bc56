#include "RavuzUzov/Base/Text.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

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

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        UChar32 c = 0;
        auto index = static_cast<int32_t>(i);
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), index, static_cast<int32_t>(text.size()), c);
        if (c < 0) return false;
        i = static_cast<std::size_t>(index);
    }
    return true;
}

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

}  // namespace RavuzUzov::Text
