#pragma once
// The maker's other apps, as the "Our Apps" page shows them: one model per process, on the
// main thread, owned by a std::shared_ptr.
//
// Making the model reads only its cache in the user defaults: no request leaves the
// computer until the page (behind the grown-up's challenge) calls `load()`, or a tap is
// reported. `load()` refreshes the list with a conditional request; any number of callers
// share the one refresh that runs. The refresh starts on the next turn of the main loop,
// holding the model weakly until then (a model released before it starts makes it end
// without effect) and strongly from then on; nothing a caller does stops it, so it ends and
// writes the cache even after the page has gone.
//
// `apps` and `etag` notify only when they change; `visibleApps` notifies with `apps`;
// `isPending`, `hasFailed` and `loadedAt` notify with every change of the loading phase.

#include <QDateTime>
#include <QObject>

// Qt's meta-object compiler cannot read the standard library's concepts below these.
#ifndef Q_MOC_RUN
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoroTask>

#include "OrreryCore/OrreryLogger.h"
#include "OrreryCore/PromotedApp.h"
#include "OrreryCore/SharedCompletion.h"
#include "OrreryCore/UserDefaults.h"
#include "OrreryTransport/OrreryClient.h"
#include "RavuzUzov/Base/Timestamp.h"
#endif

namespace OrreryPromo {

class PromoModel : public QObject, public std::enable_shared_from_this<PromoModel> {
    Q_OBJECT
    Q_PROPERTY(bool isPending READ isPending NOTIFY phaseChanged)
    Q_PROPERTY(bool hasFailed READ hasFailed NOTIFY phaseChanged)
    Q_PROPERTY(QDateTime loadedAt READ loadedAtTime NOTIFY phaseChanged)

public:
    // Reads the cache under `cacheKey` ("Racer." + the service environment + ".ourApps");
    // an unreadable one is ignored in silence and left where it is. `clock` must outlive
    // the model.
    PromoModel(OrreryTransport::OrreryClient client, std::shared_ptr<OrreryCore::UserDefaults> defaults,
               std::string cacheKey, bool hidesThisProject,
               const RavuzUzov::Clock& clock = RavuzUzov::SystemClock::shared());

    // The logger "promo", made on first use.
    static const OrreryCore::OrreryLogger& logger();

    // The whole list last obtained (cache or service), in the service's order.
    const std::vector<OrreryCore::PromotedApp>& apps() const { return apps_; }
    // `apps`, without this project's own entry when the model hides it.
    std::vector<OrreryCore::PromotedApp> visibleApps() const;
    // The entity tag of the list in `apps`.
    const std::optional<std::string>& etag() const { return etag_; }
    // No answer yet, or one on its way.
    bool isPending() const;
    // The last refresh failed (also while the next one runs).
    bool hasFailed() const;
    // When the list shown was obtained; none before any list.
    std::optional<RavuzUzov::Timestamp> loadedAt() const { return phase_.outcome.date; }
    QDateTime loadedAtTime() const;

    // Refreshes the list, or joins the refresh that runs, and returns when it has ended.
    QCoro::Task<> load();
    // Reports the tap to the service in the background and returns at once; a failure is
    // logged at debug level and not retried.
    void reportTap(const OrreryCore::PromotedApp& app, OrreryCore::OurAppDestination destination);

Q_SIGNALS:
    void appsChanged();
    void etagChanged();
    void phaseChanged();

private:
    struct Outcome {
        enum class Kind { neverLoaded, loaded, failed };
        Kind kind = Kind::neverLoaded;
        std::optional<RavuzUzov::Timestamp> date;  // always present when loaded
    };
    // Settled while `refresh` is empty; loading while it holds the running refresh, with
    // the outcome that held before it began.
    struct Load {
        std::shared_ptr<OrreryCore::SharedCompletion> refresh;
        Outcome outcome;
    };

    static void startRefresh(const std::weak_ptr<PromoModel>& weak,
                             std::shared_ptr<OrreryCore::SharedCompletion> completion);
    static QCoro::Task<> refresh(std::shared_ptr<PromoModel> model,
                                 std::shared_ptr<OrreryCore::SharedCompletion> completion);
    static QCoro::Task<> recordTap(OrreryTransport::OrreryClient client, OrreryCore::PromotedApp app,
                                   OrreryCore::OurAppDestination destination);

    void settle(Outcome outcome);
    void takeList(OrreryTransport::AppsPage page, RavuzUzov::Timestamp now);
    void setApps(std::vector<OrreryCore::PromotedApp> apps);
    void setEtag(std::optional<std::string> etag);

    std::vector<OrreryCore::PromotedApp> apps_;
    Load phase_;
    OrreryTransport::OrreryClient client_;
    std::shared_ptr<OrreryCore::UserDefaults> defaults_;
    std::string cacheKey_;
    bool hidesThisProject_ = false;
    std::optional<std::string> etag_;
    const RavuzUzov::Clock* clock_;
};

}  // namespace OrreryPromo
