#pragma once
// The two errors below the client: a cancelled operation, which every layer passes up
// unchanged and never wraps, and a transport that got no usable HTTP answer.

#include <exception>
#include <string>

#include "OrreryCore/SafeLoggable.h"

namespace OrreryTransport {

// The operation's stop token was triggered, or the exchange was cancelled under it.
struct CancellationError : std::exception, OrreryCore::SafeLoggable {
    const char* what() const noexcept override { return "The operation was cancelled."; }
    std::string safeDescription() const override { return "CancellationError"; }
    friend bool operator==(const CancellationError&, const CancellationError&) { return true; }
};

// No HTTP answer: the exchange was cancelled, timed out, the peer sent something that is
// not HTTP, or anything else went wrong on the way. `detail` is log-safe by construction:
// the network layer's error name ("RemoteHostClosedError"), never an address or a header.
struct TransportFailure : std::exception, OrreryCore::SafeLoggable {
    enum class Kind { cancelled, timedOut, badServerResponse, other };

    TransportFailure(Kind kind, std::string detail);

    Kind kind;
    std::string detail;

    const char* what() const noexcept override { return text_.c_str(); }
    std::string safeDescription() const override { return text_; }

    friend bool operator==(const TransportFailure& a, const TransportFailure& b) {
        return a.kind == b.kind && a.detail == b.detail;
    }

private:
    std::string text_;
};

}  // namespace OrreryTransport
