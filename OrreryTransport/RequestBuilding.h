#pragma once
// How every request to the back end is formed: the endpoint address under
// base/project/"v1", the identity headers, the bearer token, the caller's extra headers
// and the JSON body. Pure and infallible: nothing here touches the network.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "OrreryCore/ClientIdentity.h"
#include "OrreryCore/OrreryConfiguration.h"
#include "OrreryCore/Url.h"
#include "OrreryTransport/OrreryRequest.h"

namespace OrreryTransport {

using QueryItem = OrreryCore::Url::QueryItem;

inline constexpr std::string_view apiVersion = "v1";
inline constexpr double defaultTimeoutSeconds = 12.0;
inline constexpr double checkInTimeoutSeconds = 3.0;
inline constexpr std::string_view checkInPath = "devices/check-in";
inline constexpr std::string_view jsonMediaType = "application/json";

// The seven names an extra header may never set, in lower case.
const std::set<std::string, std::less<>>& reservedHeaderNames();

// One piece of a path: every character outside the path grammar is percent-encoded, a
// "/" still separates segments, and an existing "%XX" escape is kept, so a piece that is
// already encoded goes out once ("a%2Fb" stays "a%2Fb", never "a%252Fb").
std::string encodePathPiece(std::string_view piece);
// One identifier as one path segment: letters, marks and digits of any script, "-" and "_"
// stay; every other character becomes its UTF-8 bytes as "%XX" (a "/" too, so the identifier
// stays one segment). A byte that is not UTF-8 is escaped alone. endpointURL keeps these
// escapes and escapes the remaining non-ASCII letters to their UTF-8 bytes.
std::string encodedPathSegment(std::string_view identifier);
// The query of these items, each name and value encoded as query text, then every "+"
// written "%2B" so that no server reads it as a blank.
std::string encodeQuery(const std::vector<QueryItem>& items);

OrreryCore::Url endpointURL(const OrreryCore::OrreryConfiguration& configuration, std::string_view path,
                            const std::vector<QueryItem>& query);

struct RequestParts {
    std::string path{};
    std::vector<QueryItem> query{};
    std::string method = "GET";
    std::optional<std::string> token{};
    HeaderList extraHeaders{};
    std::optional<double> timeoutSeconds{};
};

OrreryRequest makeRequest(const OrreryCore::OrreryConfiguration& configuration, const OrreryCore::ClientIdentity& identity,
                          const RequestParts& parts);

// Sets the body bytes and then "Content-Type: application/json", which therefore
// replaces a Content-Type an extra header gave.
void setJSONBody(OrreryRequest& request, std::string json);

}  // namespace OrreryTransport
