#pragma once
// The ideal widths of a vehicle's badges in each arrangement the badges may take: side by
// side, one above the other, and one above the other with the bare price. Measured from the
// badges' texts in the game's font, so no hidden copy of the badges has to be built to
// measure them (a garage shows some thirty cards).

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

// One badge as the garage draws it: a price is a coin, a gap and the amount; any other badge
// is a chip, its symbol and text between its paddings.
struct GarageBadgeLook {
    QString kind;
    QString text;
    QString symbol;
};

// The fonts and sizes the badges are drawn with, at a text scale.
struct GarageBadgeMetrics {
    QFont priceFont;
    QFont chipFont;
    double coinSize = 20;
    double chipSymbolSize = 15;
    double chipPadding = 14;
    double goalChipPadding = 10;

    // A card's badges (`panel` false) or the detail panel's.
    static GarageBadgeMetrics of(bool panel, double textScale, bool largerText);
};

double garageBadgeWidth(const GarageBadgeLook& badge, const GarageBadgeMetrics& metrics);

struct GarageBadgeArrangementWidths {
    double row = 0;      // side by side, 8 apart
    double column = 0;   // one above the other
    double shorter = 0;  // one above the other, with the bare price
};

GarageBadgeArrangementWidths garageBadgeArrangementWidths(const std::vector<GarageBadgeLook>& badges,
                                                          const std::vector<GarageBadgeLook>& shortBadges,
                                                          const GarageBadgeMetrics& metrics);

class RacerGarageBadgeWidths : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The presenter's badges ({kind, text, symbol, …}) and the same with the bare amount.
    Q_PROPERTY(QVariantList badges READ badges WRITE setBadges NOTIFY inputsChanged)
    Q_PROPERTY(QVariantList shortBadges READ shortBadges WRITE setShortBadges NOTIFY inputsChanged)
    Q_PROPERTY(bool panel READ panel WRITE setPanel NOTIFY inputsChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY inputsChanged)
    Q_PROPERTY(bool largerText READ largerText WRITE setLargerText NOTIFY inputsChanged)
    Q_PROPERTY(double rowWidth READ rowWidth NOTIFY widthsChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY widthsChanged)
    Q_PROPERTY(double shortWidth READ shortWidth NOTIFY widthsChanged)

public:
    explicit RacerGarageBadgeWidths(QObject* parent = nullptr);

    QVariantList badges() const { return badges_; }
    void setBadges(const QVariantList& value);
    QVariantList shortBadges() const { return shortBadges_; }
    void setShortBadges(const QVariantList& value);
    bool panel() const { return panel_; }
    void setPanel(bool value);
    double textScale() const { return textScale_; }
    void setTextScale(double value);
    bool largerText() const { return largerText_; }
    void setLargerText(bool value);
    double rowWidth() const { return widths_.row; }
    double columnWidth() const { return widths_.column; }
    double shortWidth() const { return widths_.shorter; }

signals:
    void inputsChanged();
    void widthsChanged();

private:
    void measure();

    QVariantList badges_;
    QVariantList shortBadges_;
    bool panel_ = false;
    double textScale_ = 1;
    bool largerText_ = false;
    GarageBadgeArrangementWidths widths_;
};

}  // namespace RacerUI
