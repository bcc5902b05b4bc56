/*
 * Scans for ':' and '=' and decides from the bytes before each one whether a URL or a secret value
 * follows. Untouched text is copied in stretches, from the end of the last replacement to the
 * start of the next value, while URLs are taken apart by their own helper. The word lists and byte
 * sets come from one shared table object. After a replacement the scan resumes at the end of the
 * replaced part, so its bytes are not examined again.
 */
#include "diagnostics/DiagnosticRedaction.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace OrreryDiagnostics::DiagnosticRedaction {

namespace {

using ByteSet = std::array<bool, 256>;

ByteSet byteSet(std::string_view bytes) {
    ByteSet set{};
    // Without the cast, a byte above 127 would be a negative index where char is signed.
    for (const char b : bytes) set[static_cast<unsigned char>(b)] = true;
    return set;
}

// Built once, on first use, and only read afterwards.
struct Tables {
    // The words in these three lists must be lower case, because the comparison folds only the
    // text.
    std::vector<std::string_view> schemes{"rtsp", "rtsps", "http", "https", "ws", "wss"};
    std::vector<std::string_view> headerNames{"content-base", "content-location", "authorization", "a=control"};
    std::vector<std::string_view> secretKeys{"password",  "passwd",    "pwd",           "secret",
                                             "token",     "apikey",    "api_key",       "accesskey",
                                             "access_key", "rtspalias", "authorization", "grant",
                                             "configurationurl", "configuration_url"};
    // Holds all of urlEnd plus '/', '?' and '#', so the authority stops no later than the URL
    // does.
    ByteSet authorityEnd = byteSet(std::string_view(" \t\r\n\"'<>\\/?#", 12));
    ByteSet urlEnd = byteSet(" \t\r\n\"'<>\\");
    // '&', ';' and ',' end a plain value too, so "token=abc&x=1" loses only "abc".
    ByteSet plainValueEnd = byteSet(" \t\r\n\"'<>\\&;,");
    ByteSet quotedValueEnd = byteSet("\"\r\n");
    // Spaces do not end a header value, so "Authorization: Basic abc" loses both words after the
    // colon.
    ByteSet headerValueEnd = byteSet("\r\n\\");
    std::array<unsigned char, 256> lower{};

    Tables() {
        // Only A to Z change; bytes of multi-byte UTF-8 characters map to themselves.
        for (int b = 0; b < 256; ++b) lower[static_cast<std::size_t>(b)] = static_cast<unsigned char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
    }
};

// The language initialises a function-local static once, even when several threads make the first
// call together.
const Tables& tables() {
    static const Tables instance;
    return instance;
}

// Whether text[0, end) ends with one of the words, ASCII letters compared without case;
// compared from the last byte backwards.
bool endsWithWord(std::string_view text, std::size_t end, const std::vector<std::string_view>& words, const Tables& t) {
    for (const auto word : words) {
        // A word longer than the text before end cannot match, and skipping it keeps at - 1 from
        // running below zero.
        if (word.size() > end) continue;
        std::size_t i = word.size();
        std::size_t at = end;
        while (i > 0 && t.lower[static_cast<unsigned char>(text[at - 1])] == static_cast<unsigned char>(word[i - 1])) {
            --i;
            --at;
        }
        // The byte before the word is not looked at, so "userPassword" matches "password" as well.
        if (i == 0) return true;
    }
    return false;
}

// Gives text.size() when no byte of the set follows, so the result can be used directly as an
// exclusive end.
std::size_t endOf(std::string_view text, std::size_t from, const ByteSet& set) {
    while (from < text.size() && !set[static_cast<unsigned char>(text[from])]) ++from;
    return from;
}

// Takes the URL after "://" in two parts, where rest begins at the first '/', '?' or '#'. For
// example "user:pw@host" and "/a/b?x=1&y#f" give
// "<redacted>@host/<redacted>/<redacted>?x=<redacted>&y#<redacted>".
void appendRedactedURL(std::string& out, std::string_view authority, std::string_view rest) {
    // The last '@' counts, so a password that itself contains one is replaced whole: "a:b@c@host"
    // gives "<redacted>@host".
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        out.append(marker).append(authority.substr(at));
    } else {
        out.append(authority);
    }
    const auto hash = rest.find('#');
    // The fragment is cut off first, because a '?' after '#' belongs to the fragment and starts no
    // query. With no '#', substr takes the whole text.
    const std::string_view beforeFragment = rest.substr(0, hash);
    const auto question = beforeFragment.find('?');
    const std::string_view path = beforeFragment.substr(0, question);

