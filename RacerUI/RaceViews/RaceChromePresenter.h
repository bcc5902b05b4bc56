/*
 * Bridges QML and the chrome functions: input properties write straight into members, and output
 * properties compute their answer from those members when read. Inputs and outputs share one
 * changed signal, so a single new input makes QML read every bound output again. That is why no
 * setter has to know which outputs depend on it. Inputs can be set in any order, though bindings
 * may briefly see a mix of old and new values between two writes.
 */
#pragma once
// The race chrome's presenter: QML hands it the playback's published values (as the
// playback's raw texts) and the racer's settings, and binds every text, symbol, colour and
// flag of the chrome to what it answers. Each output notifies when any input changes.

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/RaceViews/RaceChrome.h"

namespace RacerUI {

// A MEMBER property emits its notify signal only when the written value differs from the stored
// one. C++ code that assigns a member directly gets no such signal and would have to emit changed
// itself. The lead, ground, banner and countdown properties hold the raw inputs, whereas the
// private methods of the same names return the finished looks.
class RaceChromePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Inputs.
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY changed)
    Q_PROPERTY(QString state MEMBER state_ NOTIFY changed)          // clock state raw value
    Q_PROPERTY(bool countingDown MEMBER countingDown_ NOTIFY changed)
    Q_PROPERTY(int countdown MEMBER countdown_ NOTIFY changed)      // 0 when no number shows
    Q_PROPERTY(bool showsGo MEMBER showsGo_ NOTIFY changed)
    Q_PROPERTY(QString lead MEMBER lead_ NOTIFY changed)            // "ahead", "behind", "level"
    Q_PROPERTY(QString ground MEMBER ground_ NOTIFY changed)        // "straights", "turns", "rough"
    Q_PROPERTY(QString banner MEMBER banner_ NOTIFY changed)        // "" for none
    Q_PROPERTY(bool fastForwarding MEMBER fastForwarding_ NOTIFY changed)
    Q_PROPERTY(bool zeroRightBehind MEMBER zeroRightBehind_ NOTIFY changed)
    Q_PROPERTY(double progress MEMBER progress_ NOTIFY changed)
    Q_PROPERTY(double rivalProgress MEMBER rivalProgress_ NOTIFY changed)
    Q_PROPERTY(bool systemReducedMotion MEMBER systemReducedMotion_ NOTIFY changed)
    Q_PROPERTY(bool hasRacer MEMBER hasRacer_ NOTIFY changed)
    Q_PROPERTY(bool racerReducedMotion MEMBER racerReducedMotion_ NOTIFY changed)

    // Outputs.
    Q_PROPERTY(QString leadText READ leadText NOTIFY changed)
    Q_PROPERTY(QString leadSymbol READ leadSymbol NOTIFY changed)
    Q_PROPERTY(QColor leadBackground READ leadBackground NOTIFY changed)
    Q_PROPERTY(QColor leadTextColour READ leadTextColour NOTIFY changed)
    Q_PROPERTY(QString groundText READ groundText NOTIFY changed)
    Q_PROPERTY(QString groundSymbol READ groundSymbol NOTIFY changed)
    Q_PROPERTY(double groundOpacity READ groundOpacity NOTIFY changed)
    Q_PROPERTY(bool showsBanner READ showsBanner NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(QString bannerIcon READ bannerIcon NOTIFY changed)  // "halfwayMark", "flag", "zeroMarker"
    Q_PROPERTY(QColor bannerFill READ bannerFill NOTIFY changed)
    Q_PROPERTY(QColor bannerTextColour READ bannerTextColour NOTIFY changed)
    Q_PROPERTY(QColor bannerBorder READ bannerBorder NOTIFY changed)
    Q_PROPERTY(bool bannerFastForward READ bannerFastForward NOTIFY changed)
    Q_PROPERTY(QString progressValue READ progressValue NOTIFY changed)
    Q_PROPERTY(bool showsCountdown READ showsCountdown NOTIFY changed)
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY changed)
    Q_PROPERTY(QString countdownLabel READ countdownLabel NOTIFY changed)
    Q_PROPERTY(QString pauseText READ pauseText NOTIFY changed)
    Q_PROPERTY(QString pauseSymbol READ pauseSymbol NOTIFY changed)
    Q_PROPERTY(bool controlsEnabled READ controlsEnabled NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(bool showsCloseBehind READ closeBehind NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY changed)

    // The chrome's fixed words.
    Q_PROPERTY(QString progressLabel READ progressLabel CONSTANT)
    Q_PROPERTY(QString closeBehindText READ closeBehindText CONSTANT)
    Q_PROPERTY(QString skipText READ skipText CONSTANT)
    Q_PROPERTY(QString skipHint READ skipHint CONSTANT)
    Q_PROPERTY(QString pausedTitle READ pausedTitle CONSTANT)
    Q_PROPERTY(QString pausedBody READ pausedBody CONSTANT)
    Q_PROPERTY(QString resumeText READ resumeText CONSTANT)
    Q_PROPERTY(QString leaveText READ leaveText CONSTANT)

public:
    explicit RaceChromePresenter(QObject* parent = nullptr) : QObject(parent) {}

    QString leadText() const { return lead().text; }
    QString leadSymbol() const;
    // Converted here because the looks carry their colours as ArtColour, while QML binds to
    // QColor.
    QColor leadBackground() const { return lead().background.toQColor(); }
    QColor leadTextColour() const { return lead().textColour.toQColor(); }
    QString groundText() const { return ground().text; }
    QString groundSymbol() const;
    double groundOpacity() const { return ground().opacity; }
    // Tests the look and not the raw text, so an unknown banner name, or a known one during the
    // countdown, gives false.
    bool showsBanner() const { return banner().has_value(); }
    QString bannerText() const;
    QString bannerIcon() const;
    QColor bannerFill() const;
    QColor bannerTextColour() const;
    QColor bannerBorder() const;
    bool bannerFastForward() const;
    QString progressValue() const { return progressValueText(progress_, rivalProgress_); }
    // Depends on countdown_ and showsGo_ alone; countingDown_ has no part in it.
    bool showsCountdown() const { return countdown().has_value(); }
    QString countdownText() const;
    QString countdownLabel() const;
    QString pauseText() const { return pause().text; }
    QString pauseSymbol() const;
    bool controlsEnabled() const { return pause().enabled; }
    bool paused() const { return playbackState() == PlaybackState::paused; }
    // Named differently from its property on purpose to keep: a member called showsCloseBehind
    // would hide the free function of that name, and this call would no longer compile.
    bool closeBehind() const { return showsCloseBehind(zeroRightBehind_, playbackState()); }
    bool reducedMotion() const;

    // The fixed words are CONSTANT properties without a notify signal, so QML may read them once
    // and keep them; they must not come to depend on an input.
    static QString progressLabel() { return QStringLiteral("Race progress"); }
    // The rival's short name, as the chip has always called him.
    static QString closeBehindText() { return QStringLiteral("Zero is right behind you!"); }
    static QString skipText() { return QStringLiteral("Skip"); }
    static QString skipHint() { return QStringLiteral("Jumps to the finish. The result stays the same."); }
    static QString pausedTitle() { return QStringLiteral("Race paused"); }
    static QString pausedBody() { return QStringLiteral("Your race is saved. Its result won't change."); }
    static QString resumeText() { return QStringLiteral("Resume"); }
    static QString leaveText() { return QStringLiteral("Back to launch pad"); }

signals:
    // Shared by all inputs and non-constant outputs. A new output has to name it as its notify
    // signal, or its bindings would keep their first value.
    void changed();

private:
    RavuzUzov::RacerTheme edition() const;
    // The one place the state text is parsed, so the pause control, the paused flag and the
    // close-behind chip agree on the state.
    PlaybackState playbackState() const;
    RaceChipLook lead() const;
    GroundChipLook ground() const;
    std::optional<RaceBannerLook> banner() const;
    std::optional<CountdownLook> countdown() const;
    // Works for every state, so unlike the banner and countdown it needs no optional.
    PauseControlLook pause() const { return pauseControl(playbackState()); }

    // These defaults give a complete chrome before QML has set anything, and each text is one the
    // parsing recognises.
    QString theme_ = QStringLiteral("street");
    QString state_ = QStringLiteral("ready");
    // Starts true, so until told otherwise the lead chip reads "Get ready!", the ground chip has
    // opacity 0 and no banner can show.
    bool countingDown_ = true;
    int countdown_ = 0;
    bool showsGo_ = false;
    QString lead_ = QStringLiteral("level");
    QString ground_ = QStringLiteral("straights");
    // Empty matches no banner name, so there is no banner at the start.
    QString banner_;
    bool fastForwarding_ = false;
    bool zeroRightBehind_ = false;
    // Both are shares of the course, not percentages: 0.5 reads as 50 percent.
    double progress_ = 0;
    double rivalProgress_ = 0;
    bool systemReducedMotion_ = false;
    // Decides whether racerReducedMotion_ counts at all, so a false setting can be told from
    // having no racer.
    bool hasRacer_ = false;
    bool racerReducedMotion_ = false;
};

}  // namespace RacerUI
