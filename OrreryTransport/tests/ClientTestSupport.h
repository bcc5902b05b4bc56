// What the client's tests share beyond the application object and the wait for a task
// (OrreryCore/TestSupport/QtTasks.h): a scripted transport, the Qt Network transport with its
// time-outs cut short, and a capture of the "transport" log lines.
#pragma once

#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryTransport/OrreryClient.h"
#include "OrreryTransport/QtNetworkTransport.h"

namespace OrreryTransportTests {

using TaskTesting::await;
using TaskTesting::CoreApplication;

// Answers each request with the next scripted response or failure, and keeps the requests.
class ScriptedTransport final : public OrreryTransport::Transport {
public:
    using Step = std::variant<OrreryTransport::TransportResponse, std::exception_ptr>;

    void answer(OrreryTransport::TransportResponse response) { steps.emplace_back(std::move(response)); }
    template <class E>
    void fail(E error) {
        steps.emplace_back(std::make_exception_ptr(std::move(error)));
    }

    QCoro::Task<OrreryTransport::TransportResponse> send(OrreryTransport::OrreryRequest request,
                                                         std::optional<std::filesystem::path> upload,
                                                         std::stop_token) override {
        requests.push_back(std::move(request));
        uploads.push_back(std::move(upload));
        if (onSend) onSend();
        if (steps.empty()) throw std::logic_error("no scripted step");
        Step step = std::move(steps.front());
        steps.pop_front();
        if (auto* error = std::get_if<std::exception_ptr>(&step)) std::rethrow_exception(*error);
        co_return std::get<OrreryTransport::TransportResponse>(std::move(step));
    }

    std::deque<Step> steps;
    std::vector<OrreryTransport::OrreryRequest> requests;
    std::vector<std::optional<std::filesystem::path>> uploads;
    std::function<void()> onSend;
};

// The Qt Network transport with the time-outs cut to at most `cap` seconds (every request's,
// or only a file upload's), writing down what each request asked for: an answer slower than
// its time-out then fails in a moment instead of seconds or minutes, while the client's own
// time-outs stay as they are and can be checked.
class ShortTimeouts final : public OrreryTransport::Transport {
public:
    enum class Cut { every, uploads };
    explicit ShortTimeouts(double cap = 0.4, Cut cut = Cut::every) : cap(cap), cut(cut) {}

    QCoro::Task<OrreryTransport::TransportResponse> send(OrreryTransport::OrreryRequest request,
                                                         std::optional<std::filesystem::path> upload,
                                                         std::stop_token stop) override {
        asked.push_back(request.timeoutSeconds);
        if (cut == Cut::every || upload) request.timeoutSeconds = std::min(request.timeoutSeconds, cap);
        return inner.send(std::move(request), std::move(upload), std::move(stop));
    }

    double cap;
    Cut cut;
    OrreryTransport::QtNetworkTransport inner;
    std::vector<double> asked;
};

// The lines logged under "orrery.transport" while it lives, as "level message".
class TransportLog {
public:
    TransportLog() {
        OrreryCore::OrreryLogger::setSink([this](OrreryCore::LogLevel level, const std::string& category,
                                                 const std::string& message) {
            if (category != "orrery.transport") return;
            const std::lock_guard lock(mutex_);
            // The composed text is "[File:line] function → message": keep the message.
            const std::string arrow = " \xE2\x86\x92 ";
            const auto at = message.find(arrow);
            lines_.push_back(std::string(OrreryCore::rawValue(level)) + " " +
                             (at == std::string::npos ? message : message.substr(at + arrow.size())));
        });
    }
    ~TransportLog() { OrreryCore::OrreryLogger::setSink(std::nullopt); }

    std::vector<std::string> lines() const {
        const std::lock_guard lock(mutex_);
        return lines_;
    }
    std::string all() const {
        std::string text;
        for (const auto& line : lines()) text += line + "\n";
        return text;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

inline OrreryCore::OrreryConfiguration configurationFor(const std::string& base) {
    return OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse(base), "com.tindle.sumvale.kerbdash.auth"};
}

inline OrreryCore::ClientIdentity testIdentity() {
    return OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "7", OrreryCore::DistributionChannel{"mac-direct"},
                                      OrreryCore::ClientPlatform::macos};
}

}  // namespace OrreryTransportTests
