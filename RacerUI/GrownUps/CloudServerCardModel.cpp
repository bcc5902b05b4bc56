/*
 * Holds what is typed into the sync server card and runs its two asynchronous actions, connect and
 * forget. Each read gathers fresh facts from the area, its host and the fields, and
 * cloudServerCardView turns them into the view. Both actions follow one path: check that the
 * button is enabled, clear the last refusal, turn busy on, start the task, then store its result
 * and turn busy off.
 */
#include "RacerUI/GrownUps/CloudServerCardModel.h"

#include <qcoro/qcorotask.h>

#include "RacerUI/GrownUps/GrownUpsModel.h"

namespace RacerUI {

CloudServerCardModel::CloudServerCardModel(QObject* parent) : QObject(parent) {}

// Pending callbacks hold a copy of this shared flag and return early once it is false, before
// touching any member.
CloudServerCardModel::~CloudServerCardModel() { *alive_ = false; }

void CloudServerCardModel::setArea(AdultSettingsPresenter* area) {
    if (area == area_) return;
    if (areaChanged_) disconnect(areaChanged_);
    area_ = area;
    // The area's changes are relayed because settings and grant are reached through it, so they
    // may alter the view.
    if (area_) areaChanged_ = connect(area_, &AdultSettingsPresenter::changed, this, &CloudServerCardModel::changed);
    emit changed();
}

std::shared_ptr<RacerStorage::CloudServerSettings> CloudServerCardModel::settings() const {
    GrownUpsModel* model = area_ ? area_->model() : nullptr;
    return model ? model->host().cloudServerSettings() : nullptr;
}

bool CloudServerCardModel::grantAuthorizes() const {
    GrownUpsModel* model = area_ ? area_->model() : nullptr;
    return model && area_->grant() && model->host().authorizesApp(*area_->grant());
}

CloudServerCardFacts CloudServerCardModel::facts() const {
    CloudServerCardFacts facts;
    const auto settings = this->settings();
    facts.available = settings != nullptr;
    if (settings) facts.saved = settings->saved();
    facts.busy = busy_;
    facts.refusal = refusal_;
    // An address of only spaces counts as empty, matching the trimmed address that connectServer
    // sends. User name and password are taken as typed, so spaces count there.
    facts.fieldsFilled = !address_.trimmed().isEmpty() && !user_.isEmpty() && !password_.isEmpty();
    facts.grantAuthorizes = grantAuthorizes();
    return facts;
}

void CloudServerCardModel::setAddress(const QString& value) {
    if (value == address_) return;
    address_ = value;
    emit fieldsChanged();
    // The text also feeds fieldsFilled, so connectEnabled has to be read again.
    emit changed();
}

void CloudServerCardModel::setUser(const QString& value) {
    if (value == user_) return;
    user_ = value;
    emit fieldsChanged();
    emit changed();
}

void CloudServerCardModel::setPassword(const QString& value) {
    if (value == password_) return;
    password_ = value;
    emit fieldsChanged();
    emit changed();
}

void CloudServerCardModel::setBusy(bool value) {
    if (value == busy_) return;
    busy_ = value;
    emit changed();
}

void CloudServerCardModel::connectServer() {
    // Checked again at the press, since the grant may have ended since the last read. Being
    // enabled also implies that settings exist and nothing is running.
    if (!connectEnabled()) return;
    const auto settings = this->settings();
    // Cleared before setBusy, whose signal then shows both changes at once.
    refusal_.reset();
    setBusy(true);
    const std::shared_ptr<bool> alive = alive_;
    QCoro::Task<std::optional<RacerStorage::CloudServerRefusal>> check =
        settings->connect(address_.trimmed(), user_, password_);
    // Capturing settings keeps that object alive until the task has finished, even if the host
    // lets go of it.
    QCoro::connect(std::move(check), this, [this, alive, settings](std::optional<RacerStorage::CloudServerRefusal> refused) {
        if (!*alive) return;
        refusal_ = refused;
        if (!refused) {
            // Kept in the keyring now; the card holds no copy.
            password_.clear();
            emit fieldsChanged();
        }
        setBusy(false);
        emit changed();
    });
}

void CloudServerCardModel::askForget() {
    if (!forgetEnabled() || confirmForget_) return;
    confirmForget_ = true;
    emit changed();
}

void CloudServerCardModel::cancelForget() {
    if (!confirmForget_) return;
    confirmForget_ = false;
    emit changed();
}

void CloudServerCardModel::forget() {
    // The question is closed whatever follows. If the grant ended while it was open, it disappears
    // and nothing is forgotten; without an open question the call does nothing.
    const bool asked = std::exchange(confirmForget_, false);
    if (asked) emit changed();
    if (!asked || !forgetEnabled()) return;
    const auto settings = this->settings();
    refusal_.reset();
    setBusy(true);
    const std::shared_ptr<bool> alive = alive_;
    QCoro::connect(settings->forget(), this, [this, alive, settings](std::optional<RacerStorage::CloudServerRefusal> refused) {
        if (!*alive) return;
        refusal_ = refused;
        setBusy(false);
        emit changed();
    });
}

}  // namespace RacerUI
