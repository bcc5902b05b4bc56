#pragma once
// The tile grid of one cosmetic slot as QML sees it, and the painted swatch of a tile.
//
// The presenter takes the looks model, the slot's raw value and the choices in display order
// (each a CosmeticDefinition, anything else the none tile) and hands out the columns, the rows
// (`tiles`: indices into `tiles`, and `fillers`) and one map per tile: identifier, name,
// status ("" when the price tag shows), statusInTheme, showsPrice, priceText, sparkles,
// triedOn, outline ("triedOn", "equipped", "other"), label and item (the cosmetic or nothing).
// It follows the looks model's try-ons and surroundings and the window's compact flag and
// text size. `tap(i)` tries that choice on.

#include <optional>
#include <vector>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Looks/CosmeticTiles.h"
#include "RacerUI/Looks/LooksModel.h"

namespace RacerUI {

class RacerCosmeticTilesPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::LooksModel* model READ model WRITE setModel NOTIFY inputChanged)
    Q_PROPERTY(QString slot READ slot WRITE setSlot NOTIFY inputChanged)
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY inputChanged)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)

public:
    explicit RacerCosmeticTilesPresenter(QObject* parent = nullptr);

    LooksModel* model() const { return model_; }
    void setModel(LooksModel* model);
    QString slot() const { return slot_; }
    void setSlot(const QString& value);
    QVariantList items() const { return items_; }
    void setItems(const QVariantList& value);

    int columns() const { return columns_; }
    QVariantList rows() const { return rows_; }
    QVariantList tiles() const { return tiles_; }
    QString theme() const;
    // The tiles as values (for tests).
    const std::vector<CosmeticTile>& tileValues() const { return values_; }

    Q_INVOKABLE void tap(int index);

signals:
    void inputChanged();
    void changed();

private:
    void recompute();

    QPointer<LooksModel> model_;
    QString slot_ = QStringLiteral("paint");
    QVariantList items_;
    std::vector<std::optional<RavuzUzov::CosmeticDefinition>> choices_;
    std::vector<CosmeticTile> values_;
    int columns_ = 5;
    QVariantList rows_;
    QVariantList tiles_;
};

// The circular picture of a cosmetic on its tile, drawn by the cosmetic's slot. Helmets,
// outfits and the style slots are drawn by the QML around it (`kind` says which).
class RacerCosmeticSwatchPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY inputChanged)
    Q_PROPERTY(QVariant cosmetic READ cosmetic WRITE setCosmetic NOTIFY inputChanged)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY inputChanged)
    // "none", "fill", "stripe", "finish", "glow", "decal", "number", "trailStyle",
    // "accessory", "gear", "style".
    Q_PROPERTY(QString kind READ kind NOTIFY inputChanged)
    // The cosmetic's colour (cream when it has none).
    Q_PROPERTY(QColor colour READ colour NOTIFY inputChanged)
    // Its first palette colour, else its colour (what the style swatch's stand-in shows).
    Q_PROPERTY(QColor paletteColour READ paletteColour NOTIFY inputChanged)

public:
    explicit RacerCosmeticSwatchPicture(QQuickItem* parent = nullptr);
    QString theme() const { return theme_; }
    void setTheme(const QString& value);
    QVariant cosmetic() const { return cosmetic_; }
    void setCosmetic(const QVariant& value);
    double size() const { return size_; }
    void setSize(double value);
    QString kind() const;
    QColor colour() const { return picture_.colour; }
    QColor paletteColour() const;

    void paint(QPainter* painter) override;

signals:
    void inputChanged();

private:
    void refresh();

    QString theme_ = QStringLiteral("street");
    QVariant cosmetic_;
    std::optional<RavuzUzov::CosmeticDefinition> value_;
    double size_ = 46;
    SwatchPicture picture_;
    QImage accessory_;
};

// Paints a swatch of side `size` from the origin (what the item paints).
void paintCosmeticSwatch(QPainter& painter, double size, const SwatchPicture& picture,
                         const std::optional<RavuzUzov::CosmeticDefinition>& cosmetic, const QImage& accessory);

}  // namespace RacerUI
