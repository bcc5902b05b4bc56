// Reply notifications: the status shown, the owner's switch, the permission prompt and the
// subscription of this installation for the current owner.
#include <span>
#include <utility>

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryCore/OrreryToken.h"
#include "OrreryCore/SupportServiceError.h"
#include "OrreryTransport/TransportErrors.h"
#include "RavuzUzov/Base/Uuid.h"

namespace OrreryAccount {

namespace {

// Changes only ASCII A to Z and ignores the locale. The digits and hyphens of a UUID pass through
// as they are.
std::string lowercasedText(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Rethrowing is the only way to ask a stored exception for its type. The pointer must hold an
// exception, since rethrowing a null one is undefined behaviour; the caller here passes what it
// caught with std::current_exception().
bool isCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OrreryTransport::CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

constexpr std::string_view notificationsNotTurnedOn = "Reply notifications could not be turned on. Try again.";
constexpr std::string_view notificationsNotTurnedOff = "Reply notifications could not be turned off. Try again.";

}  // namespace

// The key carries a hash of the current account key, so each owner has a switch of their own. It
// is worked out anew at every call: after a wait in which the account changed, the same call names
// another owner's switch.
std::string SupportModel::notificationsEnabledKey() const {
    return notificationsEnabledKeyStart + OrreryCore::OrreryToken::sha256Hex(accountKey());
}

std::string SupportModel::pushInstallationIDKey() const {
    return pushInstallationIDKeyStart + OrreryCore::OrreryToken::sha256Hex(accountKey());
}

// Joins two facts: what the system permits and what this owner chose. The system's answer alone
// never gives "allowed"; the stored switch must be on as well.
QCoro::Task<> SupportModel::refreshNotificationStatus() {
    // Keeps the model alive across the waits below. The model must already be owned by a
    // shared_ptr, or shared_from_this() throws.
    auto self = shared_from_this();
    std::shared_ptr<SupportNotificationSettings> settings = notificationSettings_;
    const SupportNotificationSettings::Authorization authorization = co_await settings->authorization();
    using Authorization = SupportNotificationSettings::Authorization;
    switch (authorization) {
    case Authorization::notDetermined: setNotificationStatus(SupportNotificationStatus::notSetUp); break;
    case Authorization::denied: setNotificationStatus(SupportNotificationStatus::denied); break;
    case Authorization::authorized:
    case Authorization::provisional:
    case Authorization::ephemeral:
        // The stored value is optional, and comparing it with true treats a missing switch like
        // one that is off. A permitted app whose owner never decided therefore shows notSetUp,
        // which still lets them ask.
        setNotificationStatus(defaults_->boolValue(notificationsEnabledKey()) == true
                                  ? SupportNotificationStatus::allowed
                                  : SupportNotificationStatus::notSetUp);
        break;
    case Authorization::unknown: setNotificationStatus(SupportNotificationStatus::unsupported); break;
    }
    co_await retireForeignSubscription();
}

QCoro::Task<> SupportModel::requestNotifications() {
    auto self = shared_from_this();
    co_await runNotificationRequest(false);
}

void SupportModel::requestNotificationsAfterSend() {
    // Only notSetUp leads to a prompt, so an owner who is already allowed or denied is not asked
    // again by sending.
    if (notificationStatus_ != SupportNotificationStatus::notSetUp) return;
    // Tests that the key exists, not that it is true: a stored false is a decision too, and an
    // owner who turned notifications off must not be prompted after their next message.
    if (defaults_->contains(notificationsEnabledKey())) return;
    // Runs to its end on its own; nothing waits for it or cancels it.
    ++notificationRequestsAfterSend_;
    runNotificationRequest(true);
}

// Asks for permission, saves the switch, then subscribes with a token if one is known. `afterSend`
// chooses where failures go: the list's error for a request the owner made, the log for one that
// follows a send.
QCoro::Task<> SupportModel::runNotificationRequest(bool afterSend) {
    auto self = shared_from_this();
    const auto report = [this, afterSend](const std::exception_ptr& failure) {
        if (!afterSend) return showListFailure(failure);
        if (isCancellation(failure)) return;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            logger_.error("Reply notifications after a send failed", error);
        } catch (...) {
            logger_.error("Reply notifications after a send failed");
        }
    };

