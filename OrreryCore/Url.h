#pragma once
// Absolute URLs, read strictly by RFC 3986: only the characters the grammar allows, every
// "%" followed by two hexadecimal digits, and no normalisation. A parsed URL keeps its
// text as given and compares by that text. Components are offered in their
// percent-encoded forms; the decoded forms are separate calls.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RavuzUzov/Base/JsonFwd.h"

namespace OrreryCore {

class Url {
public:
    struct QueryItem {
        std::string name;                  // percent-decoded
        std::optional<std::string> value;  // none for an item without "=", "" for "name="
        friend bool operator==(const QueryItem&, const QueryItem&) = default;
    };

    // Absolute URLs only: a text without a scheme is no URL here.
    static std::optional<Url> parse(std::string_view text);

    const std::string& text() const { return text_; }
    const std::string& scheme() const { return scheme_; }
    // Authority parts; all absent when the URL has no "//" authority.
    const std::optional<std::string>& user() const { return user_; }
    const std::optional<std::string>& password() const { return password_; }
    const std::optional<std::string>& host() const { return host_; }
    // The port digits as written; present (possibly empty) whenever a ":" follows the host.
    const std::optional<std::string>& port() const { return port_; }
    const std::string& path() const { return path_; }
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

    // The percent-decoded path; none when the decoded bytes are not UTF-8.
    std::optional<std::string> decodedPath() const;
    // "/" for a rooted path, then every non-empty segment, percent-decoded.
    std::vector<std::string> pathComponents() const;
    // The "&"-separated items of the query, names and values percent-decoded ("+" stays
    // "+"). None when there is no query or an item does not decode to UTF-8; an empty
    // query gives an empty list.
    std::optional<std::vector<QueryItem>> queryItems() const;

    // Rebuilt copies; none when the result would not be a valid URL.
    std::optional<Url> withScheme(std::string_view scheme) const;
    // Sets the query to these items, encoding names and values.
    Url withQueryItems(const std::vector<QueryItem>& items) const;
    // The query as raw, already-encoded items (kept byte for byte).
    Url withEncodedQuery(std::optional<std::string> query) const;
    // Appends a path component: one "/" separates it from the path unless the path
    // already ends in one; a "/" inside the component separates further segments; other
    // characters outside the path grammar are percent-encoded.
    Url appendingPathComponent(std::string_view component) const;

    friend bool operator==(const Url& a, const Url& b) { return a.text_ == b.text_; }

private:
    Url() = default;
    void rebuildText();

    std::string text_;
    std::string scheme_;
    std::optional<std::string> user_;
    std::optional<std::string> password_;
    std::optional<std::string> host_;
    std::optional<std::string> port_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

// Percent-decodes; none for a malformed escape or bytes that are not UTF-8.
std::optional<std::string> percentDecode(std::string_view text);
// Encodes a query-item name or value: everything but unreserved characters and the
// sub-delimiters and separators that carry no meaning inside one item.
std::string percentEncodeQueryItem(std::string_view text);

// Coded as its text; a text that is not an absolute URL fails the read.
Url decodeUrl(const RavuzUzov::Json::Reader& reader);
std::optional<Url> decodeOptionalUrl(const RavuzUzov::Json::Reader& object, std::string_view key);
RavuzUzov::Json::Value toJson(const Url& url);

}  // namespace OrreryCore
