// The save choice screen loaded offscreen on the software renderer in a window of its own, its
// presenter bound to a scripted sync seam: its key objects, cards side by side or stacked as
// the width and text size decide, the resolved screen, and a keep asked, cancelled and
// confirmed through the presenter. With RACER_SYNCVIEWS_PICTURES set to a folder, each state is
// saved there.

#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "FakeSaveChoiceSync.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/Kit/RacerPalette.h"
#include "RacerUI/RacerSyncViews/SaveChoicePresenter.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

// A test scripts a FakeSync with one to three saves, and open() loads the view, hands its
// presenter the fake's seam and lets the window lay itself out. From there the tests drive the
// presenter directly or through a button's clicked signal, and read results back from three
// places: items found by object name, the presenter's own state, and the choices the fake
// recorded. Each open() replaces the fixture's window, view and presenter pointer, so item
// pointers taken earlier must not be used after it.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace {

using namespace RacerUI;
using namespace RacerUI::SaveChoiceTests;

[[maybe_unused]] const auto* const kApplication = TestSupport::addOffscreenQuickApplication(
    "save-choice-view-tests", TestSupport::TestLocale::usEnglish);

// Handling one event can post another, so a single pass may leave bindings or layout half done.
// The six rounds are a fixed bound: nothing here waits for a timer that is not yet due.
void settle() {
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
}

// Depth first, parent before children, so the first visible match wins. In Qt Quick isVisible() is
// also false under a hidden ancestor, so a null result means absent or hidden, and the tests'
// EXPECT_FALSE checks cover both.
QQuickItem* find(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
}

int countVisible(QQuickItem* item, const QString& name) {
    if (!item || !item->isVisible()) return 0;
    int count = item->objectName() == name ? 1 : 0;
    for (QQuickItem* child : item->childItems()) count += countVisible(child, name);
    return count;
}

// Cards and buttons have different parents, so their own x and y cannot be compared; mapping each
// origin to the scene gives one frame for all.
QPointF scenePosition(QQuickItem* item) { return item->mapToScene(QPointF(0, 0)); }

// Three saves of Robin: this computer's, another computer's with more coins and a vehicle, and a
// third with a race under way.
std::vector<RacerSaveSummary> robinsSaves(std::size_t count) {
    auto here = save(1, "Linux", true);
    here.vehicles = {{"car.a", {2, 0, 1, 3}}};
    auto there = save(2, "Linux", false);
    there.coinsUnits = 40 * 16;
    there.vehicles = {{"car.a", {2, 1, 1, 3}}, {"car.b", {1, 0, 0, 0}}};
    auto third = save(3, "Linux", false);
    third.deviceName = "Study";
    third.completedWins = 5;
    std::vector<RacerSaveSummary> saves{here, there, third};
    // Cuts from the end: 1 leaves only this computer's save, 2 adds the other computer's, 3 keeps
    // all. A count above 3 would append blank summaries.
    saves.resize(count);
    return saves;
}

class SaveChoiceView : public ::testing::Test {
protected:
    SaveChoiceView() { installRacerKit(engine); }
    // The environment is shared by the whole process, so the 1.6 of the last layout case would
    // otherwise carry over into the next test.
    ~SaveChoiceView() override { RacerEnvironment::shared().setTextScale(1.0); }

