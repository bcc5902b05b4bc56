#pragma once
// The production transport over Qt Network. Every request gets a manager of its own,
// deleted after the exchange (on a thread of its own, not the caller's): no connection,
// cookie or cache entry outlives it. A 3xx is
// the answer (redirects are never followed), TLS errors are never ignored, and nothing
// waits for connectivity.
//
// Time-outs are timers of our own, so a failure says why it stopped: the request's
// time-out is the longest wait with no byte moving either way, and the whole exchange
// may last that long too, or uploadTimeoutSeconds(size) when a file is uploaded. The
// file is streamed from disk, never read whole. An answer body larger than
// maximumBodyBytes (or the request's larger `answerBytesLimit`) ends the exchange as a
// failure, so a misbehaving server cannot exhaust the memory.

#include <cstdint>

#include "OrreryTransport/OrreryTransport.h"

namespace OrreryTransport {

class QtNetworkTransport final : public Transport {
public:
    static constexpr std::int64_t maximumBodyBytes = 64LL * 1024 * 1024;

    // max(60, size / 32,768) seconds, the division exact; 60 for a size that cannot be read.
    static double uploadTimeoutSeconds(std::optional<std::uintmax_t> size);

    QCoro::Task<TransportResponse> send(OrreryRequest request, std::optional<std::filesystem::path> upload,
                                        std::stop_token stop) override;
};

}  // namespace OrreryTransport
