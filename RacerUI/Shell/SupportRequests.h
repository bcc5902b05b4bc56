#pragma once
// Support tickets opened from notifications or the Help menu, waiting for the running game
// to show the Support page. Owned by the shell model and created empty with it.
// Stands in until the support hookup exists: it keeps the pending request and nothing else.

#include <optional>
#include <string>

#include <QObject>

namespace RacerUI {

class SupportRequests : public QObject {
    Q_OBJECT

public:
    explicit SupportRequests(QObject* parent = nullptr) : QObject(parent) {}

    bool isRequested() const { return isRequested_; }
    const std::optional<std::string>& pendingTicket() const { return pendingTicket_; }

    // Records a pending request; each field changes (and notifies) only when different.
    void request(std::optional<std::string> ticketID);
    // Whether a request was pending; a pending request is cleared with one notification.
    bool takeRequest();

signals:
    void isRequestedChanged();
    void pendingTicketChanged();

private:
    bool isRequested_ = false;
    std::optional<std::string> pendingTicket_;
};

}  // namespace RacerUI
