#pragma once
// Opens the links the support screens show. Only https addresses leave the game, through the
// desktop's URL handler (the XDG portal inside a sandbox); any other scheme is refused
// without trying. The answer says what happened: "opened", "failed" or "refused".

#include <functional>

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace OrreryUI {

class LinkOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Hands an address to the desktop; true when it took it.
    using Opener = std::function<bool(const QUrl&)>;

    static LinkOpener& shared();
    static LinkOpener* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE QString open(const QString& address);
    // None: QDesktopServices::openUrl. Tests put a recorder here.
    void setOpener(Opener opener) { opener_ = std::move(opener); }

private:
    explicit LinkOpener(QObject* parent = nullptr) : QObject(parent) {}
    Opener opener_;
};

}  // namespace OrreryUI
