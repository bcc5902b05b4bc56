#pragma once
// The icons of the maker's other apps: one cache per process on the main thread downloads
// each icon address once, makes the icon (at most 256 pixels on its longer side) and its
// glow (at most 48) and keeps both for the rest of the run. Cards asking for the same address
// at once share one download; a failed one leaves no trace, so the next request tries again.
// A started download runs to its end and is recorded even when the card that asked has gone.
//
// Downloads go through one QNetworkAccessManager on the main thread; decoding, thumbnails
// and the glow run on Qt's thread pool. The addresses come from the service, so they are
// checked: only https (and, under the tests, http on the loopback interface), redirects
// only from https to https, at most 5 MiB of body, at most 64 MiB for a decoded picture,
// and a transfer time-out of 60 s. Nothing here logs: a failure gives no icon.

#include <QByteArray>
#include <QImage>
#include <QUrl>

// Qt's meta-object compiler cannot read the standard library's concepts below these.
#ifndef Q_MOC_RUN
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <QCoroTask>

#include "OrreryCore/SharedCompletion.h"
#endif

class QNetworkAccessManager;

namespace OrreryUI {

struct AppIcon {
    QImage image;               // at most iconPixelSize on its longer side
    std::optional<QImage> glow;  // at most glowPixelSize on its longer side; none when it could not be made
};

class AppIconCache {
public:
    static constexpr int iconPixelSize = 256;
    static constexpr int glowPixelSize = 48;
    static constexpr qint64 maximumBodyBytes = 5 * 1024 * 1024;
    static constexpr int imageAllocationLimitMiB = 64;
    static constexpr int transferTimeoutMilliseconds = 60'000;
    static constexpr double glowSigma = 6.0;
    static constexpr double glowSaturation = 1.35;

    // The one cache of the process, made on first use on the main thread and never destroyed.
    static AppIconCache& shared();

    AppIconCache();
    ~AppIconCache();
    AppIconCache(const AppIconCache&) = delete;
    AppIconCache& operator=(const AppIconCache&) = delete;

    // The icon fetched for the address, or none; starts nothing. Safe from any thread (the
    // image provider may ask from QML's loader thread).
    std::optional<AppIcon> cachedIcon(const QUrl& url) const;
    // The cached icon, the result of the running download of the address, or a new
    // download's; none when it fails. Main thread.
    QCoro::Task<std::optional<AppIcon>> icon(QUrl url);

    // Downloads the address with `network` (main thread) and makes the icon off it.
    static QCoro::Task<std::optional<AppIcon>> load(QUrl url, QNetworkAccessManager& network);
    // The icon and glow of downloaded bytes; any thread.
    static std::optional<AppIcon> makeIcon(const QByteArray& bytes);
    // The first picture of the bytes, turned upright by its orientation and scaled so its
    // longer side is at most `maxPixelSize`, never enlarged; premultiplied ARGB.
    static std::optional<QImage> thumbnail(const QByteArray& bytes, int maxPixelSize);
    // A blurred (Gaussian, sigma 6, edges extended) and more saturated (1.35 around the
    // Rec. 709 luma) copy of the picture, of its size.
    static std::optional<QImage> glow(const QImage& picture);

    // https with a host; under RACER_UNDER_TESTS=1 also http to a loopback host.
    static bool isAllowedAddress(const QUrl& url);
    // A redirect to an allowed address that does not leave https.
    static bool isAllowedRedirect(const QUrl& from, const QUrl& to);

private:
    struct Read {
        OrreryCore::SharedCompletion done;
        std::optional<AppIcon> result;
    };
    QCoro::Task<> runRead(QUrl url, std::shared_ptr<Read> read);
    QNetworkAccessManager& network();

    mutable std::mutex iconsMutex_;  // guards icons_, written on the main thread only
    std::map<QUrl, AppIcon> icons_;
    std::map<QUrl, std::shared_ptr<Read>> reads_;
    std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace OrreryUI
