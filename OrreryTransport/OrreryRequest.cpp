/*
 * Finds and replaces header fields by comparing lower-cased names in a linear scan, and builds the
 * short text that logs show for a request.
 */
#include "OrreryTransport/OrreryRequest.h"

#include "OrreryCore/Url.h"

namespace OrreryTransport {

std::string lowercasedASCII(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Bytes outside A-Z pass unchanged, whatever the locale.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void OrreryRequest::setHeader(std::string_view name, std::string_view value) {
    const std::string wanted = lowercasedASCII(name);
    for (auto& field : headers) {
        if (lowercasedASCII(field.first) == wanted) {
            // The new spelling of the name replaces the old one too, while the position stays; the
            // first match ends the scan.
            field = {std::string(name), std::string(value)};
            return;
        }
    }
    headers.emplace_back(std::string(name), std::string(value));
}

std::optional<std::string> OrreryRequest::header(std::string_view name) const {
    const std::string wanted = lowercasedASCII(name);
    for (const auto& field : headers) {
        if (lowercasedASCII(field.first) == wanted) return field.second;
    }
    return std::nullopt;
}

std::string OrreryRequest::label() const {
    std::string text = method.empty() ? std::string("GET") : method;
    text += ' ';
    if (!url) return text + "?";
    const auto parsed = OrreryCore::Url::parse(*url);
    // An address that does not parse also gives "?", as in "GET ?".
    return text + (parsed ? parsed->path() : std::string("?"));
}

}  // namespace OrreryTransport
