/*
 * Passes a dismissal on to the model, and does nothing without one.
 */
#include "OrreryUI/Account/NoticeSectionPresenter.h"

namespace OrreryUI {

void NoticeSectionPresenter::dismiss() {
    if (account()) account()->dismissNotice();
}

}  // namespace OrreryUI
