#include <gtest/gtest.h>

#include <QBuffer>
#include <QFuture>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <string>
#include <vector>

#include "../Support/OffscreenApplication.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryStandIn.h"
#include "OrreryUI/OurApps/AppIconCache.h"
#include "OrreryUI/OurApps/AppIconImageProvider.h"

namespace {

using OrreryStandIn::CannedAnswer;
using OrreryUI::AppIcon;
using OrreryUI::AppIconCache;
using TaskTesting::await;

// The pointer is never read: the initialiser's call is what matters. It runs at start-up, ahead of
// the test bodies here and in OurAppsQmlTest.cpp, which opens windows.
const auto* const ourAppsApplication = OrreryUI::TestSupport::addOffscreenApplication();

// Failure is reported with EXPECT because ASSERT cannot be used in a function that returns a
// value; the caller then gets whatever bytes were written. The format is passed explicitly since a
// buffer has no file name to take it from.
std::string encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes.toStdString();
}

// QImage leaves new pixels uninitialised, so the fill is required and not just a colour choice.
QImage filled(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A JPEG whose stored picture is wider than tall, marked to be shown turned a quarter to the
// right (EXIF orientation 6): its left half red, its right half blue.
std::string turnedPhotograph(int width, int height) {
    QImage stored = filled(width, height, Qt::blue);
    for (int y = 0; y < height; ++y) {
        // Format_ARGB32 stores one QRgb per pixel, which is what makes the cast valid. With a
        // width of 4000, columns 0 to 1999 turn red and the rest stay blue.
        auto* line = reinterpret_cast<QRgb*>(stored.scanLine(y));
        std::fill(line, line + width / 2, qRgb(255, 0, 0));
    }
    std::string jpeg = encoded(stored, "jpeg");
    // The length is given explicitly because the bytes contain zeros, at which a plain C string
    // would end.
    const std::string exif("\xFF\xE1\x00\x22"
                           "Exif\x00\x00"
                           "MM\x00\x2A\x00\x00\x00\x08"
                           "\x00\x01"
                           "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                           "\x00\x00\x00\x00",
                           36);
    // Offset 2 lies just behind the two-byte start marker of a JPEG, so the inserted segment
    // precedes those the writer produced.
    return jpeg.insert(2, exif);
}

// JPEG compression and scaling shift colours slightly, hence a tolerance per channel. Alpha is not
// compared.
bool near(QRgb pixel, QRgb expected, int tolerance = 40) {
    return std::abs(qRed(pixel) - qRed(expected)) <= tolerance && std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
}

class AppIconCacheTest : public ::testing::Test {
protected:
    QUrl address(const std::string& path) const { return QUrl(QString::fromStdString(standIn.baseAddress() + path)); }
    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : standIn.requests()) count += request.path == path ? 1 : 0;
        return count;
    }
    // One call answers one request, in the order scripted. The body is labelled image/png whatever
    // it holds, so a test can send text under a picture's content type.
    void serve(std::string body, int status = 200) {
        standIn.scriptAnswer(CannedAnswer{status, {{"Content-Type", "image/png"}}, std::move(body)});
    }

    OrreryStandIn::OrreryStandIn standIn;
    AppIconCache cache;
    const std::string png = encoded(filled(32, 32, QColor(40, 120, 200)), "png");
};

TEST_F(AppIconCacheTest, CardsAskingAtOnceShareOneDownloadAndASuccessIsKept) {
    const QUrl url = address("/icons/comet.png");
    EXPECT_FALSE(cache.cachedIcon(url));
    serve(png);
    auto first = cache.icon(url);
    // The second request has to be made before the first is awaited; otherwise it would find a
    // finished icon instead of joining a running download. Only one answer is scripted for the
    // two.
    auto second = cache.icon(url);
    const auto one = await(std::move(first));
    const auto two = await(std::move(second));
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->image, two->image);
    EXPECT_EQ(one->image.size(), QSize(32, 32));  // never enlarged
    ASSERT_TRUE(one->glow);
    EXPECT_EQ(one->glow->size(), QSize(32, 32));
    EXPECT_EQ(requestsTo("/icons/comet.png"), 1u);

    const auto cached = cache.cachedIcon(url);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->image, one->image);
    EXPECT_TRUE(await(cache.icon(url)));
    EXPECT_EQ(requestsTo("/icons/comet.png"), 1u);
}

TEST_F(AppIconCacheTest, AFailedDownloadLeavesNoTraceAndTheNextRequestTriesAgain) {
    const QUrl url = address("/icons/rocket.png");
    EXPECT_FALSE(await(cache.icon(url)));  // the stand-in knows no such path: 404
    EXPECT_FALSE(cache.cachedIcon(url));
    serve(R"({"error":"internal"})", 500);
    EXPECT_FALSE(await(cache.icon(url)));
    EXPECT_FALSE(cache.cachedIcon(url));
    serve(png);
    EXPECT_TRUE(await(cache.icon(url)));
    EXPECT_TRUE(cache.cachedIcon(url));
    // One request per attempt: the 404, the 500 and the success. A remembered failure would make
    // this number smaller.
    EXPECT_EQ(requestsTo("/icons/rocket.png"), 3u);
}

