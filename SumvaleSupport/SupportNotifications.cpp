/*
 * Tells the user about new support replies through the desktop's notification service on D-Bus and
 * opens the ticket when a notification is activated. A push or an applied check-in starts a
 * refresh; once its list has loaded, the active tickets are compared with the sequence numbers
 * already notified, the new marks are saved and a notification is sent for each new reply. The map
 * of open notifications links the server's IDs to payloads, which serves replacement, activation
 * and closing alike. Refreshes are coroutines, so state is checked again after each wait.
 */
#include "SumvaleSupport/SupportNotifications.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QMetaType>

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/OrreryToken.h"
#include "RavuzUzov/Base/Json.h"
#include "SumvaleSupport/SupportSetup.h"

namespace SumvaleSupport {

namespace {

constexpr const char* service = "org.freedesktop.Notifications";
constexpr const char* path = "/org/freedesktop/Notifications";
constexpr const char* interface = "org.freedesktop.Notifications";

const OrreryCore::OrreryLogger& logger() {
    static const OrreryCore::OrreryLogger shared("support");
    return shared;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// 8-4-4-4-12 hexadecimal digits, in either case.
bool isUUID(std::string_view text) {
    // The length is checked first, so the loop meets exactly the 32 digits and 4 dashes.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !isHex(text[i])) return false;
    }
    return true;
}

// QVariant would also convert a string or a double to a number, so the stored type is tested
// before the value is read.
bool isInteger(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort: return true;
        default: return false;
    }
}

}  // namespace

