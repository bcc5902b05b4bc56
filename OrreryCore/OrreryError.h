#pragma once
// The two errors of the service layer. Each has one sentence for the user
// (`description`, shown by the account, support and diagnostics screens) and one
// log-safe text (`safeDescription`) that never carries a free-text payload.

#include <cstdint>
#include <exception>
#include <string>

#include "OrreryCore/SafeLoggable.h"

namespace OrreryCore {

struct OrreryError : std::exception, SafeLoggable {
    enum class Kind { status, transport, invalidResponse };

    // An unsuccessful HTTP status of the back end.
    static OrreryError status(std::int64_t code);
    // The request failed before an answer could be used; `word` is the client's short
    // reason ("offline", "unavailable", "upload timed out").
    static OrreryError transport(std::string word);
    // An answer, callback or address this version cannot read or does not accept.
    static OrreryError invalidResponse();

    Kind kind = Kind::invalidResponse;
    std::int64_t statusCode = 0;  // status only
    std::string transportText;    // transport only

    std::string description() const;
    std::string safeDescription() const override;
    const char* what() const noexcept override;

    friend bool operator==(const OrreryError& a, const OrreryError& b) {
        return a.kind == b.kind && a.statusCode == b.statusCode && a.transportText == b.transportText;
    }

private:
    OrreryError(Kind kind, std::int64_t code, std::string text);
    std::string what_;
};

struct DiagnosticsInputError : std::exception, SafeLoggable {
    enum class Kind { emptyArchive, archiveTooLarge, descriptionTooLong };

    explicit DiagnosticsInputError(Kind kind) : kind(kind) {}
    static DiagnosticsInputError emptyArchive() { return DiagnosticsInputError(Kind::emptyArchive); }
    static DiagnosticsInputError archiveTooLarge() { return DiagnosticsInputError(Kind::archiveTooLarge); }
    static DiagnosticsInputError descriptionTooLong() { return DiagnosticsInputError(Kind::descriptionTooLong); }

    Kind kind;

    std::string description() const;
    std::string safeDescription() const override;
    const char* what() const noexcept override;

    friend bool operator==(const DiagnosticsInputError& a, const DiagnosticsInputError& b) { return a.kind == b.kind; }
};

}  // namespace OrreryCore
