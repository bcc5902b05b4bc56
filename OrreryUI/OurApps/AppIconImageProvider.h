#pragma once
// Where QML gets the Our Apps pictures: "image://ourAppIcons/icon/<address>" and
// ".../glow/<address>", the address as the hex digits of its text (so no escaping of the
// image URL can change it). The provider only reads what the cache already holds and starts
// nothing: a picture not fetched yet is an empty image, and the card asks again once its
// icon has arrived. ".../code/<text>" is the QR code of the text at 16 pixels a module.

#include <QQuickImageProvider>
#include <QUrl>

class QQmlEngine;

namespace OrreryUI {

class AppIconCache;

class AppIconImageProvider final : public QQuickImageProvider {
public:
    static constexpr const char* providerName = "ourAppIcons";
    enum class Picture { icon, glow };
    static constexpr int codeScale = 16;

    explicit AppIconImageProvider(AppIconCache& cache);

    // The image source of a picture of the icon at `address`.
    static QUrl source(Picture picture, const QUrl& address);
    // The image source of the QR code of `text`.
    static QUrl codeSource(const QString& text);
    // Adds a provider over the shared cache to the engine unless it has one.
    static void installIn(QQmlEngine* engine);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    AppIconCache& cache_;
};

}  // namespace OrreryUI
