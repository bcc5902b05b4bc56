#pragma once
// The game's wordmark: "SUMVALE" in small gold capitals over the edition title, its first
// word in the edition's colour and its second in cream. Small in the top bar ("bar"), large
// in the title scene ("hero", with a gold underline and a night shadow). Painted in C++, so
// the hero's shadow is the blurred shape of the very glyphs drawn, on any renderer.

#include <optional>
#include <string_view>

#include <QPainter>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

enum class TitleLockupSize { bar, hero };

// "bar" or "hero"; none for anything else.
std::optional<TitleLockupSize> titleLockupSizeFromRaw(std::string_view raw);

// "Kerb Dash" or "Orbit Dash".
QString editionTitle(RavuzUzov::RacerTheme theme);
// "Sumvale: Kerb Dash" or "Sumvale: Orbit Dash".
QString titleLockupLabel(RavuzUzov::RacerTheme theme);

// The sizes of a lockup, before any shrinking to fit.
struct TitleLockupMetrics {
    double titleSize = 0;       // T: hero 34 compact / 46, bar 20 / 22
    double familySize = 0;      // 0.4 T (hero) or 0.52 T (bar), scaled up to 1.2 ×
    double familyTracking = 0;  // 0.12 T or 0.09 T after each letter
    double editionSize = 0;     // T scaled up to 1.25 × (hero) or 1.15 × (bar)
    double spacing = 0;         // between the lines: 2 (hero) or 0
    bool underline = false;     // hero only
    QSizeF underlineSize;       // 1.6 T × max(0.09 T, 3)
    double underlineGap = 0;    // 4 above the underline
    bool shadow = false;        // hero only: night at 0.9, radius 8, 2 down
    friend bool operator==(const TitleLockupMetrics&, const TitleLockupMetrics&) = default;
};

TitleLockupMetrics titleLockupMetrics(TitleLockupSize size, bool compact, double textScale, bool largerText);

inline constexpr double titleLockupMinimumScale = 0.6;
inline constexpr double titleLockupShadowOpacity = 0.9;
inline constexpr double titleLockupShadowRadius = 8;
inline constexpr double titleLockupShadowOffset = 2;

// One line of the lockup as drawn: its text (cut with an ellipsis when even the smallest size
// does not fit), the size and tracking it is drawn at, and its line box.
struct TitleLockupLine {
    QString text;
    double size = 0;
    double tracking = 0;
    QRectF box;
};

// The whole lockup laid out from (0, 0) for a width of `available` (unlimited when not a
// positive finite number): each line keeps its size when it fits, shrinks down to 0.6 of it
// when it does not, and is cut beyond that. The lines keep their full heights.
struct TitleLockupLayout {
    TitleLockupLine family;
    TitleLockupLine edition;
    qsizetype firstWordLength = 0;  // the edition line's characters drawn in the edition colour
    std::optional<QRectF> underline;
    QSizeF size;                    // the natural size when nothing shrinks
};

TitleLockupLayout layOutTitleLockup(const TitleLockupMetrics& metrics, RavuzUzov::RacerTheme theme, double available);

// Paints the lockup (its shadow first, when it has one) with its top-left corner at `origin`.
void paintTitleLockup(QPainter& painter, const TitleLockupLayout& layout, const TitleLockupMetrics& metrics,
                      RavuzUzov::RacerTheme theme, QPointF origin);

// The lockup as a QML item. It reaches `margin` beyond the lockup on every side (room for
// the hero's shadow): the QML view places it and reads the natural size. The text size and
// compact flag are passed in, so bindings follow the environment.
class RacerTitleLockupArt : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY inputChanged)
    Q_PROPERTY(QString size MEMBER size_ NOTIFY inputChanged)
    Q_PROPERTY(bool compact MEMBER compact_ NOTIFY inputChanged)
    Q_PROPERTY(double textScale MEMBER textScale_ NOTIFY inputChanged)
    Q_PROPERTY(bool largerText MEMBER largerText_ NOTIFY inputChanged)
    Q_PROPERTY(double naturalWidth READ naturalWidth NOTIFY inputChanged)
    Q_PROPERTY(double naturalHeight READ naturalHeight NOTIFY inputChanged)
    Q_PROPERTY(double margin READ margin NOTIFY inputChanged)
    Q_PROPERTY(QString label READ label NOTIFY inputChanged)

public:
    explicit RacerTitleLockupArt(QQuickItem* parent = nullptr);
    double naturalWidth() const;
    double naturalHeight() const;
    double margin() const;
    QString label() const;
    void paint(QPainter* painter) override;

signals:
    void inputChanged();

private:
    TitleLockupMetrics metrics() const;

    QString theme_ = QStringLiteral("street");
    QString size_ = QStringLiteral("bar");
    bool compact_ = false;
    double textScale_ = 1.0;
    bool largerText_ = false;
};

}  // namespace RacerUI
