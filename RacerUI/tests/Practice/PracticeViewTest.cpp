// The practice screen's own layout item, and the whole screen loaded from QML in a real
// offscreen window: typed keys and clicked keypad keys reach the model, the focus comes back
// after a click, and nothing reaches the model while input is off or the popover is open.
// The practice model over a scripted host: no shell is needed to drive the screen.
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"
#include "ScriptedPracticeHost.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Practice/RacerCockpitLayout.h"
#include "RacerUI/Practice/RacerKeyCapture.h"
#include "RacerUI/Practice/RacerPracticePresenter.h"
#include "OrreryUI/tests/Support/QmlWarningsFail.h"

// Links in the QML module's plugin, which a static build would otherwise leave out, so that the
// "import RacerUI" in the source text given to the component can be resolved.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::TestBuilders;

// Holds the one QGuiApplication the tests share. Qt allows a single application object per
// process, and windows and fonts need it to exist first, so it is made before the first test and
// deleted after the last one, while the program is still inside main.
class GuiApplication : public ::testing::Environment {
public:
    void SetUp() override {
        // Both variables must be set before the application is constructed, because Qt picks its
        // platform plugin there. Offscreen needs no display, and the software backend draws
        // without a graphics card, so grabbed frames work on a bare build machine.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        app_ = new QGuiApplication(argc_, argv_);
        OrreryUI::TestSupport::failOnQmlWarnings();
    }
    void TearDown() override { delete app_; }

private:
    // QGuiApplication takes argc by reference and keeps using argc and argv for its whole life, so
    // they are members and not locals of SetUp. The name is a writable array because argv holds
    // plain char pointers, and the list ends in a null pointer.
    int argc_ = 1;
    char name_[24] = "practice-view-tests";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication* app_ = nullptr;
};
// The initialiser runs before main, so the environment is registered by the time the tests start.
// GoogleTest takes ownership of the object and deletes it; the pointer is kept only to have
// something to initialise.
[[maybe_unused]] const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new GuiApplication);

// The constructor argument makes the cockpit both the visual parent and the owner, so nothing here
// is deleted by hand. The order of creation matters: the first child is laid out as the problem
// column and the second as the keypad. Only the implicit height is given, as the layout sets the
// widths.
QQuickItem* child(QQuickItem& cockpit, double implicitHeight) {
    auto* item = new QQuickItem(&cockpit);
    item->setImplicitHeight(implicitHeight);
    return item;
}

