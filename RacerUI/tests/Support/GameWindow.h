#pragma once
// What the tests that drive the whole game window share: the application over data folders
// of its own, finding items by their identifiers, pressing buttons and keys as a child does,
// reading texts and spoken labels, checking that a control stands whole in view, and saving
// the window as a picture when a folder for pictures is given. Screens are reached only by
// these presses and keys, never by setting the route in code.
//
// Include it after the profile state's headers (their member names clash with Qt's keyword
// macros).

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "RavuzUzov/Base/Uuid.h"
#include "RacerUI/tests/Support/Contrast.h"
#include "RacerUI/tests/Support/RealClick.h"
#include "OrreryUI/tests/Support/QmlWarningsFail.h"

namespace RacerUI::TestSupport {

// Set for the games a test runs in processes of its own, over data folders it gives them (the
// shell model lives as long as its process, so each game needs one).
inline constexpr const char* kOwnProcessGame = "RACER_OWN_PROCESS_GAME";

struct GameWindowOptions {
    const char* name = "game-window-tests";
    // OpenGL under a virtual X server (the race scene needs it), one frame per grab; else the
    // offscreen platform with the software renderer.
    bool openGL = false;
    // The data folders in memory when the machine has /dev/shm (a prepared racer takes
    // hundreds of commands).
    bool inMemory = false;
};

// The application, its data, configuration, cache and runtime folders in a temporary folder
// (a game in a process of its own keeps the data and runtime folders it was given), US English,
// the Basic controls style.
class GameWindowApplication : public ::testing::Environment {
public:
    explicit GameWindowApplication(GameWindowOptions options) : options_(options), name_(options.name) {}

    void SetUp() override {
        // A game in a process of its own keeps the runtime folder of the test that started it
        // too: a game that test kills (as a crash would) leaves nothing behind once the test's
        // own folder goes, and the next launch finds what a killed game left there, as a
        // player's would.
        const bool ownProcess = qEnvironmentVariableIsSet(kOwnProcessGame);
        if (!ownProcess || !qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
            folder_ = options_.inMemory
                          ? new QTemporaryDir(QDir(QFileInfo::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                                                                 : QDir::tempPath())
                                                  .filePath(QString::fromUtf8(options_.name) + QStringLiteral("-XXXXXX")))
                          : new QTemporaryDir;
            const std::string root = folder_->path().toStdString();
            if (!ownProcess) {
                ::setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
                ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
                ::setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
            }
            ::setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
        }
        if (options_.openGL) {
            // Each grab draws one frame on this thread.
            ::setenv("QSG_RENDER_LOOP", "basic", 1);
            QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        } else {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("QT_QUICK_BACKEND", "software", 1);
        }
        argv_[0] = name_.data();
        app_ = new QGuiApplication(argc_, argv_);
        OrreryUI::TestSupport::failOnQmlWarnings();
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        // What the game's event loop does as it ends: items a screen let go of are deleted
        // while the application (and its fonts) still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete app_;
        delete folder_;
    }

private:
    GameWindowOptions options_;
    std::string name_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
    QGuiApplication* app_ = nullptr;
    QTemporaryDir* folder_ = nullptr;
};

// Registers the application with GoogleTest, once per test executable, from a namespace-scope
// initialiser.
inline ::testing::Environment* addGameWindowApplication(GameWindowOptions options) {
    return ::testing::AddGlobalTestEnvironment(new GameWindowApplication(options));
}

// Command IDs a test sends through the session: the same on every run.
inline RavuzUzov::Uuid commandID(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
    return *RavuzUzov::Uuid::parse(text);
}

// Lets the window catch up, as its event loop would: the events waiting, and the items a screen
// let go of deleted (outside a running event loop Qt keeps those until the loop starts).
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

// A visible item of that name anywhere in the window (sheets included), else null.
inline QQuickItem* visibleItem(QQuickWindow* window, const char* name) {
    settle();
    QList<QQuickItem*> found;
    collect(sceneRoot(window), QString::fromUtf8(name), found);
    for (QQuickItem* item : found) {
        if (item->isVisible()) return item;
    }
    return nullptr;
}

// An item of that name anywhere in the window, shown or not, else null.
inline QQuickItem* anyItem(QQuickWindow* window, const char* name) {
    settle();
    QList<QQuickItem*> found;
    collect(sceneRoot(window), QString::fromUtf8(name), found);
    return found.isEmpty() ? nullptr : found.first();
}

// The visible item whose class name contains `typeName` (a QML type), else null.
inline QQuickItem* visibleItemOfType(QQuickWindow* window, const char* typeName) {
    settle();
    QList<QQuickItem*> pending{sceneRoot(window)};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item->isVisible()) continue;
        if (QString::fromLatin1(item->metaObject()->className()).contains(QLatin1String(typeName))) return item;
        pending << item->childItems();
    }
    return nullptr;
}

