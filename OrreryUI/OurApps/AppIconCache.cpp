/*
 * Downloads app icons, turns them into bounded pictures with an optional blurred glow, and keeps
 * the finished ones in memory by URL. icon answers from icons_ or joins the read already running
 * for that URL; otherwise it starts runRead, which awaits load, stores a good result and wakes the
 * waiters. load fetches the bytes under limits on address, redirects, size and time, then has
 * makeIcon decode them on a worker thread. icons_ is guarded by iconsMutex_, while reads_ and the
 * network manager are used without a lock and belong to the main thread.
 */
#include "OrreryUI/OurApps/AppIconCache.h"

#include <QBuffer>
#include <QFuture>
#include <QHostAddress>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>
#include <QCoroSignal>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace OrreryUI {

namespace {

// The variable is read once and has to be exactly 1; setting it after the first call changes
// nothing.
bool underTests() {
    static const bool value = [] {
        const char* flag = std::getenv("RACER_UNDER_TESTS");
        return flag != nullptr && std::strcmp(flag, "1") == 0;
    }();
    return value;
}

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The size whose longer side is at most `limit`, the sides in proportion; never larger.
QSize fittedSize(QSize size, int limit) {
    const int longer = std::max(size.width(), size.height());
    if (longer <= limit) return size;
    const double scale = static_cast<double>(limit) / longer;
    // Rounding can reach 0 on a very thin picture, hence the lower bound: 1000 by 3 fitted to 100
    // becomes 100 by 1.
    return {std::clamp(static_cast<int>(std::lround(size.width() * scale)), 1, limit),
            std::clamp(static_cast<int>(std::lround(size.height() * scale)), 1, limit)};
}

// The normalised weights of a Gaussian of `sigma`, from -radius to +radius.
std::vector<float> gaussianKernel(double sigma) {
    // Three sigmas a side hold nearly all of the curve's weight: sigma 2 gives radius 6 and 13
    // weights.
    const int radius = static_cast<int>(std::ceil(3.0 * sigma));
    std::vector<float> weights(static_cast<std::size_t>(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double weight = std::exp(-(i * i) / (2.0 * sigma * sigma));
        weights[static_cast<std::size_t>(i + radius)] = static_cast<float>(weight);
        sum += weight;
    }
    for (auto& weight : weights) weight = static_cast<float>(weight / sum);
    return weights;
}

// One pass of the blur along rows (step 1) or columns (step `width`), edges extended.
void blurPass(const std::vector<float>& from, std::vector<float>& to, int width, int height, bool alongRows,
              const std::vector<float>& kernel) {
    // The kernel has an odd length, so its middle entry belongs to the pixel itself. from and to
    // have to be separate buffers of equal size, because a pixel's old value is still read for its
    // neighbours after its new one is written.
    const int radius = static_cast<int>(kernel.size() / 2);
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    for (int line = 0; line < lines; ++line) {
        for (int at = 0; at < length; ++at) {
            std::array<float, 4> sum{};
            for (int k = -radius; k <= radius; ++k) {
                // Past an edge the edge pixel is read again: at 0 with k -3 the index is 0.
                const int from1 = std::clamp(at + k, 0, length - 1);
                const int x = alongRows ? from1 : line;
                const int y = alongRows ? line : from1;
                const float weight = kernel[static_cast<std::size_t>(k + radius)];
                const float* pixel = &from[(static_cast<std::size_t>(y) * width + x) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += weight * pixel[c];
            }
            const int x = alongRows ? at : line;
            const int y = alongRows ? line : at;
            std::copy(sum.begin(), sum.end(), &to[(static_cast<std::size_t>(y) * width + x) * 4]);
        }
    }
}

}  // namespace

AppIconCache& AppIconCache::shared() {
    // Kept for the life of the process: never destroyed, so no download outlives it.
    static AppIconCache* const cache = new AppIconCache;
    return *cache;
}

AppIconCache::AppIconCache() = default;
AppIconCache::~AppIconCache() = default;

QNetworkAccessManager& AppIconCache::network() {
    if (!network_) {
        network_ = std::make_unique<QNetworkAccessManager>();
        network_->setAutoDeleteReplies(false);
    }
    return *network_;
}

std::optional<AppIcon> AppIconCache::cachedIcon(const QUrl& url) const {
    const std::lock_guard lock(iconsMutex_);
    const auto found = icons_.find(url);
    if (found == icons_.end()) return std::nullopt;
    return found->second;
}

// Calls for the same URL while a read is running share one download. Each waiter holds the Read by
// shared pointer, so it outlives its removal from reads_.
QCoro::Task<std::optional<AppIcon>> AppIconCache::icon(QUrl url) {
    if (auto cached = cachedIcon(url)) co_return cached;
    std::shared_ptr<Read> read;
    if (const auto running = reads_.find(url); running != reads_.end()) {
        read = running->second;
    } else {
        read = std::make_shared<Read>();
        // Entered before the read starts, because QCoro tasks run at once up to their first real
        // wait: for a refused address runRead is over before it returns, and an entry added later
        // would not be erased.
        reads_.emplace(url, read);
        runRead(url, read);
    }
    co_await read->done;
    // A copy: QCoro 0.8 moves from an lvalue handed to co_return, and every waiter reads
    // the same result.
    std::optional<AppIcon> result = read->result;
    co_return result;
}

QCoro::Task<> AppIconCache::runRead(QUrl url, std::shared_ptr<Read> read) {
    auto loading = load(url, network());
    std::optional<AppIcon> result = co_await std::move(loading);
    // The bookkeeping, in one step on the main thread.
    reads_.erase(url);
    // A failure is not stored, so a later call for the URL tries the download again.
    if (result) {
        const std::lock_guard lock(iconsMutex_);
        icons_.insert_or_assign(url, *result);
    }
    // The result has to be in place before finish, since the waiters read it when they resume.
    read->result = std::move(result);
    read->done.finish(read->result.has_value());
}

QCoro::Task<std::optional<AppIcon>> AppIconCache::load(QUrl url, QNetworkAccessManager& network) {
    if (!isAllowedAddress(url)) co_return std::nullopt;
    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMilliseconds);
    // Under this policy Qt holds a redirect until redirectAllowed is emitted, which gives the
    // handler below its say on the target.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

    QPointer<QNetworkReply> reply = network.get(request);
    bool refused = false;
    // Aborted from the event loop, never inside one of the reply's own signals.
    const auto refuse = [&refused, reply] {
        if (refused) return;
        refused = true;
        QTimer::singleShot(0, reply, [reply] {
            if (reply && !reply->isFinished()) reply->abort();
        });
    };
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&refused, refuse, reply](const QUrl& target) {
        if (refused || !reply) return;
        // A redirect target may be relative, so it is resolved against the current address before
        // the check.
        if (isAllowedRedirect(reply->url(), reply->url().resolved(target))) {
            Q_EMIT reply->redirectAllowed();
        } else {
            refuse();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [refuse](qint64 received, qint64 total) {
        // total is -1 when the length is unknown; the count of received bytes then sets the limit.
        if (received > maximumBodyBytes || total > maximumBodyBytes) refuse();
    });
    // Waiting for finished after it was emitted would never end.
    if (!reply->isFinished()) co_await qCoro(reply.data(), &QNetworkReply::finished);

    // The handlers refer to refused, which lives in this coroutine's frame, so they are cut off
    // before the frame can end.
    QObject::disconnect(reply, &QNetworkReply::redirected, nullptr, nullptr);
    QObject::disconnect(reply, &QNetworkReply::downloadProgress, nullptr, nullptr);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool good = !refused && reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299 &&
                      reply->bytesAvailable() <= maximumBodyBytes;
    const QByteArray bytes = good ? reply->readAll() : QByteArray();
    reply->deleteLater();
    if (!good) co_return std::nullopt;

    // Decoding and blurring would hold up the main thread, so they run in the thread pool.
    QFuture<std::optional<AppIcon>> making = QtConcurrent::run(&AppIconCache::makeIcon, bytes);
    std::optional<AppIcon> made = co_await making;
    co_return made;
}

std::optional<AppIcon> AppIconCache::makeIcon(const QByteArray& bytes) {
    auto image = thumbnail(bytes, iconPixelSize);
    if (!image) return std::nullopt;
    std::optional<QImage> glowPicture;
    // The glow is made from its own decode at glowPixelSize, and a failure here still leaves an
    // icon, just without a glow.
    if (const auto small = thumbnail(bytes, glowPixelSize)) glowPicture = glow(*small);
    return AppIcon{std::move(*image), std::move(glowPicture)};
}

std::optional<QImage> AppIconCache::thumbnail(const QByteArray& bytes, int maxPixelSize) {
    if (maxPixelSize <= 0 || bytes.isEmpty()) return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(imageAllocationLimitMiB);
    // The stored size, before the orientation turns it; turning keeps the longer side.
    const QSize stored = reader.size();
    if (stored.isValid() && !stored.isEmpty()) reader.setScaledSize(fittedSize(stored, maxPixelSize));
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    // A format that does not tell its size before decoding is scaled once decoded.
    const QSize fitted = fittedSize(image.size(), maxPixelSize);
    if (fitted != image.size()) image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    return image;
}

std::optional<QImage> AppIconCache::glow(const QImage& picture) {
    if (picture.isNull()) return std::nullopt;
    // Premultiplied colours keep transparent pixels from bleeding their hidden colour into the
    // blur, and the 32-bit layout is what lets a line be read as QRgb.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (source.isNull()) return std::nullopt;
    const int width = source.width();
    const int height = source.height();
    std::vector<float> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            float* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            pixel[0] = static_cast<float>(qRed(line[x]));
            pixel[1] = static_cast<float>(qGreen(line[x]));
            pixel[2] = static_cast<float>(qBlue(line[x]));
            pixel[3] = static_cast<float>(qAlpha(line[x]));
        }
    }
    static const std::vector<float> kernel = gaussianKernel(glowSigma);
    std::vector<float> across(pixels.size());
    // A Gaussian splits into a pass along rows and one along columns, which costs two kernel
    // lengths a pixel instead of the length squared. The result ends up in pixels again.
    blurPass(pixels, across, width, height, true, kernel);
    blurPass(across, pixels, width, height, false, kernel);

    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return std::nullopt;
    const auto channel = [](float value, float ceiling) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, ceiling)));
    };
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const float alpha = std::clamp(pixel[3], 0.0f, 255.0f);
            const float luma = 0.2126f * pixel[0] + 0.7152f * pixel[1] + 0.0722f * pixel[2];
            const auto saturated = [&](float value) {
                // Moves a channel away from the pixel's grey value: with a factor of 2, luma 100
                // turns 120 into 140 and 80 into 60.
                return luma + static_cast<float>(glowSaturation) * (value - luma);
            };
            // Premultiplied: no channel may exceed the pixel's alpha.
            line[x] = qRgba(channel(saturated(pixel[0]), alpha), channel(saturated(pixel[1]), alpha),
                            channel(saturated(pixel[2]), alpha), channel(alpha, 255.0f));
        }
    }
    return out;
}

bool AppIconCache::isAllowedAddress(const QUrl& url) {
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    // Plain http passes under tests alone, and then just to a loopback host.
    return scheme == QLatin1String("http") && underTests() && isLoopbackHost(url.host());
}

bool AppIconCache::isAllowedRedirect(const QUrl& from, const QUrl& to) {
    if (!isAllowedAddress(to)) return false;
    // Once on https a chain stays on https; from http both schemes are left to the check above.
    return from.scheme().toLower() != QLatin1String("https") || to.scheme().toLower() == QLatin1String("https");
}

}  // namespace OrreryUI