TEST(RacerCockpitLayout, PlacesTheColumnAndTheKeypad) {
    RacerCockpitLayout cockpit;
    cockpit.setSpacing(24);
    cockpit.setProblemMinimumWidth(360);
    QQuickItem* problem = child(cockpit, 300);
    QQuickItem* keypad = child(cockpit, 280);

    // Side by side: the taller column sets the height.
    cockpit.setWidth(1000);
    // The cockpit sits in no window, so no frame would trigger the placing; layOut is called by
    // hand after each change. The keypad gets 440, the column gets 1000 - 24 - 440 = 536, and the
    // keypad starts at 536 + 24 = 560.
    cockpit.layOut();
    EXPECT_FALSE(cockpit.stacked());
    EXPECT_EQ(problem->position(), QPointF(0, 0));
    EXPECT_EQ(problem->width(), 536);
    EXPECT_EQ(keypad->position(), QPointF(560, 0));
    EXPECT_EQ(keypad->width(), 440);
    EXPECT_EQ(keypad->height(), 280);
    EXPECT_EQ(cockpit.implicitHeight(), 300);
    EXPECT_EQ(cockpit.implicitWidth(), 360 + 24 + 440);

    // The column keeps its minimum and the keypad takes the rest.
    cockpit.setWidth(650);
    // A full keypad would leave 650 - 24 - 440 = 186 for the column, less than its minimum of 360.
    // So the column stays at 360, the keypad starts at 360 + 24 = 384 and shrinks to 650 - 384 =
    // 266.
    cockpit.layOut();
    EXPECT_EQ(problem->width(), 360);
    EXPECT_EQ(keypad->x(), 384);
    EXPECT_EQ(keypad->width(), 266);

    // Stacked: the keypad centred under the column after the spacing; the heights add up.
    cockpit.setWidth(640);
    // Ten units less than the case before tips the layout over to stacking. The keypad is back at
    // its full 440, centred at (640 - 440) / 2 = 100, and its top is 300 + 24 = 324.
    cockpit.layOut();
    EXPECT_TRUE(cockpit.stacked());
    EXPECT_EQ(problem->width(), 640);
    EXPECT_EQ(keypad->position(), QPointF(100, 324));
    EXPECT_EQ(keypad->width(), 440);
    EXPECT_EQ(cockpit.implicitHeight(), 300 + 24 + 280);

    // Narrower than a full keypad: it takes the whole 400 and starts at 0, not at a negative
    // centred position.
    cockpit.setWidth(400);
    cockpit.layOut();
    EXPECT_EQ(keypad->position(), QPointF(0, 324));
    EXPECT_EQ(keypad->width(), 400);

    // Any other number of children: nothing placed, no room asked.
    QQuickItem* third = child(cockpit, 50);
    // The width is set by hand so that the last check can tell an untouched child from one the
    // layout resized. The implicit size must drop to zero too, and not keep the values of the
    // two-child layout.
    third->setWidth(12);
    cockpit.layOut();
    EXPECT_EQ(cockpit.implicitWidth(), 0);
    EXPECT_EQ(cockpit.implicitHeight(), 0);
    EXPECT_EQ(third->width(), 12);
}

// Searches depth first and returns the first match, or null. It follows childItems, the visual
// tree, so it also finds items whose QObject parent is elsewhere. An item under a hidden ancestor
// does not count as visible, which lets a null result stand for "the popover is closed".
QQuickItem* find(QQuickItem* root, const QString& name) {
    if (root->objectName() == name && root->isVisible()) return root;
    for (QQuickItem* item : root->childItems()) {
        if (QQuickItem* found = find(item, name)) return found;
    }
    return nullptr;
}

struct NoTimers final : PracticeScheduler {
    std::unique_ptr<ScheduledCall> after(double, std::function<void()>) override {
        struct Never final : ScheduledCall {
            void cancel() override {}
        };
        return std::make_unique<Never>();
    }
};

// Each test gets a fresh host, model, engine and window around one racer with one open problem. A
// test calls load first, then acts through click or key events sent to the window, and compares
// the screen with the draft the model holds.
class PracticeView : public ::testing::Test {
protected:
    PracticeView() {
        // The problem has to be stored under its id and also be named as current, or the racer
        // would have no problem on screen. The host receives copies, so this must be finished
        // before the two assignments below; a later change to mia would not reach it.
        mia.problems[problem.id()] = problem;
        mia.currentProblemID = problem.id();
        host.current = mia;
        host.racers = {mia};
        // The environment is shared by the whole process. A compact test that stops at a failed
        // ASSERT never reaches its own reset, so every test starts by setting the wide layout
        // again.
        RacerEnvironment::shared().setCompact(false);
    }

