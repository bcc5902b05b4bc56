/*
 * Answers the send-logs questions straight from the account model. It keeps no copies, so an
 * answer reflects the account at the time of the call. Changes in the account are passed on as one
 * signal, and the upload goes to the handed-in callable or, without one, to the account itself.
 */
#include "OrreryAccount/DiagnosticSupportModel/AccountDiagnosticsContext.h"

#include <optional>
#include <utility>

#include "diagnostics/DiagnosticReport.h"

namespace OrreryAccount {

AccountDiagnosticsContext::AccountDiagnosticsContext(std::shared_ptr<AccountModel> account, Submit submit)
    : account_(std::move(account)), submit_(std::move(submit)) {
    // The forwarded signal does not say which answer changed, so a listener has to read them all
    // again.
    for (auto source : {&AccountModel::accountChanged, &AccountModel::isOnlineChanged,
                        &AccountModel::releaseStatusChanged}) {
        connect(account_.get(), source, this, &DiagnosticSupportContext::diagnosticsContextChanged);
    }
}

bool AccountDiagnosticsContext::diagnosticsAvailable() const { return account_->diagnosticsEnabled(); }

std::string AccountDiagnosticsContext::diagnosticAccountName() const {
    const auto& account = account_->account();
    if (!account_->isSignedIn() || !account) return "Not signed in";
    // The first text that is not empty wins: an empty e-mail with the name "Player" gives
    // "Player", and the fixed sentence is left for an account with neither.
    if (!account->email.empty()) return account->email;
    if (!account->name.empty()) return account->name;
    return "Signed in with Apple";
}

std::string AccountDiagnosticsContext::diagnosticReplyEmail() const {
    const auto& account = account_->account();
    if (!account_->isSignedIn() || !account) return {};
    return account->email;
}

std::string AccountDiagnosticsContext::diagnosticReport() const {
    const OrreryCore::DeviceDescription& device = account_->device();
    return OrreryDiagnostics::DiagnosticReport::make(std::nullopt, account_->client().identity(), device.id,
                                                     device.model, device.osVersion, account_->checkInSummary());
}

QCoro::Task<std::string> AccountDiagnosticsContext::sendDiagnosticArchive(std::filesystem::path archive,
                                                                          std::string description, std::string email) {
    auto account = account_;  // held while the upload runs
    if (!submit_) {
        const OrreryCore::DiagnosticReceipt receipt =
            co_await account->submitDiagnostics(std::move(archive), std::move(description), std::move(email));
        co_return receipt.reference;
    }
    // Copied for the same reason as the account above: a lambda coroutine reads its captures from
    // the callable, which must therefore outlive the wait even if this object does not.
    auto submit = submit_;
    const OrreryCore::DiagnosticReceipt receipt =
        co_await submit(std::move(archive), std::move(description), std::move(email));
    co_return receipt.reference;
}

}  // namespace OrreryAccount
