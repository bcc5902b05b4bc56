#pragma once
// Reads the desktop's text scale and animation switch through the desktop portal's settings
// (D-Bus) and follows their changes into RacerEnvironment. Everything is asynchronous: start
// returns at once, and until an answer arrives (or when there is no session bus, no portal
// or no such setting) the environment keeps a scale of 1.0 and motion on.

#include <optional>

#include <QObject>
#include <QDBusVariant>
#include <QVariant>

namespace RacerUI {

class RacerEnvironment;

// The text scale in a portal reply: a finite positive number, inside any nesting of
// D-Bus variants; none otherwise.
std::optional<double> textScaleFromPortalValue(const QVariant& value);
// The animation switch in a portal reply: a Boolean inside any nesting of variants.
std::optional<bool> animationsEnabledFromPortalValue(const QVariant& value);

class DesktopSettingsReader : public QObject {
    Q_OBJECT
public:
    explicit DesktopSettingsReader(RacerEnvironment& environment, QObject* parent = nullptr);

    // Asks the portal for both settings and subscribes to their changes. Never blocks.
    void start();

    // A setting arrived (from a reply or a change signal); unknown keys are ignored.
    void apply(const QString& group, const QString& key, const QVariant& value);

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void read(const QString& group, const QString& key);

    RacerEnvironment& environment_;
};

}  // namespace RacerUI
