/*
 * Swaps the observed model and funnels its signals into `changed`, so subclasses can compute their
 * properties on demand from the current model.
 */
#include "OrreryUI/Account/AccountPresenterBase.h"

namespace OrreryUI {

using OrreryAccount::AccountModel;

void AccountPresenterBase::setModel(QObject* model) {
    auto* account = qobject_cast<AccountModel*>(model);
    if (account == model_) return;
    // Cut first, so that a model no longer shown cannot raise `changed`.
    for (auto& connection : connections_) disconnect(connection);
    model_ = account;
    if (model_) {
        // The five signals take slots 0 to 4 and the destroyed connection slot 5, which fills the
        // array; another signal here needs a larger `connections_`.
        std::size_t next = 0;
        for (auto signal : {&AccountModel::accountChanged, &AccountModel::operationChanged,
                            &AccountModel::isOnlineChanged, &AccountModel::noticeChanged,
                            &AccountModel::releaseStatusChanged}) {
            connections_[next++] = connect(model_, signal, this, &AccountPresenterBase::changed);
        }
        // Qt clears QPointers before it emits destroyed, so whoever rereads a property on this
        // `changed` already finds no model.
        connections_[next] = connect(model_, &QObject::destroyed, this, &AccountPresenterBase::changed);
    }
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

}  // namespace OrreryUI
