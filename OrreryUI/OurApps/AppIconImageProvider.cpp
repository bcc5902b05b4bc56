/*
 * Packs an icon address or a text into an image URL as hex digits and unpacks it when the QML
 * engine asks for the picture. Icons and glows are looked up in the cache, while a QR code is made
 * on each request. The URL builders and requestImage must agree on the form kind/hex.
 */
#include "OrreryUI/OurApps/AppIconImageProvider.h"

#include <QQmlEngine>

#include "OrreryUI/OurApps/AppIconCache.h"
#include "OrreryUI/OurApps/QRCode.h"

namespace OrreryUI {

AppIconImageProvider::AppIconImageProvider(AppIconCache& cache)
    : QQuickImageProvider(QQuickImageProvider::Image), cache_(cache) {}

QUrl AppIconImageProvider::source(Picture picture, const QUrl& address) {
    const QString kind = picture == Picture::icon ? QStringLiteral("icon") : QStringLiteral("glow");
    return QUrl(QStringLiteral("image://%1/%2/%3")
                    .arg(QLatin1String(providerName), kind,
                         QString::fromLatin1(address.toString(QUrl::FullyEncoded).toUtf8().toHex())));
}

QUrl AppIconImageProvider::codeSource(const QString& text) {
    return QUrl(QStringLiteral("image://%1/code/%2")
                    .arg(QLatin1String(providerName), QString::fromLatin1(text.toUtf8().toHex())));
}

void AppIconImageProvider::installIn(QQmlEngine* engine) {
    // The engine takes ownership of the provider. A further call for the same engine finds the
    // name taken and returns, so callers may repeat it.
    if (engine == nullptr || engine->imageProvider(QLatin1String(providerName)) != nullptr) return;
    engine->addImageProvider(QLatin1String(providerName), new AppIconImageProvider(AppIconCache::shared()));
}

QImage AppIconImageProvider::requestImage(const QString& id, QSize* size, const QSize&) {
    // The id icon/612f62 splits at index 4 into the kind icon and the text a/b; hex holds no
    // slash, so the first one is the separator.
    const auto slash = id.indexOf(QLatin1Char('/'));
    const QString kind = id.left(slash);
    const QUrl address(QString::fromUtf8(QByteArray::fromHex(id.mid(slash + 1).toLatin1())), QUrl::StrictMode);
    QImage picture;
    if (kind == QLatin1String("code")) {
        const QString text = QString::fromUtf8(QByteArray::fromHex(id.mid(slash + 1).toLatin1()));
        if (auto code = QRCode::image(text, codeScale)) picture = std::move(*code);
    } else if (slash > 0 && address.isValid()) {
        if (const auto icon = cache_.cachedIcon(address)) {
            if (kind == QLatin1String("icon")) picture = icon->image;
            if (kind == QLatin1String("glow") && icon->glow) picture = *icon->glow;
        }
    }
    // A picture that could not be found stays null and is reported as 0 by 0.
    if (size != nullptr) *size = picture.size();
    return picture;
}

}  // namespace OrreryUI
