/*
 * Feeds the host's account facts through accountCardView at each read and passes the card's
 * presses on to the host. No view is cached, so the area's change signal, sent on as this object's
 * own, is what makes bindings read again. Without an area or its model the card falls back to the
 * view of no account and presses reach no host.
 */
#include "RacerUI/GrownUps/AccountCardPresenter.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace RacerUI {

AccountCardPresenter::AccountCardPresenter(QObject* parent) : QObject(parent) {}

void AccountCardPresenter::setArea(AdultSettingsPresenter* area) {
    if (area == area_) return;
    // Otherwise a replaced area would go on triggering changes here.
    if (areaChanged_) disconnect(areaChanged_);
    area_ = area;
    if (area_) areaChanged_ = connect(area_, &AdultSettingsPresenter::changed, this, &AccountCardPresenter::changed);
    emit changed();
}

bool AccountCardPresenter::grantAuthorizes() const {
    GrownUpsModel* grownUps = model();
    // A model exists only with an area, so area_ can be used after the first test, and the grant
    // is dereferenced only once it is known to be there.
    return grownUps && area_->grant() && grownUps->host().authorizesApp(*area_->grant());
}

AccountCardView AccountCardPresenter::view() const {
    GrownUpsModel* grownUps = model();
    if (!grownUps) return accountCardView(std::nullopt, false, false);
    return accountCardView(grownUps->host().accountFacts(), grownUps->host().accountConfigurationFailed(),
                           grantAuthorizes());
}

QString AccountCardPresenter::noticeTitle() const {
    const auto notice = view().notice;
    return notice ? QString::fromStdString(notice->title) : QString();
}

QString AccountCardPresenter::noticeText() const {
    const auto notice = view().notice;
    return notice ? QString::fromStdString(notice->text) : QString();
}

void AccountCardPresenter::setConfirmSignOut(bool value) {
    if (value == confirmSignOut_) return;
    confirmSignOut_ = value;
    emit confirmSignOutChanged();
}

void AccountCardPresenter::askSignOut() { setConfirmSignOut(true); }

void AccountCardPresenter::cancelSignOut() { setConfirmSignOut(false); }

void AccountCardPresenter::signOut() {
    // The question closes even when the grant is then refused.
    setConfirmSignOut(false);
    if (!grantAuthorizes()) return;
    // No null check is needed: grantAuthorizes() is true only with a model.
    model()->host().signOut();
}

void AccountCardPresenter::signIn(QObject* button) {
    if (!grantAuthorizes()) return;
    // The cast gives null for a null button or an object that is no item, and the sign-in then
    // gets no window.
    auto* item = qobject_cast<QQuickItem*>(button);
    model()->host().signInInBrowser(item ? item->window() : nullptr);
}

void AccountCardPresenter::cancelSignIn() {
    if (GrownUpsModel* grownUps = model()) grownUps->host().cancelSignIn();
}

void AccountCardPresenter::dismissNotice() {
    if (GrownUpsModel* grownUps = model()) grownUps->host().dismissAccountNotice();
}

}  // namespace RacerUI
