#pragma once
// One running game per user and save folder. The first launch listens on a local socket
// in the user's runtime folder; a later launch connects, hands over the files it was asked
// to open and a request to bring the window forward, waits for the running game to
// acknowledge them and ends with success. Opened files thus always reach the one game
// that holds the saves.
//
// The socket lies in the user's runtime folder (private to the user) and is itself
// readable and writable by the user only. A socket file that refuses connections was left
// by a game that died: it is removed, and only then. What arrives is read through the
// bounded InstanceChannel reader; only absolute paths are taken as files.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Start {
        primary,    // listening: this launch is the running game
        forwarded,  // the running game took the message: end this launch with success
        failed,     // a running game was reached but did not acknowledge: end with failure
        alone,      // no channel could be made (logged): run without one
    };

    // "<name>-<16 hex digits of the SHA-256 of the save folder>.socket" in the user's
    // runtime folder: launches over other save folders (tests, other editions) are other
    // games.
    static QString socketPath(const QString& name, const QString& saveFolder);
    // The socket of an edition's game: named after the edition's application, over its
    // folder in the user's data folder.
    static QString socketPath(RavuzUzov::RacerTheme edition);
    // The arguments that name existing files other than folders, made absolute against
    // `workingDirectory`, in order. Switches, folders and missing paths are left out.
    // A "file://" address counts as its local path.
    static QStringList openedFiles(const QStringList& arguments, const QString& workingDirectory);
    // The arguments that are addresses under the sign-in callback `scheme` (in any letter
    // case) and no longer than a callback may be, in order.
    static QStringList callbackAddresses(const QStringList& arguments, const QString& scheme);

    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Hands `files` (absolute paths) and a request to come forward to a running game, or
    // listens when none runs. Waits at most `timeoutMs` for each step of the hand-over.
    Start start(const QStringList& files, int timeoutMs = 10'000);
    // The same, also handing over sign-in callback addresses, after the files.
    Start start(const QStringList& files, const QStringList& callbacks, int timeoutMs = 10'000);
    const QString& socketPath() const { return socketPath_; }
    // What went wrong, for the launch's message; empty after primary or forwarded.
    const QString& errorString() const { return errorString_; }

signals:
    // In the order a later launch sent them; then showRequested.
    void fileOpened(const QString& path);
    void callbackReceived(const QString& address);
    void showRequested();

private:
    // `ended`: the running game closed the connection without answering.
    enum class Reach { acknowledged, unacknowledged, ended, nobody, stale, unreachable };
    Reach forward(const QStringList& files, const QStringList& callbacks, int timeoutMs);
    void accept();

    QString socketPath_;
    QString errorString_;
    QLocalServer server_;
};

}  // namespace RacerUI
