#pragma once
// Who is signed in to the cloud account of a container, as the sync controller asks it.
// Stands in until cloud sync exists: there is no cloud account on this system yet, so the
// one provider reports none and never reports a change. Everything then works locally.

#include <functional>
#include <optional>
#include <string>

namespace RacerUI {

class RacerAccountProvider {
public:
    virtual ~RacerAccountProvider() = default;

    virtual const std::string& containerID() const = 0;
    // The current account's key, or none without an account.
    virtual std::optional<std::string> currentAccountKey() const = 0;
    // Called on the main thread whenever the account may have changed.
    virtual void setOnChange(std::function<void()> changed) = 0;
};

class NoCloudAccountProvider final : public RacerAccountProvider {
public:
    explicit NoCloudAccountProvider(std::string containerID) : containerID_(std::move(containerID)) {}

    const std::string& containerID() const override { return containerID_; }
    std::optional<std::string> currentAccountKey() const override { return std::nullopt; }
    void setOnChange(std::function<void()> changed) override { onChange_ = std::move(changed); }

private:
    std::string containerID_;
    std::function<void()> onChange_;  // kept, never called: the account never changes
};

}  // namespace RacerUI
