/*
 * Composes the text of a TransportFailure once, in the constructor, so that what() can hand out a
 * pointer into the object itself and stay noexcept.
 */
#include "OrreryTransport/TransportErrors.h"

#include <utility>

namespace OrreryTransport {

namespace {
const char* kindName(TransportFailure::Kind kind) {
    switch (kind) {
        case TransportFailure::Kind::cancelled: return "cancelled";
        case TransportFailure::Kind::timedOut: return "timedOut";
        case TransportFailure::Kind::badServerResponse: return "badServerResponse";
        case TransportFailure::Kind::other: return "other";
    }
    return "other";
}
}  // namespace

TransportFailure::TransportFailure(Kind kind, std::string detail) : kind(kind), detail(std::move(detail)) {
    text_ = std::string("TransportFailure.") + kindName(kind);
    // `this->` reaches the member, since the parameter `detail` has been moved from. Kind timedOut
    // with "IdleTimeout" gives "TransportFailure.timedOut (IdleTimeout)"; an empty detail adds no
    // parentheses.
    if (!this->detail.empty()) text_ += " (" + this->detail + ")";
}

}  // namespace OrreryTransport
