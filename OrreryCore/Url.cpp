/*
 * Splits an absolute URL's text into its components, checks each against its own character set,
 * and derives changed copies. Parsing cuts from the outside in: scheme, fragment, query,
 * authority, and what is left is the path. Components are stored still encoded, so joining them
 * gives back the parsed text; decoding happens only when a caller asks for path components or
 * query items. The deriving methods copy the URL, replace one component and then call
 * rebuildText(), because text() and equality read the joined text and not the components.
 */
#include "OrreryCore/Url.h"

#include "RavuzUzov/Base/Json.h"
#include "RavuzUzov/Base/Text.h"

namespace OrreryCore {

namespace {

bool isAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) {
    switch (c) {
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
        return true;
    default: return false;
    }
}
// "%" passes here without a look at what follows it, so a caller must check the escapes
// separately, as parse() does for the whole text.
bool isPchar(char c) { return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@' || c == '%'; }

// Requires a character that isHex() accepts; anything else falls through to the last line and
// gives a meaningless number.
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return c - 'a' + 10;
}

// Every "%" starts a complete escape.
bool escapesAreWellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // The bounds test comes first so that neither digit is read past the end. For "%41" the
        // index 0 + 2 is below the size 3 and passes; "%4" has size 2 and fails.
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
        i += 2;
    }
    return true;
}

// True for empty text, so a validator that must refuse an empty part tests for that itself.
template <class Pred>
bool all(std::string_view text, Pred pred) {
    for (const char c : text) {
        if (!pred(c)) return false;
    }
    return true;
}

bool validScheme(std::string_view scheme) {
    if (scheme.empty() || !isAlpha(scheme[0])) return false;
    return all(scheme, [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; });
}

bool validUserInfo(std::string_view text) {
    return all(text, [](char c) { return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '%'; });
}

bool validRegName(std::string_view text) {
    return all(text, [](char c) { return isUnreserved(c) || isSubDelim(c) || c == '%'; });
}

// Unlike a registered name, ":" is allowed and "%" is not. The address itself is not checked for
// form, only its characters.
bool validIpLiteral(std::string_view text) {  // the part between "[" and "]"
    if (text.empty()) return false;
    return all(text, [](char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; });
}

bool validPort(std::string_view text) {
    // The limit of five digits also keeps the sum below from overflowing. Empty text passes with
    // value 0, "00080" passes as 80, and "65536" fails the range test.
    if (text.size() > 5 || !all(text, isDigit)) return false;
    int value = 0;
    for (const char c : text) value = value * 10 + (c - '0');
    return value <= 65535;
}

bool validPath(std::string_view text) {
    return all(text, [](char c) { return isPchar(c) || c == '/'; });
}

bool validQueryOrFragment(std::string_view text) {
    return all(text, [](char c) { return isPchar(c) || c == '/' || c == '?'; });
}

// Encodes every byte outside `keep`.
template <class Keep>
std::string percentEncode(std::string_view text, Keep keep) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (keep(c)) {
            out.push_back(c);
        } else {
            // Where char is signed, a byte above 0x7F would be negative and index outside the
            // digit table. As unsigned, 0xE9 gives 14 and 9, written "%E9".
            const auto b = static_cast<unsigned char>(c);
            out.push_back('%');
            out.push_back(digits[b >> 4]);
            out.push_back(digits[b & 0xF]);
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return std::nullopt;
        out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
        i += 2;
    }
    // UTF-8 is checked on the finished bytes, not per escape, since one character may span
    // several: "%C3%A9" is valid only as a pair.
    if (!RavuzUzov::Text::isValidUtf8(out)) return std::nullopt;
    return out;
}

