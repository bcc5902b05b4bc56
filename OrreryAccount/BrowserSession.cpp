/*
 * Opens a sign-in address in the browser and suspends the calling coroutine until a callback
 * address, a cancel, a newer session for the same scheme or the timer ends the wait. Sessions
 * register in a shared map under their lower-case scheme, and `deliver` looks them up there. These
 * endings all run through `finish`, which lets the first one win, unregisters the session and
 * resumes the coroutine.
 */
#include "OrreryAccount/BrowserSession.h"

#include <coroutine>

#include <QDesktopServices>

#include "OrreryCore/OrreryError.h"
#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/Url.h"

namespace OrreryAccount {

namespace {

const OrreryCore::OrreryLogger& logger() {
    static const OrreryCore::OrreryLogger shared("account");
    return shared;
}

}  // namespace

BrowserCallbacks& BrowserCallbacks::shared() {
    static BrowserCallbacks callbacks;
    return callbacks;
}

bool BrowserCallbacks::deliver(const QString& address) {
    const QString scheme = QUrl(address).scheme().toLower();
    const auto found = scheme.isEmpty() ? waiting_.end() : waiting_.find(scheme);
    if (found == waiting_.end()) {
        logger().notice("A sign-in callback arrived while no sign-in waited for it; it was dropped");
        return false;
    }
    BrowserSession* session = found->second;
    // Removed before `finish`, so the same address delivered again finds no session.
    waiting_.erase(found);
    session->finish(address.toStdString());
    return true;
}

void BrowserCallbacks::wait(const QString& scheme, BrowserSession* session) {
    const QString key = scheme.toLower();
    if (auto found = waiting_.find(key); found != waiting_.end() && found->second != session) {
        // A newer sign-in takes the scheme over: the older one ends as closed.
        BrowserSession* older = found->second;
        waiting_.erase(found);
        older->finish(std::nullopt);
    }
    waiting_[key] = session;
}

void BrowserCallbacks::leave(BrowserSession* session) {
    // Searches by session, not by scheme, since a session does not keep its scheme. The map holds
    // plain pointers, so the destructor relies on this to leave none behind.
    std::erase_if(waiting_, [session](const auto& entry) { return entry.second == session; });
}

BrowserSession::BrowserSession(QWindow* anchor, Opener opener, std::chrono::milliseconds timeLimit)
    : anchor_(anchor), opener_(std::move(opener)), timeLimit_(timeLimit) {
    if (!opener_) opener_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { finish(std::nullopt); });
}

BrowserSession::~BrowserSession() { BrowserCallbacks::shared().leave(this); }

QCoro::Task<std::optional<std::string>> BrowserSession::open(std::string address, std::string callbackScheme) {
    const auto url = OrreryCore::Url::parse(address);
    if (!anchor_ || used_ || !url || url->scheme() != "https" || callbackScheme.empty()) {
        throw OrreryCore::OrreryError::invalidResponse();
    }
    // Set only after the checks: a refused call does not use up the session, while a browser that
    // fails to start does.
    used_ = true;
    waiting_ = true;
    // Registered before the browser opens, so a callback that comes at once finds the session.
    // `done_` is then already set, no timer starts and the coroutine does not suspend.
    BrowserCallbacks::shared().wait(QString::fromStdString(callbackScheme), this);
    if (!opener_(QUrl(QString::fromStdString(address)))) {
        BrowserCallbacks::shared().leave(this);
        waiting_ = false;
        throw OrreryCore::OrreryError::invalidResponse();
    }
    if (!done_) timer_.start(timeLimit_);

    struct Awaiter {
        BrowserSession& session;
        bool await_ready() const noexcept { return session.done_; }
        void await_suspend(std::coroutine_handle<> handle) {
            session.resume_ = [handle] { handle.resume(); };
        }
        std::optional<std::string> await_resume() const { return session.result_; }
    };
    Awaiter awaiter{*this};
    co_return co_await awaiter;
}

void BrowserSession::cancel() { finish(std::nullopt); }

void BrowserSession::finish(std::optional<std::string> address) {
    if (!waiting_ || done_) return;
    done_ = true;
    waiting_ = false;
    timer_.stop();
    BrowserCallbacks::shared().leave(this);
    result_ = std::move(address);
    // Resuming comes last and from a local: the coroutine may run on at once and destroy this
    // session, so no member may be touched afterwards.
    if (auto resume = std::exchange(resume_, nullptr)) resume();
}

}  // namespace OrreryAccount
