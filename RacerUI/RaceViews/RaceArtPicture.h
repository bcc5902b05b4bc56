#pragma once
// A picture of the race views that prefers named art and falls back to a symbol: the named
// picture fitted into the item (in its own colours, or as a silhouette in `tint` when
// `templated`), else the symbol filling the item, in `tint` or in a top-to-bottom gradient.

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class RaceArtPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pictureName READ pictureName WRITE setPictureName NOTIFY changed)
    Q_PROPERTY(bool templated READ templated WRITE setTemplated NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY changed)
    // Colours spread evenly from top to bottom over the symbol; empty for the plain tint.
    Q_PROPERTY(QVariantList gradient READ gradient WRITE setGradient NOTIFY changed)
    // Whether the named picture exists (otherwise the symbol is drawn).
    Q_PROPERTY(bool showsPicture READ showsPicture NOTIFY changed)

public:
    explicit RaceArtPicture(QQuickItem* parent = nullptr);

    QString pictureName() const { return pictureName_; }
    void setPictureName(const QString& value);
    bool templated() const { return templated_; }
    void setTemplated(bool value);
    QString symbol() const { return symbol_; }
    void setSymbol(const QString& value);
    QColor tint() const { return tint_; }
    void setTint(const QColor& value);
    QVariantList gradient() const { return gradient_; }
    void setGradient(const QVariantList& value);
    bool showsPicture() const;

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    void changedNow();

    QString pictureName_;
    bool templated_ = false;
    QString symbol_;
    QColor tint_ = Qt::white;
    QVariantList gradient_;
};

}  // namespace RacerUI