// The visible text item showing exactly these words, else null.
inline QQuickItem* visibleTextItem(QQuickWindow* window, const QString& words) {
    settle();
    QList<QQuickItem*> pending{sceneRoot(window)};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (item->isVisible() && item->property("text").toString() == words) return item;
        pending << item->childItems();
    }
    return nullptr;
}

// The words of the first text item inside an item, depth first.
inline QString textUnder(QQuickItem* item) {
    const QString text = item->property("text").toString();
    if (!text.isEmpty()) return text;
    for (QQuickItem* child : item->childItems()) {
        if (QString found = textUnder(child); !found.isEmpty()) return found;
    }
    return {};
}

inline QString textOf(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    return item ? item->property("text").toString() : QStringLiteral("<%1 not on screen>").arg(QString::fromUtf8(name));
}

// The named text field's selected text stands out from its selection.
inline ::testing::AssertionResult readableSelection(QQuickWindow* window, const char* name) {
    const QQuickItem* field = visibleItem(window, name);
    if (!field) return ::testing::AssertionFailure() << name << " is not on screen";
    const QColor ink = field->property("selectedTextColor").value<QColor>();
    const QColor behind = field->property("selectionColor").value<QColor>();
    if (contrast(ink, behind) < 4.5) {
        return ::testing::AssertionFailure() << name << " selects its text in " << ink.name().toStdString() << " on "
                                             << behind.name().toStdString();
    }
    return ::testing::AssertionSuccess();
}

// Whether the named control holds the keys and shows it by its ring.
inline bool keysOn(QQuickWindow* window, const char* name) {
    const QQuickItem* focused = window->activeFocusItem();
    return focused && focused->objectName() == QLatin1String(name) && focused->property("visualFocus").toBool();
}

// The accessible name of the named item.
inline QString labelOf(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    if (!item) return QStringLiteral("<%1 not on screen>").arg(QString::fromUtf8(name));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(item);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

inline bool click(QQuickWindow* window, const char* name);

// Presses the named button as a child does: a real click at its centre, scrolled into view
// first. False when it is not on screen, disabled or out of the window.
inline bool press(QQuickWindow* window, const char* name) { return click(window, name); }

// The launch pad's way to a place ("nav.garage", "nav.trophies", …): home by the top bar's
// button first when the launch pad is not on screen.
inline bool goFromHome(QQuickWindow* window, const char* name) {
    if (!visibleItem(window, name) && !press(window, "nav.home")) return false;
    return press(window, name);
}

// Types the characters on the keyboard into whatever holds the focus.
inline void typeKeys(QQuickWindow* window, const QString& text) {
    for (const QChar character : text) QTest::keyClick(window, character.toLatin1());
    settle();
}

inline void key(QQuickWindow* window, int code) {
    QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &down);
    QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &up);
    settle();
}

// A drag across an item in the window, as a finger or mouse makes it: pressed at its centre,
// moved in steps by (dx, dy), released.
inline void drag(QQuickWindow* window, QQuickItem* item, QPointF by) {
    const QPoint start = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(window, start + (by * step / 10).toPoint(), 10);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + by.toPoint(), 10);
    settle();
}

