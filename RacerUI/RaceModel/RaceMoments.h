#pragma once
// What the race screen shows of the race's moments beside the track: the banner, the
// rival's taunt and two indicators; and the latest spoken announcement. Both are values
// that the playback replaces whole, so an unchanged moment causes no redraw.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <QMetaType>
#include <QString>

#include "RavuzUzov/Base/JsonFwd.h"

namespace RacerUI {

enum class RaceBanner { halfway, youFinishedFirst, zeroFinished, photoFinish };

// Raw values "halfway", "youFinishedFirst", "zeroFinished", "photoFinish".
std::span<const RavuzUzov::Json::EnumEntry<RaceBanner>> rawValues(RaceBanner);
std::string_view raceBannerText(RaceBanner banner);

struct RaceMoments {
    Q_GADGET
    Q_PROPERTY(QString banner READ bannerName)
    Q_PROPERTY(QString taunt READ tauntText)
    Q_PROPERTY(bool zeroRightBehind MEMBER zeroRightBehind)
    Q_PROPERTY(bool fastForwarding MEMBER fastForwarding)

public:
    std::optional<RaceBanner> banner;
    // One of the rival's fixed lines (static text, never owned here).
    std::optional<std::string_view> taunt;
    // The rival is close behind the player but not in view.
    bool zeroRightBehind = false;
    // The playback runs faster than real time.
    bool fastForwarding = false;

    // For the screens: the banner's raw value and the taunt, empty when absent.
    QString bannerName() const;
    QString tauntText() const;

    friend bool operator==(const RaceMoments&, const RaceMoments&) = default;
};

// Every new announcement takes the previous one's ID plus 1, so two equal texts in a row
// are still two values and each is spoken.
struct RaceAnnouncement {
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString text READ textValue)

public:
    std::int64_t id = 0;
    std::string_view text;  // one of the playback's fixed announcements

    QString textValue() const { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

    friend bool operator==(const RaceAnnouncement&, const RaceAnnouncement&) = default;
};

}  // namespace RacerUI
