#pragma once
// The race confirmation sheet's state: the review the sheet on screen was opened with, and
// its two buttons over the confirmation host. The sheet's presenter reads the review and the
// live game from here again whenever it changes; nothing fills it from outside.
//
// The shell model owns one for its life; the window shows a review when it opens the sheet
// and closes it when the sheet goes away. Main thread only.

#include <memory>

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

class RaceConfirmationHost;
class RaceScreensModel;
// Named only: its header pulls in the profile state, whose member names Qt's keyword macros
// would rewrite in files that include Qt first (the QML type registrations do).
struct RaceStartReview;

class RaceConfirmationModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell model owns the race confirmation's model.")

public:
    // The host and the race screens' model outlive this model.
    RaceConfirmationModel(RaceConfirmationHost& host, RaceScreensModel& race, QObject* parent = nullptr);
    ~RaceConfirmationModel() override;

    RaceScreensModel& race() const { return race_; }

    // The review on show; null while no sheet shows one.
    const RaceStartReview* review() const { return review_.get(); }
    // Shows this review (the one the sheet was opened with), replacing any other.
    void show(const RaceStartReview& review);
    // The sheet went away: its review is forgotten.
    void close();

    // "Let's race!" on the shown review: true when the sheet closes (the race is open).
    bool confirm();
    // The second button (and Escape): back to the preview after a setup change; the review is
    // forgotten in every case.
    void cancel();

    // --- The live game, for the presenter -------------------------------------------------------
    // A review built when the game last changed still matched the one on show; false without
    // one. Checked once per change, however many views read it (each check draws a race ID).
    bool isCurrent() const { return current_; }
    // The item IDs of the shown review → their display names.
    QVariantMap itemNames() const;

signals:
    // The review or anything the sheet reads of the game may have changed.
    void changed();

private:
    // Checks the shown review against the game and notifies.
    void update();

    RaceConfirmationHost& host_;
    RaceScreensModel& race_;
    std::unique_ptr<RaceStartReview> review_;
    bool current_ = false;
};

}  // namespace RacerUI
