/*
 * Decides which process is the game for one save folder and carries a later launch's files and
 * callback addresses to it over a local socket. start() tries the client side first through
 * forward(), and listens only when no game answers on the socket. In the listening process
 * accept() wraps each connection in a Connection, which feeds a reader until a message is whole
 * and then hands over its records to be emitted as signals. The acknowledgement is written after
 * those signals, and the sender counts the hand-over as done only when it has read that answer.
 */
#include "RacerUI/AppServices/SingleInstance.h"

#include <sys/stat.h>

#include <functional>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#include "OrreryCore/OrreryLogger.h"
#include "RacerUI/AppServices/InstanceChannel.h"
#include "RacerUI/AppServices/RacerApplicationPaths.h"

namespace RacerUI {

namespace {

const OrreryCore::OrreryLogger& log() {
    static const OrreryCore::OrreryLogger logger("instance");
    return logger;
}

// One connection of a later launch: its bytes go through a reader; a whole message is
// delivered and acknowledged, a refused one closes the connection unanswered.
class Connection : public QObject {
public:
    Connection(QLocalSocket* socket, SingleInstance& instance,
               std::function<void(const std::vector<InstanceRecord>&)> deliver)
        : QObject(&instance), socket_(socket), deliver_(std::move(deliver)) {
        // Takes the socket over from the server that made it, so the deleteLater() on disconnect
        // frees both together.
        socket_->setParent(this);
        connect(socket_, &QLocalSocket::readyRead, this, &Connection::read);
        connect(socket_, &QLocalSocket::disconnected, this, &QObject::deleteLater);
        // Bytes that arrived before the connections above were made may not raise readyRead again,
        // so they are read at once.
        read();
    }

private:
    void read() {
        // After a complete or refused message further bytes are drained and dropped: one
        // connection delivers at most one message.
        if (reader_.state() != InstanceChannel::Reader::State::reading) {
            socket_->readAll();
            return;
        }
        const QByteArray bytes = socket_->readAll();
        switch (reader_.feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
            case InstanceChannel::Reader::State::reading:
                return;
            case InstanceChannel::Reader::State::refused:
                log().warning("A message from another launch was refused: " + reader_.refusal());
                socket_->abort();
                return;
            case InstanceChannel::Reader::State::complete:
                // Delivery comes before the answer, so a sender that reads the acknowledgement can
                // end knowing that its records were emitted.
                deliver_(reader_.records());
                socket_->write(InstanceChannel::acknowledgement.data(),
                               static_cast<qint64>(InstanceChannel::acknowledgement.size()));
                // Closes only once the pending acknowledgement has been written; the disconnected
                // signal then deletes this object.
                socket_->disconnectFromServer();
                return;
        }
    }

    QLocalSocket* socket_;
    std::function<void(const std::vector<InstanceRecord>&)> deliver_;
    // Keeps partial input between calls, since one message may arrive over several readyRead
    // signals.
    InstanceChannel::Reader reader_;
};

}  // namespace

// The path is cleaned before hashing, so "/a/b/" and "/a//b" lead to the same socket as "/a/b".
// Sixteen hex digits are the first eight bytes of the digest, which keeps the name short; local
// socket paths have a tight length limit.
QString SingleInstance::socketPath(const QString& name, const QString& saveFolder) {
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(QDir::cleanPath(saveFolder)), QCryptographicHash::Sha256);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder + u'/' + name + u'-' + QString::fromLatin1(digest.toHex().left(16)) + QStringLiteral(".socket");
}

QString SingleInstance::socketPath(RavuzUzov::RacerTheme edition) {
    const std::string applicationID = RacerApplicationPaths::applicationIdentifier(edition);
    const std::filesystem::path dataFolder = RacerApplicationPaths::userDataFolder().value_or(std::filesystem::path());
    // Keeps what follows the last dot, in lower case: "org.example.Racer" would give "racer".
    const QString name = QString::fromStdString(applicationID).section(u'.', -1).toLower();
    return socketPath(name, QFile::decodeName((dataFolder / applicationID).c_str()));
}

