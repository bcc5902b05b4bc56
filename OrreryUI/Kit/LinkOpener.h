#pragma once
// Opens the links the support screens show. Only https addresses leave the game, through the
// desktop's URL handler (the XDG portal inside a sandbox); any other scheme is refused
// without trying. The answer says what happened: "opened", "failed" or "refused".
//
// A downloaded attachment is a file the service sent, so it is never handed to the desktop to
// run: the file itself opens only when both its type by name and content and its type by
// content alone are plain text, PDF, a picture (not SVG, which can hold script), audio or video;
// any other file opens its folder in the file manager, which shows it and runs nothing. Only
// the conversation's downloads come this way.

#include <functional>
#include <utility>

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
    // A downloaded file, by the rule above: "opened" (the file or its folder), "failed" or
    // "refused" (not an absolute path to a regular file).
    QString openDownload(const QString& path);
    // Whether a file of these types opens itself.
    static bool opensItself(const QString& typeByNameAndContent, const QString& typeByContent);
    // The types `openDownload` decides by: by name and content, then by content alone.
    static std::pair<QString, QString> downloadTypes(const QString& path);
    // None: QDesktopServices::openUrl. Tests put a recorder here.
    void setOpener(Opener opener) { opener_ = std::move(opener); }

private:
    explicit LinkOpener(QObject* parent = nullptr) : QObject(parent) {}
    Opener opener_;
};

}  // namespace OrreryUI
