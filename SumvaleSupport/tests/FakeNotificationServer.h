// A desktop notification server of the tests' own: it takes the name
// org.freedesktop.Notifications on a bus (the tests' private one), records every Notify and
// CloseNotification it receives, answers GetCapabilities and GetServerInformation, and sends
// ActionInvoked and NotificationClosed when a test acts as the person at the desktop. It
// answers on the bus's own thread, so a caller blocked on the main thread still gets its answer.
#pragma once

#include <QDBusAbstractInterface>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <mutex>
#include <vector>

namespace SumvaleSupportTests {

// One Notify call as received. The fields after id follow the order of the call's arguments; id is
// the number the server answered with.
struct ReceivedNotification {
    quint32 id = 0;
    QString applicationName;
    quint32 replaces = 0;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    qint32 timeout = 0;
};

// Two threads meet here: handleMessage records on the bus's thread while a test reads or clears on
// its own. The mutex guards both lists and the ID counter, and the getters hand out copies.
class FakeNotificationServer final : public QDBusVirtualObject {
public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";
    static constexpr const char* interface = "org.freedesktop.Notifications";

    // Connects to the bus at this address (the session bus when empty) and takes the name.
    explicit FakeNotificationServer(const QString& address = {})
        : connection_(address.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, name())
                                        : QDBusConnection::connectToBus(address, name())) {
        // Each step runs only if the one before succeeded. The object is registered before the
        // name is taken, so a client that sees the name already finds something answering at the
        // path.
        registered_ = connection_.isConnected() &&
                      connection_.registerVirtualObject(path, this, QDBusConnection::SingleNode) &&
                      connection_.registerService(service);
    }
    ~FakeNotificationServer() override {
        // Undone in reverse order: the name goes first, so new callers stop finding the server
        // before its object disappears. The connection name is the same for every instance, so
        // only one server should live in a process at a time.
        connection_.unregisterService(service);
        connection_.unregisterObject(path);
        QDBusConnection::disconnectFromBus(name());
    }

    // False when the bus could not be reached or the path or name could not be taken; a test
    // should check it before expecting any calls.
    bool isRegistered() const { return registered_; }

    std::vector<ReceivedNotification> notifications() const {
        const std::lock_guard lock(mutex_);
        // A copy made under the lock, so the caller can walk it while further calls arrive.
        return notifications_;
    }
    std::vector<quint32> closed() const {
        const std::lock_guard lock(mutex_);
        return closed_;
    }
    void clear() {
        // The ID counter is left alone, so a notification sent after clearing does not reuse the
        // ID of an earlier one.
        const std::lock_guard lock(mutex_);
        notifications_.clear();
        closed_.clear();
    }

