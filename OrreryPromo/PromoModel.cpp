/*
 * Fills the model from its stored cache, then keeps it current through a refresh that all callers
 * of load() share. The first load() creates a completion, stores it in the phase and queues the
 * refresh; later callers find that completion and wait on it too. The refresh asks the service
 * with the known tag and ends in one of three ways: failed, unchanged or a new list. Each way
 * settles the phase before the completion is finished. Taps take a separate path that touches
 * neither the list nor the phase.
 */
#include "OrreryPromo/PromoModel.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cmath>
#include <exception>
#include <stop_token>
#include <utility>

#include "OrreryPromo/PromoCache.h"

namespace OrreryPromo {

namespace {

// Log lines carry the name of the public method the work belongs to, not that of the static
// coroutine that writes them.
constexpr const char* loadFunction = "load()";
constexpr const char* tapFunction = "reportTap(on:destination:)";

}  // namespace

PromoModel::PromoModel(OrreryTransport::OrreryClient client, std::shared_ptr<OrreryCore::UserDefaults> defaults,
                       std::string cacheKey, bool hidesThisProject, const RavuzUzov::Clock& clock)
    : client_(std::move(client)),
      defaults_(std::move(defaults)),
      cacheKey_(std::move(cacheKey)),
      hidesThisProject_(hidesThisProject),
      clock_(&clock) {
    // The members are set directly, without signals, as nothing can be connected yet. Either early
    // return leaves the phase at neverLoaded, so isPending() is true.
    const auto text = defaults_->stringValue(cacheKey_);
    if (!text) return;
    auto cache = decodePromoCache(*text);
    if (!cache) return;
    etag_ = std::move(cache->etag);
    apps_ = std::move(cache->apps);
    phase_.outcome = {Outcome::Kind::loaded, cache->loadedAt};
}

const OrreryCore::OrreryLogger& PromoModel::logger() {
    static const OrreryCore::OrreryLogger shared("promo");
    return shared;
}

std::vector<OrreryCore::PromotedApp> PromoModel::visibleApps() const {
    if (!hidesThisProject_) return apps_;
    const std::string& project = client_.configuration().projectID;
    std::vector<OrreryCore::PromotedApp> shown;
    shown.reserve(apps_.size());
    for (const auto& app : apps_) {
        // The comparison is exact: for the project "sumvale" an entry of "Sumvale" stays in the
        // list.
        if (app.project != project) shown.push_back(app);
    }
    return shown;
}

bool PromoModel::isPending() const {
    return phase_.refresh != nullptr || phase_.outcome.kind == Outcome::Kind::neverLoaded;
}

bool PromoModel::hasFailed() const { return phase_.outcome.kind == Outcome::Kind::failed; }

QDateTime PromoModel::loadedAtTime() const {
    const auto date = loadedAt();
    if (!date) return {};
    // Rounded to the nearest millisecond, since a fraction held in a double may lie just below the
    // true value and truncation would lose one.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(date->unixSeconds() * 1000.0)),
                                          Qt::UTC);
}

QCoro::Task<> PromoModel::load() {
    // This copy keeps the completion alive for the waiting caller after settle() has cleared the
    // one in the phase.
    std::shared_ptr<OrreryCore::SharedCompletion> running = phase_.refresh;
    if (!running) {
        running = std::make_shared<OrreryCore::SharedCompletion>();
        phase_.refresh = running;
        // Emitted after the completion is stored, so a slot that reads isPending sees true and one
        // that calls load() joins this refresh.
        Q_EMIT phaseChanged();
        // The next turn of the main loop; the application object outlives every model, so
        // the refresh always runs and always finishes its completion.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [weak = weak_from_this(), running] { startRefresh(weak, running); },
            Qt::QueuedConnection);
    }
    // From here on the caller waits on the refresh alone and never touches the model.
    co_await *running;
}