TEST_F(AppIconCacheTest, WhatTheServiceMustNotMakeUsFetchIsRefused) {
    QTemporaryDir folder;
    const QString file = folder.filePath("icon.png");
    // The file is a readable picture, so a refusal further down cannot be put down to bad image
    // data.
    ASSERT_TRUE(filled(16, 16, Qt::red).save(file));

    serve("these bytes are no picture");
    EXPECT_FALSE(await(cache.icon(address("/icons/text.png"))));
    serve(std::string(6 * 1024 * 1024, 'x'));
    EXPECT_FALSE(await(cache.icon(address("/icons/huge.png"))));
    standIn.scriptAnswer(CannedAnswer{302, {{"Location", QUrl::fromLocalFile(file).toString().toStdString()}}, ""});
    EXPECT_FALSE(await(cache.icon(address("/icons/to-a-file.png"))));
    EXPECT_FALSE(await(cache.icon(QUrl::fromLocalFile(file))));
    EXPECT_FALSE(await(cache.icon(QUrl("http://icons.example.test/comet.png"))));
    // The three are text.png, huge.png and the redirect itself. The local file and the plain http
    // address add nothing to the log.
    EXPECT_EQ(standIn.requests().size(), 3u);

    // A redirect that stays on an allowed address is followed.
    standIn.scriptAnswer(CannedAnswer{302, {{"Location", "/icons/moved.png"}}, ""});
    // The redirect answers old.png and this picture answers moved.png. The Location is relative,
    // so it is resolved against the address first asked for.
    serve(png);
    EXPECT_TRUE(await(cache.icon(address("/icons/old.png"))));
    EXPECT_EQ(requestsTo("/icons/moved.png"), 1u);
}

TEST(AppIconAddresses, OnlyHttpsAndUnderTestsTheLoopback) {
    struct Case {
        const char* address;
        bool allowed;
    };
    // Plain http passes for the loopback hosts with or without a port, but not for a private
    // network address such as 10.0.0.1. An https address without a host and a relative address are
    // refused too.
    const Case cases[] = {
        {"https://cdn.example.test/a.png", true},  {"HTTPS://cdn.example.test/a.png", true},
        {"http://127.0.0.1:8080/a.png", true},     {"http://localhost/a.png", true},
        {"http://[::1]:9/a.png", true},            {"http://cdn.example.test/a.png", false},
        {"http://10.0.0.1/a.png", false},          {"file:///tmp/a.png", false},
        {"ftp://cdn.example.test/a.png", false},   {"data:image/png;base64,AAAA", false},
        {"https:///a.png", false},                 {"/icons/a.png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AppIconCache::isAllowedAddress(QUrl(c.address)), c.allowed) << c.address;
    const QUrl secure("https://cdn.example.test/a.png");
    EXPECT_TRUE(AppIconCache::isAllowedRedirect(secure, QUrl("https://other.example.test/b.png")));
    // The target would be allowed if asked for directly; it is refused because the redirect starts
    // at an https address. The opposite direction, from loopback to https, passes.
    EXPECT_FALSE(AppIconCache::isAllowedRedirect(secure, QUrl("http://127.0.0.1/b.png")));
    EXPECT_FALSE(AppIconCache::isAllowedRedirect(secure, QUrl("file:///tmp/b.png")));
    EXPECT_TRUE(AppIconCache::isAllowedRedirect(QUrl("http://127.0.0.1/a.png"), secure));
}

TEST(AppIconPictures, ALargePhotographComesBackUprightAndSmall) {
    const QByteArray photograph = QByteArray::fromStdString(turnedPhotograph(4000, 3000));
    const auto icon = AppIconCache::makeIcon(photograph);
    ASSERT_TRUE(icon);
    // Upright the picture is 3000 by 4000. Scaling the longer side to 256 gives a factor of 0.064,
    // and 3000 · 0.064 = 192.
    ASSERT_EQ(icon->image.size(), QSize(192, 256));
    // Turned a quarter to the right, the stored left half (red) is now on top.
    EXPECT_TRUE(near(icon->image.pixel(96, 30), qRgb(255, 0, 0)));
    // Column 96 is the middle, and rows 30 and 226 lie equally far from the top and bottom edges,
    // well clear of the seam at row 128 where the colours blend.
    EXPECT_TRUE(near(icon->image.pixel(96, 226), qRgb(0, 0, 255)));
    EXPECT_EQ(icon->image.format(), QImage::Format_ARGB32_Premultiplied);
    ASSERT_TRUE(icon->glow);
    EXPECT_EQ(icon->glow->size(), QSize(36, 48));

    EXPECT_FALSE(AppIconCache::makeIcon(QByteArray("GIF89a but not really")));
    EXPECT_FALSE(AppIconCache::thumbnail(photograph, 0));
}

TEST(AppIconPictures, TheGlowBlursAndSaturatesWithoutChangingSize) {
    // A uniform picture stays uniform: a grey keeps its colour exactly, a colour is only
    // pushed away from its grey.
    const auto grey = AppIconCache::glow(filled(20, 12, QColor(128, 128, 128)));
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->size(), QSize(20, 12));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) ASSERT_EQ(grey->pixel(x, y), qRgb(128, 128, 128)) << x << "," << y;
    }
    const auto colour = AppIconCache::glow(filled(10, 10, QColor(200, 100, 50)));
    ASSERT_TRUE(colour);
    // Corner and middle must agree, so the blur may not mix in darkness from beyond the edge. By
    // the formula below, 200, 100 and 50 become 228.8, 93.8 and 26.3, which round to 229, 94 and
    // 26.
    const QRgb corner = colour->pixel(0, 0);
    EXPECT_EQ(colour->pixel(9, 9), corner);
    EXPECT_EQ(colour->pixel(5, 4), corner);
    // luma 0.2126·200 + 0.7152·100 + 0.0722·50 = 117.65; 117.65 + 1.35 · (c − 117.65)
    EXPECT_EQ(corner, qRgb(229, 94, 26));

    // One bright pixel spreads over its neighbourhood, evenly in every direction.
    QImage dark = filled(48, 48, Qt::black);
    dark.setPixel(24, 24, qRgb(255, 255, 255));
    const auto spread = AppIconCache::glow(dark);
    ASSERT_TRUE(spread);
    const int centre = qRed(spread->pixel(24, 24));
    EXPECT_GT(centre, 0);
    EXPECT_LT(centre, 255);
    EXPECT_GT(qRed(spread->pixel(29, 24)), 0);
    // Columns 29 and 19 are both five pixels from the centre. The next check swaps the axes, so a
    // blur that differed between rows and columns would fail there.
    EXPECT_EQ(spread->pixel(29, 24), spread->pixel(19, 24));
    EXPECT_EQ(spread->pixel(24, 29), spread->pixel(29, 24));
    EXPECT_EQ(spread->pixel(0, 0), qRgb(0, 0, 0));
    // Transparency stays premultiplied: no colour above its alpha.
    const auto clear = AppIconCache::glow(filled(8, 8, QColor(255, 0, 0, 64)));
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->format(), QImage::Format_ARGB32_Premultiplied);
    // Reads the stored pixel directly, so the comparison sees the premultiplied value itself. With
    // an alpha of 64, a red left at 255 would break the bound.
    const QRgb premultiplied = reinterpret_cast<const QRgb*>(clear->constScanLine(3))[3];
    EXPECT_LE(qRed(premultiplied), qAlpha(premultiplied));
    EXPECT_FALSE(AppIconCache::glow(QImage()));
}

