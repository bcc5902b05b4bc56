#pragma once
// The profile stage at the top of the Style screen as QML sees it: the chosen category shown
// on the racer with the free try-on applied (the avatar in its frame, badge, helmet and
// outfit; a backdrop behind the racer's vehicle; the trophy cabinet; two meters; the keypad;
// or the win celebration around the avatar), the "Trying it on" badge and the spoken label.
//
// `content` is "avatar", "backdrop", "cabinet", "meter", "keypad" or "celebration"; `item`
// is the category's cosmetic as shown (nothing for none). Without a racer the stage still
// draws: "Racer", "avatar-1", no cosmetics. It follows the looks model's category, try-on and
// celebration run, the racer, and the window's compact flag and reduced motion.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Looks/LooksModel.h"

namespace RacerUI {

// 220 compact, 280 otherwise.
double profileStageHeight(bool compact);

class RacerProfileStagePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::LooksModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(double stageHeight READ stageHeight NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString avatarID READ avatarID NOTIFY changed)
    Q_PROPERTY(QVariant frame READ frame NOTIFY changed)
    Q_PROPERTY(QVariant badge READ badge NOTIFY changed)
    Q_PROPERTY(QVariant helmet READ helmet NOTIFY changed)
    Q_PROPERTY(QVariant outfit READ outfit NOTIFY changed)
    Q_PROPERTY(QVariant item READ item NOTIFY changed)
    // The backdrop stage's line: "Ready, <name>?" or "Garage" / "Hangar".
    Q_PROPERTY(QString backdropLine READ backdropLine NOTIFY changed)
    // The vehicle on the backdrop stage ("" for none) and its look.
    Q_PROPERTY(QString vehicleID READ vehicleID NOTIFY changed)
    Q_PROPERTY(QVariant vehicleLook READ vehicleLook NOTIFY changed)
    // The equipped celebration's style ("" for none or one this version does not know), the run
    // that restarts it, and whether it plays still.
    Q_PROPERTY(QString celebrationStyle READ celebrationStyle NOTIFY changed)
    Q_PROPERTY(int celebrationRun READ celebrationRun NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY changed)
    Q_PROPERTY(bool tryingOn READ tryingOn NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)

public:
    explicit RacerProfileStagePresenter(QObject* parent = nullptr);

    LooksModel* model() const { return model_; }
    void setModel(LooksModel* model);

    QString category() const;
    QString content() const;
    double stageHeight() const;
    QString theme() const;
    QString name() const;
    QString avatarID() const;
    QVariant frame() const { return cosmeticOf(RavuzUzov::CosmeticSlot::frame); }
    QVariant badge() const { return cosmeticOf(RavuzUzov::CosmeticSlot::badge); }
    QVariant helmet() const { return cosmeticOf(RavuzUzov::CosmeticSlot::helmet); }
    QVariant outfit() const { return cosmeticOf(RavuzUzov::CosmeticSlot::outfit); }
    QVariant item() const;
    QString backdropLine() const;
    QString vehicleID() const;
    QVariant vehicleLook() const;
    QString celebrationStyle() const;
    int celebrationRun() const;
    bool reducedMotion() const;
    bool tryingOn() const;
    QString label() const;

signals:
    void modelChanged();
    void changed();

private:
    QVariant cosmeticOf(RavuzUzov::CosmeticSlot slot) const;
    RavuzUzov::CosmeticSlot slot() const;
    const RacerStorage::ProfileState* racer() const;

    QPointer<LooksModel> model_;
};

}  // namespace RacerUI
