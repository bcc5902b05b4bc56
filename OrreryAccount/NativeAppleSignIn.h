#pragma once
// Sign in with Apple through the platform's own authorization sheet, as one awaitable call:
// the sheet takes one Apple ID request anchored to a window and reports one authorization
// or one error. `NativeAppleSignIn` holds at most one request at a time and takes only the
// report of the sheet it presented.
//
// This desktop has no such sheet: the default one reports the `failed` authorization error
// at once, so a native sign-in ends there and the browser sign-in is the way in.

#include <QObject>
#include <QPointer>
#include <QWindow>

#ifndef Q_MOC_RUN
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QCoroTask>

#include "OrreryCore/SafeLoggable.h"
#endif

namespace OrreryAccount {

// What the sheet is asked for: the scopes in order, the nonce digest and the state.
struct AppleIDRequest {
    enum class Scope { fullName, email };
    std::vector<Scope> requestedScopes;
    std::optional<std::string> nonce;
    std::optional<std::string> state;
    friend bool operator==(const AppleIDRequest&, const AppleIDRequest&) = default;
};

struct PersonName {
    std::string givenName;
    std::string familyName;
    friend bool operator==(const PersonName&, const PersonName&) = default;
};

// The Apple ID credential of an authorization; its tokens are bytes, as the sheet gives them.
struct AppleIDCredential {
    std::string user;
    std::optional<std::string> state;
    std::optional<std::vector<std::uint8_t>> identityToken;
    std::optional<std::vector<std::uint8_t>> authorizationCode;
    std::optional<PersonName> fullName;
    std::optional<std::string> email;
    friend bool operator==(const AppleIDCredential&, const AppleIDCredential&) = default;
};

// What the sheet returned: an Apple ID credential, or none for a credential of another kind.
struct AppleAuthorization {
    std::optional<AppleIDCredential> credential;
    friend bool operator==(const AppleAuthorization&, const AppleAuthorization&) = default;
};

// An error the sheet reports, by its code.
struct AuthorizationError : std::exception, OrreryCore::SafeLoggable {
    enum class Code : int { unknown = 1000, canceled = 1001, invalidResponse = 1002, notHandled = 1003, failed = 1004 };
    explicit AuthorizationError(Code value) : code(value) {}
    Code code;
    const char* what() const noexcept override;
    std::string safeDescription() const override;
    friend bool operator==(const AuthorizationError& a, const AuthorizationError& b) { return a.code == b.code; }
};

// The platform's sheet for one request: reports exactly once, never inside `present`
// unless it cannot be shown at all.
class AuthorizationSheet {
public:
    using Outcome = std::variant<AppleAuthorization, std::exception_ptr>;
    using Report = std::function<void(const AuthorizationSheet* sheet, Outcome outcome)>;
    virtual ~AuthorizationSheet() = default;
    virtual void present(const AppleIDRequest& request, QWindow* anchor, Report report) = 0;
};

// The sheet of this desktop: there is none, so it reports the `failed` error at once.
class UnavailableAuthorizationSheet final : public AuthorizationSheet {
public:
    void present(const AppleIDRequest& request, QWindow* anchor, Report report) override;
};

class NativeAppleSignIn : public QObject {
    Q_OBJECT

public:
    using SheetFactory = std::function<std::shared_ptr<AuthorizationSheet>()>;

    // `makeSheet` makes the sheet of each request (this desktop's unavailable one when none).
    explicit NativeAppleSignIn(QWindow* anchor, SheetFactory makeSheet = {});
    ~NativeAppleSignIn() override;

    // Presents the request and returns the authorization, or throws the sheet's error. While
    // one request is pending, another throws AuthorizationError `failed` and leaves it be.
    // The caller keeps this object until the call returns.
    QCoro::Task<AppleAuthorization> perform(AppleIDRequest request);
    bool isPending() const { return pending_ != nullptr; }

    // The window the sheet is anchored to: the given one, else the focused window of the
    // application, else a window of its own (none outside a graphical application).
    QWindow* presentationAnchor();

private:
    struct Pending {
        std::shared_ptr<AuthorizationSheet> sheet;
        std::optional<AuthorizationSheet::Outcome> outcome;
        std::coroutine_handle<> waiting;
    };
    void completed(const AuthorizationSheet* sheet, AuthorizationSheet::Outcome outcome);

    QPointer<QWindow> anchor_;
    SheetFactory makeSheet_;
    std::shared_ptr<Pending> pending_;
    std::unique_ptr<QWindow> ownWindow_;
};

}  // namespace OrreryAccount