QStringList SingleInstance::openedFiles(const QStringList& arguments, const QString& workingDirectory) {
    QStringList files;
    const QDir base(workingDirectory);
    for (const QString& argument : arguments) {
        // An existing file whose name begins with a dash counts as a switch too, unless it is
        // given as "./-name".
        if (argument.isEmpty() || argument.startsWith(u'-')) continue;
        const QString path = argument.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)
                                 ? QUrl(argument).toLocalFile()
                                 : argument;
        if (path.isEmpty()) continue;
        // A relative path is resolved against the given folder, and an absolute one ignores it.
        // The result must be absolute because the receiving game may have another working folder,
        // and accept() drops relative paths.
        const QFileInfo info(base, path);
        if (!info.exists() || info.isDir()) continue;
        files.push_back(QDir::cleanPath(info.absoluteFilePath()));
    }
    return files;
}

QStringList SingleInstance::callbackAddresses(const QStringList& arguments, const QString& scheme) {
    QStringList addresses;
    // Without a scheme the prefix would be a bare ":", so nothing is matched at all.
    if (scheme.isEmpty()) return addresses;
    const QString prefix = scheme + u':';
    for (const QString& argument : arguments) {
        if (!argument.startsWith(prefix, Qt::CaseInsensitive)) continue;
        // Measured in UTF-8 bytes, the form forward() sends, not in QString units: "é" counts as
        // two.
        if (static_cast<std::size_t>(argument.toUtf8().size()) > InstanceChannel::maxCallbackBytes) continue;
        addresses.push_back(argument);
    }
    return addresses;
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), socketPath_(std::move(socketPath)) {
    server_.setMaxPendingConnections(8);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() = default;

// The waitFor calls drive the socket without an event loop. Each wait gets the full `timeoutMs`,
// so with 10000 the whole exchange can last longer than ten seconds.
SingleInstance::Reach SingleInstance::forward(const QStringList& files, const QStringList& callbacks,
                                              int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMs)) {
        // A missing socket and a refusing one both mean that no game listens, but only the
        // refusing one leaves a file for start() to remove. Other errors, such as a timeout, do
        // not show that the game is gone, so its socket is left alone.
        switch (socket.error()) {
            case QLocalSocket::ServerNotFoundError:
                return Reach::nobody;
            case QLocalSocket::ConnectionRefusedError:
                return Reach::stale;
            default:
                errorString_ = socket.errorString();
                return Reach::unreachable;
        }
    }

    std::vector<InstanceRecord> records;
    for (const QString& file : files) {
        // Room is kept for the request to come forward; the rest could not be shown anyway,
        // since only the last received file waits.
        if (records.size() + 1 >= InstanceChannel::maxRecords) {
            log().warning("Too many files were given; the last ones were left out.");
            break;
        }
        // Paths travel in the file system's encoding and callbacks as UTF-8; accept() decodes each
        // kind to match.
        const QByteArray path = QFile::encodeName(file);
        records.push_back({InstanceRecord::Kind::open, path.toStdString()});
    }
    for (const QString& address : callbacks) {
        // Callbacks get only the room the files leave, and one place stays free for the show
        // record. With a limit of 4, three files would leave no room for a callback.
        if (records.size() + 1 >= InstanceChannel::maxRecords) break;
        records.push_back({InstanceRecord::Kind::callback, address.toStdString()});
    }
    records.push_back({InstanceRecord::Kind::show, {}});

    std::string message;
    try {
        message = InstanceChannel::encode(records);
    } catch (const std::length_error&) {
        // A path too long for a frame: send none of the files rather than a refused message.
        log().warning("A file path was too long to hand over.");
        // The callbacks are left out along with the files; the running game still comes forward.
        const InstanceRecord show{InstanceRecord::Kind::show, {}};
        message = InstanceChannel::encode(std::span(&show, 1));
    }
    socket.write(message.data(), static_cast<qint64>(message.size()));

    QByteArray answer;
    // The answer may come in pieces, so it is gathered up to the length of the acknowledgement. A
    // timeout or a closed connection ends the loop early, and the short answer then fails the
    // comparison below.
    while (answer.size() < static_cast<qsizetype>(InstanceChannel::acknowledgement.size())) {
        if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(timeoutMs)) break;
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(timeoutMs)) break;
        answer += socket.readAll();
    }
    if (answer == QByteArray(InstanceChannel::acknowledgement.data(),
                             static_cast<qsizetype>(InstanceChannel::acknowledgement.size()))) {
        return Reach::acknowledged;
    }
    errorString_ = QStringLiteral("The running game did not acknowledge the opened files.");
    // Closed unanswered rather than silent: the game was ending (its window closed, its saves
    // closing) and took the connection with it.
    if (socket.state() == QLocalSocket::UnconnectedState) return Reach::ended;
    return Reach::unacknowledged;
}

