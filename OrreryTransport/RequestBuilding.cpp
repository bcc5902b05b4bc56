/*
 * Builds a finished OrreryRequest from a path, query items, an identity and a token, without
 * sending it. Control enters at makeRequest, which has endpointURL join the base address, project,
 * version and path, each piece but the base passing through encodePathPiece, and has encodeQuery
 * write the query. encodedPathSegment serves callers earlier, while they compose a path from an
 * identifier; its "%XX" escapes then pass through encodePathPiece unchanged. setJSONBody works on
 * a request that is already made.
 */
#include "OrreryTransport/RequestBuilding.h"

#include <cctype>
#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace OrreryTransport {

namespace {

// The cast matters where char is signed: a byte such as 0xC3 would arrive negative, which is
// undefined behaviour for the <cctype> functions.
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// RFC 3986 pchar without "%": unreserved, sub-delims, ":" and "@".
bool isPlainPathCharacter(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) != 0) return true;
    switch (c) {
        case '-': case '.': case '_': case '~':
        case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
        case ':': case '@':
            return true;
        default:
            return false;
    }
}

void appendEscaped(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    out += '%';
    // The high four bits come first, so 0x2F gives '2' then 'F' and is written "%2F".
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

}  // namespace

const std::set<std::string, std::less<>>& reservedHeaderNames() {
    // makeRequest lowers a name before looking it up here, so an entry holding a capital letter
    // would never match.
    static const std::set<std::string, std::less<>> names{
        "accept", "authorization", "x-orrery-bundle-id", "x-orrery-app-version",
        "x-orrery-build", "x-orrery-channel", "x-orrery-platform"};
    return names;
}

std::string encodePathPiece(std::string_view piece) {
    std::string out;
    out.reserve(piece.size());
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c == '/' || isPlainPathCharacter(c)) {
            out += c;
        } else if (c == '%' && i + 2 < piece.size() && isHexDigit(piece[i + 1]) && isHexDigit(piece[i + 2])) {
            // The bound keeps both digits inside the piece: "%4" at the very end is no escape and
            // goes out as "%254". After a kept "%", the two digits pass as plain characters on the
            // next turns.
            out += c;
        } else {
            appendEscaped(out, static_cast<unsigned char>(c));
        }
    }
    return out;
}

std::string encodedPathSegment(std::string_view identifier) {
    constexpr std::uint32_t kept = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;
    std::string out;
    out.reserve(identifier.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(identifier.data());
    const auto length = static_cast<std::int32_t>(identifier.size());
    std::int32_t offset = 0;
    while (offset < length) {
        const std::int32_t start = offset;
        UChar32 c = 0;
        // Moves offset past one whole character, or past an ill-formed sequence, for which c is
        // negative. The range from start to offset is thus what must be copied or escaped.
        U8_NEXT(bytes, offset, length, c);
        // The sign test comes before the category lookup because a negative c is no code point.
        // "a/é" becomes "a%2Fé", and "." becomes "%2E" although encodePathPiece would let it
        // stand.
        if (c == '-' || c == '_' || (c >= 0 && (U_GET_GC_MASK(c) & kept) != 0)) {
            out.append(identifier.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(offset - start)));
        } else {
            for (std::int32_t i = start; i < offset; ++i) appendEscaped(out, bytes[i]);
        }
    }
    return out;
}

std::string encodeQuery(const std::vector<QueryItem>& items) {
    std::string query;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) query += '&';
        query += OrreryCore::percentEncodeQueryItem(items[i].name);
        // No value writes the bare name, while an empty value still writes "name=".
        if (items[i].value) query += "=" + OrreryCore::percentEncodeQueryItem(*items[i].value);
    }
    std::string out;
    out.reserve(query.size());
    for (const char c : query) {
        if (c == '+') {
            out += "%2B";
        } else {
            out += c;
        }
    }
    return out;
}

OrreryCore::Url endpointURL(const OrreryCore::OrreryConfiguration& configuration, std::string_view path,
                            const std::vector<QueryItem>& query) {
    std::string text = configuration.baseURL.withEncodedQuery(std::nullopt).text();
    for (const std::string_view piece : {std::string_view(configuration.projectID), apiVersion, path}) {
        // A base that already ends in "/" gets no second one. Project "p" and path
        // "devices/check-in" append "p/v1/devices/check-in"; a path with a leading "/" would leave
        // an empty segment.
        if (text.empty() || text.back() != '/') text += '/';
        text += encodePathPiece(piece);
    }
    const auto withoutQuery = OrreryCore::Url::parse(text);
    // Every piece is encoded to the path grammar, so the address always forms; should it
    // not, the base address stands rather than a half-built one.
    if (!withoutQuery) return configuration.baseURL;
    if (query.empty()) return *withoutQuery;
    const auto withQuery = OrreryCore::Url::parse(text + "?" + encodeQuery(query));
    return withQuery ? *withQuery : *withoutQuery;
}

OrreryRequest makeRequest(const OrreryCore::OrreryConfiguration& configuration, const OrreryCore::ClientIdentity& identity,
                          const RequestParts& parts) {
    OrreryRequest request;
    request.url = endpointURL(configuration, parts.path, parts.query).text();
    request.method = parts.method;
    // The short wait needs an exact match of the path; parts.timeoutSeconds, applied further down,
    // overrides either value.
    request.timeoutSeconds = parts.path == checkInPath ? checkInTimeoutSeconds : defaultTimeoutSeconds;
    request.setHeader("Accept", jsonMediaType);
    request.setHeader("X-Orrery-Bundle-ID", identity.bundleID);
    request.setHeader("X-Orrery-App-Version", identity.version);
    request.setHeader("X-Orrery-Build", identity.build);
    if (!identity.channel.rawValue.empty()) request.setHeader("X-Orrery-Channel", identity.channel.rawValue);
    request.setHeader("X-Orrery-Platform", OrreryCore::rawValue(identity.platform));
    if (parts.token) request.setHeader("Authorization", "Bearer " + *parts.token);
    if (parts.timeoutSeconds) request.timeoutSeconds = *parts.timeoutSeconds;
    for (const auto& [name, value] : parts.extraHeaders) {
        if (request.hasHeader(name)) continue;
        // Needed besides hasHeader: without a channel or a token those headers are unset, and an
        // extra header could otherwise supply them.
        if (reservedHeaderNames().contains(lowercasedASCII(name))) continue;
        request.setHeader(name, value);
    }
    return request;
}

void setJSONBody(OrreryRequest& request, std::string json) {
    request.body = std::move(json);
    request.setHeader("Content-Type", jsonMediaType);
}

}  // namespace OrreryTransport