// Gives a ticket ID only if the version is the integer 1, the project matches and the ID has the
// form of a UUID. A missing key yields an invalid QVariant, which fails the type test like a wrong
// type does. The ID's letter case is kept.
std::optional<std::string> SupportPush::ticketID(const SupportPayload& payload, std::string_view project) {
    const auto found = payload.find("orrery");
    if (found == payload.end() || found->second.metaType().id() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap orrery = found->second.toMap();
    const QVariant version = orrery.value(QStringLiteral("supportVersion"));
    if (!isInteger(version) || version.toLongLong() != 1) return std::nullopt;
    const QVariant named = orrery.value(QStringLiteral("project"));
    if (named.metaType().id() != QMetaType::QString || named.toString().toStdString() != project) return std::nullopt;
    const QVariant ticket = orrery.value(QStringLiteral("ticketID"));
    if (ticket.metaType().id() != QMetaType::QString) return std::nullopt;
    std::string text = ticket.toString().toStdString();
    if (!isUUID(text)) return std::nullopt;
    return text;
}

// The counterpart of ticketID: the types stored here are the ones it demands. An ID that isn't a
// UUID would still be packed, but not read back.
SupportPayload SupportPush::payload(const std::string& ticketID, std::string_view project) {
    QVariantMap orrery;
    orrery.insert(QStringLiteral("supportVersion"), 1);
    orrery.insert(QStringLiteral("project"), QString::fromUtf8(project.data(), static_cast<qsizetype>(project.size())));
    orrery.insert(QStringLiteral("ticketID"), QString::fromStdString(ticketID));
    return {{"orrery", orrery}};
}

SupportNotifications::SupportNotifications(std::string project, SupportProvider support, RequestsProvider requests,
                                           Desktop desktop, QObject* parent)
    : QObject(parent),
      project_(std::move(project)),
      support_(std::move(support)),
      requests_(std::move(requests)),
      desktop_(std::move(desktop)) {
    QDBusConnection connection = bus();
    if (connection.isConnected()) {
        // The server's signals also concern other applications' notifications, so the slots look
        // each ID up among the open ones.
        connection.connect(service, path, interface, "ActionInvoked", this, SLOT(actionInvoked(quint32, QString)));
        connection.connect(service, path, interface, "NotificationClosed", this,
                           SLOT(notificationClosed(quint32, quint32)));
    }
    if (auto* application = QCoreApplication::instance()) {
        // Closing is tied to the application's end as well as to the destructor. Whichever comes
        // second finds no open notifications and returns.
        connect(application, &QCoreApplication::aboutToQuit, this, [this] { closeOpenNotifications(); });
    }
}

SupportNotifications::~SupportNotifications() { closeOpenNotifications(); }

QDBusConnection SupportNotifications::bus() const { return desktop_.bus ? *desktop_.bus : QDBusConnection::sessionBus(); }

void SupportNotifications::didRegister(std::vector<std::uint8_t> deviceToken) {
    // Read for every token: the build may say otherwise by the next one.
    std::optional<std::string> environment = OrreryAccount::SupportPushEnvironment::current();
    // The lambda captures nothing and takes everything as parameters. Parameters are copied into
    // the coroutine, while captures would be gone with the closure once this statement ends.
    [](SupportProvider provider, std::vector<std::uint8_t> token, std::optional<std::string> environment) -> QCoro::Task<> {
        const auto support = provider ? provider() : nullptr;
        if (!support) co_return;  // no desk yet: the token is dropped
        co_await SupportSetup::registerSupportToken(std::move(token), std::move(environment), support);
    }(support_, std::move(deviceToken), std::move(environment));
}

void SupportNotifications::didFailToRegister(const std::string& error) {
    logger().notice(std::string(registrationFailedStart) + error);
}

// True means the payload named a ticket of this project and a refresh was requested, not that it
// has finished or found a reply.
bool SupportNotifications::didReceiveRemoteNotification(const SupportPayload& payload) {
    if (!ticketID(payload)) return false;
    refreshSupport();
    return true;
}

void SupportNotifications::refreshSupport() {
    auto support = support_ ? support_() : nullptr;
    if (!support) return;
    // Each refresh has its own completion, and the member holds the newest. The coroutine gets a
    // guarded pointer, as this object may be destroyed while it waits.
    auto completion = std::make_shared<OrreryCore::SharedCompletion>();
    lastRefresh_ = completion;
    runRefresh(QPointer(this), std::move(support), std::move(completion));
}

// Asks for a list only if reply notifications are on. A push refreshes regardless, and the switch
// is then tested in notifyReplies.
void SupportNotifications::checkInApplied() {
    const auto support = support_ ? support_() : nullptr;
    if (support && repliesSwitchedOn(*support)) refreshSupport();
}

QCoro::Task<> SupportNotifications::runRefresh(QPointer<SupportNotifications> self,
                                               std::shared_ptr<OrreryAccount::SupportModel> support,
                                               std::shared_ptr<OrreryCore::SharedCompletion> completion) {
    // The list load this poll starts (at once: the refresh runs up to its first wait). A newer
    // one overtakes it (the screen reloaded, another poll began) and then the list shown is not
    // this poll's answer, or no answer yet: it says nothing of which replies are new.
    QCoro::Task<> loading = support->refresh();
    // These three values are read after the load has begun and before waiting for it. Read
    // earlier, the generation would belong to the previous list; read later, it could belong to
    // one that overtook this load.
    const std::int64_t generation = support->listGeneration();
    const std::string owner = support->accountKey();
    const bool closed = support->showsClosed();
    const auto current = [&] {
        return self && support->listGeneration() == generation && support->accountKey() == owner &&
               support->showsClosed() == closed;
    };
    co_await std::move(loading);
    if (current() && !support->listError()) {
        // With closed tickets on screen the loaded list is the wrong one, so the active tickets
        // are requested separately. That is a second wait, hence the second test of current().
        if (!closed) {
            self->notifyReplies(*support, support->tickets());
        } else if (auto active = co_await activeTickets(support); active && current()) {
            self->notifyReplies(*support, *active);
        }
    }
    // Reached for an overtaken or failed list too, so completion means the poll has ended, not
    // that anything was shown.
    completion->finish(true);
}

QCoro::Task<std::optional<std::vector<OrreryCore::SupportTicket>>> SupportNotifications::activeTickets(
    std::shared_ptr<OrreryAccount::SupportModel> support) {
    std::optional<OrreryCore::SupportPage> page;
    try {
        OrreryCore::SupportCredential made = co_await support->credential();
        const OrreryTransport::OrreryClient client = support->context()->supportClient();
        std::optional<std::string> status = "active";
        std::optional<std::string> cursor;
        std::stop_token stop;
        page = co_await client.supportTickets(std::move(status), std::move(cursor), std::move(made), std::move(stop));
    } catch (...) {
        // The screen's list and its error are its own: this poll just tells nothing.
        co_return std::nullopt;
    }
    support->keepReadMarks(page->rows);
    co_return std::move(page->rows);
}

// A setting that isn't stored, or a model without defaults, counts as off.
bool SupportNotifications::repliesSwitchedOn(const OrreryAccount::SupportModel& support) {
    return support.defaults() && support.defaults()->boolValue(support.notificationsEnabledKey()) == true;
}

// Each owner has a separate set of marks, and the key holds a hash instead of the owner's own
// text.
std::string SupportNotifications::repliesNotifiedKey(const std::string& owner) {
    return repliesNotifiedKeyStart + OrreryCore::OrreryToken::sha256Hex(owner);
}

// With marks {A: 3, B: 5}, an unread A at 4 and a read B at 7, A is notified and the new marks are
// {A: 4, B: 5}. An unread ticket without a mark is compared with 0. Tickets no longer in the list
// lose their marks, which keeps the stored object from growing.
SupportNotifications::Replies SupportNotifications::compare(const std::vector<OrreryCore::SupportTicket>& tickets,
                                                            const std::map<std::string, std::int64_t>& notified) {
    Replies replies;
    for (const auto& ticket : tickets) {
        const auto found = notified.find(ticket.id);
        const std::int64_t last = found == notified.end() ? 0 : found->second;
        if (ticket.unread && ticket.lastSequence > last) {
            replies.toNotify.push_back(ticket.id);
            replies.notified[ticket.id] = ticket.lastSequence;
        } else if (found != notified.end()) {
            replies.notified[ticket.id] = last;
        }
    }
    return replies;
}

void SupportNotifications::notifyReplies(OrreryAccount::SupportModel& support,
                                         const std::vector<OrreryCore::SupportTicket>& active) {
    // Only a list that loaded, of the tickets still active, says which replies are new.
    if (!repliesSwitchedOn(support)) return;
    const std::string key = repliesNotifiedKey(support.accountKey());
    std::map<std::string, std::int64_t> notified;
    // A stored value that isn't an object reads as no marks, and entries that aren't integers are
    // skipped.
    if (const auto stored = support.defaults()->value(key); stored && stored->is_object()) {
        for (const auto& [id, sequence] : stored->items()) {
            if (sequence.is_number_integer()) notified[id] = sequence.get<std::int64_t>();
        }
    }
    const Replies replies = compare(active, notified);
    // The defaults are written only when a mark changed, and before anything is shown. A reply
    // therefore counts as notified even if no server accepts the notification.
    if (replies.notified != notified) {
        RavuzUzov::Json::Value kept = RavuzUzov::Json::Value::object();
        for (const auto& [id, sequence] : replies.notified) kept[id] = sequence;
        support.defaults()->setValue(key, std::move(kept));
    }
    for (const auto& ticket : replies.toNotify) show(ticket);
}

void SupportNotifications::show(const std::string& ticketID) {
    SupportPayload payload = SupportPush::payload(ticketID, project_);
    // A ticket's newer reply takes the place of its notification still open.
    quint32 replaces = 0;
    // The value 0 asks the server for a new notification; an open one's ID asks it to replace that
    // one.
    for (const auto& [id, shown] : open_) {
        if (SupportPush::ticketID(shown, project_) == ticketID) replaces = id;
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), desktop_.desktopEntry);
    hints.insert(QStringLiteral("sound-name"), QString::fromUtf8(soundName));
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, "Notify");
    // Argument order and integer types form the D-Bus signature, hence the explicit qint32.
    // Actions are listed as pairs of key and label, and "default" is the key that actionInvoked
    // waits for. An expiry of -1 leaves the time to the server.
    call << desktop_.applicationName << replaces << QString() << QString::fromUtf8(summaryText)
         << QString::fromUtf8(bodyText) << QStringList{QStringLiteral("default"), QString::fromUtf8(actionLabel)}
         << hints << qint32(-1);
    QDBusConnection connection = bus();
    if (!connection.isConnected()) {
        // The flag is shared with the error reply below, so the notice is logged once for this
        // object, not for each ticket.
        if (!std::exchange(toldNoServer_, true)) logger().notice(noServerMessage);
        return;
    }
    // The call doesn't block. The watcher is a child of this object, so it is destroyed with it
    // and the handler can't run afterwards.
    auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, replaces, payload = std::move(payload)] {
                watcher->deleteLater();
                const QDBusPendingReply<quint32> reply = *watcher;
                if (reply.isError()) {
                    if (!std::exchange(toldNoServer_, true)) logger().notice(noServerMessage);
                    return;
                }
                // The server may answer with another ID than the one to be replaced: asked to
                // replace 7 and answering 9, it leaves entry 7 stale, so that is dropped before 9
                // is recorded.
                if (replaces != 0 && replaces != reply.value()) open_.erase(replaces);
                open_[reply.value()] = payload;
            });
}

