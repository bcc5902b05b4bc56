#pragma once
// Where the badge pin sits on a racer's avatar, and the QML helpers of the looks' views.

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace RacerUI {

struct ProfileAvatarGeometry {
    double pinSize = 0;  // max(0.38 × size, 14)
    // The pin's top-left corner in the avatar: in the top-trailing corner, moved 0.08 × size
    // right and 0.06 × size up.
    double pinX = 0;
    double pinY = 0;
    friend bool operator==(const ProfileAvatarGeometry&, const ProfileAvatarGeometry&) = default;
};
ProfileAvatarGeometry profileAvatarGeometry(double size);

// For QML: `RacerLooks.avatarGeometry(size)` ({pinSize, pinX, pinY}) and
// `RacerLooks.isCosmetic(value)` (the value holds a cosmetic definition).
class RacerLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RacerLooks(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE QVariantMap avatarGeometry(double size) const;
    Q_INVOKABLE bool isCosmetic(const QVariant& value) const;
};

}  // namespace RacerUI
