#pragma once
// Layout hints and desktop settings that every screen reads: the compact flag (less room:
// smaller type and controls), the larger-text flag, the desktop's text scale and whether the
// desktop asks for reduced motion. One object for the whole window: the root view writes
// the two flags, the desktop settings reader writes the other two, tests write any of them.
// Each property notifies only when its value really changes.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace RacerUI {

class RacerEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY compactChanged)
    Q_PROPERTY(bool largerText READ largerText WRITE setLargerText NOTIFY largerTextChanged)
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(bool systemReducedMotion READ systemReducedMotion WRITE setSystemReducedMotion NOTIFY
                   systemReducedMotionChanged)
    Q_PROPERTY(bool accessibilityTextSize READ accessibilityTextSize NOTIFY textScaleChanged)

public:
    // A text scale from this factor on counts as an accessibility text size.
    static constexpr double accessibilityTextScale = 1.6;

    // The one instance of the process (what QML's RacerEnvironment is).
    static RacerEnvironment& shared();
    static RacerEnvironment* create(QQmlEngine*, QJSEngine*);

    bool compact() const { return compact_; }
    bool largerText() const { return largerText_; }
    double textScale() const { return textScale_; }
    bool systemReducedMotion() const { return systemReducedMotion_; }
    bool accessibilityTextSize() const { return textScale_ >= accessibilityTextScale; }

    void setCompact(bool value);
    void setLargerText(bool value);
    // A scale that is not a finite positive number counts as 1.0.
    void setTextScale(double value);
    void setSystemReducedMotion(bool value);

    // The size of a text designed at `base` points in this environment (see racerFontSize).
    Q_INVOKABLE double fontSize(double base, double maxScale) const;

signals:
    void compactChanged();
    void largerTextChanged();
    void textScaleChanged();
    void systemReducedMotionChanged();

private:
    explicit RacerEnvironment(QObject* parent = nullptr) : QObject(parent) {}

    bool compact_ = false;
    bool largerText_ = false;
    double textScale_ = 1.0;
    bool systemReducedMotion_ = false;
};

}  // namespace RacerUI
