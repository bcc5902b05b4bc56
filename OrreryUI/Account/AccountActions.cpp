/*
 * Starts the model's coroutines and lets them run on unattended. Each function passes a weak
 * pointer to a lambda coroutine invoked on the spot, which locks it just long enough to make the
 * call and then awaits the returned task without owning the model.
 */
#include "OrreryUI/Account/AccountActions.h"

#include <memory>

#include "OrreryAccount/AccountModel.h"

namespace OrreryUI::AccountActions {

using OrreryAccount::AccountModel;

void signInInBrowser(AccountModel& model, QWindow* anchor) {
    // Captures nothing on purpose: parameters are copied into the coroutine frame, while captures
    // would die with the lambda object at the end of this statement.
    [](std::weak_ptr<AccountModel> weak, QWindow* window) -> QCoro::Task<> {
        auto held = weak.lock();
        if (!held) co_return;
        auto signingIn = held->signInWithAppleInBrowser(window);
        // Gives up the strong reference before suspending; left in the frame, it would keep the
        // model alive until the sign-in ended.
        held.reset();
        co_await std::move(signingIn);
    }(model.weak_from_this(), anchor);
}

void signOut(AccountModel& model) {
    [](std::weak_ptr<AccountModel> weak) -> QCoro::Task<> {
        auto held = weak.lock();
        if (!held) co_return;
        auto signingOut = held->signOut();
        held.reset();
        co_await std::move(signingOut);
    }(model.weak_from_this());
}

void deleteAccount(AccountModel& model) {
    [](std::weak_ptr<AccountModel> weak) -> QCoro::Task<> {
        auto held = weak.lock();
        if (!held) co_return;
        auto deleting = held->deleteAccount();
        held.reset();
        co_await std::move(deleting);
    }(model.weak_from_this());
}

}  // namespace OrreryUI::AccountActions
