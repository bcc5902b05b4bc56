#pragma once
// The desktop portal's Email interface over D-Bus: whether the session bus offers it, and a
// request to compose a message with a file attached. The family's mail app opens with the file
// and works on its own copy. Both ask without blocking: the answers come on the event loop.
// Main thread only.

#include <filesystem>
#include <functional>
#include <optional>

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace RacerUI {

class EmailPortal : public QObject {
    Q_OBJECT

public:
    enum class Outcome { sent, cancelled, failed };

    static constexpr const char* service = "org.freedesktop.portal.Desktop";
    static constexpr const char* path = "/org/freedesktop/portal/desktop";
    static constexpr const char* interface = "org.freedesktop.portal.Email";

    explicit EmailPortal(QDBusConnection connection = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Asks the bus for the interface's version once; `availableChanged` tells the answer.
    void checkAvailable();
    // Known and present; false until the bus answered, and when it has no such interface.
    bool available() const { return available_.value_or(false); }
    bool answered() const { return available_.has_value(); }

    // Asks the portal to compose a message with the file attached (its descriptor, so the mail
    // app needs no access to the path) and `subject`. `done` runs once: sent (the portal's
    // response 0), cancelled (1), or failed (a D-Bus error, a file that cannot be opened, or
    // any other response).
    void compose(const std::filesystem::path& file, const QString& subject, std::function<void(Outcome)> done);

signals:
    void availableChanged();

private:
    QDBusConnection connection_;
    std::optional<bool> available_;
    bool asked_ = false;
};

// One compose request's wait for the portal's Response signal on its request object.
class EmailPortalRequest : public QObject {
    Q_OBJECT

public:
    EmailPortalRequest(QDBusConnection connection, std::function<void(EmailPortal::Outcome)> done,
                       QObject* parent = nullptr);
    // Listens on the request object's path (the one foreseen, then the one the portal gave).
    bool listen(const QString& requestPath);
    void finish(EmailPortal::Outcome outcome);

public slots:
    void response(uint code, const QVariantMap& results);

private:
    QDBusConnection connection_;
    std::function<void(EmailPortal::Outcome)> done_;
    QStringList paths_;
};

}  // namespace RacerUI