    // The person activates a notification, and the server closes it as servers do.
    void invoke(quint32 id, const QString& action = QStringLiteral("default")) {
        // The action goes out before the closing, because a client that forgets a notification
        // once it closes could no longer tell what the action belonged to. The ID is not checked
        // against the recorded ones, and closed() does not list it, as that holds only what
        // clients asked to close.
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, "ActionInvoked");
        signal << id << action;
        connection_.send(signal);
        QDBusMessage closedSignal = QDBusMessage::createSignal(path, interface, "NotificationClosed");
        // The cast makes the argument an unsigned D-Bus integer, matching the signature declared
        // in introspect; a plain int would be sent as a signed one.
        closedSignal << id << quint32(2);
        connection_.send(closedSignal);
    }

    QString introspect(const QString&) const override {
        // Only a description for callers that introspect; the dispatch is in handleMessage, so the
        // signatures in both must be kept in step.
        return QStringLiteral(
            "<interface name=\"org.freedesktop.Notifications\">"
            "<method name=\"Notify\"><arg type=\"s\" direction=\"in\"/><arg type=\"u\" direction=\"in\"/>"
            "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
            "<arg type=\"as\" direction=\"in\"/><arg type=\"a{sv}\" direction=\"in\"/><arg type=\"i\" direction=\"in\"/>"
            "<arg type=\"u\" direction=\"out\"/></method>"
            "<method name=\"CloseNotification\"><arg type=\"u\" direction=\"in\"/></method>"
            "<method name=\"GetCapabilities\"><arg type=\"as\" direction=\"out\"/></method>"
            "<method name=\"GetServerInformation\"><arg type=\"s\" direction=\"out\"/><arg type=\"s\" direction=\"out\"/>"
            "<arg type=\"s\" direction=\"out\"/><arg type=\"s\" direction=\"out\"/></method>"
            "<signal name=\"ActionInvoked\"><arg type=\"u\"/><arg type=\"s\"/></signal>"
            "<signal name=\"NotificationClosed\"><arg type=\"u\"/><arg type=\"u\"/></signal>"
            "</interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false leaves the message to Qt as unhandled; true means a reply was sent from
        // here.
        if (message.interface() != QLatin1String(interface)) return false;
        const QString member = message.member();
        const QList<QVariant> arguments = message.arguments();
        // A call with the wrong number of arguments matches no branch and ends in the error reply
        // at the bottom.
        if (member == QLatin1String("Notify") && arguments.size() == 8) {
            ReceivedNotification received;
            received.applicationName = arguments[0].toString();
            received.replaces = arguments[1].toUInt();
            received.icon = arguments[2].toString();
            received.summary = arguments[3].toString();
            received.body = arguments[4].toString();
            received.actions = arguments[5].toStringList();
            // A nested dictionary arrives as an undecoded QDBusArgument, so it needs the cast,
            // unlike the plain strings and the string list.
            received.hints = qdbus_cast<QVariantMap>(arguments[6]);
            received.timeout = arguments[7].toInt();
            {
                const std::lock_guard lock(mutex_);
                // Two new notifications get 1 and 2. A third call replacing 1 is answered with 1
                // and leaves the counter at 2, yet is appended as well, so the list then holds
                // three entries. Counting up first keeps 0 free, which in a call means that
                // nothing is replaced.
                received.id = received.replaces != 0 ? received.replaces : ++lastID_;
                notifications_.push_back(received);
            }
            // Sent after the lock is released, so a test woken by the answer can read the lists at
            // once.
            connection.send(message.createReply(QVariant::fromValue(received.id)));
            return true;
        }
        if (member == QLatin1String("CloseNotification") && arguments.size() == 1) {
            {
                const std::lock_guard lock(mutex_);
                // Recorded even for an ID that was never given out, and no NotificationClosed
                // signal follows.
                closed_.push_back(arguments[0].toUInt());
            }
            connection.send(message.createReply());
            return true;
        }
        if (member == QLatin1String("GetCapabilities")) {
            // The string list is one argument of the reply, while the variant list in the next
            // branch is spread into four separate strings.
            connection.send(message.createReply(QStringList{QStringLiteral("actions"), QStringLiteral("body"),
                                                            QStringLiteral("sound")}));
            return true;
        }
        if (member == QLatin1String("GetServerInformation")) {
            connection.send(message.createReply(QList<QVariant>{QStringLiteral("fake"), QStringLiteral("sumvale-tests"),
                                                                QStringLiteral("1"), QStringLiteral("1.2")}));
            return true;
        }
        // An error reply ends the caller's wait at once instead of letting it run into its
        // timeout.
        connection.send(message.createErrorReply(QDBusError::UnknownMethod, member));
        return true;
    }

private:
    static QString name() { return QStringLiteral("fake-notification-server"); }

    QDBusConnection connection_;
    bool registered_ = false;
    mutable std::mutex mutex_;
    std::vector<ReceivedNotification> notifications_;
    std::vector<quint32> closed_;
    quint32 lastID_ = 0;
};

}  // namespace SumvaleSupportTests
