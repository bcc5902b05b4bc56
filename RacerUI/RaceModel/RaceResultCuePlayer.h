#pragma once
// Plays a result's cue schedule while that result stays on screen: the steps due at once
// right away, the rest as one cancellable task. The shell model owns one player, so a
// model has at most one running cue task; a new schedule cancels the one before it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

#include "RacerRendering/RacerAudio/RacerCue.h"
#include "RacerUI/RaceModel/RaceResultCues.h"
#include "RavuzUzov/Base/Uuid.h"

namespace RacerUI {

// What the cue task needs of the shell model and the sound host.
class RaceResultCueHost {
public:
    virtual ~RaceResultCueHost() = default;
    // The route is the result and it shows the result of this race.
    virtual bool isShowingResult(const RavuzUzov::Uuid& raceID) const = 0;
    virtual bool isAudioMuted() const = 0;
    virtual void playCue(RacerRendering::RacerCue cue) = 0;
    // Speaks with the lively voice.
    virtual void speak(const std::string& text) = 0;
};

// Waits `seconds` and then calls `done` with true, or with false when the wait was cut
// short. `done` may be called at once.
using ResultCueSleep = std::function<void(double seconds, std::function<void(bool)> done)>;

class RaceResultCuePlayer : public QObject {
    Q_OBJECT

public:
    explicit RaceResultCuePlayer(RaceResultCueHost& host, QObject* parent = nullptr);
    ~RaceResultCuePlayer() override;

    // The default waits on a single-shot timer of max(seconds, 0).
    void setSleep(ResultCueSleep sleep);
    const ResultCueSleep& sleep() const { return sleep_; }

    // Cancels the running task, performs the leading steps due at 0 or earlier, and starts
    // a task for the rest (none when nothing is left).
    void play(const RavuzUzov::Uuid& raceID, std::vector<RaceResultCues::Timed> steps);
    // Ends the running task; its pending steps never play. Safe to repeat.
    void cancel();
    bool isRunning() const { return current_ != nullptr; }

private:
    struct Task;

    void advance(const std::shared_ptr<Task>& task);
    void perform(const RaceResultCues::Step& step);
    // Clears the running entry only when it still belongs to `task`, so a late task never
    // removes its successor.
    void finish(const Task& task);

    RaceResultCueHost& host_;
    ResultCueSleep sleep_;
    std::shared_ptr<Task> current_;
    std::uint64_t nextToken_ = 1;
};

}  // namespace RacerUI
