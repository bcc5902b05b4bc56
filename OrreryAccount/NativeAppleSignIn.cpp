/*
 * Runs one sign-in at a time by turning a sheet's callback into a coroutine result. perform()
 * makes a sheet, records it in pending_ and presents it; the sheet's report reaches completed(),
 * which stores the outcome and resumes the coroutine if it is waiting. The outcome holds either an
 * authorization, which perform() returns, or an exception, which it rethrows to its caller.
 */
#include "OrreryAccount/NativeAppleSignIn.h"

#include <QGuiApplication>

namespace OrreryAccount {

const char* AuthorizationError::what() const noexcept {
    switch (code) {
        case Code::canceled: return "The sign-in was cancelled.";
        case Code::invalidResponse: return "The sign-in returned an answer this app cannot use.";
        case Code::notHandled: return "The sign-in was not handled.";
        case Code::failed: return "Sign in with Apple could not be completed on this computer.";
        case Code::unknown: break;
    }
    return "The sign-in failed for an unknown reason.";
}

std::string AuthorizationError::safeDescription() const {
    return "AuthorizationError(" + std::to_string(static_cast<int>(code)) + ")";
}

void UnavailableAuthorizationSheet::present(const AppleIDRequest&, QWindow*, Report report) {
    // Reports before present() returns, so perform() finds its outcome without suspending.
    report(this, std::make_exception_ptr(AuthorizationError(AuthorizationError::Code::failed)));
}

NativeAppleSignIn::NativeAppleSignIn(QWindow* anchor, SheetFactory makeSheet)
    : anchor_(anchor), makeSheet_(std::move(makeSheet)) {
    if (!makeSheet_) makeSheet_ = [] { return std::make_shared<UnavailableAuthorizationSheet>(); };
}

NativeAppleSignIn::~NativeAppleSignIn() = default;

QWindow* NativeAppleSignIn::presentationAnchor() {
    if (anchor_) return anchor_.data();
    // Without a graphical application there is nothing to present from.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    if (QWindow* focused = QGuiApplication::focusWindow()) return focused;
    if (!ownWindow_) ownWindow_ = std::make_unique<QWindow>();
    return ownWindow_.get();
}

QCoro::Task<AppleAuthorization> NativeAppleSignIn::perform(AppleIDRequest request) {
    // A second request while one is pending fails with an exception and leaves the first
    // untouched.
    if (pending_) throw AuthorizationError(AuthorizationError::Code::failed);
    auto pending = std::make_shared<Pending>();
    pending->sheet = makeSheet_();
    // Set before present(), because a sheet may report from inside that call and completed()
    // ignores reports while pending_ is null.
    pending_ = pending;
    QPointer<NativeAppleSignIn> self(this);
    pending->sheet->present(request, presentationAnchor(),
                            [self](const AuthorizationSheet* sheet, AuthorizationSheet::Outcome outcome) {
                                if (self) self->completed(sheet, std::move(outcome));
                            });

    struct Awaiter {
        Pending& pending;
        // True when the sheet already answered during present(); suspending then would wait for a
        // resume that completed() had no handle to make.
        bool await_ready() const noexcept { return pending.outcome.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) { pending.waiting = handle; }
        AuthorizationSheet::Outcome await_resume() const { return std::move(*pending.outcome); }
    };
    Awaiter awaiter{*pending};
    auto outcome = co_await awaiter;
    if (auto* error = std::get_if<std::exception_ptr>(&outcome)) std::rethrow_exception(*error);
    co_return std::get<AppleAuthorization>(std::move(outcome));
}

void NativeAppleSignIn::completed(const AuthorizationSheet* sheet, AuthorizationSheet::Outcome outcome) {
    // Only the pending request's own sheet is heard, once: it is no longer pending first.
    if (!pending_ || pending_->sheet.get() != sheet) return;
    // Clearing pending_ before resuming lets the resumed caller start another sign-in at once; the
    // local pointer keeps the record alive meanwhile.
    auto pending = std::exchange(pending_, nullptr);
    pending->outcome = std::move(outcome);
    if (auto waiting = std::exchange(pending->waiting, nullptr)) waiting.resume();
}

}  // namespace OrreryAccount
