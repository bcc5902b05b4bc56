#pragma once
// What the support screens ask assistive tools to say. The host forwards `announced` to its
// own announcer; the newest texts stay readable for tests.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace OrreryUI {

class SupportAnnouncer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int keptTexts = 20;

    static SupportAnnouncer& shared();
    static SupportAnnouncer* create(QQmlEngine*, QJSEngine*);

    // An empty text is not announced.
    Q_INVOKABLE void announce(const QString& text);
    // The newest texts, oldest first.
    const QStringList& recent() const { return recent_; }
    void clearRecent() { recent_.clear(); }

Q_SIGNALS:
    void announced(const QString& text);

private:
    explicit SupportAnnouncer(QObject* parent = nullptr) : QObject(parent) {}
    QStringList recent_;
};

}  // namespace OrreryUI
