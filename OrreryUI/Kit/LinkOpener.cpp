/*
 * Decides what may be handed to the desktop and reports the outcome as a word. Web addresses pass
 * through open, which checks the URL itself; downloaded files pass through openDownload, which
 * takes two types for the path and picks the file or its folder. Both end in the same step, the
 * opener set by setOpener or else QDesktopServices.
 */
#include "OrreryUI/Kit/LinkOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QJSEngine>
#include <QMimeDatabase>

namespace OrreryUI {

namespace {

bool isViewable(const QString& type) {
    static const QStringList exact{QStringLiteral("text/plain"), QStringLiteral("application/pdf")};
    if (exact.contains(type)) return true;
    // Has to come before the loop, where the image/ prefix would let SVG through.
    if (type == QLatin1String("image/svg+xml")) return false;
    for (const char* family : {"image/", "audio/", "video/"}) {
        // The size test rules out a bare family such as image/ with no subtype after it.
        if (type.startsWith(QLatin1String(family)) && type.size() > static_cast<qsizetype>(qstrlen(family))) {
            return true;
        }
    }
    return false;
}

}  // namespace

LinkOpener& LinkOpener::shared() {
    static LinkOpener* instance = new LinkOpener();  // lives as long as the process
    return *instance;
}

LinkOpener* LinkOpener::create(QQmlEngine*, QJSEngine*) {
    LinkOpener* instance = &shared();
    // Without this the QML engine could take ownership of the object and delete it while C++ still
    // uses it.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

QString LinkOpener::open(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        return QStringLiteral("refused");
    }
    const bool opened = opener_ ? opener_(url) : QDesktopServices::openUrl(url);
    return opened ? QStringLiteral("opened") : QStringLiteral("failed");
}

}  // namespace OrreryUI

namespace OrreryUI {

bool LinkOpener::opensItself(const QString& typeByNameAndContent, const QString& typeByContent) {
    return isViewable(typeByNameAndContent) && isViewable(typeByContent);
}

std::pair<QString, QString> LinkOpener::downloadTypes(const QString& path) {
    const QMimeDatabase types;
    return {types.mimeTypeForFile(path, QMimeDatabase::MatchDefault).name(),
            types.mimeTypeForFile(path, QMimeDatabase::MatchContent).name()};
}

QString LinkOpener::openDownload(const QString& path) {
    const QFileInfo file(path);
    // isFile follows a symbolic link to its target, so links need a test of their own.
    if (path.isEmpty() || !file.isAbsolute() || file.isSymLink() || !file.isFile()) return QStringLiteral("refused");
    const auto [byNameAndContent, byContent] = downloadTypes(path);
    const QString shown = opensItself(byNameAndContent, byContent) ? file.absoluteFilePath() : file.absolutePath();
    const QUrl url = QUrl::fromLocalFile(shown);
    const bool opened = opener_ ? opener_(url) : QDesktopServices::openUrl(url);
    return opened ? QStringLiteral("opened") : QStringLiteral("failed");
}

}  // namespace OrreryUI
