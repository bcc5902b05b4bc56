#pragma once
// A cloud account provider a test drives: it reports the account the test sets, and
// `change` sets another and tells the listener, as a sign-in or sign-out would.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "RacerStorage/Sync/CloudAccountProvider.h"

namespace RacerStorage {

class FakeCloudAccountProvider final : public CloudAccountProvider {
public:
    explicit FakeCloudAccountProvider(std::optional<std::string> account = std::nullopt)
        : account_(std::move(account)) {}

    std::optional<std::string> currentAccountKey() const override { return account_; }
    void setOnChange(std::function<void()> changed) override { onChange_ = std::move(changed); }

    void change(std::optional<std::string> account) {
        account_ = std::move(account);
        if (onChange_) onChange_();
    }

private:
    std::optional<std::string> account_;
    std::function<void()> onChange_;
};

}  // namespace RacerStorage
