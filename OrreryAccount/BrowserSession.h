#pragma once
// The browser step of a sign-in: the system browser opens the back end's address, and the
// page leads back to the game under the sign-in callback scheme. The browser starts another
// launch of the game with that address; the launch hands it to the running game over the
// single-instance channel, and `BrowserCallbacks` gives it to the session waiting for its
// scheme, once.
//
// A closed browser tab cannot be seen from here, so a session also ends as closed (no
// address) when the grown-up cancels it or when no callback came within its time limit.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#ifndef Q_MOC_RUN
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QCoroTask>
#endif

namespace OrreryAccount {

class BrowserSession;

// Where callback addresses arriving from later launches go: to the session waiting for
// the address's scheme (compared in any letter case), once; with none waiting the address
// is dropped with one notice line. Main thread only.
class BrowserCallbacks {
public:
    static BrowserCallbacks& shared();

    // True when a waiting session took it.
    bool deliver(const QString& address);

private:
    friend class BrowserSession;
    void wait(const QString& scheme, BrowserSession* session);
    void leave(BrowserSession* session);

    std::map<QString, BrowserSession*> waiting_;
};

class BrowserSession : public QObject {
    Q_OBJECT

public:
    using Opener = std::function<bool(const QUrl&)>;
    static constexpr std::chrono::minutes defaultTimeLimit{10};

    // `opener` hands the address to the system browser (QDesktopServices::openUrl when none).
    explicit BrowserSession(QWindow* anchor, Opener opener = {},
                            std::chrono::milliseconds timeLimit = defaultTimeLimit);
    ~BrowserSession() override;

    // Opens `address` (https only) in the browser and waits for the address under
    // `callbackScheme`; none when the session was cancelled or timed out. Throws
    // OrreryError::invalidResponse without a window, for any other address, or when the
    // browser could not be started. One session serves one attempt.
    QCoro::Task<std::optional<std::string>> open(std::string address, std::string callbackScheme);
    // Ends a waiting session as closed.
    void cancel();
    bool isWaiting() const { return waiting_; }

private:
    friend class BrowserCallbacks;
    void finish(std::optional<std::string> address);

    QPointer<QWindow> anchor_;
    Opener opener_;
    std::chrono::milliseconds timeLimit_;
    QTimer timer_;
    bool waiting_ = false;
    bool used_ = false;
    std::optional<std::string> result_;
    bool done_ = false;
    std::function<void()> resume_;
};

}  // namespace OrreryAccount
