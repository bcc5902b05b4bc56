/*
 * Holds one process-wide set of display settings, works out fonts and pixel sizes from the text
 * scale, and picks a folder for file choosers. The setters store a new value and then emit its
 * signal. font and pixelSize read the text scale at the time of the call, so a size already
 * returned does not follow a later change.
 */
#include "OrreryUI/Kit/OrreryUIEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QJSEngine>
#include <QStandardPaths>

#include <cmath>

#include "OrreryUI/Kit/SupportTypeTable.h"

namespace OrreryUI {

OrreryUIEnvironment& OrreryUIEnvironment::shared() {
    static OrreryUIEnvironment* instance = new OrreryUIEnvironment();  // lives as long as the process
    return *instance;
}

OrreryUIEnvironment* OrreryUIEnvironment::create(QQmlEngine*, QJSEngine*) {
    OrreryUIEnvironment* instance = &shared();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void OrreryUIEnvironment::setTextScale(double value) {
    // Comes before the comparison because NaN equals nothing, itself included, and would otherwise
    // be stored and announced on each call.
    if (!std::isfinite(value) || value <= 0) value = 1.0;
    if (value == textScale_) return;
    textScale_ = value;
    Q_EMIT textScaleChanged();
}

void OrreryUIEnvironment::setAccessibilityTextSize(bool value) {
    if (value == accessibilityTextSize_) return;
    accessibilityTextSize_ = value;
    Q_EMIT accessibilityTextSizeChanged();
}

void OrreryUIEnvironment::setReducedMotion(bool value) {
    if (value == reducedMotion_) return;
    reducedMotion_ = value;
    Q_EMIT reducedMotionChanged();
}

void OrreryUIEnvironment::setDarkScheme(bool value) {
    if (value == darkScheme_) return;
    darkScheme_ = value;
    Q_EMIT darkSchemeChanged();
}

double OrreryUIEnvironment::pixelSize(const QString& style) const {
    return scaledPixelSize(supportTextStyle(style.toStdString()), textScale_);
}

QFont OrreryUIEnvironment::font(const QString& style) const {
    const SupportTextStyle text = supportTextStyle(style.toStdString());
    QFont font = text.monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    // QFont takes whole pixels, while pixelSize can return halves: caption, 12 pixels, at scale
    // 1.3 gives 15.5 there and 16 here.
    font.setPixelSize(static_cast<int>(std::lround(scaledPixelSize(text, textScale_))));
    font.setBold(text.bold);
    return font;
}

QUrl OrreryUIEnvironment::fileChooserFolder() const {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a documents folder that does not exist, so the path is checked on disk.
    const bool useDocuments = !documents.isEmpty() && QFileInfo(documents).isDir();
    return QUrl::fromLocalFile(useDocuments ? documents : QDir::homePath());
}

}  // namespace OrreryUI
