#pragma once
// The roll-up card and the place-value rows as QML places them: the card's rows for one race
// (RacerRollupCardPresenter), the numbers of scenes and trophies (RacerRollupRules), and the
// nine-across layout with its row-break key (RacerNineAcross, `RacerNineAcross.rowBreak`).

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class CollectionsModel;

// The rows of the roll-up card for the race `raceID` of the current racer, read again when
// the roll-ups, the racer or the catalogue change: each {key, text, value, shelf ("course"
// or "cup"), courseStyle, cupKind ("bronze", "silver", "top"), cupSeason}. `announcement` is
// the first row's text ("" without rows); `named` the number of named top cups; `theme`.
class RacerRollupCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("RacerUI/Collections/CollectionsModel.h")
    Q_PROPERTY(RacerUI::CollectionsModel* collections READ collections WRITE setCollections NOTIFY inputsChanged)
    Q_PROPERTY(QString raceID READ raceID WRITE setRaceID NOTIFY inputsChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString announcement READ announcement NOTIFY rowsChanged)
    Q_PROPERTY(int named READ named NOTIFY rowsChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY rowsChanged)

public:
    explicit RacerRollupCardPresenter(QObject* parent = nullptr) : QObject(parent) {}

    CollectionsModel* collections() const { return collections_; }
    void setCollections(CollectionsModel* model);
    QString raceID() const { return raceID_; }
    void setRaceID(const QString& id);
    QVariantList rows() const { return rows_; }
    QString announcement() const { return announcement_; }
    int named() const { return named_; }
    QString theme() const { return theme_; }

signals:
    void inputsChanged();
    void rowsChanged();

private:
    void refresh();

    QPointer<CollectionsModel> collections_;
    QList<QMetaObject::Connection> connections_;
    QString raceID_;
    QVariantList rows_;
    QString announcement_;
    int named_ = 1;
    QString theme_ = QStringLiteral("street");
};

// The roll-up numbers for QML.
class RacerRollupRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RacerRollupRules(QObject* parent = nullptr) : QObject(parent) {}

    // rollupScene as {smallSize, bigSize, smallPlace, smallValue, bigPlace, bigValue, offsets
    // (ten), smallScale, smallOpacity, bigScale, bigOpacity, textOpacity}.
    Q_INVOKABLE QVariantMap scene(double value, double width, double height, bool compact, bool merged,
                                  bool reducedMotion) const;
    Q_INVOKABLE double sceneHeight(bool compact) const;
    Q_INVOKABLE double textBase(bool compact) const;
    // rollupTrophyLook as {level, height, pictureHeight, glow, glowSide, star, starSize,
    // starOffset, badge, badgeHeight, badgeRadius, badgeFontSize, badgeText, badgeColours,
    // badgeAcross}.
    Q_INVOKABLE QVariantMap trophy(double place, double value, double width) const;
    // placeValueEntries of a count as [{rowBreak, place, value, locked}].
    Q_INVOKABLE QVariantList placeValueEntries(double count) const;
};

// Set on a child of RacerNineAcross (`RacerNineAcross.rowBreak: true`), it ends the row.
class RacerNineAcrossAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool rowBreak READ rowBreak WRITE setRowBreak NOTIFY rowBreakChanged)

public:
    explicit RacerNineAcrossAttached(QObject* parent) : QObject(parent) {}
    bool rowBreak() const { return rowBreak_; }
    void setRowBreak(bool value);

signals:
    void rowBreakChanged();

private:
    bool rowBreak_ = false;
};

// Lays its visible children out by nineAcrossLayout: each takes the trophy width and its own
// implicit height; a child marked as a row break ends the row. The offered width is the width
// set on the item (none while only its implicit width stands), and its implicit size is the
// layout's.
class RacerNineAcross : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(RacerNineAcrossAttached)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    // The trophy width of the last layout (for tests and the pictures).
    Q_PROPERTY(double trophyWidth READ trophyWidth NOTIFY laidOut)

public:
    explicit RacerNineAcross(QQuickItem* parent = nullptr);
    static RacerNineAcrossAttached* qmlAttachedProperties(QObject* object);

    double maximum() const { return maximum_; }
    void setMaximum(double value);
    double spacing() const { return spacing_; }
    void setSpacing(double value);
    double trophyWidth() const { return trophyWidth_; }

signals:
    void maximumChanged();
    void spacingChanged();
    void laidOut();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void relayout() { polish(); }

    double maximum_ = 32;
    double spacing_ = 4;
    double trophyWidth_ = 0;
    bool laying_ = false;
};

// The roll-up trophy's decorations that QML has no plain shape for: the white glow behind a
// level-4 or level-5 trophy (`glow`) and the butter star of a level-3 one with its shadow
// (`star`). Each fills its item; decorative.
class RacerRollupGlow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RacerRollupGlow(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

// The value badge's back for a trophy level: the level's fill in a rounded rectangle of radius
// 0.3 × its height, with a white border at 0.6 drawn inside its edge, 0.8 wide.
class RacerRollupBadge : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int level MEMBER level_ NOTIFY levelChanged)

public:
    explicit RacerRollupBadge(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void levelChanged();

private:
    int level_ = 2;
};

class RacerRollupStar : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RacerRollupStar(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

}  // namespace RacerUI
