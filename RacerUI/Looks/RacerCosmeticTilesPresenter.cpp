/*
 * Turns a list of cosmetics into the tile rows QML shows, and paints the round swatch of one
 * cosmetic. The tiles half keeps nothing between runs but its inputs: a change of model, slot,
 * items, text scale or compactness leads to recompute, which rebuilds the lists whole and then
 * signals once. Taps go the other way, by index, into the looks model, whose signals bring the new
 * state back. The swatch half settles its picture and the costlier accessory image in refresh, so
 * that paint only draws what is already there.
 */
#include "RacerUI/Looks/RacerCosmeticTilesPresenter.h"

#include <QConicalGradient>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "RacerRendering/VehicleLooks/VehicleAccessoryDrawing.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/DecorationDrawing.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/Kit/RacerSoftShadow.h"
#include "RacerUI/Kit/StandardColours.h"
#include "RacerUI/Looks/LooksHost.h"

namespace RacerUI {

using RavuzUzov::CosmeticDefinition;

namespace {

// The type must match exactly. A value of another type, an invalid one included, gives none, which
// the presenter treats as the slot's empty tile.
std::optional<CosmeticDefinition> tileCosmeticOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<CosmeticDefinition>()) return value.value<CosmeticDefinition>();
    return std::nullopt;
}

QString tileOutlineName(TileOutline outline) {
    switch (outline) {
    case TileOutline::triedOn: return QStringLiteral("triedOn");
    case TileOutline::equipped: return QStringLiteral("equipped");
    case TileOutline::other: break;
    }
    return QStringLiteral("other");
}

}  // namespace

RacerCosmeticTilesPresenter::RacerCosmeticTilesPresenter(QObject* parent) : QObject(parent) {
    RacerEnvironment& environment = RacerEnvironment::shared();
    connect(&environment, &RacerEnvironment::compactChanged, this, &RacerCosmeticTilesPresenter::recompute);
    connect(&environment, &RacerEnvironment::textScaleChanged, this, &RacerCosmeticTilesPresenter::recompute);
    // Gives the column count a value before a model is set; the tile list stays empty until then.
    recompute();
}

void RacerCosmeticTilesPresenter::setModel(LooksModel* model) {
    if (model_ == model) return;
    // Drops the old model's connections to this object first, so a model no longer shown can't
    // trigger a recompute.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) {
        // These signals cover both try-ons, the customize events and the shell's changes. Tile
        // facts are read from the model during recompute and the model's reads don't notify, so a
        // tile that comes to depend on another field needs that field's signal here.
        for (const auto signal : {&LooksModel::lookPreviewChanged, &LooksModel::profilePreviewChanged,
                                  &LooksModel::surroundingsChanged, &LooksModel::customizeEventChanged}) {
            connect(model_, signal, this, &RacerCosmeticTilesPresenter::recompute);
        }
    }
    emit inputChanged();
    recompute();
}

void RacerCosmeticTilesPresenter::setSlot(const QString& value) {
    if (slot_ == value) return;
    slot_ = value;
    emit inputChanged();
    recompute();
}

void RacerCosmeticTilesPresenter::setItems(const QVariantList& value) {
    items_ = value;
    choices_.clear();
    // Adds one choice per item, also for an item that holds no cosmetic, so an index means the
    // same tile in items_, choices_, values_ and tiles_.
    for (const QVariant& item : value) choices_.push_back(tileCosmeticOf(item));
    emit inputChanged();
    recompute();
}

QString RacerCosmeticTilesPresenter::theme() const { return model_ ? model_->themeName() : QStringLiteral("street"); }