TEST_F(AppIconCacheTest, TheImageProviderReadsOnlyWhatTheCacheHolds) {
    OrreryUI::AppIconImageProvider provider(cache);
    const QUrl url = address("/icons/provided.png");
    // Takes the id from the source address as the path without its leading slash, the form in
    // which the QML engine hands it to a provider.
    const auto idOf = [&](OrreryUI::AppIconImageProvider::Picture picture) {
        const QUrl source = OrreryUI::AppIconImageProvider::source(picture, url);
        EXPECT_EQ(source.scheme(), "image");
        EXPECT_EQ(source.host(), "ourappicons") << "(a provider name is matched without case)";
        return source.path().mid(1);
    };
    const QString iconID = idOf(OrreryUI::AppIconImageProvider::Picture::icon);
    const QString glowID = idOf(OrreryUI::AppIconImageProvider::Picture::glow);
    QSize size;
    // Nothing is cached yet, so the answer is a null image, and asking must not start a download
    // either.
    EXPECT_TRUE(provider.requestImage(iconID, &size, {}).isNull());
    EXPECT_TRUE(standIn.requests().empty());

    serve(png);
    const auto icon = await(cache.icon(url));
    ASSERT_TRUE(icon);
    EXPECT_EQ(provider.requestImage(iconID, &size, {}), icon->image);
    EXPECT_EQ(size, QSize(32, 32));
    EXPECT_EQ(provider.requestImage(glowID, &size, {}), *icon->glow);
    // QML may ask from its loader thread.
    QFuture<QImage> elsewhere = QtConcurrent::run([&] { return provider.requestImage(iconID, nullptr, {}); });
    // result() blocks until the other thread has finished, so the captured references stay valid
    // for the whole call. That call also passes no size pointer, which the provider has to accept.
    EXPECT_EQ(elsewhere.result(), icon->image);
    EXPECT_TRUE(provider.requestImage("icon/zz", &size, {}).isNull());
    EXPECT_TRUE(provider.requestImage("nonsense", &size, {}).isNull());
}

}  // namespace
