/*
 * Runs the Node.js sync server as a child process and prepares users and databases on it over
 * HTTP. The constructor starts the process, reads the port from its first output line and then
 * creates the admin, whose credentials `adminRequest` sends with each later call. The user and
 * database methods are built on `adminRequest`, so a refused step throws. Requests block in a
 * nested event loop, so other events of the calling thread are handled while they wait.
 */
#include "RacerStorage/TestSupport/CloudTestServer.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include <signal.h>

#include <stdexcept>

namespace RacerStorage::Testing {
namespace {

const QString adminName = QStringLiteral("racer-admin");
const QString adminPassword = QStringLiteral("racer-admin-password");

}  // namespace

// If this constructor throws, the destructor below does not run; destroying `process_` then kills
// the child.
CloudTestServer::CloudTestServer() : process_(std::make_unique<QProcess>()) {
    const QString script = QStringLiteral(RACER_SOURCE_DIR "/tools/cloud-test-server/server.js");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("RACER_CLOUD_ADMIN"), adminName + QLatin1Char(':') + adminPassword);
    process_->setProcessEnvironment(environment);
    // Errors of the server show up in the test's own error output, while standard output stays
    // readable here for the port line.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(QStringLiteral("node"), {script});
    if (!process_->waitForStarted(10'000)) throw std::runtime_error("The sync test server needs Node.js (scripts/install-deps).");
    QByteArray line;
    // Output may come in pieces, so reading goes on until a full line is there. The 30 seconds
    // apply to each wait.
    while (!line.contains('\n')) {
        if (!process_->waitForReadyRead(30'000)) {
            throw std::runtime_error("The sync test server did not start: run scripts/install-deps for its packages.");
        }
        line += process_->readAllStandardOutput();
    }
    const QList<QByteArray> words = line.trimmed().split(' ');
    bool number = false;
    // "listening 5984" gives two words and port 5984. Another word count or first word leaves
    // `number` false, and the check below throws.
    const int port = words.size() == 2 && words[0] == "listening" ? words[1].toInt(&number) : 0;
    if (!number || port <= 0) throw std::runtime_error("The sync test server printed no port.");
    url_ = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    // The first admin is made without credentials, as on a fresh CouchDB.
    QNetworkAccessManager network;
    QNetworkRequest request(url_.resolved(QUrl(QStringLiteral("_node/node1@127.0.0.1/_config/admins/") + adminName)));
    // The body is a JSON string, quoted by hand; a password with a quote or backslash would need
    // escaping.
    QNetworkReply* reply = network.put(request, QByteArray("\"") + adminPassword.toUtf8() + "\"");
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // With no HTTP answer at all the attribute is empty and reads as 0, which also ends in the
    // throw.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    if (status < 200 || status >= 300) throw std::runtime_error("The sync test server refused its admin.");
}

CloudTestServer::~CloudTestServer() {
    // A process that is not running has the ID 0, and `kill` with 0 would signal the test's whole
    // process group.
    if (process_->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(process_->processId()), SIGTERM);
        // Five seconds for an orderly end, then a forced kill.
        if (!process_->waitForFinished(5'000)) {
            process_->kill();
            process_->waitForFinished(5'000);
        }
    }
}

QByteArray CloudTestServer::adminRequest(const QByteArray& method, const QString& path, const QByteArray& body) {
    QNetworkAccessManager network;
    // `url_` ends in a slash, so a path is given without a leading one: "_users/x" resolves to a
    // path right below the root.
    QNetworkRequest request(url_.resolved(QUrl(path)));
    request.setRawHeader("Authorization", "Basic " + (adminName + QLatin1Char(':') + adminPassword).toUtf8().toBase64());
    if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    if (status < 200 || status >= 300) {
        // The server's own answer goes into the message, so a failed test shows the reason.
        throw std::runtime_error("The sync test server answered " + std::to_string(status) + " to " + method.toStdString() + " " +
                                 path.toStdString() + ": " + answer.toStdString());
    }
    return answer;
}

void CloudTestServer::addUser(const QString& user, const QString& password) {
    const QJsonObject document{{QStringLiteral("name"), user},
                               {QStringLiteral("password"), password},
                               {QStringLiteral("roles"), QJsonArray()},
                               {QStringLiteral("type"), QStringLiteral("user")}};
    // Encoding keeps a name inside one path segment: "a/b" becomes "a%2Fb". The document itself
    // carries the plain name.
    adminRequest("PUT", QStringLiteral("_users/org.couchdb.user:") + QString::fromLatin1(QUrl::toPercentEncoding(user)),
                 QJsonDocument(document).toJson(QJsonDocument::Compact));
    createDatabase(user);
}

void CloudTestServer::changePassword(const QString& user, const QString& password) {
    const QString path = QStringLiteral("_users/org.couchdb.user:") + QString::fromLatin1(QUrl::toPercentEncoding(user));
    // The document is read first because CouchDB accepts an update only with the current `_rev`,
    // which travels back with the other fields.
    QJsonObject document = QJsonDocument::fromJson(adminRequest("GET", path)).object();
    document.insert(QStringLiteral("password"), password);
    adminRequest("PUT", path, QJsonDocument(document).toJson(QJsonDocument::Compact));
}

void CloudTestServer::createDatabase(const QString& user) {
    const QString database = QString::fromStdString(CloudDatabase::databaseName(user));
    // The database must exist before its `_security` can be set. Creating one that is already
    // there is refused by CouchDB, so this throws on a second call without a delete between.
    adminRequest("PUT", database);
    const QJsonObject nobody{{QStringLiteral("names"), QJsonArray()}, {QStringLiteral("roles"), QJsonArray()}};
    const QJsonObject members{{QStringLiteral("names"), QJsonArray{user}}, {QStringLiteral("roles"), QJsonArray()}};
    const QJsonObject security{{QStringLiteral("admins"), nobody}, {QStringLiteral("members"), members}};
    adminRequest("PUT", database + QStringLiteral("/_security"), QJsonDocument(security).toJson(QJsonDocument::Compact));
}

void CloudTestServer::deleteDatabase(const QString& user) {
    // The user's document stays, so the account still exists and `createDatabase` can give it an
    // empty database again.
    adminRequest("DELETE", QString::fromStdString(CloudDatabase::databaseName(user)));
}

}  // namespace RacerStorage::Testing
