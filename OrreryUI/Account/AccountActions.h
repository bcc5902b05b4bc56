#pragma once
// The account operations the pane's buttons start. Each runs to its end on the main thread
// without a handle kept or awaited: its outcome shows only through the model's account,
// activity and notice. The task holds the model weakly while it waits, so a model that goes
// away ends it quietly.

class QWindow;

namespace OrreryAccount {
class AccountModel;
}

namespace OrreryUI::AccountActions {

void signInInBrowser(OrreryAccount::AccountModel& model, QWindow* anchor);
void signOut(OrreryAccount::AccountModel& model);
void deleteAccount(OrreryAccount::AccountModel& model);

}  // namespace OrreryUI::AccountActions
