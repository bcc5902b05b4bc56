/*
 * Builds a key for each of the two tasks on every `follow` and starts a coroutine when that key
 * has changed. Nothing awaits these coroutines: a refresh run is ended through its stop token,
 * while a read mark runs to its end.
 */
#include "OrreryUI/Support/ConversationRefresh.h"

#include <utility>

namespace OrreryUI {

namespace {

// The runs hold the desk and the timer by value: they outlive a closed sheet until their
// load or wait ends.
QCoro::Task<> refreshRun(std::shared_ptr<ConversationRefresh::Desk> desk, ConversationRefresh::Wait wait,
                         std::string ticketID, bool active, std::stop_token stop) {
    const std::optional<ConversationRefresh::Held> held = desk->held();
    if (active || !held || held->ticketID != ticketID) co_await desk->load(ticketID);
    while (active && !stop.stop_requested()) {
        try {
            co_await wait(ConversationRefresh::interval, stop);
        } catch (...) {
            // A failed wait is only a shorter one.
        }
        // A stopped wait returns normally, so only the token tells it from a timeout.
        if (stop.stop_requested()) break;
        co_await desk->load(ticketID);
    }
}

QCoro::Task<> readRun(std::shared_ptr<ConversationRefresh::Desk> desk, std::string ticketID) {
    co_await desk->markRead(std::move(ticketID));
}

}  // namespace

ConversationRefresh::ConversationRefresh(std::shared_ptr<Desk> desk, Wait wait)
    : desk_(std::move(desk)), wait_(std::move(wait)) {}

ConversationRefresh::~ConversationRefresh() { stop(); }

void ConversationRefresh::follow(const std::string& ticketID, bool active, bool shown) {
    if (!shown || ticketID.empty()) {
        stop();
        return;
    }
    const std::string key = ticketID + (active ? " true" : " false");
    if (key != refreshKey_) {
        if (running_) running_->request_stop();
        running_.emplace();
        // Set before the run starts, because its load begins at once and may lead back into
        // `follow`, which must find the key unchanged.
        refreshKey_ = key;
        ++refreshRuns_;
        refreshRun(desk_, wait_, ticketID, active, running_->get_token());
    }
    // Stays empty in an inactive window, so "T-1 7" is marked again when the window returns.
    std::optional<std::string> readKey;
    if (active) {
        if (const std::optional<Held> held = desk_->held()) {
            readKey = held->ticketID + ' ' + std::to_string(held->lastSequence);
        }
    }
    if (readKey != readKey_) {
        readKey_ = std::move(readKey);
        if (readKey_) {
            ++readMarks_;
            readRun(desk_, ticketID);
        }
    }
}

void ConversationRefresh::stop() {
    if (running_) running_->request_stop();
    running_.reset();
    // With the keys cleared, the next `follow` starts afresh even for the same ticket.
    refreshKey_.clear();
    readKey_.reset();
}

}  // namespace OrreryUI