    // Loads the screen into the window; false when QML refused it.
    bool load(double width, double height = 900) {
        // The component can be local because the created item does not depend on its lifetime. The
        // model and inputEnabled go in as initial properties, so they are set before the screen
        // completes and its bindings never see a missing model.
        QQmlComponent component(&engine);
        component.setData("import RacerUI\nRacerPracticeView {}", QUrl());
        view.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{"model", QVariant::fromValue<QObject*>(&model)}, {"inputEnabled", true}})));
        if (!view) {
            ADD_FAILURE() << component.errorString().toStdString();
            return false;
        }
        window.resize(static_cast<int>(width), static_cast<int>(height));
        // This sets the visual parent only; the unique_ptr remains the owner and takes the item
        // out of the window when it is reset.
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(width, height));
        // The order counts: the window must be exposed before it is activated, and an item has
        // active focus only in an active window. Without this, typed keys would find no receiver.
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) return false;
        window.requestActivate();
        settle();
        return true;
    }

    // One handled event may post others, such as a focus change after a click, so the queue is run
    // several times. Grabbing the window then renders a frame, which forces pending layout;
    // positions read afterwards are current.
    void settle() {
        for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
        (void)window.grabWindow();
    }

    // ADD_FAILURE records the missing name but does not end the test, so a caller may get null and
    // has to check it before using the item.
    QQuickItem* need(const char* name) {
        QQuickItem* item = find(window.contentItem(), QString::fromUtf8(name));
        if (!item) ADD_FAILURE() << "not on screen: " << name;
        return item;
    }

    // Sends a real mouse event to the window at the item's centre instead of calling the item, so
    // an item lying on top would receive it. A missing item was already reported by need, hence
    // the silent return.
    void click(const char* name) {
        QQuickItem* item = need(name);
        if (!item) return;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
        settle();
    }

    // Reads the model, not the answer text, so a key that only changed the screen would not pass.
    std::string draft() const { return model.practiceDraft(mia.id, problem.id()); }

    RacerStorage::ProfileState mia = racer(1);
    RavuzUzov::ProblemAttempt problem = attempt(7, RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::easy, 3, 4);
    // Declaration order is also a lifetime rule. The model refers to the host and must come after
    // it; the view comes last, so it is destroyed first, while the window, engine and model it
    // uses still exist.
    PracticeTests::ScriptedPracticeHost host;
    PracticeModel model{host};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> view;
};

