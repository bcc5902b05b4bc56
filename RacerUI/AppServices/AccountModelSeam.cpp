/*
 * Translates between the account model and the shell's account interface: five model signals
 * become one changed signal, and activity and notice values are mapped to the shell's own types.
 * The asynchronous actions start coroutines and drop their tasks, so the caller gets no result
 * back.
 */
#include "RacerUI/AppServices/AccountModelSeam.h"

namespace RacerUI {

using OrreryAccount::AccountModel;

AccountModelControlSeam::AccountModelControlSeam(std::shared_ptr<AccountModel> model) : model_(std::move(model)) {
    // The braced list deduces a single element type, so a signal added here must have the same
    // signature as the others.
    for (auto signal : {&AccountModel::accountChanged, &AccountModel::operationChanged, &AccountModel::isOnlineChanged,
                        &AccountModel::noticeChanged, &AccountModel::releaseStatusChanged}) {
        connect(model_.get(), signal, this, &AccountModelControl::changed);
    }
}

AccountActivity AccountModelControlSeam::activity() const {
    switch (model_->activity()) {
        case AccountModel::Activity::idle: return AccountActivity::idle;
        case AccountModel::Activity::signingIn: return AccountActivity::signingIn;
        case AccountModel::Activity::signingOut: return AccountActivity::signingOut;
        case AccountModel::Activity::deleting: return AccountActivity::deleting;
    }
    return AccountActivity::idle;
}

std::optional<AccountNotice> AccountModelControlSeam::notice() const {
    const auto& notice = model_->notice();
    if (!notice) return std::nullopt;
    return AccountNotice{notice->title, notice->text};
}

// The parameter is copied into model_ and then moved into control_, which relies on model_ being
// declared first in the class.
AccountModelSeam::AccountModelSeam(std::shared_ptr<AccountModel> model) : model_(model), control_(std::move(model)) {}

void AccountModelSeam::scheduleCheckIn() {
    model_->scheduleCheckIn();
    // The model is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while captures would die with the temporary lambda at the end of the statement. This
    // task holds the model strongly until the credential check ends.
    [](std::shared_ptr<AccountModel> model) -> QCoro::Task<> {
        auto checking = model->checkAppleCredential();
        co_await std::move(checking);
    }(model_);
}

void AccountModelSeam::signInInBrowser(QWindow* window) {
    // The model holds itself only weakly while it waits; the task ends quietly without it.
    [](std::weak_ptr<AccountModel> weak, QWindow* anchor) -> QCoro::Task<> {
        auto model = weak.lock();
        if (!model) co_return;
        auto signingIn = model->signInWithAppleInBrowser(anchor);
        // Released after the call that needs the model and before the wait; without this the local
        // pointer would keep the model alive until the sign-in ended.
        model.reset();
        co_await std::move(signingIn);
    }(model_, window);
}

void AccountModelSeam::cancelSignIn() { model_->cancelBrowserSignIn(); }

void AccountModelSeam::signOut() {
    [](std::weak_ptr<AccountModel> weak) -> QCoro::Task<> {
        auto model = weak.lock();
        if (!model) co_return;
        auto signingOut = model->signOut();
        model.reset();
        co_await std::move(signingOut);
    }(model_);
}

}  // namespace RacerUI