SingleInstance::Start SingleInstance::start(const QStringList& files, int timeoutMs) {
    return start(files, {}, timeoutMs);
}

SingleInstance::Start SingleInstance::start(const QStringList& files, const QStringList& callbacks, int timeoutMs) {
    errorString_.clear();
    // Two tries: a launch that starts at the same moment may take the name between this
    // launch's connection attempt and its listening.
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (forward(files, callbacks, timeoutMs)) {
            case Reach::acknowledged:
                return Start::forwarded;
            case Reach::unacknowledged:
                // That game is still connected, only silent, so this launch neither tries again
                // nor starts beside it.
                return Start::failed;
            case Reach::ended:
                // Once that game has gone, this launch is the game: the next try finds its
                // socket gone or left behind. A game still there that closes again fails.
                if (attempt > 0) return Start::failed;
                errorString_.clear();
                // Skips listening in this round and goes straight to the next connection attempt.
                continue;
            case Reach::unreachable:
                log().warning("The running game could not be reached; this launch runs on its own.");
                return Start::alone;
            case Reach::stale:
                // Nobody listens on the socket: a game that ended without closing it left it.
                QLocalServer::removeServer(socketPath_);
                break;
            case Reach::nobody:
                break;
        }
        if (server_.listen(socketPath_)) {
            // On Linux connecting needs write permission on the socket file, so owner-only rights
            // keep other ordinary users out. The launch becomes primary only after this has
            // succeeded.
            if (::chmod(QFile::encodeName(socketPath_).constData(), S_IRUSR | S_IWUSR) != 0) {
                log().warning("The instance socket could not be made private; this launch runs without it.");
                server_.close();
                return Start::alone;
            }
            return Start::primary;
        }
        // Only a name taken in the meantime earns another try: the first round finds nobody,
        // listening fails because another launch was quicker, and the second round forwards to
        // that launch.
        if (server_.serverError() != QAbstractSocket::AddressInUseError) break;
    }
    errorString_ = server_.errorString();
    log().warning("The instance socket could not be opened; this launch runs on its own.");
    return Start::alone;
}

// One newConnection signal may stand for several waiting connections, so the queue is emptied each
// time.
void SingleInstance::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        new Connection(socket, *this, [this](const std::vector<InstanceRecord>& records) {
            // Held back until all records are handled, so showRequested comes last and at most
            // once per message, wherever the show records stand.
            bool show = false;
            for (const auto& record : records) {
                switch (record.kind) {
                    case InstanceRecord::Kind::open: {
                        const QString path = QFile::decodeName(QByteArray::fromStdString(record.payload));
                        // A path that is relative or holds a null byte, which would cut it short
                        // in C file calls, is skipped; the rest of the message still counts and is
                        // acknowledged.
                        if (path.startsWith(u'/') && record.payload.find('\0') == std::string::npos) emit fileOpened(path);
                        break;
                    }
                    case InstanceRecord::Kind::callback:
                        emit callbackReceived(QString::fromUtf8(record.payload));
                        break;
                    case InstanceRecord::Kind::show:
                        show = true;
                        break;
                }
            }
            if (show) emit showRequested();
        });
    }
}

}  // namespace RacerUI
