#pragma once
// The fixed colours of every game screen, the same in both editions, and the edition accent
// colour (themeInk), the one colour that differs by edition. The scene's fixed colours
// (RacerRendering/SharedArt/FixedColours.h) supply the values both share.

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RacerRendering/SharedArt/FixedColours.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

class QJSEngine;
class QQmlEngine;

namespace RacerUI {

using RacerRendering::ArtColour;

namespace Palette {
inline constexpr ArtColour night{0.043, 0.082, 0.157};
inline constexpr ArtColour card{0.078, 0.141, 0.231};
inline constexpr ArtColour raised{0.118, 0.2, 0.31};
inline constexpr ArtColour edge{0.22, 0.31, 0.44};
inline constexpr ArtColour cream = RacerRendering::FixedColours::cream;
inline constexpr ArtColour mist{0.792, 0.812, 0.851};
inline constexpr ArtColour gold = RacerRendering::FixedColours::amber;
inline constexpr ArtColour goldLight{1.0, 0.886, 0.584};
inline constexpr ArtColour goldDeep{0.69, 0.478, 0.106};
inline constexpr ArtColour violet = RacerRendering::FixedColours::violet;
inline constexpr ArtColour silver{0.776, 0.808, 0.851};
// The destructive red of an alert's erasing action, light enough to read on the dark blues.
inline constexpr ArtColour alert{1.0, 0.541, 0.502};
}  // namespace Palette

// The edition accent: space cyan, street coral.
ArtColour themeInk(RavuzUzov::RacerTheme theme);

// The palette for QML: `RacerPalette.night`, …, the race screens' names for the same colours
// (`panel` = card, `panelRaised` = raised, `panelEdge` = edge, `steel` = silver,
// `paleGold` = goldLight, `amber` = goldDeep), the looks and collections screens' names
// (`racerDeepNavy` = night, `racerNavy` = card, `racerSlate` = raised, `racerSteel` = edge,
// `racerCream`, `racerMist`, `racerGold`, `racerButter` = goldLight, `racerBronze` = goldDeep,
// `racerViolet`, `racerSilver`), and `themeInk("space" | "street")`.
// The gold gradient runs from goldLight at the top to gold at the bottom.
class RacerPalette : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor night READ night CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor raised READ raised CONSTANT)
    Q_PROPERTY(QColor edge READ edge CONSTANT)
    Q_PROPERTY(QColor cream READ cream CONSTANT)
    Q_PROPERTY(QColor mist READ mist CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor goldLight READ goldLight CONSTANT)
    Q_PROPERTY(QColor goldDeep READ goldDeep CONSTANT)
    Q_PROPERTY(QColor violet READ violet CONSTANT)
    Q_PROPERTY(QColor silver READ silver CONSTANT)
    Q_PROPERTY(QColor alert READ alert CONSTANT)
    Q_PROPERTY(QColor panel READ card CONSTANT)
    Q_PROPERTY(QColor panelRaised READ raised CONSTANT)
    Q_PROPERTY(QColor panelEdge READ edge CONSTANT)
    Q_PROPERTY(QColor steel READ silver CONSTANT)
    Q_PROPERTY(QColor paleGold READ goldLight CONSTANT)
    Q_PROPERTY(QColor amber READ goldDeep CONSTANT)
    Q_PROPERTY(QColor racerDeepNavy READ night CONSTANT)
    Q_PROPERTY(QColor racerNavy READ card CONSTANT)
    Q_PROPERTY(QColor racerSlate READ raised CONSTANT)
    Q_PROPERTY(QColor racerSteel READ edge CONSTANT)
    Q_PROPERTY(QColor racerCream READ cream CONSTANT)
    Q_PROPERTY(QColor racerMist READ mist CONSTANT)
    Q_PROPERTY(QColor racerGold READ gold CONSTANT)
    Q_PROPERTY(QColor racerButter READ goldLight CONSTANT)
    Q_PROPERTY(QColor racerBronze READ goldDeep CONSTANT)
    Q_PROPERTY(QColor racerViolet READ violet CONSTANT)
    Q_PROPERTY(QColor racerSilver READ silver CONSTANT)

public:
    explicit RacerPalette(QObject* parent = nullptr) : QObject(parent) {}

    QColor night() const { return Palette::night.toQColor(); }
    QColor card() const { return Palette::card.toQColor(); }
    QColor raised() const { return Palette::raised.toQColor(); }
    QColor edge() const { return Palette::edge.toQColor(); }
    QColor cream() const { return Palette::cream.toQColor(); }
    QColor mist() const { return Palette::mist.toQColor(); }
    QColor gold() const { return Palette::gold.toQColor(); }
    QColor goldLight() const { return Palette::goldLight.toQColor(); }
    QColor goldDeep() const { return Palette::goldDeep.toQColor(); }
    QColor violet() const { return Palette::violet.toQColor(); }
    QColor silver() const { return Palette::silver.toQColor(); }
    QColor alert() const { return Palette::alert.toQColor(); }

    // The accent of the edition named by its raw string; an unknown name gives the street
    // accent, so a screen never draws without one.
    Q_INVOKABLE QColor themeInk(const QString& theme) const;
};

// The edition of a raw string ("space", "street"); street for anything else.
RavuzUzov::RacerTheme themeFromText(const QString& theme);

}  // namespace RacerUI