void RacerCosmeticTilesPresenter::recompute() {
    const RacerEnvironment& environment = RacerEnvironment::shared();
    columns_ = tileColumns(environment.accessibilityTextSize(), environment.compact());
    values_.clear();
    tiles_.clear();
    rows_.clear();
    // An unknown slot name is drawn as paint, so the tiles still appear; tap makes no such
    // substitution.
    const auto slot = RavuzUzov::CosmeticSlots::fromRawValue(slot_.toStdString()).value_or(RavuzUzov::CosmeticSlot::paint);
    if (model_) {
        for (std::size_t i = 0; i < choices_.size(); ++i) {
            const auto& choice = choices_[i];
            std::optional<std::string> id;
            if (choice) id = choice->id;
            CosmeticTile tile = cosmeticTile(id, tileFacts(*model_, choice, slot));
            // The price text is filled in for each tile, but showsPrice is true only when there is
            // no status, so a tile shows one or the other. The item handed back is the caller's
            // own value, or an invalid one for the empty tile.
            tiles_.append(QVariantMap{
                {"identifier", qtText(tile.identifier)},
                {"name", qtText(tile.name)},
                {"status", tile.status ? qtText(*tile.status) : QString()},
                {"statusInTheme", tile.statusInTheme},
                {"showsPrice", !tile.status.has_value()},
                {"priceText", coinAmountText(tile.priceUnits)},
                {"sparkles", tile.sparkles},
                {"triedOn", tile.triedOn},
                {"outline", tileOutlineName(tile.outline)},
                {"label", qtText(tile.label)},
                {"item", i < std::size_t(items_.size()) && choice ? items_[qsizetype(i)] : QVariant()},
            });
            values_.push_back(std::move(tile));
        }
    }
    // Rows hold indices into tiles_, not copies of the tiles, so they are valid only together with
    // the list built in the same run.
    for (const TileRow& row : tileRows(values_.size(), columns_)) {
        QVariantList indices;
        for (const std::size_t index : row.tiles) indices.append(int(index));
        rows_.append(QVariantMap{{"tiles", indices}, {"fillers", row.fillers}});
    }
    // Sent after all three lists and the column count are in place, so a reader never meets rows
    // that point into an older tile list. It is sent even when the result is the same as before.
    emit changed();
}

void RacerCosmeticTilesPresenter::tap(int index) {
    // The sign is tested before the cast: -1 as an unsigned size would be a huge number.
    if (!model_ || index < 0 || std::size_t(index) >= choices_.size()) return;
    const auto slot = RavuzUzov::CosmeticSlots::fromRawValue(slot_.toStdString());
    // With an unknown slot name the tap does nothing, since falling back to paint here would try a
    // cosmetic on in the wrong slot.
    if (!slot) return;
    tryOnTile(*model_, choices_[std::size_t(index)], *slot);
}

// --- The swatch -------------------------------------------------------------------------------

RacerCosmeticSwatchPicture::RacerCosmeticSwatchPicture(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // The picture takes no mouse presses, so they reach whatever item lies under it.
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
    setImplicitSize(size_, size_);
    refresh();
}

void RacerCosmeticSwatchPicture::setTheme(const QString& value) {
    if (theme_ == value) return;
    theme_ = value;
    refresh();
}

void RacerCosmeticSwatchPicture::setCosmetic(const QVariant& value) {
    cosmetic_ = value;
    auto cosmetic = tileCosmeticOf(value);
    // Compares the definitions and not the raw values: two values that hold no cosmetic count as
    // equal, and nothing is redrawn.
    if (cosmetic == value_) return;
    value_ = std::move(cosmetic);
    refresh();
}

void RacerCosmeticSwatchPicture::setSize(double value) {
    if (size_ == value) return;
    size_ = value;
    setImplicitSize(value, value);
    emit inputChanged();
    // A repaint is enough: neither the picture nor the accessory image depends on the size, so
    // refresh isn't needed.
    update();
}

QString RacerCosmeticSwatchPicture::kind() const {
    switch (picture_.kind) {
    case SwatchKind::none: return QStringLiteral("none");
    case SwatchKind::fill: return QStringLiteral("fill");
    case SwatchKind::stripe: return QStringLiteral("stripe");
    case SwatchKind::finish: return QStringLiteral("finish");
    case SwatchKind::glow: return QStringLiteral("glow");
    case SwatchKind::decal: return QStringLiteral("decal");
    case SwatchKind::number: return QStringLiteral("number");
    case SwatchKind::trailStyle: return QStringLiteral("trailStyle");
    case SwatchKind::accessory: return QStringLiteral("accessory");
    case SwatchKind::gear: return QStringLiteral("gear");
    case SwatchKind::style: return QStringLiteral("style");
    }
    return QStringLiteral("none");
}

