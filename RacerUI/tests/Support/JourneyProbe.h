#pragma once
// What the journey probes share: each probe is one game process a two-process test drives by
// lines on standard input, offscreen, through the real window. Items are found by their
// identifiers anywhere in the window (popups included), pressed and read as a person would;
// a fault is thrown with what went wrong, and the probe prints it and exits 1.
//
// Include it after the profile state's headers (their member names clash with Qt's keyword
// macros).

#include <functional>
#include <iostream>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include "RacerUI/AppView/RootController.h"
#include "RacerUI/tests/Support/RealClick.h"

namespace RacerUI::JourneyProbe {

struct Fault {
    std::string what;
};

// Runs pending events, deferred deletions included, until the window has caught up.
inline void settle() {
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline QQuickItem* sceneRoot(QQuickWindow* window) {
    QQuickItem* root = window->contentItem();
    while (root->parentItem()) root = root->parentItem();
    return root;
}

inline void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found) {
    if (!item) return;
    if (item->objectName() == name) found << item;
    for (QQuickItem* child : item->childItems()) collect(child, name, found);
}

// A visible item of that name anywhere in the window (popups included), once the window has
// drawn its current state; else null.
inline QQuickItem* visibleItem(QQuickWindow* window, const QString& name) {
    settle();
    (void)window->grabWindow();
    QList<QQuickItem*> found;
    collect(sceneRoot(window), name, found);
    for (QQuickItem* item : window->findChildren<QQuickItem*>(name)) found << item;
    for (QQuickItem* item : found) {
        if (item->isVisible()) return item;
    }
    return nullptr;
}

inline QQuickItem* need(QQuickWindow* window, const std::string& name) {
    QQuickItem* item = visibleItem(window, QString::fromStdString(name));
    if (!item) throw Fault{"not on screen: " + name};
    return item;
}

inline void refuse(QQuickWindow* window, const std::string& name) {
    if (visibleItem(window, QString::fromStdString(name))) throw Fault{"on screen but should not be: " + name};
}

inline QString textOf(QQuickWindow* window, const std::string& name) { return need(window, name)->property("text").toString(); }

inline void expectText(QQuickWindow* window, const std::string& name, const QString& text) {
    const QString shown = textOf(window, name);
    if (shown != text) throw Fault{name + " reads \"" + shown.toStdString() + "\""};
}

// Presses the named button, which must be on screen and enabled, with a real click at its
// centre (scrolled into view first).
inline void press(QQuickWindow* window, const std::string& name) {
    QQuickItem* item = need(window, name);
    if (!item->isEnabled()) throw Fault{"not enabled: " + name};
    TestSupport::scrollIntoView(item, visibleItem(window, QStringLiteral("shell.heroBar")));
    settle();
    if (!TestSupport::clickCentre(window, item)) throw Fault{"outside the window: " + name};
    settle();
}

// Clicks the named (empty) field and types the text into it on the keyboard.
inline void typeInto(QQuickWindow* window, const std::string& name, const QString& text) {
    press(window, name);
    for (const QChar character : text) QTest::keyClick(window, character.toLatin1());
    settle();
    if (need(window, name)->property("text").toString() != text) throw Fault{name + " did not take the typed text"};
}

inline void check(bool condition, const std::string& what) {
    if (!condition) throw Fault{what};
}

// One line of what the probe did, for the driving test to read.
inline void step(const std::string& text) { std::cout << text << std::endl; }

// Runs the event loop until `done` holds; the store and the network answer on their own.
inline void waitUntil(const std::function<bool()>& done, const std::string& what, int milliseconds = 60'000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) throw Fault{"timed out waiting for " + what};
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    settle();
}

// The grown-up question, answered right once it is open.
inline void answerQuestion(QQuickWindow* window, RootController& root) {
    waitUntil([&] { return root.challengeOpen(); }, "the grown-up question");
    typeInto(window, "grownups.question.answer", QString::number(root.challenge().number()));
    press(window, "grownups.question.continue");
    check(!root.challengeOpen(), "the right answer did not close the grown-up question");
}

}  // namespace RacerUI::JourneyProbe