    bool granted = false;
    std::exception_ptr failure;
    try {
        // With no permission callback set, `granted` stays false and the request ends as denied.
        if (requestNotificationPermission_) {
            // The copy keeps the callable alive through the wait, even if the member is replaced
            // meanwhile.
            RequestPermission ask = requestNotificationPermission_;
            granted = co_await ask();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        report(failure);
        co_return;
    }
    if (!granted) {
        setNotificationStatus(SupportNotificationStatus::denied);
        co_return;
    }
    // The switch counts only once it is on disk: kept in memory alone, the next launch would
    // find the owner never decided and ask again.
    if (const std::optional<OrreryCore::FileError> unsaved = defaults_->commit({{notificationsEnabledKey(), true}})) {
        // Either way the request ends here with the status as it was and no subscription made.
        if (afterSend) {
            logger_.error("Reply notifications after a send failed", *unsaved);
        } else {
            setListError(std::string(notificationsNotTurnedOn));
        }
        co_return;
    }
    // Set before the service is asked. If the registration below fails, the failure is reported
    // but the switch stays on and the status stays allowed.
    setNotificationStatus(SupportNotificationStatus::allowed);
    // A token that came while the switch was off was only stored, as registerNotificationToken
    // stops at the switch. Now that the switch is on, it can be registered.
    if (notificationToken_) {
        try {
            // Copied out first, because registerNotificationToken replaces the stored token while
            // it still needs these texts.
            std::string data = notificationToken_->data;
            std::string environment = notificationToken_->environment;
            co_await registerNotificationToken(std::move(data), std::move(environment));
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) report(failure);
    }
    // Reached even when the registration above failed.
    if (registerForRemoteNotifications_) registerForRemoteNotifications_();
}

QCoro::Task<> SupportModel::didReceiveNotificationToken(std::string token, std::string environment) {
    auto self = shared_from_this();
    std::exception_ptr failure;
    try {
        co_await registerNotificationToken(std::move(token), std::move(environment));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) showListFailure(failure);
}

// Stores the token, removes a former owner's subscription, and goes on only if the current owner's
// switch is on. The binding is recorded last, once the service has accepted the subscription and
// the owner is still the same.
QCoro::Task<> SupportModel::registerNotificationToken(std::string token, std::string environment) {
    auto self = shared_from_this();
    // Stored before the first wait and before the switch is read, so that a later request for
    // notifications finds it.
    setNotificationToken(NotificationToken{token, environment});
    // Must come before the new binding is set: that would overwrite the old one, and with it the
    // id and credential needed to remove the former owner's subscription.
    co_await retireForeignSubscription();
    if (defaults_->boolValue(notificationsEnabledKey()) != true) co_return;

    // Owner and key are fixed before the waits below. If the account changes meanwhile, the id is
    // still stored under the owner it was made for, and the change can be noticed afterwards.
    const std::string owner = accountKey();
    const std::string idKey = pushInstallationIDKey();
    const SupportCredential made = co_await credential();

    // An id already stored is used again, so this owner keeps one id on this installation; a new
    // UUID serves only the first time. Both are put in lower case, so the same id always has the
    // same text.
    std::string id = lowercasedText(
        defaults_->stringValue(idKey).value_or(RavuzUzov::Uuid::v4(OrreryCore::SecureRandomSource::shared()).text()));
    // Written before the request: if the answer is lost, turnOffNotifications still finds the id
    // of a subscription the service may have made.
    defaults_->setString(idKey, id);
    // The token is raw bytes, not text, so each byte becomes two hexadecimal digits: 32 bytes give
    // 64.
    std::string text = OrreryCore::OrreryToken::hexString(
        std::span(reinterpret_cast<const std::uint8_t*>(token.data()), token.size()));

    const OrreryTransport::OrreryClient client = context_->supportClient();
    {
        std::string subscription = id;
        std::string sending = environment;
        SupportCredential using_ = made;
        std::stop_token stop;
        co_await client.subscribeToSupportReplies(std::move(subscription), std::move(text), std::move(sending),
                                                  std::move(using_), std::move(stop));
    }
    if (accountKey() != owner) {
        // The account changed while the service answered: what was just made is not this
        // owner's to keep.
        try {
            // Removed with the same credential that made it. A failure is swallowed, and neither
            // the binding nor the status of the new owner is touched.
            std::string subscription = id;
            SupportCredential using_ = made;
            std::stop_token stop;
            co_await client.deleteSupportSubscription(std::move(subscription), std::move(using_), std::move(stop));
        } catch (...) {
        }
        co_return;
    }
    // Owner, credential and id are kept together so that the subscription can still be removed
    // after the current account has changed.
    setNotificationBinding(NotificationBinding{owner, made, std::move(id)});
    setNotificationStatus(SupportNotificationStatus::allowed);
}

// Works from the outside in: the service first, then the switch on disk, then the binding and
// status in memory. If the service fails, the switch stays on and the owner can try again.
QCoro::Task<> SupportModel::turnOffNotifications() {
    auto self = shared_from_this();
    co_await retireForeignSubscription();
    const std::string owner = accountKey();
    // Fixed before the waits, so the false written below goes to the owner who asked, even if the
    // account has changed by then.
    const std::string enabledKey = notificationsEnabledKey();
    // With no stored id, no subscription was requested for this owner here, and only the switch is
    // left to write.
    if (std::optional<std::string> id = defaults_->stringValue(pushInstallationIDKey())) {
        std::exception_ptr failure;
        try {
            const OrreryTransport::OrreryClient client = context_->supportClient();
            SupportCredential made = co_await credential();
            std::string subscription = std::move(*id);
            std::stop_token stop;
            co_await client.deleteSupportSubscription(std::move(subscription), std::move(made), std::move(stop));
        } catch (const OrreryCore::SupportServiceError& refusal) {
            // A subscription the service no longer knows is what turning off asks for: an
            // earlier removal whose answer was lost must not keep the switch on for good.
            if (refusal.status != 404) failure = std::current_exception();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            showListFailure(failure);
            co_return;
        }
    }
    // Off counts only once it is on disk: kept in memory alone, the next launch would read the
    // switch on and the replies would be notified again.
    if (defaults_->commit({{enabledKey, false}})) {
        if (accountKey() == owner) {
            // The switch stays on. A subscription removed above is gone from the service, so
            // the binding goes too and the next list refresh registers this device again.
            setNotificationBinding(std::nullopt);
            setListError(std::string(notificationsNotTurnedOff));
        }
        co_return;
    }
    // After an account change, the binding and status in memory are the new owner's and stay as
    // they are; the former owner's switch is already saved as off.
    if (accountKey() == owner) {
        setNotificationBinding(std::nullopt);
        setNotificationStatus(SupportNotificationStatus::notSetUp);
    }
}

// Removes the bound subscription with the credential kept in the binding, so it does not depend on
// who the current owner is. Failures are swallowed so that they cannot hold up the account change.
QCoro::Task<> SupportModel::prepareForAccountChange() {
    if (!notificationBinding_) co_return;
    auto self = shared_from_this();
    // Cleared before the wait, so a second call meanwhile finds nothing to remove.
    NotificationBinding binding = std::move(*notificationBinding_);
    setNotificationBinding(std::nullopt);
    try {
        const OrreryTransport::OrreryClient client = context_->supportClient();
        std::string subscription = std::move(binding.id);
        SupportCredential using_ = std::move(binding.credential);
        std::stop_token stop;
        co_await client.deleteSupportSubscription(std::move(subscription), std::move(using_), std::move(stop));
    } catch (...) {
    }
}

// Does nothing without a binding or when the binding is the current owner's. If the binding names
// owner A and the current key is B, A's subscription is removed with A's credential.
QCoro::Task<> SupportModel::retireForeignSubscription() {
    if (!notificationBinding_ || notificationBinding_->owner == accountKey()) co_return;
    auto self = shared_from_this();
    co_await prepareForAccountChange();
}

}  // namespace OrreryAccount
