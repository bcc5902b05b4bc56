#pragma once
// The save choice screen as its view sees it: every text, card, row, flag and identifier of
// RacerSaveChoice, whether the cards stand side by side at the width and text size the view
// measures, and the confirmation alert's state. The window binds it to the sheet's racer, the
// visit's grant and the game's sync controller when the view is made; unbound it shows the
// resolved screen of a game without sync. Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/RacerSyncViews/RacerSaveChoice.h"

namespace RacerUI {

// What the screen reads of the game and leaves in it: the sync seam for the racer, the racer's
// name among the game's profiles (asked at every read), the edition, vehicle names, and where
// the sentence left after a choice goes.
struct SaveChoiceInputs {
    RacerSyncViews::SaveChoiceSync sync;
    std::function<std::optional<QString>()> modelName;
    RavuzUzov::RacerTheme theme = RavuzUzov::RacerTheme::street;
    RacerSyncWords::VehicleName vehicleName;
    std::function<void(const QString&)> leaveSyncNotice;
};

class SaveChoicePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString closeLabel READ closeLabel NOTIFY changed)
    Q_PROPERTY(QString closeIdentifier READ closeIdentifier NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool resolved READ resolved NOTIFY changed)
    Q_PROPERTY(bool showsComparison READ showsComparison NOTIFY changed)
    Q_PROPERTY(QString introduction READ introduction NOTIFY changed)
    Q_PROPERTY(QString differenceLine READ differenceLine NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    // One map per card: identifier, symbol, heading, headingIdentifier, newest, lastPlayed,
    // keepText, keepAccessibleName, keepIdentifier and rows (label, differs, vehicleLines, value,
    // accessibleValue).
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    // The view's own width and whether the text size is an accessibility size.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool accessibilitySize READ accessibilitySize WRITE setAccessibilitySize NOTIFY layoutChanged)
    Q_PROPERTY(bool sideBySide READ sideBySide NOTIFY layoutChanged)
    // The confirmation alert, shown while a save waits to be confirmed.
    Q_PROPERTY(bool confirming READ confirming NOTIFY confirmingChanged)
    Q_PROPERTY(QString confirmationTitle READ confirmationTitle NOTIFY confirmingChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY confirmingChanged)

public:
    explicit SaveChoicePresenter(QObject* parent = nullptr);
    ~SaveChoicePresenter() override;

    // Before the first appearance; a later bind starts the screen over.
    void bind(SaveChoiceInputs inputs);
    // The racer's name may have changed: the texts are read again.
    void refreshNames();

    // The screen appears: the saves are read once per presentation.
    Q_INVOKABLE void appeared();
    // A card's "Keep this save": the alert asks about that save.
    Q_INVOKABLE void askKeep(int index);
    // The alert's "Cancel".
    Q_INVOKABLE void cancelKeep();
    // The alert's "Keep this save": keeps the save asked about. Success leaves the sync notice
    // and signals finished(); a failure shows the refreshed saves with its note.
    Q_INVOKABLE void confirmKeep();

    QString title() const { return screen_->title(); }
    QString closeLabel() const { return screen_->closeLabel(); }
    QString closeIdentifier() const { return screen_->closeIdentifier(); }
    QString note() const { return screen_->note().value_or(QString()); }
    bool resolved() const { return screen_->resolved(); }
    bool showsComparison() const { return screen_->showsComparison(); }
    QString introduction() const;
    QString differenceLine() const;
    QString theme() const;
    const QVariantList& cards() const { return cards_; }

    double width() const { return width_; }
    void setWidth(double value);
    bool accessibilitySize() const { return accessibilitySize_; }
    void setAccessibilitySize(bool value);
    bool sideBySide() const;

    bool confirming() const { return confirming_.has_value(); }
    QString confirmationTitle() const;
    QString confirmationMessage() const;

    const RacerSyncViews::RacerSaveChoice& screen() const { return *screen_; }

signals:
    void changed();
    void layoutChanged();
    void confirmingChanged();
    // The choice was made: the screen closes.
    void finished();

private:
    // The position of the save asked about among the saves shown, if it is still there.
    std::optional<std::size_t> confirmingIndex() const;
    void rebuild();

    SaveChoiceInputs inputs_;
    std::unique_ptr<RacerSyncViews::RacerSaveChoice> screen_;
    QVariantList cards_;
    double width_ = 0;
    bool accessibilitySize_ = false;
    std::optional<RavuzUzov::Uuid> confirming_;
};

}  // namespace RacerUI
