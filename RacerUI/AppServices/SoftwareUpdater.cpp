/*
 * Holds at most one updater for the process, made by a replaceable starter on the first successful
 * start(); the default starter gives an object without behaviour.
 */
#include "RacerUI/AppServices/SoftwareUpdater.h"

#include "OrreryCore/OrreryLogger.h"

namespace RacerUI {

namespace {

// No update feed is configured: the packages come from the system's package manager.
class FeedlessUpdater final : public SoftwareUpdater {};

}  // namespace

SoftwareUpdaterSlot::SoftwareUpdaterSlot(Starter starter) : starter_(std::move(starter)) {
    if (!starter_) starter_ = [] { return std::make_unique<FeedlessUpdater>(); };
}

void SoftwareUpdaterSlot::start() {
    if (updater_) return;
    const OrreryCore::OrreryLogger log("updater");
    try {
        auto updater = starter_();
        // A null result becomes an exception, so it is logged the same way as a starter that
        // threw, and `updater_` is assigned only after this check.
        if (!updater) throw std::runtime_error("no updater");
        updater_ = std::move(updater);
    } catch (const std::exception& error) {
        log.error("The software update framework failed to start.", error);
    } catch (...) {
        log.error("The software update framework failed to start.");
    }
}

SoftwareUpdaterSlot& SoftwareUpdaterSlot::shared() {
    static SoftwareUpdaterSlot slot;
    return slot;
}

void startSoftwareUpdater() { SoftwareUpdaterSlot::shared().start(); }

}  // namespace RacerUI
