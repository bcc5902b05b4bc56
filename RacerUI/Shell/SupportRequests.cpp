/*
 * Request stores the ticket before it raises the flag, so a listener to the flag already sees the
 * new ticket; takeRequest lowers the flag but keeps the ticket.
 */
#include "RacerUI/Shell/SupportRequests.h"

namespace RacerUI {

void SupportRequests::request(std::optional<std::string> ticketID) {
    if (pendingTicket_ != ticketID) {
        pendingTicket_ = std::move(ticketID);
        emit pendingTicketChanged();
    }
    if (!isRequested_) {
        isRequested_ = true;
        emit isRequestedChanged();
    }
}

bool SupportRequests::takeRequest() {
    if (!isRequested_) return false;
    isRequested_ = false;
    emit isRequestedChanged();
    return true;
}

}  // namespace RacerUI
