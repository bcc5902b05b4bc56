#include "RacerUI/Shell/RacerShellModel.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>

#include "OrreryCore/OrreryToken.h"
#include "RacerUI/RacerRaceModel/RacerRaceFlow.h"
#include "RacerUI/Shell/ShellRaceHost.h"

namespace RacerUI {

namespace {

// Entries are never removed or replaced, and the map is never destroyed: a model lives
// until the process ends, past the static destructors of the libraries it uses.
std::map<RavuzUzov::RacerTheme, RacerShellModel*>& registry() {
    static auto* models = new std::map<RavuzUzov::RacerTheme, RacerShellModel*>();
    return *models;
}

RavuzUzov::RacerTheme& qmlEditionSlot() {
    static RavuzUzov::RacerTheme edition = RavuzUzov::RacerTheme::street;
    return edition;
}

}  // namespace

RacerShellModel& RacerShellModel::forTheme(RavuzUzov::RacerTheme theme) {
    auto& models = registry();
    const auto found = models.find(theme);
    if (found != models.end()) return *found->second;
    auto* model = new RacerShellModel(theme);
    models.emplace(theme, model);
    return *model;
}

void RacerShellModel::setQmlEdition(RavuzUzov::RacerTheme theme) { qmlEditionSlot() = theme; }

RavuzUzov::RacerTheme RacerShellModel::qmlEdition() { return qmlEditionSlot(); }

RacerShellModel* RacerShellModel::create(QQmlEngine*, QJSEngine*) {
    RacerShellModel* model = &forTheme(qmlEdition());
    // The engine deletes a singleton it owns when it goes; this one outlives every engine.
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

RacerShellModel::RacerShellModel(RavuzUzov::RacerTheme theme, std::unique_ptr<RacerSoundHost> sound, QObject* parent)
    : QObject(parent),
      lifecycleCenter(QCoreApplication::instance()),
      seedRandom(&OrreryCore::SecureRandomSource::shared()),
      theme_(theme),
      supportRequests_(new SupportRequests(this)),
      access_(std::make_unique<RacerStorage::AdultAccessController>()),
      sound_(sound ? std::move(sound) : std::make_unique<RacerSoundHost>(theme)) {
    attachRaceSide();
}

RacerShellModel::~RacerShellModel() = default;

void RacerShellModel::setRacePresentation(RacePresentation value) {
    std::shared_ptr<RacerRacePlayback> old = racePresentation_.holdsPlayback() ? racePresentation_.playback : nullptr;
    if (old) old->stop();
    racePresentation_ = std::move(value);
    if (old && old != racePresentation_.playback) {
        // The old playback may be running the very tick that wrote this value: keep it alive
        // until control is back in the event loop, then let it go.
        QMetaObject::invokeMethod(
            this, [keep = std::move(old)]() mutable { keep.reset(); }, Qt::QueuedConnection);
    }
    emit racePresentationChanged();
}

std::set<RavuzUzov::PracticeSelection> RacerShellModel::allowedPracticeSelections() const {
    if (!profile_) return {};
    return profile_->settings.allowedSelections;
}

void RacerShellModel::goHome() {
    sound().audio().playCue(RacerRendering::RacerCue::back);
    setRoute(RacerRoute::home);
}

}  // namespace RacerUI
