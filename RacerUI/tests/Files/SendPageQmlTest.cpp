// The send page's view loaded offscreen on the software renderer over a scripted shell: no
// racers, one and five, rows that stand in a row or, when narrow, in a column, rows whose file
// could not be made, both editions, and "Send <name>" beside "Save as a file…" where a session
// bus of the test's own offers the portal's email; every text whole and inside the page.
//
// With RACER_FILES_PICTURES set to a folder, each state is saved there as a picture.
#include "FakeFilesHost.h"
#include "FilesViewWindow.h"
#include "PrivateEmailPortal.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "RacerUI/Files/SendPagePresenter.h"
#include "RacerUI/tests/Support/OffscreenQuickApplication.h"

// The page's QML types come from a statically linked plugin, which Qt registers only when
// something refers to it; without this the QML loaded below would find no RacerSendPage.
Q_IMPORT_QML_PLUGIN(RacerUIPlugin)

namespace RacerUI {
namespace {

using FilesTests::FakeFilesHost;
using RavuzUzov::RacerTheme;
using TestBuilders::racer;
using TestBuilders::uuid;

// Runs while statics are initialised, so before the first test. Only that side effect matters: the
// pointer is never read, hence maybe_unused.
[[maybe_unused]] const auto* const kApplication =
    TestSupport::addOffscreenQuickApplication("send-page-qml-tests", TestSupport::TestLocale::usEnglish);

// One loaded page for each object: the constructor scripts the host, loads the QML, then binds the
// presenter it finds in it. When the load fails, presenter stays null and the window is not shown.
class SendPageView : public FilesTests::FilesViewWindow {
public:
    // The default bus names a connection that was never opened, so it is not connected and the
    // page finds no email to offer.
    SendPageView(std::vector<RacerStorage::ProfileState> racers, double width, RacerTheme edition = RacerTheme::street,
                 bool exports = true, QDBusConnection bus = QDBusConnection(QStringLiteral("no bus"))) {
        host.edition = edition;
        host.racers = std::move(racers);
        // The racers are looked up in the host, since the parameter has been moved from and ends
        // with the constructor. With exports false the first line throws for every racer, which is
        // how a test gets rows without a file.
        host.exportFile = [this, exports](const RavuzUzov::Uuid& id, const RacerStorage::AdultGrant&) {
            if (!exports) throw RacerStorage::AdultAccessError::authorizationRequired();
            for (const auto& each : host.racers) {
                if (each.id == id) return RacerStorage::makeProfileFile("street", each);
            }
            throw RacerStorage::StorageError::deletedProfile();
        };
        window.setColor(QColor::fromRgbF(0.043f, 0.082f, 0.157f));
        // The page keeps 24 points free on each side: a width of 752 gives a page of 704, and 360
        // gives 312.
        if (!load(QStringLiteral("RacerSendPage { x: 24; y: 24; width: %1 }").arg(width - 48), "qrc:/send-page-test.qml",
                  QSize(static_cast<int>(width), 1400))) {
            return;
        }
        presenter = view->findChild<SendPagePresenter*>();
        EXPECT_NE(presenter, nullptr);
        // Binding has to follow the load, because the presenter is created by the QML.
        presenter->bind(&model, RacerStorage::AdultGrant{uuid(70)}, {}, std::move(bus));
        window.show();
    }

    // The page down to its end.
    void picture(const QString& name) {
        // The 48 are the margins above and below: a page 700 high gives a picture of 748, while
        // one of 1500 stops at 1400, the height of the window.
        savePicture(QStringLiteral("send-") + name, static_cast<int>(std::min(1400.0, view->implicitHeight() + 48)));
    }

