#pragma once
// The one seam between the client and the network: hand over a finished request (and,
// for an upload, a file whose bytes are the body) and get back the HTTP answer, whatever
// its status. No HTTP answer at all is a TransportFailure; a triggered stop token may
// also end the exchange as TransportFailure::cancelled.

#include <filesystem>
#include <optional>
#include <stop_token>

#include <QCoroTask>

#include "OrreryTransport/OrreryRequest.h"
#include "OrreryTransport/TransportResponse.h"

namespace OrreryTransport {

class Transport {
public:
    virtual ~Transport() = default;
    virtual QCoro::Task<TransportResponse> send(OrreryRequest request, std::optional<std::filesystem::path> upload,
                                                std::stop_token stop) = 0;
};

}  // namespace OrreryTransport
