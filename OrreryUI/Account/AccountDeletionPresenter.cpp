/*
 * Converts the fixed UTF-8 explanation for QML and passes a confirmed deletion on to
 * AccountActions. Without a model, confirming does nothing.
 */
#include "OrreryUI/Account/AccountDeletionPresenter.h"

#include "OrreryUI/Account/AccountActions.h"
#include "OrreryUI/Account/AccountPaneText.h"

namespace OrreryUI {

QString AccountDeletionPresenter::message() const {
    return QString::fromUtf8(AccountPaneText::deletionExplanation.data(),
                             static_cast<qsizetype>(AccountPaneText::deletionExplanation.size()));
}

void AccountDeletionPresenter::confirm() {
    if (account()) AccountActions::deleteAccount(*account());
}

}  // namespace OrreryUI