    // Belongs to the loaded view's object tree, so it must not be deleted here nor used after the
    // view is gone.
    SendPagePresenter* presenter = nullptr;
};

// Takes a count from 0 to 5; a larger one would read past the names. The last name has spaces,
// which carry over into the identifiers of its row.
std::vector<RacerStorage::ProfileState> racers(int count) {
    const char* names[] = {"Alex", "Mia", "Noor", "Ola", "Sam O Neil"};
    std::vector<RacerStorage::ProfileState> out;
    for (int i = 0; i < count; ++i) {
        auto each = racer(i + 1, names[i]);
        // Sixteen units make a coin, so the balances differ from row to row: Alex has 1 coin, Mia
        // 38, and the fifth racer 149.
        each.economy.availablePointsUnits = 16 * (i * 37 + 1);
        out.push_back(each);
    }
    return out;
}

TEST(SendPageView, NoRacersShowTheEmptyLineTheStepsAndTheOpenPart) {
    for (const RacerTheme edition : {RacerTheme::street, RacerTheme::space}) {
        SendPageView page({}, 752, edition);
        EXPECT_NE(page.shown("send.intro"), nullptr);
        EXPECT_NE(page.shown("send.empty"), nullptr);
        for (const char* step : {"send.step.1", "send.step.2", "send.step.3"}) EXPECT_NE(page.shown(step), nullptr);
        EXPECT_NE(page.shown("send.openFile"), nullptr);
        EXPECT_TRUE(page.textsWhole());
        page.picture(edition == RacerTheme::street ? "no-racers" : "no-racers-space");
    }
}

TEST(SendPageView, RowsStandInARowWhenTheyFitAndInAColumnWhenNarrow) {
    {
        SendPageView page(racers(1), 752);
        const QRectF name = page.rect("send.name.Alex"), save = page.rect("send.save.Alex");
        // Two checks make a row: the button starts right of the name, and its top lies above the
        // name's bottom. The first alone would also hold for a button placed lower down.
        EXPECT_LT(name.right(), save.left());
        EXPECT_LT(save.top(), name.bottom());
        EXPECT_EQ(page.shown("send.share.Alex"), nullptr);  // no email on this bus
        EXPECT_TRUE(page.textsWhole());
        page.picture("one-racer");
    }
    {
        SendPageView page(racers(5), 752, RacerTheme::space);
        EXPECT_NE(page.shown("send.save.Sam O Neil"), nullptr);
        EXPECT_TRUE(page.textsWhole());
        page.picture("five-racers-space");
    }
    {
        SendPageView page(racers(5), 360);
        const QRectF name = page.rect("send.name.Mia"), save = page.rect("send.save.Mia");
        EXPECT_GT(save.top(), name.bottom());
        EXPECT_TRUE(page.textsWhole());
        page.picture("five-racers-narrow");
    }
}

TEST(SendPageView, RowsWhoseFileCannotBeMadeSaySo) {
    // The last argument makes every export throw, so neither racer has a file to save.
    SendPageView page(racers(2), 752, RacerTheme::street, false);
    EXPECT_EQ(page.shown("send.save.Alex"), nullptr);
    EXPECT_TRUE(page.textsWhole());
    page.picture("failed-rows");
}

TEST(SendPageView, WithEmailEachRowOffersSendBesideSave) {
    // Declared first so that it outlives the connections made on it; the desktop's own portal is
    // never asked.
    FilesTests::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "the private bus did not start";
    QDBusConnection portalConnection = bus.connect(QStringLiteral("portal"));
    FilesTests::RecordingEmailPortal portal(portalConnection);
    // Name and object are both registered before a page exists, so the first question a page puts
    // to the bus can be answered.
    ASSERT_TRUE(portalConnection.registerService(QString::fromUtf8(EmailPortal::service)));
    ASSERT_TRUE(portalConnection.registerObject(QString::fromUtf8(EmailPortal::path), &portal,
                                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    const struct {
        int racers;
        double width;
        const char* picture;
    } cases[] = {{1, 752, "one-racer-email"}, {5, 752, "five-racers-email"}, {5, 360, "five-racers-email-narrow"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // Each case takes a connection name of its own, because Qt keeps connections by name for
        // the whole process.
        SendPageView page(racers(c.racers), c.width, RacerTheme::street, true,
                          bus.connect(QStringLiteral("game-") + QString::fromUtf8(c.picture)));
        QElapsedTimer timer;
        timer.start();
        // The portal lives in this same thread, so its answer needs the event loop too: a blocking
        // wait would keep it from ever replying. Gives up after ten seconds.
        while (!page.presenter->canShare() && timer.elapsed() < 10'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_TRUE(page.presenter->canShare());
        for (const char* name : {"Alex", "Sam O Neil"}) {
            // With one racer only Alex has a row. The std::string makes this compare the letters,
            // not the pointers.
            if (c.racers == 1 && name != std::string("Alex")) continue;
            QQuickItem* send = page.shown(QStringLiteral("send.share.") + QString::fromUtf8(name));
            ASSERT_NE(send, nullptr) << name;
            EXPECT_EQ(send->property("text").toString(), QStringLiteral("Send ") + QString::fromUtf8(name));
            const QRectF sent = page.rect(QStringLiteral("send.share.") + QString::fromUtf8(name));
            const QRectF saved = page.rect(QStringLiteral("send.save.") + QString::fromUtf8(name));
            // Holds for both arrangements, side by side or one above the other, so wide and narrow
            // cases share it.
            EXPECT_FALSE(sent.intersects(saved)) << name;
            // The right margin is 24 points, with half a point for rounding: the limit is 728.5 at
            // a width of 752 and 336.5 at 360.
            EXPECT_LE(std::max(sent.right(), saved.right()), c.width - 24 + 0.5) << name;
        }
        EXPECT_TRUE(page.textsWhole());
        page.picture(QString::fromUtf8(c.picture));
    }
}

}  // namespace
}  // namespace RacerUI
