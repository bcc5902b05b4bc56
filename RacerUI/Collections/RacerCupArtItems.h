#pragma once
// The cup art's pieces as QML places them: which cup to draw (RacerCupArtPresenter), the
// recoloured gold cup of a season (RacerRecolouredCup) and a gem (RacerCupGem). Both pictures
// are decorative: they take no hits and are no accessibility elements.

#include <QColor>
#include <QObject>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Collections/CupArt.h"

namespace RacerUI {

// The choice of cupArtChoice for a cup given as QML holds it: kind "bronze", "silver" or
// "top" with its season, the edition, how many top cups have names, won. The bundle's gold
// cup is looked up once per change.
class RacerCupArtPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind MEMBER kind_ WRITE setKind NOTIFY inputsChanged)
    Q_PROPERTY(int season MEMBER season_ WRITE setSeason NOTIFY inputsChanged)
    Q_PROPERTY(QString theme MEMBER theme_ WRITE setTheme NOTIFY inputsChanged)
    Q_PROPERTY(int named MEMBER named_ WRITE setNamed NOTIFY inputsChanged)
    Q_PROPERTY(bool won MEMBER won_ WRITE setWon NOTIFY inputsChanged)
    Q_PROPERTY(int tier READ tier NOTIFY choiceChanged)
    Q_PROPERTY(bool drawnWon READ drawnWon NOTIFY choiceChanged)  // the drawn cup is won
    Q_PROPERTY(bool recoloured READ recoloured NOTIFY choiceChanged)  // draws the recoloured gold cup
    Q_PROPERTY(QColor multiply READ multiply NOTIFY choiceChanged)
    Q_PROPERTY(QString gem READ gem NOTIFY choiceChanged)  // "" for no gem
    Q_PROPERTY(double gemHue READ gemHue NOTIFY choiceChanged)

public:
    explicit RacerCupArtPresenter(QObject* parent = nullptr);

    void setKind(const QString& value);
    void setSeason(int value);
    void setTheme(const QString& value);
    void setNamed(int value);
    void setWon(bool value);
    int tier() const { return choice_.tier; }
    bool drawnWon() const { return choice_.won; }
    bool recoloured() const { return choice_.recolour.has_value(); }
    QColor multiply() const { return choice_.multiply; }
    QString gem() const;
    double gemHue() const { return choice_.gemHue; }

signals:
    void inputsChanged();
    void choiceChanged();

private:
    void refresh();

    QString kind_ = QStringLiteral("top");
    int season_ = 1;
    QString theme_ = QStringLiteral("street");
    int named_ = 1;
    bool won_ = true;
    CupArtChoice choice_;
};

// The bundle's gold cup recoloured into the look of a season's top cup, fitted into the item.
// The recolour runs on the first draw of each look; draws nothing without the picture.
class RacerRecolouredCup : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int season MEMBER season_ NOTIFY lookChanged)
    Q_PROPERTY(int named MEMBER named_ NOTIFY lookChanged)
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY lookChanged)

public:
    explicit RacerRecolouredCup(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void lookChanged();

private:
    int season_ = 1;
    int named_ = 1;
    QString theme_ = QStringLiteral("street");
};

// One gem (its raw value) in a hue, drawn by drawCupGem; an unknown gem draws nothing.
class RacerCupGem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString gem MEMBER gem_ NOTIFY gemChanged)
    Q_PROPERTY(double hue MEMBER hue_ NOTIFY gemChanged)

public:
    explicit RacerCupGem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void gemChanged();

private:
    QString gem_;
    double hue_ = 0;
};

}  // namespace RacerUI
