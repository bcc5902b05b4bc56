/*
 * Builds responses and looks up their header fields; both sides fold names with lowercasedASCII,
 * and a change to one must be made to the other or lookups miss.
 */
#include "OrreryTransport/TransportResponse.h"

#include "OrreryTransport/OrreryRequest.h"

namespace OrreryTransport {

TransportResponse TransportResponse::make(std::int64_t status,
                                          const std::vector<std::pair<std::string, std::string>>& fields,
                                          std::string body) {
    TransportResponse response;
    response.status = status;
    // Assigning through operator[] overwrites an earlier value; emplace would keep the first one.
    for (const auto& [name, value] : fields) response.headers[lowercasedASCII(name)] = value;
    response.body = std::move(body);
    return response;
}

std::optional<std::string> TransportResponse::header(std::string_view name) const {
    const auto found = headers.find(lowercasedASCII(name));
    // An absent field gives nullopt, a field sent without a value an empty string.
    if (found == headers.end()) return std::nullopt;
    return found->second;
}

}  // namespace OrreryTransport