    // The screen in a window of that size, bound to `fake` and shown.
    void open(FakeSync& fake, int width, int height) {
        QQmlComponent component(&engine);
        component.setData("import RacerUI\nRacerSaveChoiceView { anchors.fill: parent }", QUrl("qrc:/save-choice-test.qml"));
        window = std::make_unique<QQuickWindow>();
        window->resize(width, height);
        // The sheet's background.
        window->setColor(RacerPalette().night());
        // Creation is split so that the item has its parent before completeCreate() finishes it;
        // anchors.fill: parent then has the content item to fill. setParentItem() sets only the
        // visual parent, so the unique_ptr stays the owner.
        view.reset(qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext())));
        ASSERT_TRUE(view) << component.errorString().toStdString();
        view->setParentItem(window->contentItem());
        component.completeCreate();
        presenter = qobject_cast<SaveChoicePresenter*>(view->property("presenter").value<QObject*>());
        ASSERT_TRUE(presenter);
        SaveChoiceInputs inputs;
        inputs.sync = fake.seam();
        inputs.modelName = [] { return std::optional<QString>(QStringLiteral("Robin")); };
        inputs.vehicleName = [](const std::string& vehicle) {
            return vehicle == "car.a" ? QStringLiteral("Comet") : QStringLiteral("Dart");
        };
        inputs.leaveSyncNotice = [this](const QString& notice) { syncNotice = notice; };
        presenter->bind(std::move(inputs));
        presenter->appeared();
        window->show();
        settle();
        (void)window->grabWindow();
        // Grabbing the window renders a frame, which runs the layout polish still pending; this
        // second settle delivers whatever that posted, so positions can be read after open().
        settle();
    }

    QQuickItem* item(const char* name) { return find(window->contentItem(), QString::fromUtf8(name)); }

    void picture(const char* name) {
        const QByteArray folder = qgetenv("RACER_SYNCVIEWS_PICTURES");
        if (folder.isEmpty()) return;
        const QString file = QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromUtf8(name) + ".png";
        EXPECT_TRUE(window->grabWindow().save(file)) << file.toStdString();
    }

    // Declared first and so destroyed last: the view goes, then the window, then the engine that
    // the view's bindings run in.
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> view;
    SaveChoicePresenter* presenter = nullptr;
    QString syncNotice;
};