// Tabs from where the focus is until the named control has it; false when a whole round of the
// focus chain passes without it. Every control passed shows the focus ring.
inline ::testing::AssertionResult tabTo(QQuickWindow* window, const char* name) {
    for (int step = 0; step < 60; ++step) {
        key(window, Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        if (!focused) continue;
        if (focused->objectName() == QString::fromUtf8(name)) {
            // A text field shows the focus by its cursor; every other control by its ring.
            const bool typing = focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit");
            if (!typing && !focused->property("visualFocus").toBool()) {
                return ::testing::AssertionFailure() << name << " has the focus but does not show it";
            }
            return ::testing::AssertionSuccess();
        }
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << name << " is never reached by Tab; the chain:";
    for (int step = 0; step < 20; ++step) {
        key(window, Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        failure << " " << (focused ? focused->objectName().toStdString() + "/" + focused->metaObject()->className() : "none");
    }
    return failure;
}

// The controls a screen reader finds in the window's accessibility tree without a name: every
// button, check box, radio button, tab, slider, spin box and text input that is not hidden,
// each as "objectName/type". Empty when every one is named.
inline QStringList unnamedControls(QQuickWindow* window) {
    settle();
    QStringList unnamed;
    const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node, int depth) {
        if (!node || depth > 80) return;
        if (node->state().invisible || node->state().offscreen) return;
        switch (node->role()) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::PageTab:
        case QAccessible::Slider:
        case QAccessible::SpinBox:
        case QAccessible::EditableText:
        case QAccessible::ComboBox:
            if (node->text(QAccessible::Name).trimmed().isEmpty()) {
                QObject* object = node->object();
                unnamed << (object ? object->objectName() + QLatin1Char('/') + QString::fromLatin1(object->metaObject()->className())
                                   : QStringLiteral("?"));
            }
            break;
        default: break;
        }
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    return unnamed;
}

// Whether the accessibility tree names every control; else which are unnamed.
inline ::testing::AssertionResult everyControlNamed(QQuickWindow* window) {
    const QStringList unnamed = unnamedControls(window);
    if (unnamed.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "unnamed: " << unnamed.join(QStringLiteral(", ")).toStdString();
}

// Scrolls the screen that holds the named item until the item stands whole in view, as a child
// scrolls to it (not at all when it does already); false when the item is not on screen.
inline bool scrollTo(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    if (!item) return false;
    scrollIntoView(item, visibleItem(window, "shell.heroBar"));
    settle();
    return true;
}

// A real left click at the centre of the named control, as a mouse makes it (scrolled into
// view first, as a person scrolls to it): it reaches whatever stands on top there. False when
// the control is not on screen, disabled or out of the window.
inline bool click(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    if (!item || !item->isEnabled()) return false;
    scrollTo(window, name);
    // Just after a resize the window may still be laying out for its new size.
    const auto inWindow = [&] {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        return QRectF(0, 0, window->width(), window->height()).contains(centre);
    };
    if (!inWindow() && !QTest::qWaitFor([&] { return (void)window->grabWindow(), inWindow(); }, 5000)) return false;
    if (!clickCentre(window, item)) return false;
    settle();
    return true;
}

// Chooses the named item of the Help menu by keys, as a person opens it: Alt+H, Down until the
// item lights up, Return.
inline ::testing::AssertionResult chooseFromHelp(QQuickWindow* window, const char* name) {
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window)) return ::testing::AssertionFailure() << "the window never became active";
    settle();
    QObject* help = window->findChild<QObject*>(QStringLiteral("menu.help"));
    QObject* item = window->findChild<QObject*>(QString::fromUtf8(name));
    if (!help || !item) return ::testing::AssertionFailure() << "no Help menu with " << name;
    QTest::keyClick(window, Qt::Key_H, Qt::AltModifier);
    if (!QTest::qWaitFor([&] { return help->property("opened").toBool(); })) {
        return ::testing::AssertionFailure() << "Alt+H opened no menu";
    }
    for (int step = 0; step < 8 && !item->property("highlighted").toBool(); ++step) QTest::keyClick(window, Qt::Key_Down);
    if (!item->property("highlighted").toBool()) return ::testing::AssertionFailure() << "Down never reached " << name;
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    return ::testing::AssertionSuccess();
}

// Whether the whole of the named item is on screen without scrolling: inside the window and,
// unless it belongs to the hero bar along the bottom, above that bar.
inline ::testing::AssertionResult shownWhole(QQuickWindow* window, const char* name, bool inHeroBar = false) {
    QQuickItem* item = visibleItem(window, name);
    if (!item) return ::testing::AssertionFailure() << name << " is not on screen";
    qreal floor = window->height();
    if (QQuickItem* bar = visibleItem(window, "shell.heroBar"); bar && !inHeroBar) floor = sceneRect(bar).top();
    const QRectF rect = sceneRect(item);
    if (rect.top() < 0 || rect.left() < 0 || rect.right() > window->width() + 0.5 || rect.bottom() > floor + 0.5) {
        return ::testing::AssertionFailure() << name << " spans (" << rect.left() << ", " << rect.top() << ") to ("
                                             << rect.right() << ", " << rect.bottom() << ") in a " << window->width()
                                             << " x " << window->height() << " window, content above " << floor;
    }
    return ::testing::AssertionSuccess();
}

// Whether the whole of the item stands in view: inside the window and inside every scrolling
// area and clipping item around it (a list shows only what lies in its frame).
inline ::testing::AssertionResult standsInView(QQuickWindow* window, QQuickItem* item) {
    const QRectF rect = sceneRect(item);
    QRectF view(0, 0, window->width(), window->height());
    for (QQuickItem* each = item->parentItem(); each; each = each->parentItem()) {
        if (each->clip() || each->inherits("QQuickFlickable")) view = view.intersected(sceneRect(each));
    }
    if (view.contains(rect.adjusted(0.5, 0.5, -0.5, -0.5))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << item->objectName().toStdString() << " spans (" << rect.left() << ", "
                                         << rect.top() << ") to (" << rect.right() << ", " << rect.bottom()
                                         << ") where only (" << view.left() << ", " << view.top() << ") to ("
                                         << view.right() << ", " << view.bottom() << ") is in view";
}

// Whether the item lies inside the window's width (nothing cut at the sides).
inline ::testing::AssertionResult withinWidth(QQuickWindow* window, const char* name) {
    QQuickItem* item = visibleItem(window, name);
    if (!item) return ::testing::AssertionFailure() << name << " is not on screen";
    const QRectF rect = sceneRect(item);
    if (rect.left() < 0 || rect.right() > window->width() + 0.5) {
        return ::testing::AssertionFailure() << name << " spans " << rect.left() << " to " << rect.right() << " in a "
                                             << window->width() << " wide window";
    }
    return ::testing::AssertionSuccess();
}

// Gives the window that size and waits until it has it: the X server answers a resize in its
// own time, and a screen is laid out for a size only once the window has it.
inline ::testing::AssertionResult resizeTo(QQuickWindow* window, QSize size) {
    window->resize(size);
    if (QTest::qWaitFor([&] { return window->size() == size; }, 5000)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window never took " << size.width() << " x " << size.height();
}

// Where a test saves its pictures: the folder its environment variable names (none: no
// pictures), and how long the window's own transitions (fades, pop-ins) run in real time
// before each picture.
struct PictureFolder {
    const char* variable;
    int transitionsMs = 0;

    bool wanted() const { return !qEnvironmentVariableIsEmpty(variable); }

    // The window as drawn now, saved as "<name>.png" when pictures are asked for.
    void operator()(QQuickWindow* window, const QString& name) const {
        settle();
        const QByteArray folder = qgetenv(variable);
        if (!folder.isEmpty() && transitionsMs > 0) {
            QElapsedTimer shown;
            shown.start();
            while (shown.elapsed() < transitionsMs) {
                (void)window->grabWindow();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
            }
        }
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        if (folder.isEmpty()) return;
        const QString file = QString::fromUtf8(folder) + QLatin1Char('/') + name + QStringLiteral(".png");
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }
    void operator()(QQuickWindow* window, const char* name) const { (*this)(window, QString::fromUtf8(name)); }

    // The whole of a scrolling screen: the window made tall for one picture (pictures only).
    void tall(QQuickWindow* window, const char* name, int height = 2000) const {
        if (!wanted()) return;
        const QSize size = window->size();
        EXPECT_TRUE(resizeTo(window, QSize(size.width(), height)));
        (*this)(window, name);
        EXPECT_TRUE(resizeTo(window, size));
        settle();
    }
};

// The sizes a family's window takes: the smallest the window allows, the size it opens at and a
// full-HD screen.
inline constexpr QSize kWindowSizes[] = {QSize(800, 600), QSize(900, 650), QSize(1920, 1080)};

// The screen on screen now at each window size: laid out, checked, and saved as "<name>-<w>x<h>"
// when pictures are asked for; the window then gets its size back.
inline void atEverySize(QQuickWindow* window, const PictureFolder& pictures, const char* name,
                        const std::function<void()>& check) {
    const QSize size = window->size();
    for (const QSize& each : kWindowSizes) {
        EXPECT_TRUE(resizeTo(window, each));
        settle();
        (void)window->grabWindow();
        settle();
        SCOPED_TRACE(QStringLiteral("%1 at %2 x %3").arg(QString::fromUtf8(name)).arg(each.width()).arg(each.height()).toStdString());
        check();
        pictures(window, QStringLiteral("%1-%2x%3").arg(QString::fromUtf8(name)).arg(each.width()).arg(each.height()));
    }
    EXPECT_TRUE(resizeTo(window, size));
    settle();
}

}  // namespace RacerUI::TestSupport
