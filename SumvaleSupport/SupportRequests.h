#pragma once
// Support asked for from outside the Support page: from the Help menu, or for one ticket by a
// tapped reply notification. The shell takes the request and opens the Support page; the
// support view host then opens the pending ticket. One per shell model, main thread only.
//
// A ticket ID that is no UUID is dropped without a trace. A request without a ticket keeps a
// ticket already pending. Each property notifies only when its value changes.

#include <QObject>
#include <QString>

#ifndef Q_MOC_RUN
#include <functional>
#include <optional>
#include <string>

#include <QCoroTask>
#endif

namespace SumvaleSupport {

class SupportRequests : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString pendingTicketID READ qPendingTicketID NOTIFY pendingTicketChanged)
    Q_PROPERTY(bool isRequested READ isRequested NOTIFY isRequestedChanged)

public:
    // Loads and shows the ticket; true when that ticket is now shown.
    using ShowTicket = std::function<QCoro::Task<bool>(std::string ticketID)>;

    explicit SupportRequests(QObject* parent = nullptr) : QObject(parent) {}

    const std::optional<std::string>& pendingTicket() const { return pendingTicket_; }
    bool isRequested() const { return isRequested_; }

    // Records a request, for the ticket when one is given.
    void request(const std::optional<std::string>& ticketID);
    // Whether Support was asked for; clears the request (the pending ticket stays).
    bool takeRequest();
    // Shows the pending ticket, if any, and clears it when that ticket was shown and is still
    // the pending one; a ticket that could not be shown, or a newer one, stays pending.
    QCoro::Task<> showPendingTicket(ShowTicket show);

    QString qPendingTicketID() const { return QString::fromStdString(pendingTicket_.value_or("")); }

signals:
    void pendingTicketChanged();
    void isRequestedChanged();

private:
    void setPendingTicket(std::optional<std::string> ticketID);
    void setRequested(bool requested);

    std::optional<std::string> pendingTicket_;
    bool isRequested_ = false;
};

}  // namespace SumvaleSupport
