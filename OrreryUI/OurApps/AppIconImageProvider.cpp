#include "OrreryUI/OurApps/AppIconImageProvider.h"

#include "OrreryUI/OurApps/AppIconCache.h"

namespace OrreryUI {

AppIconImageProvider::AppIconImageProvider(AppIconCache& cache)
    : QQuickImageProvider(QQuickImageProvider::Image), cache_(cache) {}

QUrl AppIconImageProvider::source(Picture picture, const QUrl& address) {
    const QString kind = picture == Picture::icon ? QStringLiteral("icon") : QStringLiteral("glow");
    return QUrl(QStringLiteral("image://%1/%2/%3")
                    .arg(QLatin1String(providerName), kind,
                         QString::fromLatin1(address.toString(QUrl::FullyEncoded).toUtf8().toHex())));
}

QImage AppIconImageProvider::requestImage(const QString& id, QSize* size, const QSize&) {
    const auto slash = id.indexOf(QLatin1Char('/'));
    const QString kind = id.left(slash);
    const QUrl address(QString::fromUtf8(QByteArray::fromHex(id.mid(slash + 1).toLatin1())), QUrl::StrictMode);
    QImage picture;
    if (slash > 0 && address.isValid()) {
        if (const auto icon = cache_.cachedIcon(address)) {
            if (kind == QLatin1String("icon")) picture = icon->image;
            if (kind == QLatin1String("glow") && icon->glow) picture = *icon->glow;
        }
    }
    if (size != nullptr) *size = picture.size();
    return picture;
}

}  // namespace OrreryUI
