#pragma once
// A strength's upgrade pips drawn by one item: the row a vehicle card shows for each strength,
// without the "Turbo" tag (the detail panel's labelled rows keep `RacerPips`). A garage shows
// some thirty cards of four such rows each; one item per row instead of several per pip keeps
// the screen quick to build. A change of level springs the pips and fades their fill as
// `RacerPips` does, unless motion is reduced.

#include <vector>

#include <QAbstractAnimation>
#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Kit/UpgradePips.h"

namespace RacerUI {

// How a pip is drawn in `tint`: its fill and outline, and whether the outline is dashed.
struct UpgradePipColours {
    QColor fill;
    QColor stroke;
    bool dashed = false;
};
UpgradePipColours upgradePipColours(const UpgradePip& pip, const QColor& tint);

// A fill's name in QML: "bought", "open" or "lockedTurbo".
QString upgradePipFillName(UpgradePip::Fill fill);

// The width of a row of `count` pips `size` points wide, `spacing` apart (0 without pips).
double upgradePipRowWidth(std::size_t count, double size, double spacing);

class RacerPipRow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int level READ level WRITE setLevel NOTIFY rowChanged)
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY rowChanged)
    // The first Turbo level (from 1); undefined when the strength has none.
    Q_PROPERTY(QVariant turboFrom READ turboFrom WRITE setTurboFrom NOTIFY rowChanged)
    Q_PROPERTY(bool turboLocked READ turboLocked WRITE setTurboLocked NOTIFY rowChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY rowChanged)
    Q_PROPERTY(double size READ pipSize WRITE setPipSize NOTIFY rowChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY rowChanged)
    // The pips' fills ("bought", "open", "lockedTurbo"), first to last.
    Q_PROPERTY(QStringList fills READ fills NOTIFY rowChanged)

public:
    // A pip as drawn at this moment: while it springs or fades, between its old and new look.
    struct ShownPip {
        UpgradePip pip;
        UpgradePipColours colours;
        double scale = 1;
        double velocity = 0;
        QColor fillFrom;
        int fadeStart = -1;  // the motion's time the fill began to fade; -1 when settled
    };

    explicit RacerPipRow(QQuickItem* parent = nullptr);
    ~RacerPipRow() override;

    int level() const { return level_; }
    void setLevel(int value);
    int count() const { return count_; }
    void setCount(int value);
    QVariant turboFrom() const { return turboFrom_; }
    void setTurboFrom(const QVariant& value);
    bool turboLocked() const { return turboLocked_; }
    void setTurboLocked(bool value);
    bool reducedMotion() const { return reducedMotion_; }
    void setReducedMotion(bool value);
    double pipSize() const { return size_; }
    void setPipSize(double value);
    QColor tint() const { return tint_; }
    void setTint(const QColor& value);
    QStringList fills() const;

    const std::vector<ShownPip>& shown() const { return shown_; }
    bool moving() const;

    void paint(QPainter* painter) override;

signals:
    void rowChanged();

protected:
    void componentComplete() override;

private:
    friend class RacerPipMotion;
    void rebuild();
    // Moves every pip on to the motion's time `milliseconds`; false once all have settled.
    bool advance(int milliseconds);

    int level_ = 0;
    int count_ = 0;
    QVariant turboFrom_;
    bool turboLocked_ = false;
    bool reducedMotion_ = false;
    double size_ = 10;
    QColor tint_{255, 255, 255};
    double spacing_ = 0;
    bool springs_ = true;
    std::vector<ShownPip> shown_;
    QPointer<QAbstractAnimation> motion_;
    int steppedTo_ = 0;
};

}  // namespace RacerUI
