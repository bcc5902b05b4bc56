#pragma once
// Zarov Edur's face, drawn from shapes so that it scales to any size and needs no artwork:
// shoulders with a "0" emblem, a helmet (street) or a glass bubble (space), a dark visor and
// the eyes of his mood. The edition changes only the head, the glints and the crown emblem;
// the mood only the eyes and the twinkle.

#include <vector>

#include <QPainter>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "RacerUI/Kit/AgentZeroMood.h"
#include "RavuzUzov/Catalogue/RacerTheme.h"

namespace RacerUI {

// The drawing's parts, in the order they are layered (back to front).
enum class AgentZeroPart {
    shoulders,
    chestEmblem,
    shoulderCapsules,
    glassBubble,
    bubbleRim,
    helmet,
    helmetCrest,
    visor,
    glints,
    eyes,
    crownEmblem,
    twinkle,
};

// One part as placed in the s × s square (y pointing down): the frame of each shape it
// draws (two capsules, two glints, two eyes; one frame otherwise).
struct AgentZeroLayer {
    AgentZeroPart part;
    std::vector<QRectF> frames;
    friend bool operator==(const AgentZeroLayer&, const AgentZeroLayer&) = default;
};

// Every part shown for the edition and mood, in drawing order, for a square of side `s`
// whose top-left corner is (0, 0).
std::vector<AgentZeroLayer> agentZeroLayers(double s, AgentZeroMood mood, RavuzUzov::RacerTheme theme);

// The largest square that fits in `box`, centred in it.
QRectF agentZeroSquare(const QRectF& box);

// Paints the figure in the largest centred square of `box`.
void paintAgentZero(QPainter& painter, const QRectF& box, AgentZeroMood mood, RavuzUzov::RacerTheme theme);

// The drawing as a QML item: the figure in the largest square that fits, centred. `mood` and
// `theme` are raw values; an unknown mood draws the smirk, an unknown edition the street one.
class AgentZeroDrawing : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mood MEMBER mood_ NOTIFY inputChanged)
    Q_PROPERTY(QString theme MEMBER theme_ NOTIFY inputChanged)

public:
    explicit AgentZeroDrawing(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void inputChanged();

private:
    QString mood_ = QStringLiteral("taunt");
    QString theme_ = QStringLiteral("street");
};

}  // namespace RacerUI