TEST_F(PracticeView, TypedAndClickedKeysReachTheModel) {
    ASSERT_TRUE(load(1000));
    ASSERT_TRUE(need("practice.problem"));
    EXPECT_EQ(need("practice.problem")->property("text").toString(), QStringLiteral("3 + 4 ="));
    EXPECT_EQ(need("practice.answer")->property("text").toString(), QStringLiteral("?"));
    // Looks the capture up by type in the object tree. The view owns it, so the pointer is good
    // only while this view is loaded.
    auto* capture = view->findChild<RacerKeyCapture*>();
    ASSERT_TRUE(capture);
    EXPECT_TRUE(capture->hasActiveFocus());

    QTest::keyClick(&window, Qt::Key_7);
    settle();
    EXPECT_EQ(draft(), "7");
    EXPECT_EQ(need("practice.answer")->property("text").toString(), QStringLiteral("7"));

    // Keypad keys act as the keyboard does, and the focus comes back after each click.
    click("key.1");
    click("key.2");
    click("key.delete");
    // The draft ran 7, 71, 712, and delete took off the last digit, leaving 71.
    EXPECT_EQ(draft(), "71");
    EXPECT_TRUE(capture->hasActiveFocus());
    QTest::keyClick(&window, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(draft(), "7");

    // After "Show answer" the keyboard still answers.
    click("practice.showAnswer");
    EXPECT_TRUE(capture->hasActiveFocus());
    QTest::keyClick(&window, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(draft(), "");

    // Side by side on a wide window: the keypad right of the card, at most 440 wide.
    QQuickItem* keypad = need("practice.keypad");
    QQuickItem* card = need("practice.problem");
    ASSERT_TRUE(keypad && card);
    EXPECT_EQ(keypad->width(), 440);
    // The two items may have different parents, so both edges are mapped to the scene before they
    // are compared: the keypad's left edge against the right edge of the problem item.
    EXPECT_GT(keypad->mapToScene({0, 0}).x(), card->mapToScene({card->width(), 0}).x());
}

TEST_F(PracticeView, NothingReachesTheModelWhileInputIsOffOrThePopoverIsOpen) {
    ASSERT_TRUE(load(1000));
    click("practice.settings");
    ASSERT_TRUE(view->property("presenter").value<RacerPracticePresenter*>()->showsChoices());
    QTest::keyClick(&window, Qt::Key_5);
    settle();
    EXPECT_EQ(draft(), "");
    ASSERT_TRUE(need("choice.addition"));
    click("practice.settings.done");
    EXPECT_FALSE(view->property("presenter").value<RacerPracticePresenter*>()->showsChoices());
    EXPECT_FALSE(find(window.contentItem(), QStringLiteral("choice.addition")));

    // A click outside closes it too, and the button opens it again.
    click("practice.settings");
    ASSERT_TRUE(need("choice.addition"));
    click("practice.title");
    EXPECT_FALSE(view->property("presenter").value<RacerPracticePresenter*>()->showsChoices());
    EXPECT_FALSE(find(window.contentItem(), QStringLiteral("choice.addition")));
    click("practice.settings");
    EXPECT_TRUE(view->property("presenter").value<RacerPracticePresenter*>()->showsChoices());
    EXPECT_TRUE(find(window.contentItem(), QStringLiteral("choice.addition")));
    click("practice.settings.done");
    // The same key that was swallowed while the popover was open now arrives, so the earlier empty
    // draft came from the popover and not from lost focus.
    QTest::keyClick(&window, Qt::Key_5);
    settle();
    EXPECT_EQ(draft(), "5");

    // Switched off only after a digit got through. Neither the typed 6 nor the clicked one may
    // turn "5" into "56"; the click still needs the key to be on screen, so the keypad stays
    // visible while it is off.
    view->setProperty("inputEnabled", false);
    settle();
    QTest::keyClick(&window, Qt::Key_6);
    click("key.6");
    EXPECT_EQ(draft(), "5");
}

TEST_F(PracticeView, ThePopoverWorksByKeysAlone) {
    ASSERT_TRUE(load(1000));
    auto* presenter = view->property("presenter").value<RacerPracticePresenter*>();
    const auto focused = [&] { return window.activeFocusItem(); };
    // Asks for more than focus: visualFocus is true only when focus arrived by the keyboard, so
    // this also proves that the ring is drawn. The item is fetched anew each time, since redrawn
    // choices can replace the one seen before.
    const auto ringed = [&](const char* name) {
        QQuickItem* item = focused();
        return item && item->objectName() == QLatin1String(name) && item->property("visualFocus").toBool();
    };
    const auto tab = [&] {
        QTest::keyClick(&window, Qt::Key_Tab);
        settle();
    };
    // Does not press Tab if the item already has the ring. The limit of 30 turns an unreachable
    // item into a failed check instead of an endless loop.
    const auto tabTo = [&](const char* name) {
        for (int i = 0; i < 30 && !ringed(name); ++i) tab();
        return ringed(name);
    };
    ASSERT_TRUE(tabTo("practice.settings"));
    QTest::keyClick(&window, Qt::Key_Return);
    settle();
    ASSERT_TRUE(presenter->showsChoices());
    EXPECT_TRUE(ringed("choice.addition")) << "the current operation takes the keyboard";

    // Tab walks the popover's choices and Done, and stays inside it.
    QStringList walked;
    // Only names are kept, because an item might be gone by the time the list is checked. The two
    // names looked for show that the walk really moved; the loop after them shows that no stop lay
    // outside the popover.
    for (int i = 0; i < 12; ++i) {
        tab();
        ASSERT_TRUE(focused());
        walked.append(focused()->objectName());
    }
    EXPECT_TRUE(walked.contains("choice.subtraction") && walked.contains("practice.settings.done"))
        << walked.join(' ').toStdString();
    for (const QString& name : walked) {
        EXPECT_TRUE(name.startsWith("choice.") || name == "practice.settings.done")
            << "Tab left the popover for " << name.toStdString();
    }

    // Enter picks, and the keyboard stays on the pick once the choices are drawn anew.
    ASSERT_TRUE(tabTo("choice.subtraction"));
    QTest::keyClick(&window, Qt::Key_Return);
    settle();
    ASSERT_TRUE(model.practiceChoices().contains(mia.id));
    EXPECT_EQ(model.practiceChoices().at(mia.id).operation, RavuzUzov::MathOperation::subtraction);
    EXPECT_TRUE(ringed("choice.subtraction"));
    ASSERT_TRUE(tabTo("choice.medium"));
    QTest::keyClick(&window, Qt::Key_Return);
    settle();
    // The new problem is fetched meanwhile: the choices rest, and the keyboard waits.
    model.setIsPracticeBusy(true);
    // Settling between the two flips is what gives the test its point: the screen must react to
    // the busy state before it ends. Flipped back at once, the change could pass unseen and the
    // focus would never be put to the test. The flag is set by hand because the host has no
    // session to fetch from.
    settle();
    model.setIsPracticeBusy(false);
    settle();
    EXPECT_EQ(model.practiceChoices().at(mia.id).level, RavuzUzov::EffortLevel::medium);
    EXPECT_TRUE(ringed("choice.medium")) << (focused() ? focused()->objectName().toStdString() : "none");

    // Escape closes it, and typed digits reach the answer again.
    QTest::keyClick(&window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(presenter->showsChoices());
    QTest::keyClick(&window, Qt::Key_8);
    settle();
    // Exactly "8": none of the Tab, Return or Escape presses before it left anything in the draft.
    EXPECT_EQ(draft(), "8");

    // Done by keys closes it too.
    ASSERT_TRUE(tabTo("practice.settings"));
    // Space this time, where Return opened the popover before, so both keys are covered.
    QTest::keyClick(&window, Qt::Key_Space);
    settle();
    ASSERT_TRUE(presenter->showsChoices());
    ASSERT_TRUE(tabTo("practice.settings.done"));
    QTest::keyClick(&window, Qt::Key_Return);
    settle();
    EXPECT_FALSE(presenter->showsChoices());
}

TEST_F(PracticeView, ACompactWindowDocksTheKeypadUnderTheCard) {
    // Set before load so that the screen is built compact from the start.
    RacerEnvironment::shared().setCompact(true);
    ASSERT_TRUE(load(400));
    QQuickItem* keypad = need("practice.keypad");
    QQuickItem* card = need("practice.problem");
    ASSERT_TRUE(keypad && card);
    EXPECT_GT(keypad->mapToScene({0, 0}).y(), card->mapToScene({0, card->height()}).y());
    // The keypad fills the window's width less 32, here 368, which is below the 440 it has on a
    // wide window.
    EXPECT_EQ(keypad->width(), 400 - 32);
    click("key.3");
    EXPECT_EQ(draft(), "3");
    RacerEnvironment::shared().setCompact(false);
}

TEST_F(PracticeView, AFullHDWindowGrowsTheColumnTheTextAndTheKeys) {
    ASSERT_TRUE(load(1920, 1000));
    QQuickItem* keypad = need("practice.keypad");
    QQuickItem* line = need("practice.problem");
    ASSERT_TRUE(keypad && line && need("key.5"));
    // One and a half times the ordinary sizes: 90 against the 60 checked below, and 660 against
    // the usual 440.
    EXPECT_DOUBLE_EQ(need("key.5")->height(), 90);
    EXPECT_DOUBLE_EQ(keypad->width(), 660);
    EXPECT_LE(keypad->mapToScene({0, keypad->height()}).y(), 1000) << "the keypad whole without scrolling";
    const int large = line->property("font").value<QFont>().pixelSize();
    // The font size was read first because keypad and line point into this view and are dead from
    // here on. Only the plain number is carried over to the comparison with the smaller window.
    view.reset();

    ASSERT_TRUE(load(1000, 740));
    ASSERT_TRUE(need("key.5") && need("practice.problem"));
    EXPECT_DOUBLE_EQ(need("key.5")->height(), 60);
    EXPECT_LT(need("practice.problem")->property("font").value<QFont>().pixelSize(), large);
    click("key.5");
    EXPECT_EQ(draft(), "5");
}

}  // namespace
