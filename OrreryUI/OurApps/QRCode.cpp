/*
 * Encodes the text with libqrencode and paints the module grid into an 8-bit grayscale picture,
 * filling one pixel row per module row and copying it down for the rest of the module's height.
 */
#include "OrreryUI/OurApps/QRCode.h"

#include <qrencode.h>

#include <cstring>
#include <memory>

namespace OrreryUI::QRCode {

std::optional<QImage> image(const QString& text, int scale) {
    if (scale <= 0) return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code || code->width <= 0) return std::nullopt;
    const int modules = code->width;
    // Multiplied as long long, so the product cannot overflow int before the check. A code of 21
    // modules passes at scale 390 (8190 pixels) and is refused at 391 (8211).
    if (static_cast<long long>(modules) * scale > maximumPixelSize) return std::nullopt;
    const int side = modules * scale;
    QImage picture(side, side, QImage::Format_Grayscale8);
    if (picture.isNull()) return std::nullopt;
    for (int row = 0; row < modules; ++row) {
        uchar* first = picture.scanLine(row * scale);
        for (int column = 0; column < modules; ++column) {
            // The lowest bit of a module marks it dark.
            const bool dark = (code->data[row * modules + column] & 1) != 0;
            std::memset(first + static_cast<std::ptrdiff_t>(column) * scale, dark ? 0 : 255,
                        static_cast<std::size_t>(scale));
        }
        for (int copy = 1; copy < scale; ++copy) std::memcpy(picture.scanLine(row * scale + copy), first, side);
    }
    return picture;
}

}  // namespace OrreryUI::QRCode
