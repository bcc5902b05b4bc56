/*
 * Plays timed steps one after another on the event loop, using a chain in which each finished wait
 * performs one step and starts the next wait. The running task is shared between the player and
 * the pending wait's callback, so cancelling means setting a flag that the callback reads when it
 * wakes. Before each delayed step the host is asked whether the race's result is still showing; if
 * not, the rest is dropped.
 */
#include "RacerUI/RaceModel/RaceResultCuePlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QPointer>
#include <QTimer>

namespace RacerUI {

// Kept alive by the pending callback even after the player lets go of it, so `cancelled` can still
// be read then. `next` is the index of the first step not yet performed.
struct RaceResultCuePlayer::Task {
    std::uint64_t token = 0;
    RavuzUzov::Uuid raceID;
    std::vector<RaceResultCues::Timed> steps;
    std::size_t next = 0;
    bool started = false;
    bool cancelled = false;
};

RaceResultCuePlayer::RaceResultCuePlayer(RaceResultCueHost& host, QObject* parent)
    : QObject(parent), host_(host) {
    sleep_ = [this](double seconds, std::function<void(bool)> done) {
        // A NaN or negative wait is no wait; the timer's milliseconds stay in range.
        const double clamped = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 3600.0) : 0.0;
        // Passing `this` as the context drops the timer's callback if the player is destroyed
        // first.
        QTimer::singleShot(static_cast<int>(std::lround(clamped * 1000.0)), this,
                           [done = std::move(done)] { done(true); });
    };
}

RaceResultCuePlayer::~RaceResultCuePlayer() { cancel(); }

void RaceResultCuePlayer::setSleep(ResultCueSleep sleep) { sleep_ = std::move(sleep); }

void RaceResultCuePlayer::cancel() {
    if (current_) {
        current_->cancelled = true;
        current_.reset();
    }
}

void RaceResultCuePlayer::play(const RavuzUzov::Uuid& raceID, std::vector<RaceResultCues::Timed> steps) {
    cancel();
    std::size_t first = 0;
    // Stops at the first step due later, so the steps must come in ascending time. These leading
    // steps play without asking whether the result is showing.
    while (first < steps.size() && steps[first].at <= 0) {
        perform(steps[first].step);
        ++first;
    }
    if (first == steps.size()) {
        return;
    }
    auto task = std::make_shared<Task>();
    task->token = nextToken_++;
    task->raceID = raceID;
    task->steps.assign(std::make_move_iterator(steps.begin() + static_cast<std::ptrdiff_t>(first)),
                       std::make_move_iterator(steps.end()));
    // Must be set before advance(): a sleep that answers at once can run the whole task inside
    // that call, and finish() would then have no entry to clear, leaving isRunning() true.
    current_ = task;
    advance(task);
}

void RaceResultCuePlayer::advance(const std::shared_ptr<Task>& task) {
    // A sleep that answers at once re-enters here, so the call depth is at most the
    // number of steps.
    if (task->next >= task->steps.size()) {
        finish(*task);
        return;
    }
    const auto& step = task->steps[task->next];
    // Times count from the start, so later waits are differences: steps at 2.3, 4.1 and 4.8 wait
    // 2.3, 1.8 and 0.7 seconds.
    const double wait = task->started ? step.at - task->steps[task->next - 1].at : step.at;
    const bool sleeps = !task->started || wait > 0;
    task->started = true;

    QPointer<RaceResultCuePlayer> self(this);
    auto continueWith = [self, task](bool slept) {
        if (self.isNull()) {
            return;  // the model is gone: nothing more plays
        }
        if (!slept || task->cancelled || !self->host_.isShowingResult(task->raceID)) {
            self->finish(*task);
            return;
        }
        self->perform(task->steps[task->next].step);
        ++task->next;
        self->advance(task);
    };
    if (sleeps) {
        sleep_(wait, std::move(continueWith));
    } else {
        continueWith(true);
    }
}

void RaceResultCuePlayer::perform(const RaceResultCues::Step& step) {
    // A cue goes to the host even when audio is muted; the mute test here covers speech alone.
    if (const auto* cue = std::get_if<RacerRendering::RacerCue>(&step)) {
        host_.playCue(*cue);
    } else if (!host_.isAudioMuted()) {
        host_.speak(std::get<std::string>(step));
    }
}

void RaceResultCuePlayer::finish(const Task& task) {
    if (current_ && current_->token == task.token) {
        current_.reset();
    }
}

}  // namespace RacerUI
