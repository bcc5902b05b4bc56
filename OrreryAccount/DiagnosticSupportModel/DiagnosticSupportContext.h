#pragma once
// What the send-logs model asks of the account layer, on the main thread: whether the
// service takes reports, whether the network is usable, who is signed in, the device
// report, extra files, and the send itself. `diagnosticsContextChanged` tells the model
// that any of the read-only answers may have changed.

#include <QObject>

#ifndef Q_MOC_RUN
#include <filesystem>
#include <string>
#include <vector>

#include <QCoroTask>

#include "diagnostics/DiagnosticArchive.h"
#endif

namespace OrreryAccount {

class DiagnosticSupportContext : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool diagnosticsAvailable() const = 0;
    virtual bool diagnosticsOnline() const = 0;
    virtual bool diagnosticsSignedIn() const = 0;
    // One line about the account for the form.
    virtual std::string diagnosticAccountName() const { return "Not signed in"; }
    // The signed-in account's address, or empty.
    virtual std::string diagnosticReplyEmail() const = 0;
    // The device report put at the top of the archive.
    virtual std::string diagnosticReport() const = 0;
    // Extra text files for the archive; none by default.
    virtual QCoro::Task<std::vector<OrreryDiagnostics::SupportAttachment>> diagnosticAttachments();
    // Sends the archive with the prepared texts; returns the service's reference. Throws
    // the upload's errors unchanged; the archive is left to the caller.
    virtual QCoro::Task<std::string> sendDiagnosticArchive(std::filesystem::path archive, std::string description,
                                                           std::string email) = 0;

Q_SIGNALS:
    void diagnosticsContextChanged();
};

}  // namespace OrreryAccount