TEST_F(SaveChoiceView, CardsStandSideBySideWhenEachGetsItsRoomElseStacked) {
    struct Case {
        const char* picture;
        std::size_t saves;
        int width;
        int height;
        double textScale;
        bool sideBySide;
    };
    // The pairs bracket the limits: two cards fit at 780 but not at 700, three fit at 1100 but not
    // at 780. At text scale 1.6 even 1100 is too narrow for two, so the room a card needs grows
    // with the text.
    const Case cases[] = {
        {"save-choice-two-side-by-side", 2, 780, 1000, 1.0, true},
        {"save-choice-two-stacked", 2, 700, 1500, 1.0, false},
        {"save-choice-three-side-by-side", 3, 1100, 1000, 1.0, true},
        {"save-choice-three-stacked", 3, 780, 2100, 1.0, false},
        {"save-choice-two-large-text", 2, 1100, 2000, 1.6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        RacerEnvironment::shared().setTextScale(c.textScale);
        FakeSync fake(robinsSaves(c.saves));
        open(fake, c.width, c.height);
        picture(c.picture);
        EXPECT_EQ(presenter->sideBySide(), c.sideBySide);
        QQuickItem* title = item("choice.title");
        QQuickItem* close = item("choice.cancel");
        ASSERT_TRUE(title && close);
        EXPECT_EQ(title->property("text").toString(), QString::fromUtf8("Choose Robin’s save"));
        // At an accessibility text size the close button stands above the title.
        EXPECT_EQ(scenePosition(close).y() < scenePosition(title).y(), c.textScale > 1.5);
        EXPECT_TRUE(item("choice.intro"));
        EXPECT_TRUE(item("choice.differences"));
        EXPECT_FALSE(item("choice.note"));
        EXPECT_EQ(countVisible(window->contentItem(), QStringLiteral("choice.newest")), 1);
        QQuickItem* first = item("choice.card.0");
        QQuickItem* last = item(c.saves == 3 ? "choice.card.2" : "choice.card.1");
        ASSERT_TRUE(first && last);
        EXPECT_TRUE(item(c.saves == 3 ? "choice.keep.2" : "choice.keep.1"));
        EXPECT_TRUE(item("choice.device.1"));
        if (c.sideBySide) {
            EXPECT_EQ(scenePosition(first).y(), scenePosition(last).y());
            EXPECT_GT(scenePosition(last).x(), scenePosition(first).x() + first->width());
            // Leaves 24 at the right edge, with half a pixel for rounding: in a window 780 wide
            // the last card must end by 756.5.
            EXPECT_LE(scenePosition(last).x() + last->width(), c.width - 24 + 0.5);
        } else {
            EXPECT_EQ(scenePosition(first).x(), scenePosition(last).x());
            EXPECT_GT(scenePosition(last).y(), scenePosition(first).y() + first->height());
        }
        // Every card's content stands inside its card.
        QQuickItem* keep = item("choice.keep.0");
        ASSERT_TRUE(keep);
        EXPECT_LE(scenePosition(keep).y() + keep->height(), scenePosition(first).y() + first->height());
        EXPECT_LE(scenePosition(keep).x() + keep->width(), scenePosition(first).x() + first->width());
    }
}

TEST_F(SaveChoiceView, OneSaveLeftShowsOnlyTheNoteAndDone) {
    FakeSync fake(robinsSaves(1));
    open(fake, 780, 400);
    picture("save-choice-resolved");
    ASSERT_TRUE(item("choice.done"));
    EXPECT_EQ(item("choice.done")->property("text").toString(), "Done");
    ASSERT_TRUE(item("choice.note"));
    EXPECT_EQ(item("choice.note")->property("text").toString(),
              QString::fromUtf8("Robin’s saves are already sorted out, maybe on another device. Robin is ready to play."));
    EXPECT_FALSE(item("choice.cancel"));
    EXPECT_FALSE(item("choice.card.0"));
    EXPECT_FALSE(item("choice.intro"));
}

TEST_F(SaveChoiceView, KeepAsksThenKeepsTheSaveAndCloses) {
    FakeSync fake(robinsSaves(3));
    open(fake, 780, 900);
    QSignalSpy finished(presenter, &SaveChoicePresenter::finished);
    QQuickItem* keep = item("choice.keep.1");
    ASSERT_TRUE(keep);
    // Emits the signal itself, so the button need not be in view: three cards stack at this width
    // and the window is only 900 high.
    QMetaObject::invokeMethod(keep, "clicked");
    settle();
    ASSERT_TRUE(presenter->confirming());
    EXPECT_EQ(presenter->confirmationTitle(), QString::fromUtf8("Keep the other computer’s save?"));
    presenter->cancelKeep();
    EXPECT_FALSE(presenter->confirming());
    EXPECT_TRUE(fake.choices.empty());

    // A failed choice stays open with the refreshed saves and its note.
    fake.failure = RacerStorage::StorageError::Kind::staleRevision;
    // The next read hands back two saves, so the refresh after the failure has one card fewer,
    // which the missing choice.card.2 shows below.
    fake.reads = {robinsSaves(2)};
    presenter->askKeep(1);
    presenter->confirmKeep();
    settle();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(presenter->confirming());
    ASSERT_TRUE(item("choice.note"));
    EXPECT_TRUE(item("choice.note")->property("text").toString().startsWith("A newer save arrived"));
    EXPECT_FALSE(item("choice.card.2"));
    picture("save-choice-newer-save");

    fake.failure.reset();
    // Looked up again, because the refresh may have replaced the items and the earlier keep
    // pointer with them.
    QMetaObject::invokeMethod(item("choice.keep.1"), "clicked");
    presenter->confirmKeep();
    EXPECT_EQ(finished.count(), 1);
    // confirmKeep() ran twice, yet one choice is recorded: the failed attempt left no entry.
    ASSERT_EQ(fake.choices.size(), 1u);
    EXPECT_EQ(fake.choices[0].first, id(2));
    // The choice names the two saves on screen after the refresh, not the three first shown; card
    // 1 is id(2).
    EXPECT_EQ(fake.choices[0].second, (std::set<Uuid>{id(1), id(2)}));
    EXPECT_EQ(syncNotice,
              QString::fromUtf8("Robin continues from the other computer’s save. The other save is kept as a backup in "
                                "Grown-ups."));
}

}  // namespace
