#pragma once
// The Progress page as its view sees it: the report's sections as lists QML repeats, each with
// its heading, rows, lines and note. It follows the area's presenter, which the window binds
// to the visit; it reads the racer afresh on every change and changes nothing.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/GrownUps/AdultSettingsPresenter.h"
#include "RacerUI/GrownUps/ProgressReport.h"

namespace RacerUI {

class ProgressPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::AdultSettingsPresenter* area READ area WRITE setArea NOTIFY changed)
    // Maps of title, symbol, identifier, rows (maps of label, value, identifier), lines, note
    // and turbo (the Turbo sentence, under the seasons only), in page order; the sections
    // that are absent are left out.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)

public:
    explicit ProgressPresenter(QObject* parent = nullptr);

    AdultSettingsPresenter* area() const { return area_; }
    void setArea(AdultSettingsPresenter* area);

    ProgressReport report() const;
    QVariantList sections() const;

signals:
    void changed();

private:
    QPointer<AdultSettingsPresenter> area_;
    QMetaObject::Connection areaChanged_;
};

}  // namespace RacerUI