void SupportNotifications::actionInvoked(quint32 id, const QString& action) {
    if (action != QLatin1String("default")) return;
    const auto found = open_.find(id);
    if (found == open_.end()) return;  // another application's, or closed already
    // The payload passes the same checks as one from a push before its ticket is requested.
    const auto ticket = SupportPush::ticketID(found->second, project_);
    if (!ticket) return;
    if (SupportRequests* requests = requests_ ? requests_() : nullptr) requests->request(*ticket);
}

// An ID that isn't in the map is ignored, and the reason for closing isn't used.
void SupportNotifications::notificationClosed(quint32 id, quint32) { open_.erase(id); }

void SupportNotifications::closeOpenNotifications(std::chrono::milliseconds patience) {
    if (open_.empty()) return;
    QDBusConnection connection = bus();
    std::vector<QDBusPendingCall> calls;
    for (const auto& [id, payload] : open_) {
        QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, "CloseNotification");
        call << id;
        // All calls are sent before the first wait, so their time limits run side by side instead
        // of adding up.
        calls.push_back(connection.asyncCall(call, static_cast<int>(patience.count())));
    }
    // Cleared before waiting, so a further call returns at once and doesn't close the same
    // notifications again.
    open_.clear();
    // The process may end right after: the calls must have left by then.
    for (auto& call : calls) call.waitForFinished();
}

}  // namespace SumvaleSupport
