#pragma once
// What the support screens read of their surroundings, since QML has no environment of views:
// the text scale, whether that is an accessibility text size, whether motion should be reduced,
// whether the dark scheme is on, and where a file chooser starts. One object for the process;
// the host binds it to its own settings (the game to its environment and its dark look). Each
// property notifies only when its value really changes.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace OrreryUI {

class OrreryUIEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double textScale READ textScale WRITE setTextScale NOTIFY textScaleChanged)
    Q_PROPERTY(bool accessibilityTextSize READ accessibilityTextSize WRITE setAccessibilityTextSize NOTIFY
                   accessibilityTextSizeChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)
    Q_PROPERTY(bool darkScheme READ darkScheme WRITE setDarkScheme NOTIFY darkSchemeChanged)
    // The red of errors and destructive buttons, as the scheme draws it: deep on a light
    // window, lighter on a dark one, so it reads on both.
    Q_PROPERTY(QColor alertColor READ alertColor NOTIFY darkSchemeChanged)
    // The alert colour of a control that cannot be pressed, faded as disabled text is.
    Q_PROPERTY(QColor disabledAlertColor READ disabledAlertColor NOTIFY darkSchemeChanged)

public:
    static OrreryUIEnvironment& shared();
    static OrreryUIEnvironment* create(QQmlEngine*, QJSEngine*);

    double textScale() const { return textScale_; }
    bool accessibilityTextSize() const { return accessibilityTextSize_; }
    bool reducedMotion() const { return reducedMotion_; }
    bool darkScheme() const { return darkScheme_; }
    QColor alertColor() const { return darkScheme_ ? QColor(0xff, 0x8a, 0x80) : QColor(0xc6, 0x28, 0x28); }
    QColor disabledAlertColor() const {
        QColor faded = alertColor();
        faded.setAlphaF(0.4f);
        return faded;
    }

    // A scale that is not a finite positive number counts as 1.0.
    void setTextScale(double value);
    void setAccessibilityTextSize(bool value);
    void setReducedMotion(bool value);
    void setDarkScheme(bool value);

    // The font of a style of the type table at the current text scale.
    Q_INVOKABLE QFont font(const QString& style) const;
    Q_INVOKABLE double pixelSize(const QString& style) const;
    // The folder a file chooser opens in: the user's documents folder where there is one, else
    // their home folder (never the folder the game happened to be started from).
    Q_INVOKABLE QUrl fileChooserFolder() const;

Q_SIGNALS:
    void textScaleChanged();
    void accessibilityTextSizeChanged();
    void reducedMotionChanged();
    void darkSchemeChanged();

private:
    explicit OrreryUIEnvironment(QObject* parent = nullptr) : QObject(parent) {}

    double textScale_ = 1.0;
    bool accessibilityTextSize_ = false;
    bool reducedMotion_ = false;
    bool darkScheme_ = false;
};

}  // namespace OrreryUI
