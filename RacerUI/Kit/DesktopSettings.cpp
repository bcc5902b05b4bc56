/*
 * Carries two desktop settings from the portal into the environment. The start call subscribes to
 * changes and sends one asynchronous read per setting; replies and change signals both end in
 * apply, which picks the setting by group and key. The two parsing functions strip the D-Bus
 * wrapping and accept only the expected type, and apply substitutes a default when they return
 * none.
 */
#include "RacerUI/Kit/DesktopSettings.h"

#include <cmath>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include "RacerUI/Kit/RacerEnvironment.h"

namespace RacerUI {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kInterfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kTextScaleKey = QStringLiteral("text-scaling-factor");
const QString kAnimationsKey = QStringLiteral("enable-animations");

// The portal's Read wraps the value in one or two variants; peel them all off.
QVariant unwrap(QVariant value) {
    // Each pass peels one layer, four at most, and the loop ends early at the first value that is
    // not a variant.
    for (int depth = 0; depth < 4; ++depth) {
        if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
            value = qvariant_cast<QDBusVariant>(value).variant();
        } else if (value.userType() == qMetaTypeId<QDBusArgument>()) {
            // A nested value can arrive still marshalled. Its type is checked before the cast, and
            // anything but a variant is left as it is for the caller's type check to reject.
            const auto argument = qvariant_cast<QDBusArgument>(value);
            if (argument.currentType() != QDBusArgument::VariantType) break;
            value = qdbus_cast<QDBusVariant>(argument).variant();
        } else {
            break;
        }
    }
    return value;
}

}  // namespace

std::optional<double> textScaleFromPortalValue(const QVariant& value) {
    const QVariant inner = unwrap(value);
    // The type must match exactly, with no conversion: an integer 1 or the string "1.5" gives
    // none.
    if (inner.typeId() != QMetaType::Double) return std::nullopt;
    const double scale = inner.toDouble();
    if (!std::isfinite(scale) || scale <= 0) return std::nullopt;
    return scale;
}

std::optional<bool> animationsEnabledFromPortalValue(const QVariant& value) {
    const QVariant inner = unwrap(value);
    if (inner.typeId() != QMetaType::Bool) return std::nullopt;
    return inner.toBool();
}

// Only a reference is kept, so the environment must outlive the reader.
DesktopSettingsReader::DesktopSettingsReader(RacerEnvironment& environment, QObject* parent)
    : QObject(parent), environment_(environment) {}

void DesktopSettingsReader::start() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // Subscribing comes before the reads, so a change made while they are under way is still
    // signalled. The slot is matched by its text at run time: renaming settingChanged or altering
    // its parameters breaks this without a compile error.
    bus.connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    read(kInterfaceGroup, kTextScaleKey);
    read(kInterfaceGroup, kAnimationsKey);
}

void DesktopSettingsReader::read(const QString& group, const QString& key) {
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface,
                                                       QStringLiteral("Read"));
    call << group << key;
    // The reader owns the watcher and is also the connection's context, so destroying the reader
    // while a call is pending drops the reply instead of running the lambda on a dead object.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, group, key] {
        watcher->deleteLater();
        // A reply whose signature is not a single variant also counts as an error here.
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        if (reply.isError()) return;  // no portal or no such setting: keep the defaults
        apply(group, key, QVariant::fromValue(reply.value()));
    });
}

void DesktopSettingsReader::settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    apply(group, key, QVariant::fromValue(value));
}

void DesktopSettingsReader::apply(const QString& group, const QString& key, const QVariant& value) {
    if (group != kInterfaceGroup) return;
    if (key == kTextScaleKey) {
        // An unusable value resets the scale to 1.0 rather than keeping the last one.
        environment_.setTextScale(textScaleFromPortalValue(value).value_or(1.0));
    } else if (key == kAnimationsKey) {
        // The portal says whether animations are on and the environment wants the opposite, so
        // false becomes reduced motion; an unusable value counts as animations on.
        environment_.setSystemReducedMotion(!animationsEnabledFromPortalValue(value).value_or(true));
    }
}

}  // namespace RacerUI
