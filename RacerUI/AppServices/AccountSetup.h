#pragma once
// The account configuration of the process: the hook runs the first time start-up reaches
// it and never again, whether it built the wiring or failed. Start-up calls it on every load
// at the same step, so a first load that failed before that step does not cost the process
// its account features. A failure is logged under "account", leaves the wiring empty and is
// remembered, so the account page can say that account services could not start.

#include "RacerUI/AppServices/RacerAccountWiring.h"

namespace RacerUI {

class AccountSetup {
public:
    explicit AccountSetup(ConfigureAccountHook hook = buildNoAccountWiring);

    // Runs the hook on the first call and gives what it built (empty after a failure); later
    // calls give nothing and run nothing.
    std::optional<RacerAccountWiring> configureOnce();
    bool hasRun() const { return ran_; }
    // The hook ran and threw.
    bool failed() const { return failed_; }

private:
    ConfigureAccountHook hook_;
    bool ran_ = false;
    bool failed_ = false;
};

}  // namespace RacerUI
