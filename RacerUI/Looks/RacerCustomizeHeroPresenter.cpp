/*
 * Two paths run from the looks model to QML. Try-on, busy, scope and surroundings signals lead to
 * recompute(), which caches the button or line in content_; purchase events lead to
 * eventChanged(), which copies the event into shown_ and starts the wait that clears it. Both end
 * in changed, after which QML reads the getters again. Busy state, theme and the pill's racer
 * check are not cached: they ask the model at each read.
 */
#include "RacerUI/Looks/RacerCustomizeHeroPresenter.h"

#include <limits>

#include <QTimer>

#include "RacerStorage/Profile/ProfileState.h"
#include "RacerUI/Kit/CoinAmountText.h"
#include "RacerUI/Kit/QtText.h"
#include "RacerUI/Looks/LooksHost.h"

namespace RacerUI {

namespace {
std::string heroCoins(std::int64_t units) { return coinAmountText(units).toStdString(); }
}  // namespace

CustomizeHeroContent customizeHeroContent(const std::optional<CustomizeOffer>& offer, bool customizeOpen) {
    if (!offer) {
        return {false, customizeOpen ? "Tap anything to try it on" : "Win Zero's Bronze Cup to open Customize!", "", true};
    }
    using Kind = CustomizeOffer::Kind;
    switch (offer->kind) {
    case Kind::canBuy: return {true, "Buy for " + heroCoins(offer->units) + " coins", "cart.fill", true};
    case Kind::canBuyShine:
        return {true, "Buy Shine " + std::to_string(offer->level) + " for " + heroCoins(offer->units) + " coins", "star.fill", true};
    case Kind::useIt: return {true, "Use it", "checkmark.circle.fill", true};
    case Kind::needsMore:
    case Kind::needsMoreForShine:
        return {true, "Need " + heroCoins(offer->units) + " more coins", "plus.forwardslash.minus", false};
    }
    return {};
}

std::string customizePillAmount(std::int64_t pointsDelta) {
    // Negating the smallest int64 would overflow, so that one value is clamped to the largest. A
    // pointsDelta of -250 gives spent 250; the sign in the text comes from the literal, not from
    // the number.
    const std::int64_t spent = pointsDelta == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                                                        : -pointsDelta;
    return "\u2212" + heroCoins(spent) + " coins";
}

RacerCustomizeHeroPresenter::RacerCustomizeHeroPresenter(QObject* parent) : QObject(parent) {
    schedule_ = [this](std::chrono::milliseconds delay, std::function<void()> done) {
        // Passing this as the timer's context drops the callback if the presenter is destroyed
        // before the delay ends, so the captured this is not used after that.
        QTimer::singleShot(delay, this, std::move(done));
    };
}

void RacerCustomizeHeroPresenter::setModel(LooksModel* model) {
    if (model_ == model) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    // Clearing shown_ also disarms a wait still running for the old model: its callback finds no
    // pill and returns.
    seenEventID_.reset();
    shown_.reset();
    if (model_) {
        // The purchase already there when the hero appears is not celebrated.
        if (const auto& event = model_->customizeEvent()) seenEventID_ = event->id;
        for (const auto signal : {&LooksModel::lookPreviewChanged, &LooksModel::profilePreviewChanged,
                                  &LooksModel::isCustomizeBusyChanged, &LooksModel::customizeScopeChanged,
                                  &LooksModel::surroundingsChanged}) {
            connect(model_, signal, this, &RacerCustomizeHeroPresenter::recompute);
        }
        connect(model_, &LooksModel::customizeEventChanged, this, &RacerCustomizeHeroPresenter::eventChanged);
    }
    recompute();
    emit modelChanged();
}

void RacerCustomizeHeroPresenter::recompute() {
    content_ = model_ ? customizeHeroContent(model_->tryOnOffer(), model_->isCustomizeOpen())
                      : customizeHeroContent(std::nullopt, false);
    emit changed();
}

QString RacerCustomizeHeroPresenter::title() const { return qtText(content_.title); }
QString RacerCustomizeHeroPresenter::symbol() const { return qtText(content_.symbol); }
bool RacerCustomizeHeroPresenter::busy() const { return model_ && model_->isCustomizeBusy(); }

bool RacerCustomizeHeroPresenter::pillVisible() const {
    if (!shown_ || !model_) return false;
    const auto* racer = model_->host().currentProfile();
    // Switching racer hides the pill without clearing shown_, so switching back within the wait
    // shows it again.
    return racer && racer->id == shown_->profileID;
}

QString RacerCustomizeHeroPresenter::pillTitle() const { return shown_ ? qtText(shown_->title) : QString(); }
QString RacerCustomizeHeroPresenter::pillAmount() const {
    return shown_ ? qtText(customizePillAmount(shown_->pointsDelta)) : QString();
}
QString RacerCustomizeHeroPresenter::theme() const { return model_ ? model_->themeName() : QStringLiteral("street"); }

bool RacerCustomizeHeroPresenter::activate() {
    if (!model_ || busy() || !content_.button || !content_.enabled) return false;
    const auto* racer = model_->host().currentProfile();
    const std::optional<RavuzUzov::Uuid> profileID = racer ? std::optional(racer->id) : std::nullopt;
    return model_->keepTryOn(profileID);
}

void RacerCustomizeHeroPresenter::eventChanged() {
    if (!model_) return;
    const auto& event = model_->customizeEvent();
    const std::optional<RavuzUzov::Uuid> id = event ? std::optional(event->id) : std::nullopt;
    // The signal can arrive without a new purchase, so IDs are compared; an absent event counts as
    // a value of its own and is remembered too.
    if (id == seenEventID_) return;
    seenEventID_ = id;
    if (!event) return;
    // The pill keeps its own copy, so it stays up for its full time even if the model clears the
    // event.
    shown_ = *event;
    emit changed();
    const RavuzUzov::Uuid shownID = event->id;
    // The ID is captured by value to tell purchases apart. With purchase 1 at 0 s and purchase 2
    // at 2 s, the first wait ends at 3 s, finds the second ID and leaves the pill; the second wait
    // clears it at 5 s.
    schedule_(celebrationTime, [this, shownID] {
        // A newer purchase took the pill: its own wait hides it.
        if (!shown_ || shown_->id != shownID) return;
        shown_.reset();
        emit changed();
    });
}

}  // namespace RacerUI