// The first colour of the cosmetic's own palette, or the swatch picture's colour when there is no
// cosmetic, no palette or an empty one.
QColor RacerCosmeticSwatchPicture::paletteColour() const {
    const auto palette = value_ ? value_->paletteColours() : std::nullopt;
    if (!palette || palette->empty()) return picture_.colour;
    const auto& first = palette->front();
    return QColor::fromRgbF(float(first.red), float(first.green), float(first.blue));
}

void RacerCosmeticSwatchPicture::refresh() {
    picture_ = swatchPicture(value_);
    // Cleared before the kind is tested, so going from a body kit to a paint doesn't keep the old
    // image. A swatch that can't be drawn also leaves it null, which paintCosmeticSwatch checks.
    accessory_ = QImage();
    if (picture_.kind == SwatchKind::accessory && value_) {
        accessory_ = RacerRendering::VehicleAccessoryDrawing::swatch(themeFromText(theme_), value_->bodyKitStyle(),
                                                                     value_->rimStyle())
                         .value_or(QImage());
    }
    emit inputChanged();
    update();
}

void RacerCosmeticSwatchPicture::paint(QPainter* painter) { paintCosmeticSwatch(*painter, size_, picture_, value_, accessory_); }

namespace {

QRectF swatchPadded(double size, double pad) { return {pad, pad, size - 2 * pad, size - 2 * pad}; }

void fillSwatchDisc(QPainter& painter, const QRectF& rect, const QBrush& brush) {
    // A small swatch can make the padded box negative: size 6 with a pad of 4 gives a width of -2,
    // and nothing is drawn.
    if (rect.width() <= 0 || rect.height() <= 0) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawEllipse(rect);
}

QBrush swatchFinishBrush(const FinishFill& fill, const QRectF& rect) {
    // Needs at least one stop, as a solid fill takes the first one's colour and ignores the rest.
    if (fill.direction == SwatchGradient::solid) return fill.stops.front().colour;
    if (fill.direction == SwatchGradient::conical) {
        // The sweep starts at three o'clock and runs counter-clockwise, so the first and last
        // stops meet there.
        QConicalGradient gradient(rect.center(), 0);
        for (const auto& stop : fill.stops) gradient.setColorAt(stop.position, stop.colour);
        return gradient;
    }
    QLinearGradient gradient = fill.direction == SwatchGradient::diagonal ? QLinearGradient(rect.topLeft(), rect.bottomRight())
                                                                          : QLinearGradient(rect.topLeft(), rect.bottomLeft());
    for (const auto& stop : fill.stops) gradient.setColorAt(stop.position, stop.colour);
    return gradient;
}

// A symbol filled with the five standard colours from leading to trailing.
void drawRainbowSwatchSymbol(QPainter& painter, std::string_view name, QPointF centre, double side) {
    // Two pixels per unit keep the symbol sharp on dense screens: a side of 19.8 gives 40 pixels.
    // The limits avoid an empty image and a huge one.
    const int pixels = std::clamp(int(std::ceil(side * 2)), 1, 4096);
    QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is drawn on the outer one.
        QPainter p(&picture);
        drawSymbol(p, name, QPointF(pixels / 2.0, pixels / 2.0), pixels, Qt::white);
        // From here on, painting keeps only the alpha of what is already there, so the white
        // symbol acts as a mask and the gradient shows just inside its shape.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        QLinearGradient gradient(0, 0, pixels, 0);
        using namespace StandardColours;
        const QColor colours[] = {red.toQColor(), orange.toQColor(), yellow.toQColor(), green.toQColor(), blue.toQColor()};
        // The stops fall at 0, 0.25, 0.5, 0.75 and 1.
        for (int i = 0; i < 5; ++i) gradient.setColorAt(i / 4.0, colours[i]);
        p.fillRect(QRect(0, 0, pixels, pixels), gradient);
    }
    painter.drawImage(QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side), picture);
}

}  // namespace