void PromoModel::startRefresh(const std::weak_ptr<PromoModel>& weak,
                              std::shared_ptr<OrreryCore::SharedCompletion> completion) {
    auto model = weak.lock();
    if (!model) {
        // The completion must be finished on this path too, or the callers of load() would wait
        // forever.
        completion->finish(false);
        return;
    }
    refresh(std::move(model), std::move(completion));
}

QCoro::Task<> PromoModel::refresh(std::shared_ptr<PromoModel> model,
                                  std::shared_ptr<OrreryCore::SharedCompletion> completion) {
    const OrreryTransport::OrreryClient client = model->client_;
    std::optional<std::string> tag = model->etag_;
    const std::stop_token never;
    std::optional<OrreryTransport::AppsPage> page;
    bool failed = false;
    try {
        auto fetching = client.apps(std::move(tag), never);
        page = co_await std::move(fetching);
    } catch (...) {
        failed = true;
    }
    const RavuzUzov::Timestamp now = model->clock_->now();
    if (failed) {
        // The date of the list still shown is carried over: a cache from 42 stays at 42, and a
        // model that never had a list stays without a date.
        model->settle({Outcome::Kind::failed, model->phase_.outcome.date});
        logger().debug("Our Apps unavailable; the cached list stands", __FILE__, loadFunction, __LINE__);
    } else if (!page) {
        // Only the date in memory moves. The stored text is not rewritten, so after a restart the
        // model shows the date of the last full list.
        model->settle({Outcome::Kind::loaded, now});
        logger().debug("Our Apps unchanged", __FILE__, loadFunction, __LINE__);
    } else {
        model->takeList(std::move(*page), now);
    }
    // Comes last, so that callers who go on from here find the phase settled.
    completion->finish(!failed);
}

void PromoModel::takeList(OrreryTransport::AppsPage page, RavuzUzov::Timestamp now) {
    // Taken now because the list is moved away on the next line.
    const std::size_t count = page.apps.size();
    // The signals go out one at a time: a slot on appsChanged still sees the previous tag and a
    // pending phase.
    setApps(std::move(page.apps));
    setEtag(std::move(page.entityTag));
    settle({Outcome::Kind::loaded, now});
    if (const auto text = encodePromoCache(PromoCache{etag_, apps_, now})) {
        try {
            defaults_->setString(cacheKey_, *text);
        } catch (const std::exception&) {
            // Text the defaults cannot hold is not written; the list in memory stands.
        }
    }
    logger().info("Our Apps loaded: " + std::to_string(count), __FILE__, loadFunction, __LINE__);
}

void PromoModel::settle(Outcome outcome) {
    phase_ = Load{nullptr, std::move(outcome)};
    Q_EMIT phaseChanged();
}

void PromoModel::setApps(std::vector<OrreryCore::PromotedApp> apps) {
    if (apps == apps_) return;
    apps_ = std::move(apps);
    Q_EMIT appsChanged();
}

void PromoModel::setEtag(std::optional<std::string> etag) {
    if (etag == etag_) return;
    etag_ = std::move(etag);
    Q_EMIT etagChanged();
}

void PromoModel::reportTap(const OrreryCore::PromotedApp& app, OrreryCore::OurAppDestination destination) {
    // Runs on its own copies and is not awaited: the transport never blocks the main loop.
    recordTap(client_, app, destination);
}

// The parameters are taken by value so that the coroutine owns them; the caller's app may be gone
// once the request is under way.
QCoro::Task<> PromoModel::recordTap(OrreryTransport::OrreryClient client, OrreryCore::PromotedApp app,
                                    OrreryCore::OurAppDestination destination) {
    std::string id = app.id;
    const std::stop_token never;
    try {
        auto sending = client.recordClick(std::move(id), destination, never);
        co_await std::move(sending);
    } catch (const std::exception& error) {
        logger().debug("Our Apps tap not recorded: " + OrreryCore::loggableDescription(error), __FILE__, tapFunction,
                       __LINE__);
    }
}

}  // namespace OrreryPromo
