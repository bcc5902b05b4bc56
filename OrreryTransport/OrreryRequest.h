#pragma once
// A request to the back end as the client builds it and the transport sends it: the
// finished address text, the method, the time-out, the header fields in the order they
// were set and an optional body. Plain C++: building a request never needs the network.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OrreryTransport {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct OrreryRequest {
    std::optional<std::string> url;  // absolute address text; none only in hand-made requests
    std::string method;              // "" reads as "GET"
    double timeoutSeconds = 12.0;    // the longest wait with nothing moving, fractions kept
    HeaderList headers;              // in the order set; names as the setter spelled them
    std::optional<std::string> body;
    // A larger cap on the answer body than the transport's own, for a download of a file
    // known to be that large; none, or a smaller one, keeps the transport's.
    std::optional<std::int64_t> answerBytesLimit;

    // Sets a field; a field of the same name in any letter case is replaced in place.
    void setHeader(std::string_view name, std::string_view value);
    // The value of the field with this name in any letter case.
    std::optional<std::string> header(std::string_view name) const;
    bool hasHeader(std::string_view name) const { return header(name).has_value(); }

    // "GET /sumvale/v1/health": the method ("GET" when unset), a blank and the address's
    // percent-encoded path, or "?" without an address. The only form of a request a log sees.
    std::string label() const;

    friend bool operator==(const OrreryRequest&, const OrreryRequest&) = default;
};

// ASCII lower case, the form every header name is compared and stored in.
std::string lowercasedASCII(std::string_view text);

}  // namespace OrreryTransport
