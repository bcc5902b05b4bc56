#pragma once
// Support replies as desktop notifications, and the application's end of the remote-push
// channel the support desk was made for. One handler per process, main thread only.
//
// Remote push does not exist on this desktop: registration fails at once (one notice line)
// and no device token ever arrives. The ticket list is polled instead: after every check-in
// the account model applied, while reply notifications are switched on for the support
// model's owner, the list is refreshed, and each listed ticket with unread messages whose last
// sequence is above the last one notified gets one notification. The notified sequences are
// kept per owner in the user defaults, pruned to the listed tickets, so a restart does not
// repeat them. While the Support page shows the closed tickets, the poll reloads that list
// and then fetches the first page of the active tickets on its own to compare, leaving the
// page's list as it is. A refresh or a fetch that failed is not compared.
//
// A notification goes to the desktop's notification server (org.freedesktop.Notifications on
// the session bus) in our own words only: no subject and no message text reaches the desktop,
// where a child may read it. It shows whether the window is in front or not. Activating it
// ("default") asks for Support on its ticket, which brings the window forward and opens the
// Support page behind the grown-up question. Open notifications are closed when the handler
// ends, at quit. Without a server: one notice line per handler, nothing shown, nothing fails.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#ifndef Q_MOC_RUN
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QDBusConnection>

#include <QCoroTask>

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryCore/SharedCompletion.h"
#include "OrreryCore/SupportModels.h"
#include "SumvaleSupport/SupportRequests.h"
#endif

namespace SumvaleSupport {

using SupportPayload = std::map<std::string, QVariant>;

namespace SupportPush {

// The ticket ID of a support push of this project, exactly as sent; none for any other
// payload. A support push holds under "orrery" a dictionary with "supportVersion" the integer
// 1, "project" this project and "ticketID" a UUID (8-4-4-4-12 hexadecimal digits, either case).
std::optional<std::string> ticketID(const SupportPayload& payload, std::string_view project);
// The payload of a support push for this ticket.
SupportPayload payload(const std::string& ticketID, std::string_view project);

}  // namespace SupportPush

class SupportNotifications : public QObject {
    Q_OBJECT

public:
    // Looked up at every use and never held: none until the account wiring built the desk.
    using SupportProvider = std::function<std::shared_ptr<OrreryAccount::SupportModel>()>;
    using RequestsProvider = std::function<SupportRequests*()>;

    struct Desktop {
        QString applicationName;  // as the desktop entry names the game
        QString desktopEntry;     // the desktop entry's file name without ".desktop"
        std::optional<QDBusConnection> bus;  // none: the session bus
    };

    static constexpr const char* summaryText = "Support replied";
    static constexpr const char* bodyText = "Open Support in the Grown-ups area to read it.";
    static constexpr const char* actionLabel = "Open Support";
    static constexpr const char* soundName = "message-new-instant";
    static constexpr const char* repliesNotifiedKeyStart = "Racer.supportRepliesNotified.";
    static constexpr const char* registrationFailedStart = "APNs registration failed: ";
    static constexpr const char* noServerMessage =
        "No notification server answers on the session bus; support replies are not shown as notifications";

    SupportNotifications(std::string project, SupportProvider support, RequestsProvider requests, Desktop desktop,
                         QObject* parent = nullptr);
    // Closes the notifications still open.
    ~SupportNotifications() override;

    const std::string& project() const { return project_; }

    // The application delegate's three remote-notification callbacks.
    void didRegister(std::vector<std::uint8_t> deviceToken);
    void didFailToRegister(const std::string& error);
    // True when the payload is a support push of this project, which refreshes the list.
    bool didReceiveRemoteNotification(const SupportPayload& payload);
    std::optional<std::string> ticketID(const SupportPayload& payload) const {
        return SupportPush::ticketID(payload, project_);
    }

    // Refreshes the ticket list and then notifies new replies; without a desk nothing happens.
    // Each call starts a refresh of its own; `lastRefresh` finishes with the latest.
    void refreshSupport();
    const std::shared_ptr<OrreryCore::SharedCompletion>& lastRefresh() const { return lastRefresh_; }
    // The account model applied a check-in: a refresh while reply notifications are on.
    void checkInApplied();

    // The notifications shown and not closed yet: the server's ID → the ticket's payload.
    const std::map<quint32, SupportPayload>& openNotifications() const { return open_; }
    // Asks the server to close every open notification and waits a little for its answers.
    void closeOpenNotifications(std::chrono::milliseconds patience = std::chrono::milliseconds(500));

    // What a refreshed list means against the sequences notified so far: the tickets to
    // notify, in list order, and the sequences to keep (the listed tickets' only).
    struct Replies {
        std::vector<std::string> toNotify;
        std::map<std::string, std::int64_t> notified;
    };
    static Replies compare(const std::vector<OrreryCore::SupportTicket>& tickets,
                           const std::map<std::string, std::int64_t>& notified);
    // "Racer.supportRepliesNotified." + the SHA-256 hex of the owner.
    static std::string repliesNotifiedKey(const std::string& owner);
    static bool repliesSwitchedOn(const OrreryAccount::SupportModel& support);

private Q_SLOTS:
    void actionInvoked(quint32 id, const QString& action);
    void notificationClosed(quint32 id, quint32 reason);

private:
    static QCoro::Task<> runRefresh(QPointer<SupportNotifications> self, std::shared_ptr<OrreryAccount::SupportModel> support,
                                    std::shared_ptr<OrreryCore::SharedCompletion> completion);
    // The active tickets' first page for the current owner, as the list would show it.
    static QCoro::Task<std::optional<std::vector<OrreryCore::SupportTicket>>> activeTickets(
        std::shared_ptr<OrreryAccount::SupportModel> support);
    void notifyReplies(OrreryAccount::SupportModel& support, const std::vector<OrreryCore::SupportTicket>& active);
    void show(const std::string& ticketID);
    QDBusConnection bus() const;

    std::string project_;
    SupportProvider support_;
    RequestsProvider requests_;
    Desktop desktop_;
    std::shared_ptr<OrreryCore::SharedCompletion> lastRefresh_;
    std::map<quint32, SupportPayload> open_;
    bool toldNoServer_ = false;
};

}  // namespace SumvaleSupport
