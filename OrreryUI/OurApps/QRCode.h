#pragma once
// The QR code picture of a text: its UTF-8 bytes at error correction level M, each module
// `scale` pixels square, black on white, with no quiet zone (the sheet that shows it adds
// the margin). The same text and scale always give the same bytes.

#include <optional>

#include <QImage>
#include <QString>

namespace OrreryUI::QRCode {

// Larger pictures are not made.
inline constexpr int maximumPixelSize = 8192;

// None for a scale of 0 or less, a text too long to encode, or a picture larger than
// maximumPixelSize a side.
std::optional<QImage> image(const QString& text, int scale);

}  // namespace OrreryUI::QRCode
