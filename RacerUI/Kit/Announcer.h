#pragma once
// Spoken announcements for screen readers: announce(text) raises an accessibility alert from
// one hidden item of the window (RacerAnnouncerAnchor.qml binds its accessible name to the
// last text). The last texts are kept so tests can read what was said.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace RacerUI {

class Announcer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString lastText READ lastText NOTIFY announced)
    Q_PROPERTY(QQuickItem* anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)

public:
    // How many recent texts are kept.
    static constexpr int keptTexts = 20;

    static Announcer& shared();
    static Announcer* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void announce(const QString& text);

    QString lastText() const { return recent_.isEmpty() ? QString() : recent_.last(); }
    // Oldest first.
    QStringList recentTexts() const { return recent_; }
    void clear() { recent_.clear(); }

    QQuickItem* anchor() const { return anchor_; }
    void setAnchor(QQuickItem* item);

signals:
    void announced(const QString& text);
    void anchorChanged();

private:
    explicit Announcer(QObject* parent = nullptr) : QObject(parent) {}

    QStringList recent_;
    QPointer<QQuickItem> anchor_;
};

}  // namespace RacerUI
