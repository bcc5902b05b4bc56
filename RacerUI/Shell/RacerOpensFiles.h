#pragma once
// Racer files the desktop opens in the game (named on the command line, or handed over by
// a later launch) reach the shell model, and the root view is asked to show the waiting
// one whenever it may have become showable.
//
// `present` is the root view's action; it decides itself whether the file can be shown
// (presentIncomingFile) and leaves it waiting otherwise. It runs when the waiting file's
// identifier changes, when the first opening of the saves ends, and whenever the saves
// become ready: after a failed opening a recovery turns failed into ready, and a file that
// arrived meanwhile must not wait for the next file to be opened. None of these runs at the
// start. Like the root view's other reactions, the model's changes are looked at once the
// operation that made them has returned, from the event loop. Everything here belongs to the
// main thread.

#include <filesystem>
#include <functional>
#include <optional>

#include <QObject>

#include "RavuzUzov/Base/Uuid.h"
#include "RacerUI/Files/RacerIncomingFile.h"

namespace RacerUI {

class RacerShellModel;

class RacerOpensFiles : public QObject {
    Q_OBJECT

public:
    RacerOpensFiles(RacerShellModel& model, std::function<void()> present, QObject* parent = nullptr);

    // A file the desktop opened in the game: the shell model receives it.
    void open(const std::filesystem::path& file);

private:
    void incomingFileChanged();
    void loadStateChanged();

    RacerShellModel& model_;
    std::function<void()> present_;
    std::optional<RavuzUzov::Uuid> fileID_;
    bool opening_;
};

// The root view's present action. Does nothing unless a file waits, the saves are ready
// and the sync controller is there; then clears the waiting file, leaves a race for home
// and hands the file to `showReceiveSheet`, which replaces any sheet on screen.
void presentIncomingFile(RacerShellModel& model, const std::function<void(RacerIncomingFile)>& showReceiveSheet);

}  // namespace RacerUI
