#pragma once
// The race screen's item chips, the result screen's items card and its fireworks as QML sees
// them. The chips follow the playback's published values, which the chrome hands over; the
// card follows the result on screen and the items model's slot moment and racer.

#include <optional>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Items/ItemsModel.h"
#include "RacerUI/Items/RaceItemChips.h"
#include "RacerUI/Items/ResultItemsCard.h"

namespace RacerUI {

class RacerRaceItemChipsPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RacerUI::ItemsModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QStringList items READ items WRITE setItems NOTIFY inputsChanged)
    Q_PROPERTY(QStringList activeItemEffects READ activeItemEffects WRITE setActiveItemEffects NOTIFY inputsChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY inputsChanged)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY inputsChanged)
    Q_PROPERTY(bool countingDown READ countingDown WRITE setCountingDown NOTIFY inputsChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY inputsChanged)

    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY changed)

public:
    explicit RacerRaceItemChipsPresenter(QObject* parent = nullptr);

    ItemsModel* model() const { return model_; }
    void setModel(ItemsModel* model);
    QStringList items() const { return items_; }
    void setItems(const QStringList& value);
    QStringList activeItemEffects() const { return activeEffects_; }
    void setActiveItemEffects(const QStringList& value);
    QString state() const { return playback_.state; }
    void setState(const QString& value);
    double progress() const { return playback_.progress; }
    void setProgress(double value);
    bool countingDown() const { return playback_.countingDown; }
    void setCountingDown(bool value);
    bool reducedMotion() const { return playback_.reducedMotion; }
    void setReducedMotion(bool value);

    QString theme() const { return theme_; }
    QString heading() const { return QStringLiteral("Items work automatically"); }
    int count() const { return static_cast<int>(chips_.size()); }
    const std::vector<RaceItemChip>& chips() const { return chips_; }
    // {itemID, identifier, name, status, active, spark, accessibilityLabel}; a chip keeps its
    // place while the race's items stay the same, so a delegate reads its own index.
    Q_INVOKABLE QVariantMap chip(int index) const;

signals:
    void modelChanged();
    void inputsChanged();
    // Only when a chip or the edition really changed: the playback republishes often.
    void changed();

private:
    void recompute();

    QPointer<ItemsModel> model_;
    QStringList items_;
    QStringList activeEffects_;
    RaceItemPlayback playback_;
    QString theme_ = QStringLiteral("street");
    std::vector<RaceItemChip> chips_;
};

class RacerResultItemsCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(RacerUI::ItemsModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The result presenter's itemsResult.
    Q_PROPERTY(QVariantMap result READ result WRITE setResult NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(bool fireworks READ fireworks NOTIFY changed)
    Q_PROPERTY(QString fireworksLabel READ fireworksLabel NOTIFY changed)
    Q_PROPERTY(QString fireworksSpoken READ fireworksSpoken NOTIFY changed)
    Q_PROPERTY(QString itemLine READ itemLine NOTIFY changed)
    Q_PROPERTY(QString lineItemID READ lineItemID NOTIFY changed)
    Q_PROPERTY(QString itemsBack READ itemsBack NOTIFY changed)
    Q_PROPERTY(QString postcard READ postcard NOTIFY changed)
    Q_PROPERTY(QString openAlbum READ openAlbum NOTIFY changed)
    Q_PROPERTY(QString newSlot READ newSlot NOTIFY changed)

public:
    explicit RacerResultItemsCardPresenter(QObject* parent = nullptr);

    ItemsModel* model() const { return model_; }
    void setModel(ItemsModel* model);
    QVariantMap result() const { return result_; }
    void setResult(const QVariantMap& value);
    const ResultItemsCardValues& values() const { return values_; }

    QString theme() const { return theme_; }
    bool shown() const { return values_.shown; }
    bool fireworks() const { return values_.fireworks; }
    QString fireworksLabel() const { return values_.fireworksLabel; }
    QString fireworksSpoken() const { return values_.fireworksSpoken; }
    QString itemLine() const { return values_.itemLine; }
    QString lineItemID() const { return values_.lineItemID; }
    QString itemsBack() const { return values_.itemsBack; }
    QString postcard() const { return values_.postcard; }
    QString openAlbum() const { return values_.openAlbum; }
    QString newSlot() const { return values_.newSlot; }

    // "See it": the sticker book on its postcard album.
    Q_INVOKABLE void openPostcards();
    // The new-slot row came on screen: its sentence is announced.
    Q_INVOKABLE void announceNewSlot();

signals:
    void modelChanged();
    void changed();

private:
    void recompute();

    QPointer<ItemsModel> model_;
    QVariantMap result_;
    QString theme_ = QStringLiteral("street");
    ResultItemsCardValues values_;
};

// The fireworks over the result's items card: still at 0.8 s with reduced motion, otherwise
// moved on by `advance()` each frame from a monotonic clock, started at a phase taken from
// the wall clock.
class RacerFireworksShow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
    Q_PROPERTY(double time READ time NOTIFY timeChanged)

public:
    // The one frame drawn with reduced motion.
    static constexpr double stillTime = 0.8;

    explicit RacerFireworksShow(QQuickItem* parent = nullptr);

    QString theme() const { return theme_; }
    void setTheme(const QString& value);
    bool reducedMotion() const { return reducedMotion_; }
    void setReducedMotion(bool value);
    double time() const { return reducedMotion_ ? stillTime : time_; }

    // The next frame: the time since the show started, plus its phase.
    Q_INVOKABLE void advance();

    void paint(QPainter* painter) override;

signals:
    void themeChanged();
    void reducedMotionChanged();
    void timeChanged();

private:
    QString theme_ = QStringLiteral("street");
    bool reducedMotion_ = false;
    double phase_ = 0;
    double time_ = 0;
    QElapsedTimer clock_;
};

}  // namespace RacerUI
