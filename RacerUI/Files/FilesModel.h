#pragma once
// The racer-file screens' side of the shell: their host, and a signal the shell raises when
// anything they read changed (the racers, the sync controller). Presenters listen to
// `surroundingsChanged`.

#include <QObject>

#include "RacerUI/Files/FilesHost.h"

namespace RacerUI {

class FilesModel : public QObject {
    Q_OBJECT

public:
    explicit FilesModel(FilesHost& host, QObject* parent = nullptr) : QObject(parent), host_(host) {}

    FilesHost& host() const { return host_; }

signals:
    void surroundingsChanged();

private:
    FilesHost& host_;
};

}  // namespace RacerUI