// "%" is encoded too, so text that already holds escapes is encoded again: "%20" becomes "%2520".
// That is what lets queryItems() return exactly the name or value given here. "#" is encoded as
// well and so cannot begin a fragment.
std::string percentEncodeQueryItem(std::string_view text) {
    // "&", "=" and "+" are left to mean what servers read them as: separators and space.
    return percentEncode(text, [](char c) {
        return isUnreserved(c) || (isSubDelim(c) && c != '&' && c != '=' && c != '+') || c == ':' || c == '@' ||
               c == '/' || c == '?';
    });
}

std::optional<Url> Url::parse(std::string_view text) {
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F) return std::nullopt;
    }
    // Checking the whole text once is enough for every component: the delimiters cut at below are
    // not hexadecimal digits, so no cut can fall inside a well-formed escape.
    if (!escapesAreWellFormed(text)) return std::nullopt;

    Url url;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view scheme = text.substr(0, colon);
    if (!validScheme(scheme)) return std::nullopt;
    url.scheme_ = std::string(scheme);

    std::string_view rest = text.substr(colon + 1);
    // The fragment is cut before the query because it may contain "?": in "a:b?c#d?e" the query is
    // "c" and the fragment "d?e". Both go before the authority and path are read, since either may
    // contain "/".
    if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
        const auto fragment = rest.substr(hash + 1);
        if (!validQueryOrFragment(fragment)) return std::nullopt;
        url.fragment_ = std::string(fragment);
        rest = rest.substr(0, hash);
    }
    if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
        const auto query = rest.substr(question + 1);
        if (!validQueryOrFragment(query)) return std::nullopt;
        url.query_ = std::string(query);
        rest = rest.substr(0, question);
    }

    if (rest.substr(0, 2) == "//") {
        rest = rest.substr(2);
        const std::size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);

        // Cutting at the first "@" leaves any second one in the host, where validation refuses it.
        if (const std::size_t at = authority.find('@'); at != std::string_view::npos) {
            const auto userInfo = authority.substr(0, at);
            if (!validUserInfo(userInfo)) return std::nullopt;
            const std::size_t separator = userInfo.find(':');
            url.user_ = std::string(userInfo.substr(0, separator));
            if (separator != std::string_view::npos) url.password_ = std::string(userInfo.substr(separator + 1));
            authority = authority.substr(at + 1);
        }
        std::string_view hostText;
        std::string_view afterHost;
        if (!authority.empty() && authority[0] == '[') {
            const std::size_t close = authority.find(']');
            if (close == std::string_view::npos || !validIpLiteral(authority.substr(1, close - 1))) return std::nullopt;
            // The brackets stay part of the host, so the colons inside them cannot be mistaken for
            // the port separator when the text is rebuilt.
            hostText = authority.substr(0, close + 1);
            afterHost = authority.substr(close + 1);
        } else {
            const std::size_t portColon = authority.find(':');
            hostText = authority.substr(0, portColon);
            afterHost = portColon == std::string_view::npos ? std::string_view{} : authority.substr(portColon);
            if (!validRegName(hostText)) return std::nullopt;
        }
        if (!afterHost.empty()) {
            if (afterHost[0] != ':' || !validPort(afterHost.substr(1))) return std::nullopt;
            url.port_ = std::string(afterHost.substr(1));
        }
        url.host_ = std::string(hostText);
    }
    if (!validPath(rest)) return std::nullopt;
    url.path_ = std::string(rest);
    url.text_ = std::string(text);
    return url;
}

void Url::rebuildText() {
    std::string out = scheme_ + ":";
    if (host_) {
        out += "//";
        if (user_) {
            out += *user_;
            if (password_) out += ":" + *password_;
            out += "@";
        }
        out += *host_;
        if (port_) out += ":" + *port_;
    }
    out += path_;
    if (query_) out += "?" + *query_;
    if (fragment_) out += "#" + *fragment_;
    text_ = std::move(out);
}

std::optional<std::string> Url::decodedPath() const { return percentDecode(path_); }

