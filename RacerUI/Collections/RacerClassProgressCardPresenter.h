#pragma once
// The class-progress card as QML sees it: the progress the garage passes in and the edition,
// and every word, the symbol, the bar's share and the accessibility the card shows for them.
// The rules live in ClassProgressCard; this only carries them across.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Collections/ClassProgressCard.h"

namespace RacerUI {

class RacerClassProgressCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The edition ("street", "space") and the progress {owned, total, vehicleClass}.
    Q_PROPERTY(QString theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(QVariant progress READ progress WRITE setProgress NOTIFY changed)

    Q_PROPERTY(bool complete READ complete NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString levelsText READ levelsText NOTIFY changed)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)
    Q_PROPERTY(bool showsCustomize READ showsCustomize NOTIFY changed)
    Q_PROPERTY(QString customizeTitle READ customizeTitle NOTIFY changed)

public:
    explicit RacerClassProgressCardPresenter(QObject* parent = nullptr);

    QString theme() const;
    void setTheme(const QString& value);
    QVariant progress() const { return progressValue_; }
    // A map with owned, total and vehicleClass; anything missing or unknown reads as 0 or
    // standard.
    void setProgress(const QVariant& value);

    bool complete() const { return values_.complete; }
    QString title() const;
    QString status() const;
    QString symbol() const;
    QString caption() const;
    double fraction() const { return values_.fraction; }
    QString levelsText() const;
    QString accessibilityLabel() const;
    bool showsCustomize() const { return values_.showsCustomize; }
    QString customizeTitle() const;

signals:
    void changed();

private:
    void recompute();

    RavuzUzov::RacerTheme theme_ = RavuzUzov::RacerTheme::street;
    QVariant progressValue_;
    ClassProgress progress_;
    ClassProgressCardValues values_;
};

}  // namespace RacerUI
