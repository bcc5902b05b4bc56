#pragma once
// The account model's answers to the send-logs model: reports are taken while the service
// has not said otherwise, the account's connectivity and sign-in, its e-mail as the reply
// address, and a device report with the account's service lines.
//
// The upload is the account's own submission unless another is handed in: it receives the
// archive and the prepared texts, returns the service's receipt, and throws the upload's
// errors unchanged.

#include <QObject>

#ifndef Q_MOC_RUN
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QCoroTask>

#include "OrreryAccount/AccountModel.h"
#include "OrreryAccount/DiagnosticSupportModel/DiagnosticSupportContext.h"
#include "OrreryCore/AccountModels.h"
#endif

namespace OrreryAccount {

class AccountDiagnosticsContext final : public DiagnosticSupportContext {
    Q_OBJECT

public:
    using Submit = std::function<QCoro::Task<OrreryCore::DiagnosticReceipt>(
        std::filesystem::path archive, std::string description, std::string email)>;

    // None: AccountModel::submitDiagnostics without a category.
    explicit AccountDiagnosticsContext(std::shared_ptr<AccountModel> account, Submit submit = {});

    bool diagnosticsAvailable() const override;
    bool diagnosticsOnline() const override { return account_->isOnline(); }
    bool diagnosticsSignedIn() const override { return account_->isSignedIn(); }
    std::string diagnosticAccountName() const override;
    std::string diagnosticReplyEmail() const override;
    std::string diagnosticReport() const override;
    QCoro::Task<std::string> sendDiagnosticArchive(std::filesystem::path archive, std::string description,
                                                   std::string email) override;

private:
    std::shared_ptr<AccountModel> account_;
    Submit submit_;
};

}  // namespace OrreryAccount
