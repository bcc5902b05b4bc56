#pragma once
// The experience card on the race result. It takes the settled race's gain, its race ID, the
// current racer and the waiting level-up moment from the race screens' model (or from a
// sample without one), holds every text, where the ring starts and ends, and the card's two
// one-way flags: started (the count and the ring have run) and levelUpShown (the banner is
// in and the moment was announced). The card keeps the gain it first showed: a later result
// does not restart it.

#include <optional>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "RavuzUzov/Base/Uuid.h"
#include "RacerUI/Kit/ExperienceGain.h"
#include "RacerUI/Kit/LevelUpEvent.h"
#include "RacerUI/RaceModel/RaceScreensModel.h"

namespace RacerUI {

class ExperienceCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::RaceScreensModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool compact MEMBER compact_ NOTIFY changed)
    Q_PROPERTY(bool reducedMotion MEMBER reducedMotion_ NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(bool hasGain READ hasGain NOTIFY changed)
    Q_PROPERTY(double points READ points NOTIFY changed)
    Q_PROPERTY(double baseLevel READ baseLevel NOTIFY changed)
    // The ring in levels above baseLevel: where it stands before the race and where it ends.
    Q_PROPERTY(double initialRing READ initialRing NOTIFY changed)
    Q_PROPERTY(double ringTarget READ ringTarget NOTIFY changed)
    Q_PROPERTY(int ringMilliseconds READ ringMilliseconds NOTIFY changed)
    Q_PROPERTY(int countMilliseconds READ countMilliseconds CONSTANT)
    Q_PROPERTY(int bannerDelayMilliseconds READ bannerDelayMilliseconds CONSTANT)
    Q_PROPERTY(double ringSize READ ringSize NOTIFY changed)
    Q_PROPERTY(double ringLineWidth READ ringLineWidth NOTIFY changed)
    Q_PROPERTY(QString ringLabel READ ringLabel NOTIFY changed)
    Q_PROPERTY(QString ringValue READ ringValue NOTIFY changed)
    Q_PROPERTY(QString experienceLabel READ experienceLabel NOTIFY changed)
    Q_PROPERTY(QString toNextLevel READ toNextLevel NOTIFY changed)
    Q_PROPERTY(bool started READ started NOTIFY changed)
    Q_PROPERTY(bool levelUpShown READ levelUpShown NOTIFY changed)
    // The banner stands: the moment belongs to this card and was shown.
    Q_PROPERTY(bool showsBanner READ showsBanner NOTIFY changed)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY changed)
    Q_PROPERTY(QString newTitleLine READ newTitleLine NOTIFY changed)  // "" without a new title

public:
    explicit ExperienceCardPresenter(QObject* parent = nullptr) : QObject(parent) {}

    RaceScreensModel* model() const { return model_; }
    // Follows the model from now on (none: left as it is).
    void setModel(RaceScreensModel* model);

    // The inputs: the gain and race of the result on show (none without a settled result with
    // experience), the current racer and the waiting level-up moment of any race and racer.
    // The gain is taken only until the card has started.
    void show(const std::optional<ExperienceGain>& gain, const RavuzUzov::Uuid& raceID,
              const std::optional<RavuzUzov::Uuid>& currentProfileID, const std::optional<LevelUpEvent>& levelUp);
    // A sample without a model: {points, before, after} with each progress as {experience,
    // level, label, levelStart, nextLevelAt}, and a level-up moment of this card as {level,
    // newLabel} (empty for none).
    Q_INVOKABLE void showSample(const QVariantMap& gain, const QVariantMap& levelUp);

    // Runs once, when the card comes on screen: true the first time (the view then sets its
    // count and ring, animated unless motion is reduced), false after. Shows a waiting
    // level-up moment.
    Q_INVOKABLE bool start();

    QString theme() const { return theme_; }
    bool hasGain() const { return gain_.has_value(); }
    double points() const;
    double baseLevel() const;
    double initialRing() const;
    double ringTarget() const;
    int ringMilliseconds() const;
    int countMilliseconds() const;
    int bannerDelayMilliseconds() const;
    double ringSize() const { return compact_ ? 72 : 88; }
    double ringLineWidth() const { return compact_ ? 7 : 8; }
    QString ringLabel() const;
    QString ringValue() const;
    QString experienceLabel() const;
    QString toNextLevel() const;
    bool started() const { return started_; }
    bool levelUpShown() const { return levelUpShown_; }
    bool showsBanner() const { return event_.has_value() && levelUpShown_; }
    QString bannerTitle() const;
    QString newTitleLine() const;

signals:
    void modelChanged();
    void changed();

private:
    void refresh();
    // Shows the banner and announces the moment once, after the start.
    void showLevelUp();

    QPointer<RaceScreensModel> model_;
    QMetaObject::Connection modelConnection_;
    bool compact_ = false;
    bool reducedMotion_ = false;
    QString theme_ = QStringLiteral("street");
    std::optional<ExperienceGain> gain_;
    RavuzUzov::Uuid raceID_;
    std::optional<LevelUpEvent> event_;  // this card's moment
    bool started_ = false;
    bool levelUpShown_ = false;
};

}  // namespace RacerUI
