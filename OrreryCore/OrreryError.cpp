/*
 * Turns the two service-layer errors into text, choosing by kind and, for HTTP failures, by status
 * code. The factories are the way in to the private OrreryError constructor, which composes the
 * user's sentence once and stores it for what(). DiagnosticsInputError stores no text and picks a
 * literal on each call. The log-safe texts carry the kind and at most the status code, so the
 * transport word stays out of them.
 */
#include "OrreryCore/OrreryError.h"

#include <utility>

namespace OrreryCore {

namespace {

// One sentence serves both the HTTP 413 answer and the local size check.
constexpr const char* archiveTooLargeSentence =
    "The log archive is too large to send. Choose a shorter timeframe and try again.";

}  // namespace

OrreryError::OrreryError(Kind kind, std::int64_t code, std::string text)
    : kind(kind), statusCode(code), transportText(std::move(text)) {
    // Composed here because what() is noexcept and returns a bare pointer: the text has to exist
    // already and live as long as the error. The public fields feed it only at this point, so a
    // later change to them shows in description() but not in what().
    what_ = description();
}

OrreryError OrreryError::status(std::int64_t code) { return OrreryError(Kind::status, code, {}); }
OrreryError OrreryError::transport(std::string word) { return OrreryError(Kind::transport, 0, std::move(word)); }
OrreryError OrreryError::invalidResponse() { return OrreryError(Kind::invalidResponse, 0, {}); }

std::string OrreryError::description() const {
    switch (kind) {
    case Kind::status:
        switch (statusCode) {
        case 401: return "Your sign-in expired. Sign in with Apple again.";
        case 403: return "This is not available for this version of the app.";
        case 413: return archiveTooLargeSentence;
        case 429: return "Too many requests. Wait a little and try again.";
        case 503: return "The service is not available right now. Try again later.";
        default: return "The service could not complete the request (HTTP " + std::to_string(statusCode) + ").";
        }
    case Kind::transport:
        // Compared as a whole, exact word; any other transport reason gets the general sentence
        // below.
        if (transportText == "upload timed out") {
            return "The log archive took too long to send. Try again on a faster connection, or choose a shorter "
                   "timeframe.";
        }
        return "The service cannot be reached. You can continue offline.";
    case Kind::invalidResponse: return "The service gave an answer this version does not understand.";
    }
    // Reached only if kind holds a value outside the enumeration.
    return {};
}

std::string OrreryError::safeDescription() const {
    switch (kind) {
    case Kind::status: return "OrreryError.status(" + std::to_string(statusCode) + ")";
    case Kind::transport: return "OrreryError.transport";
    case Kind::invalidResponse: return "OrreryError.invalidResponse";
    }
    return {};
}

const char* OrreryError::what() const noexcept { return what_.c_str(); }

std::string DiagnosticsInputError::description() const {
    switch (kind) {
    case Kind::emptyArchive: return "The log archive is empty or could not be read. Try again.";
    case Kind::archiveTooLarge: return archiveTooLargeSentence;
    case Kind::descriptionTooLong: return "The description is too long. Shorten it and try again.";
    }
    return {};
}

std::string DiagnosticsInputError::safeDescription() const {
    switch (kind) {
    case Kind::emptyArchive: return "DiagnosticsInputError.emptyArchive";
    case Kind::archiveTooLarge: return "DiagnosticsInputError.archiveTooLarge";
    case Kind::descriptionTooLong: return "DiagnosticsInputError.descriptionTooLong";
    }
    return {};
}

// Repeats the sentences of description() as literals, since a pointer into its temporary string
// would dangle; change both together.
const char* DiagnosticsInputError::what() const noexcept {
    switch (kind) {
    case Kind::emptyArchive: return "The log archive is empty or could not be read. Try again.";
    case Kind::archiveTooLarge: return archiveTooLargeSentence;
    case Kind::descriptionTooLong: return "The description is too long. Shorten it and try again.";
    }
    return "";
}

}  // namespace OrreryCore
