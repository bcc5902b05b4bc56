#pragma once
// The Customize tab's hero as QML sees it: the main action for what is tried on (buy it, buy
// the Shine level, use it, or a disabled button that says how many coins are missing), the
// line shown when nothing is tried on, and the purchase celebration pill.
//
// The pill reacts only to a new purchase event of the looks model, never to the one it finds
// when it is made, and shows only for the current racer. It leaves 3 s after its purchase
// unless a newer one took its place; the wait runs on a single-shot timer owned by the
// presenter, which tests replace with a stepped one.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Looks/CustomizeEvent.h"
#include "RacerUI/Looks/CustomizeOffer.h"
#include "RacerUI/Looks/LooksModel.h"

namespace RacerUI {

struct CustomizeHeroContent {
    bool button = false;   // a button, else the line
    std::string title;     // the button's title, or the line
    std::string symbol;
    bool enabled = true;   // the shortfall's button does nothing
    friend bool operator==(const CustomizeHeroContent&, const CustomizeHeroContent&) = default;
};
CustomizeHeroContent customizeHeroContent(const std::optional<CustomizeOffer>& offer, bool customizeOpen);

// "−" (the minus sign) + the coins spent + " coins".
std::string customizePillAmount(std::int64_t pointsDelta);

class RacerCustomizeHeroPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RacerUI::LooksModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool button READ button NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(bool actionEnabled READ actionEnabled NOTIFY changed)
    // Everything is disabled while a looks command runs.
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool pillVisible READ pillVisible NOTIFY changed)
    Q_PROPERTY(QString pillTitle READ pillTitle NOTIFY changed)
    Q_PROPERTY(QString pillAmount READ pillAmount NOTIFY changed)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)

public:
    using Schedule = std::function<void(std::chrono::milliseconds delay, std::function<void()> done)>;
    static constexpr std::chrono::milliseconds celebrationTime{3000};

    explicit RacerCustomizeHeroPresenter(QObject* parent = nullptr);

    LooksModel* model() const { return model_; }
    void setModel(LooksModel* model);
    void setSchedule(Schedule schedule) { schedule_ = std::move(schedule); }

    bool button() const { return content_.button; }
    QString title() const;
    QString symbol() const;
    bool actionEnabled() const { return content_.enabled; }
    bool busy() const;
    bool pillVisible() const;
    QString pillTitle() const;
    QString pillAmount() const;
    QString theme() const;
    const std::optional<CustomizeEvent>& shown() const { return shown_; }

    // The main action: keepTryOn with the current racer's ID as it is now; the shell model
    // decides what to send. Nothing while busy or for the shortfall's button.
    Q_INVOKABLE bool activate();

signals:
    void modelChanged();
    void changed();

private:
    void recompute();
    void eventChanged();

    QPointer<LooksModel> model_;
    Schedule schedule_;
    CustomizeHeroContent content_;
    std::optional<RavuzUzov::Uuid> seenEventID_;
    std::optional<CustomizeEvent> shown_;
};

}  // namespace RacerUI
