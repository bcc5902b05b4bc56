/*
 * Decodes UTF-8 into an ICU string so that both the length and the cut are measured in UTF-16
 * units, then encodes the kept part back to UTF-8.
 */
#include "diagnostics/DiagnosticDescription.h"

#include <memory>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

namespace OrreryDiagnostics::DiagnosticDescription {

std::int64_t count(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))).length();
}

std::string truncate(std::string_view text) {
    const auto units = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    if (units.length() <= limit) return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Stays 0 when ICU gives no iterator or no boundary, so the result is then empty rather than
    // cut inside a character.
    int32_t end = 0;
    if (U_SUCCESS(status) && characters) {
        // The search below looks strictly before its argument, so passing limit + 1 lets a
        // boundary at exactly 4000 count.
        characters->setText(units);
        // The last character boundary at or before the limit.
        const int32_t boundary = characters->preceding(static_cast<int32_t>(limit) + 1);
        if (boundary != icu::BreakIterator::DONE) end = boundary;
    }
    std::string out;
    units.tempSubString(0, end).toUTF8String(out);
    return out;
}

}  // namespace OrreryDiagnostics::DiagnosticDescription
