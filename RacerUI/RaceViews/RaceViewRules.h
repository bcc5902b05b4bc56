#pragma once
// The race views' rules for QML: the small views (speech bubble, versus bars, mini track,
// markers, badges, trophy and cup art, celebration burst) bind to these functions, which
// call the tested C++ beside them. Optional identifiers come in as "" for none.

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace RacerUI {

class RaceViewRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RaceViewRules(QObject* parent = nullptr) : QObject(parent) {}

    // Strengths by raw value ("speed", …); an unknown raw value gives "".
    Q_INVOKABLE QString statName(const QString& stat) const;
    Q_INVOKABLE QString statSymbol(const QString& stat) const;
    Q_INVOKABLE QString statValueText(double value, const QString& vehicleID) const;
    Q_INVOKABLE QString versusLabel(const QString& stat, double you, double zero, const QString& youName,
                                    const QString& zeroName, const QString& youVehicleID,
                                    const QString& zeroVehicleID) const;

    Q_INVOKABLE QString bubbleText(const QString& line) const;
    Q_INVOKABLE QString bubbleLabel(const QString& line) const;

    // {laneOffset, usableLength, playerX, playerY, rivalX, rivalY, flagX, flagY}.
    Q_INVOKABLE QVariantMap miniTrack(double width, double height, double progress, double rivalProgress) const;
    Q_INVOKABLE double ringWidth(double size) const;
    // {glassX, glassY, glassWidth, glassHeight, rimWidth, eyesX, eyesY, eyesWidth, eyesHeight, glowRadius}.
    Q_INVOKABLE QVariantMap visor(double side) const;
    // An image URL of the badge's picture, or "" for the drawn fallback.
    Q_INVOKABLE QString vehicleBadgeSource(const QString& vehicleID) const;
    Q_INVOKABLE QString zeroMachineBadgeSource(const QString& bodyID) const;
    Q_INVOKABLE double zeroFallbackMarkerSize(double width, double height) const;
    // "car" in the street edition, "rocket" in the space edition.
    Q_INVOKABLE QString vehicleGlyphShape(const QString& theme) const;

    // The waiting screen: {title, titleSymbol, button, buttonSymbol, buttonID}.
    Q_INVOKABLE QVariantMap waiting(bool hasCapturedRace) const;

    // Trophies by style raw value ("clear", …), cups by tier.
    Q_INVOKABLE QString trophyPictureName(const QString& style) const;
    Q_INVOKABLE QString trophyStyleSymbol(const QString& style) const;
    // A minimum below 0 stands for none.
    Q_INVOKABLE double trophySide(double size, double minimumSize, double offeredWidth) const;
    Q_INVOKABLE QString zeroCupPictureName(int tier) const;
    Q_INVOKABLE QColor cupTierColour(int tier) const;
    // {top, bottom, mark} of the drawn cup of a tier, multiplied by `multiply`.
    Q_INVOKABLE QVariantMap zeroCupColours(int tier, const QColor& multiply) const;
    // {radius, centreX, centreY, glowOpacity, particles: [{symbol, pointSize, colour, x, y, opacity}]}
    // with each particle's colour already chosen for the edition.
    Q_INVOKABLE QVariantMap burst(const QString& theme, double width, double height, double progress,
                                  bool reducedMotion) const;
};

}  // namespace RacerUI
