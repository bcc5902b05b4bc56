#pragma once
// What a transport hands back for any HTTP answer, whatever its status: the status, the
// header fields under lower-case names and the body bytes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OrreryTransport {

struct TransportResponse {
    std::int64_t status = 0;
    std::map<std::string, std::string> headers;  // every name in lower case
    std::string body;                            // bytes as received

    // Stores every name in lower case; of two names equal in lower case the later wins.
    static TransportResponse make(std::int64_t status, const std::vector<std::pair<std::string, std::string>>& fields,
                                  std::string body);

    // The field of this name in any letter case.
    std::optional<std::string> header(std::string_view name) const;

    friend bool operator==(const TransportResponse&, const TransportResponse&) = default;
};

}  // namespace OrreryTransport