    // Every non-empty path piece goes; the slashes stay.
    std::size_t start = 0;
    for (;;) {
        const auto slash = path.find('/', start);
        const auto piece = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!piece.empty()) out.append(marker);
        if (slash == std::string_view::npos) break;
        out.push_back('/');
        start = slash + 1;
    }

    if (question != std::string_view::npos) {
        out.push_back('?');
        const std::string_view query = beforeFragment.substr(question + 1);
        std::size_t itemStart = 0;
        for (;;) {
            const auto amp = query.find('&', itemStart);
            const auto item = query.substr(itemStart, amp == std::string_view::npos ? std::string_view::npos : amp - itemStart);
            const auto equals = item.find('=');
            // An item without '=' or with nothing after it has no value to hide and is copied as
            // it is.
            if (equals != std::string_view::npos && equals + 1 < item.size()) {
                out.append(item.substr(0, equals + 1)).append(marker);
            } else {
                out.append(item);
            }
            if (amp == std::string_view::npos) break;
            out.push_back('&');
            itemStart = amp + 1;
        }
    }

    if (hash != std::string_view::npos) {
        out.push_back('#');
        if (hash + 1 < rest.size()) out.append(marker);
    }
}

}  // namespace

std::string redact(std::string_view text) {
    const Tables& t = tables();
    const std::size_t n = text.size();
    std::string out;
    out.reserve(n);
    // Input before this index is already dealt with, either copied or replaced; k never falls
    // behind it.
    std::size_t copied = 0;
    std::size_t k = 0;
    while (k < n) {
        const char b = text[k];
        if (b != ':' && b != '=') {
            ++k;
            continue;
        }
        if (b == ':' && k + 2 < n && text[k + 1] == '/' && text[k + 2] == '/' && endsWithWord(text, k, t.schemes, t)) {
            const std::size_t authorityStart = k + 3;
            const std::size_t authorityEnd = endOf(text, authorityStart, t.authorityEnd);
            const std::size_t urlEnd = endOf(text, authorityEnd, t.urlEnd);
            out.append(text.substr(copied, authorityStart - copied));
            appendRedactedURL(out, text.substr(authorityStart, authorityEnd - authorityStart),
                              text.substr(authorityEnd, urlEnd - authorityEnd));
            // Jumping to the end of the URL keeps the ':' and '=' inside it away from the key
            // rules below.
            copied = k = urlEnd;
            continue;
        }

        // Walks back over blanks and one closing quote to the end of the key, so the JSON text
        // "token" : "abc" is recognised by its bare key and becomes "token" : "<redacted>".
        std::size_t keyEnd = k;
        while (keyEnd > 0 && (text[keyEnd - 1] == ' ' || text[keyEnd - 1] == '\t')) --keyEnd;
        bool quoted = false;
        if (keyEnd > 0 && text[keyEnd - 1] == '"') {
            --keyEnd;
            quoted = true;
        }
        enum class Value { none, header, plainOrQuoted } value = Value::none;
        if (keyEnd > 0) {
            // "authorization" is in both lists: unquoted before ':' it is a header and loses the
            // rest of its line; otherwise its value ends like that of other keys.
            if (b == ':' && !quoted && endsWithWord(text, keyEnd, t.headerNames, t)) {
                value = Value::header;
            } else if (endsWithWord(text, keyEnd, t.secretKeys, t)) {
                value = Value::plainOrQuoted;
            }
        }
        if (value == Value::none) {
            ++k;
            continue;
        }
        std::size_t valueStart = k + 1;
        if (b == ':') {
            while (valueStart < n && (text[valueStart] == ' ' || text[valueStart] == '\t')) ++valueStart;
        }
        if (valueStart >= n) {
            ++k;
            continue;
        }
        std::size_t valueEnd;
        if (value == Value::header) {
            valueEnd = endOf(text, valueStart, t.headerValueEnd);
        } else if (text[valueStart] == '"') {
            ++valueStart;  // the quotes stay; a backslash escapes nothing here
            valueEnd = endOf(text, valueStart, t.quotedValueEnd);
        } else {
            valueEnd = endOf(text, valueStart, t.plainValueEnd);
        }
        // An empty value gets no marker; stepping one byte on keeps the loop moving.
        if (valueEnd == valueStart) {
            ++k;
            continue;
        }
        out.append(text.substr(copied, valueStart - copied)).append(marker);
        copied = k = valueEnd;
    }
    // When a value ran to the end of the text, copied equals n and substr gives an empty view.
    out.append(text.substr(copied));
    return out;
}

}  // namespace OrreryDiagnostics::DiagnosticRedaction
