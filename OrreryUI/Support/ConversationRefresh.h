#pragma once
// The two tasks a ticket's conversation runs while it is shown.
//
// The refresh is keyed by the ticket and whether the sheet's window is active ("T-1 true");
// a new key stops the run in progress and starts another, and so does closing the sheet. A
// run in an inactive window loads the ticket only when the model does not hold it yet, and
// never polls: losing the window's focus never reloads. A run in the active window loads at
// once, then once after each wait of 15 seconds. A stopped run ends at its wait, or after the
// load under way, without a further load.
//
// The read mark is keyed by the held ticket and its last sequence while the window is active,
// and has no key otherwise: each new key marks this ticket read (the model ignores the mark
// while it holds another ticket). The held ticket is part of the key, so this ticket is marked
// when it loads in the place of another that had the same last sequence.
//
// The timer is injected: `Wait` ends after the interval, or early and without error once its
// stop token is stopped.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include <QCoroTask>

namespace OrreryUI {

class ConversationRefresh {
public:
    // The ticket the model holds and the sequence of its newest message.
    struct Held {
        std::string ticketID;
        std::int64_t lastSequence = 0;
    };

    // What the tasks ask of the support model.
    class Desk {
    public:
        virtual ~Desk() = default;
        virtual std::optional<Held> held() const = 0;
        virtual QCoro::Task<> load(std::string ticketID) = 0;
        virtual QCoro::Task<> markRead(std::string ticketID) = 0;
    };

    using Wait = std::function<QCoro::Task<>(std::chrono::milliseconds, std::stop_token)>;
    static constexpr std::chrono::milliseconds interval{15'000};

    ConversationRefresh(std::shared_ptr<Desk> desk, Wait wait);
    ~ConversationRefresh();
    ConversationRefresh(const ConversationRefresh&) = delete;
    ConversationRefresh& operator=(const ConversationRefresh&) = delete;

    // Called whenever the ticket, the window's state or the model's detail may have changed;
    // starts the tasks whose key changed. Not `shown`, or no ticket: both tasks stop.
    void follow(const std::string& ticketID, bool active, bool shown);
    void stop();

    // "" while stopped.
    const std::string& refreshKey() const { return refreshKey_; }
    const std::optional<std::string>& readKey() const { return readKey_; }
    std::uint64_t refreshRuns() const { return refreshRuns_; }
    std::uint64_t readMarks() const { return readMarks_; }

private:
    std::shared_ptr<Desk> desk_;
    Wait wait_;
    std::optional<std::stop_source> running_;
    std::string refreshKey_;
    std::optional<std::string> readKey_;
    std::uint64_t refreshRuns_ = 0;
    std::uint64_t readMarks_ = 0;
};

}  // namespace OrreryUI
