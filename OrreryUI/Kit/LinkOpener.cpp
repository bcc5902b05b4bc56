#include "OrreryUI/Kit/LinkOpener.h"

#include <QDesktopServices>
#include <QJSEngine>

namespace OrreryUI {

LinkOpener& LinkOpener::shared() {
    static LinkOpener* instance = new LinkOpener();  // lives as long as the process
    return *instance;
}

LinkOpener* LinkOpener::create(QQmlEngine*, QJSEngine*) {
    LinkOpener* instance = &shared();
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
