#pragma once
// Software updates. The game is updated through the system's package manager, so no update
// feed is configured and the updater checks nothing; it never downloads or runs code. It is
// started once per process through the updater slot; a failed start is logged at error
// level by the logger "updater" and leaves the slot empty, so a later call tries again.

#include <functional>
#include <memory>

namespace RacerUI {

// A started updater; kept alive by the slot for the rest of the process.
class SoftwareUpdater {
public:
    virtual ~SoftwareUpdater() = default;
};

class SoftwareUpdaterSlot {
public:
    // Makes and starts an updater, or throws why it could not.
    using Starter = std::function<std::unique_ptr<SoftwareUpdater>()>;

    // The default starter makes the updater without a feed.
    explicit SoftwareUpdaterSlot(Starter starter = {});

    // Does nothing while an updater is held; otherwise starts one and keeps it, or logs the
    // failure and stays empty. Never throws.
    void start();
    bool isStarted() const { return updater_ != nullptr; }

    // The process's slot.
    static SoftwareUpdaterSlot& shared();

private:
    Starter starter_;
    std::unique_ptr<SoftwareUpdater> updater_;
};

// Starts the process's updater once.
void startSoftwareUpdater();

}  // namespace RacerUI