void paintCosmeticSwatch(QPainter& painter, double s, const SwatchPicture& picture,
                         const std::optional<CosmeticDefinition>& cosmetic, const QImage& accessory) {
    if (!isDrawableSize(s, s)) return;
    // Paired with the restore at the end. Cases must leave by break and not by return, or the
    // stripe's clip and the changed pen and font would stay on the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF whole(0, 0, s, s);
    const QPointF centre = whole.center();
    // The ground under each kind of swatch; gear and style add nothing to it here.
    fillSwatchDisc(painter, whole, Palette::card.toQColor());
    switch (picture.kind) {
    case SwatchKind::none: drawSymbol(painter, picture.symbol, centre, 0.45 * s, Palette::mist.toQColor()); break;
    case SwatchKind::fill: fillSwatchDisc(painter, swatchPadded(s, 4), picture.colour); break;
    case SwatchKind::stripe: {
        const QRectF disc = swatchPadded(s, 4);
        QPainterPath clip;
        clip.addEllipse(disc);
        painter.setClipPath(clip);
        fillSwatchDisc(painter, disc, Palette::raised.toQColor());
        // At size 50 the stripe is 13 wide and 42 high, with ends rounded by 6.5. It has no
        // outline because fillSwatchDisc has already turned the pen off.
        const double w = 0.26 * s;
        const QRectF capsule(centre.x() - w / 2, 4, w, s - 8);
        painter.setBrush(picture.colour);
        painter.drawRoundedRect(capsule, w / 2, w / 2);
        break;
    }
    case SwatchKind::finish: {
        const QRectF disc = swatchPadded(s, 4);
        fillSwatchDisc(painter, disc, swatchFinishBrush(finishFill(cosmetic ? cosmetic->finishStyle() : std::nullopt), disc));
        break;
    }
    case SwatchKind::glow: {
        // The wide margin leaves room for the glow: at size 50 the disc is 28 across with 11
        // around it, and the shadow's radius is 8. The shadow is painted first so that the disc
        // covers its middle.
        const QRectF disc = swatchPadded(s, 0.22 * s);
        QPainterPath shape;
        shape.addEllipse(disc);
        paintSoftShadow(painter, shape, picture.colour, 0.16 * s);
        fillSwatchDisc(painter, disc, picture.colour);
        break;
    }
    case SwatchKind::decal: drawSymbol(painter, picture.symbol, centre, 0.45 * s, Palette::cream.toQColor()); break;
    case SwatchKind::number: {
        QFont font(QStringLiteral("Quicksand"));
        font.setWeight(QFont::Bold);
        // Qt accepts only pixel sizes above zero, and half of a size below 1 would round to 0. The
        // digit is a fixed sample, not the racer's own number.
        font.setPixelSize(std::max(1, int(std::lround(0.5 * s))));
        painter.setFont(font);
        painter.setPen(Palette::cream.toQColor());
        painter.drawText(whole, Qt::AlignCenter, QStringLiteral("7"));
        break;
    }
    case SwatchKind::trailStyle:
        if (picture.rainbowSymbol) drawRainbowSwatchSymbol(painter, picture.symbol, centre, 0.45 * s);
        else drawSymbol(painter, picture.symbol, centre, 0.45 * s, Palette::cream.toQColor());
        break;
    case SwatchKind::accessory:
        if (!accessory.isNull()) {
            const QRectF box = swatchPadded(s, 3);
            // Fits the image whole and undistorted: at size 50 the box is 44, so a 200 by 100
            // image becomes 44 by 22, centred.
            const QSizeF fitted = QSizeF(accessory.size()).scaled(box.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(centre.x() - fitted.width() / 2, centre.y() - fitted.height() / 2, fitted.width(),
                                     fitted.height()),
                              accessory);
        }
        break;
    case SwatchKind::gear:
    case SwatchKind::style: break;
    }
    painter.restore();
}

}  // namespace RacerUI
