#pragma once
// The sync tests' server: tools/cloud-test-server run by Node.js on a loopback port chosen
// by the system, holding everything in memory. The tests create its admin, the family's
// users and their private databases through it, and it is stopped by its process ID.

#include <QString>
#include <QUrl>

#include <exception>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "OrreryCore/TestSupport/QtTasks.h"
#include "RacerStorage/CloudNet/CloudDatabase.h"

class QProcess;

namespace RacerStorage::Testing {

// Runs a task to its end in a nested event loop and returns its result or throws its error.
using TaskTesting::await;

class CloudTestServer {
public:
    // Starts the server and makes its admin; throws std::runtime_error when Node.js or the
    // server's packages are missing (scripts/install-deps installs them).
    CloudTestServer();
    ~CloudTestServer();
    CloudTestServer(const CloudTestServer&) = delete;
    CloudTestServer& operator=(const CloudTestServer&) = delete;

    QUrl url() const { return url_; }
    CloudServerAccount account(const QString& user, const QString& password) const { return {url_, user, password}; }

    // A user with a private database only that user (and the admin) may read and write.
    void addUser(const QString& user, const QString& password);
    // The admin gives a user a new password; the old one is refused from then on.
    void changePassword(const QString& user, const QString& password);
    // The admin deletes a user's database, or creates it again (empty).
    void deleteDatabase(const QString& user);
    void createDatabase(const QString& user);
    // One request as the admin (a document written by hand or by another build, say); throws
    // std::runtime_error unless the answer is 2xx.
    QByteArray adminRequest(const QByteArray& method, const QString& path, const QByteArray& body = {});

private:

    std::unique_ptr<QProcess> process_;
    QUrl url_;
};

}  // namespace RacerStorage::Testing
