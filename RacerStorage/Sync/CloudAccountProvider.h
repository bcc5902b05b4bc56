#pragma once
// Who is signed in to the cloud account of the application's container, as the sync
// controller asks it.

#include <functional>
#include <optional>
#include <string>

namespace RacerStorage {

class CloudAccountProvider {
public:
    virtual ~CloudAccountProvider() = default;

    // The current account's key, or none without an account.
    virtual std::optional<std::string> currentAccountKey() const = 0;
    // Called on the main thread whenever the account may have changed.
    virtual void setOnChange(std::function<void()> changed) = 0;
};

// Stands in for the cloud account provider that cloud sync brings: there is no cloud
// account on this system yet, so it reports none and never reports a change. Everything
// then works locally.
class NoCloudAccountProvider final : public CloudAccountProvider {
public:
    std::optional<std::string> currentAccountKey() const override { return std::nullopt; }
    void setOnChange(std::function<void()> changed) override { onChange_ = std::move(changed); }

private:
    std::function<void()> onChange_;  // kept, never called: the account never changes
};

}  // namespace RacerStorage
