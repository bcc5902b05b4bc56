#pragma once
// The Grown-ups area's side of the shell: what its pages read, and the grown-up changes they
// ask for, over the shell's host. The shell tells it when anything the pages read changed;
// presenters listen to `surroundingsChanged`.

#include <optional>
#include <string>

#include <QObject>

#include "RacerUI/GrownUps/AdultSettings.h"
#include "RacerUI/GrownUps/GrownUpsHost.h"

namespace RacerUI {

class GrownUpsModel : public QObject {
    Q_OBJECT

public:
    explicit GrownUpsModel(GrownUpsHost& host, QObject* parent = nullptr);

    GrownUpsHost& host() const { return host_; }
    RavuzUzov::RacerTheme theme() const { return host_.theme(); }
    const RacerStorage::ProfileState* currentProfile() const { return host_.currentProfile(); }
    AdultAreaFacts facts() const;
    ProgressInputs progressInputs() const { return host_.progressInputs(); }

    void deleteProfile(const std::optional<RavuzUzov::Uuid>& profileID, const RacerStorage::AdultGrant& grant);
    void recoverLocalBackup(const RacerStorage::AdultGrant& grant);

signals:
    // The racer, the sync controller, the account (or anything it says), the catalogue or a
    // sentence changed.
    void surroundingsChanged();

private:
    GrownUpsHost& host_;
};

}  // namespace RacerUI
