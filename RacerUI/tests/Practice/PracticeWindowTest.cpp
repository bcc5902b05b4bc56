// The key capture in a real window, offscreen: typed keys reach the model, a click on
// another item is handled and then the focus comes back, and nothing reaches the model while
// the capture is off.
// The practice model over a scripted host: no shell is needed to drive the key capture.
#include "RacerUI/Practice/PracticeModel.h"
#include "RacerUI/tests/Support/ProfileBuilders.h"
#include "ScriptedPracticeHost.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "RacerUI/Practice/RacerKeyCapture.h"
#include "RacerUI/Practice/RacerPracticePresenter.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

namespace {

using namespace RacerUI;
using namespace RacerUI::TestBuilders;

[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication("practice-window-tests");

// A button-like item that takes the focus when clicked and counts its clicks.
class ClickTarget : public QQuickItem {
public:
    explicit ClickTarget(QQuickItem* parent) : QQuickItem(parent) {
        setAcceptedMouseButtons(Qt::LeftButton);
        setActiveFocusOnTab(true);
    }
    int clicks = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++clicks;
        forceActiveFocus(Qt::MouseFocusReason);
        event->accept();
    }
};

struct NoTimers final : PracticeScheduler {
    std::unique_ptr<ScheduledCall> after(double, std::function<void()>) override {
        struct Never final : ScheduledCall {
            void cancel() override {}
        };
        return std::make_unique<Never>();
    }
};

TEST(RacerKeyCapture, TakesKeysAndTheFocusBackAfterClicks) {
    PracticeTests::ScriptedPracticeHost host;
    PracticeModel model(host);
    auto mia = racer(1);
    const auto problem = attempt(7, RavuzUzov::MathOperation::addition, RavuzUzov::EffortLevel::easy, 3, 4);
    mia.problems[problem.id()] = problem;
    mia.currentProblemID = problem.id();
    host.current = mia;
    host.racers = {mia};
    NoTimers timers;
    RacerPracticePresenter presenter(model, timers);

    QQuickWindow window;
    window.resize(400, 300);
    auto* target = new ClickTarget(window.contentItem());
    target->setPosition({100, 100});
    target->setSize({80, 40});
    auto* capture = new RacerKeyCapture();
    capture->setPresenter(&presenter);
    capture->setActive(presenter.keyCaptureActive());
    capture->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.requestActivate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(capture->hasActiveFocus());

    QTest::keyClick(&window, Qt::Key_4);
    QTest::keyClick(&window, Qt::Key_2);
    QTest::keyClick(&window, Qt::Key_Backspace);
    QTest::keyClick(&window, Qt::Key_A);  // passes on
    EXPECT_EQ(model.practiceDraft(mia.id, problem.id()), "4");

    // A click on another item reaches it, then the focus is back.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(120, 110));
    EXPECT_EQ(target->clicks, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(capture->hasActiveFocus());
    QTest::keyClick(&window, Qt::Key_7);
    EXPECT_EQ(model.practiceDraft(mia.id, problem.id()), "47");

    // While the capture stays on, an item that holds the focus keeps it on a mere update.
    target->forceActiveFocus();
    capture->setUpdateKey("another");
    QCoreApplication::processEvents();
    EXPECT_TRUE(target->hasActiveFocus());
    capture->updateFocus(true);
    EXPECT_TRUE(capture->hasActiveFocus());

    // Off: the focus goes, and keys do not reach the model.
    presenter.setInputEnabled(false);
    capture->setActive(presenter.keyCaptureActive());
    QCoreApplication::processEvents();
    EXPECT_FALSE(capture->hasActiveFocus());
    QTest::keyClick(&window, Qt::Key_5);
    EXPECT_EQ(model.practiceDraft(mia.id, problem.id()), "47");
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(120, 110));
    QCoreApplication::processEvents();
    EXPECT_FALSE(capture->hasActiveFocus());
}

}  // namespace
