/*
 * Holds two independent pieces of state: a flag that taking it clears, and a ticket that outlives
 * the flag until it has been shown.
 */
#include "SumvaleSupport/SupportRequests.h"

#include <QPointer>

#include "RavuzUzov/Base/Uuid.h"

namespace SumvaleSupport {

void SupportRequests::request(const std::optional<std::string>& ticketID) {
    if (ticketID) {
        if (!RavuzUzov::Uuid::parse(*ticketID)) return;
        setPendingTicket(*ticketID);
    }
    // The ticket is set first, so a slot reacting to isRequestedChanged already finds it.
    setRequested(true);
}

bool SupportRequests::takeRequest() {
    const bool requested = isRequested_;
    setRequested(false);
    return requested;
}

QCoro::Task<> SupportRequests::showPendingTicket(ShowTicket show) {
    if (!pendingTicket_ || !show) co_return;
    const std::string ticketID = *pendingTicket_;
    // This object may be destroyed or given another ticket while show is suspended, hence the
    // guarded pointer and the copied ID.
    const QPointer<SupportRequests> self(this);
    const bool shown = co_await show(ticketID);
    // Compared before clearing: a newer ticket may have been tapped while this one loaded.
    if (shown && self && self->pendingTicket_ == ticketID) self->setPendingTicket(std::nullopt);
}

void SupportRequests::setPendingTicket(std::optional<std::string> ticketID) {
    if (pendingTicket_ == ticketID) return;
    pendingTicket_ = std::move(ticketID);
    emit pendingTicketChanged();
}

void SupportRequests::setRequested(bool requested) {
    if (isRequested_ == requested) return;
    isRequested_ = requested;
    emit isRequestedChanged();
}

}  // namespace SumvaleSupport