std::vector<std::string> Url::pathComponents() const {
    std::vector<std::string> components;
    if (!path_.empty() && path_[0] == '/') components.emplace_back("/");
    std::size_t start = 0;
    // Splitting comes before decoding, so an encoded slash stays inside its segment: "/a%2Fb//c/"
    // gives "/", "a/b" and "c". After a trailing slash, start equals the size, which find and
    // substr accept; the empty segment is then skipped.
    while (start <= path_.size()) {
        const std::size_t slash = path_.find('/', start);
        const auto segment = std::string_view(path_).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!segment.empty()) {
            // A segment whose escapes are not UTF-8 is kept as written.
            components.push_back(percentDecode(segment).value_or(std::string(segment)));
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return components;
}

std::optional<std::vector<Url::QueryItem>> Url::queryItems() const {
    if (!query_) return std::nullopt;
    std::vector<QueryItem> items;
    // Without this return the loop would report one item with an empty name.
    if (query_->empty()) return items;
    const std::string_view query = *query_;
    std::size_t start = 0;
    while (true) {
        const std::size_t amp = query.find('&', start);
        const auto item = query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
        // Only the first "=" separates, so "a=b=c" gives name "a" and value "b=c". As "&" and "="
        // are found before decoding, "%26" and "%3D" remain data. Empty items between two "&" are
        // kept, with an empty name and no value.
        const std::size_t equals = item.find('=');
        auto name = percentDecode(item.substr(0, equals));
        if (!name) return std::nullopt;
        std::optional<std::string> value;
        if (equals != std::string_view::npos) {
            value = percentDecode(item.substr(equals + 1));
            if (!value) return std::nullopt;
        }
        items.push_back({std::move(*name), std::move(value)});
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return items;
}

std::optional<Url> Url::withScheme(std::string_view scheme) const {
    if (!validScheme(scheme)) return std::nullopt;
    Url copy = *this;
    copy.scheme_ = std::string(scheme);
    copy.rebuildText();
    return copy;
}

// An empty list gives a present but empty query, so the text gains a bare "?"; removing the query
// takes withEncodedQuery(std::nullopt).
Url Url::withQueryItems(const std::vector<QueryItem>& items) const {
    std::string query;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) query += '&';
        query += percentEncodeQueryItem(items[i].name);
        if (items[i].value) query += "=" + percentEncodeQueryItem(*items[i].value);
    }
    return withEncodedQuery(std::move(query));
}

Url Url::withEncodedQuery(std::optional<std::string> query) const {
    Url copy = *this;
    copy.query_ = std::move(query);
    copy.rebuildText();
    return copy;
}

// The component is plain text, not encoded text: "a b%" is appended as "a%20b%25". An empty
// component only makes sure that the path ends in "/", and a leading "/" adds an empty segment:
// "/x" on "/a" gives "/a//x".
Url Url::appendingPathComponent(std::string_view component) const {
    Url copy = *this;
    std::string segments;
    // Encode each segment on its own so that "/" inside the component still separates.
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = component.find('/', start);
        segments += percentEncode(component.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start),
                                  [](char c) { return isPchar(c) && c != '%'; });
        if (slash == std::string_view::npos) break;
        segments += '/';
        start = slash + 1;
    }
    if (copy.path_.empty() || copy.path_.back() != '/') copy.path_ += '/';
    copy.path_ += segments;
    copy.rebuildText();
    return copy;
}

Url decodeUrl(const RavuzUzov::Json::Reader& reader) {
    auto url = Url::parse(reader.string());
    // The dereference below relies on corrupted() not returning.
    if (!url) reader.corrupted("not an absolute URL");
    return *url;
}

// Only an absent member gives none; one that is present but malformed fails the read through
// decodeUrl().
std::optional<Url> decodeOptionalUrl(const RavuzUzov::Json::Reader& object, std::string_view key) {
    const auto member = object.optionalField(key);
    if (!member) return std::nullopt;
    return decodeUrl(*member);
}

RavuzUzov::Json::Value toJson(const Url& url) { return url.text(); }

}  // namespace OrreryCore
