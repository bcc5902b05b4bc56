// Shows the diagnostics block (--page view) or its send sheet (--page sheet) over a sample
// model, plain or in a sample host's look (--look sample). --set state=… puts the model in
// a sample state: for the view "sent", "issue", "unavailable"; for the sheet "empty",
// "counter", "hint", "error", "sending". The account pane's pieces show over a sample
// account model: --page account with the states "none", "signedIn", "lapsed", "offline",
// "offlineSaved", "offlineLapsed", "busy", "unconfigured", "deletion" (the question open)
// and "notice"; --page support with "form", "empty", "sending", "message", "unavailable" and
// "offline". --set channel=store gives a build not distributed directly (the drawn sign-in
// button) and --set scheme=dark the dark scheme. With --screenshot <file> the page is
// rendered offscreen once and saved as a PNG; --width and --height size the window.
// --page desk shows the support desk over a support model on the back end's stand-in (run
// with RACER_UNDER_TESTS=1) in the states "empty", "listed" (unread rows, moved tickets and
// more to load), "error", "guest", "denied", "unsupported", "unavailable" and "plain" (no
// diagnostics); --page composer its composer: "new", "reply", "files", "uploading",
// "error", "pending" and "keepDraft"; --page conversation a ticket's conversation over the
// desk: "loading", "thread" (every kind of attachment), "error" (a failure under the thread),
// "question" (the close question) and "reply" (the composer over the conversation).
// --page ourApps shows the Our Apps screen over a sample catalogue served by the back end's
// stand-in (run with RACER_UNDER_TESTS=1): the states "cards", "placeholder", "empty" and
// "unavailable"; --set count=<n> apps; --set platform=tvos with --set code=<app>.<destination>
// opens the QR code sheet; --set text=large an accessibility text size; --set motion=reduced.

#include <cerrno>

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include "OrreryCore/OrreryError.h"
#include "OrreryUI/Kit/OrreryUIEnvironment.h"
#include "OrreryUI/tests/Support/SampleAccount.h"
#include "OrreryUI/tests/Support/SampleDiagnostics.h"
#include "OrreryUI/tests/Support/SampleOurApps.h"
#include "OrreryUI/tests/Support/SampleSupportDesk.h"

Q_IMPORT_QML_PLUGIN(OrreryUIPlugin)

namespace {

using OrreryUI::TestSupport::SampleAccount;
using OrreryUI::TestSupport::SampleAccountState;
using OrreryUI::TestSupport::SampleDiagnostics;

SampleAccountState accountState(const QString& page, const QString& state, bool direct) {
    using Account = SampleAccountState::Account;
    SampleAccountState sample;
    sample.direct = direct;
    if (page == "support") {
        sample.account = Account::signedIn;
        sample.online = state != "offline";
        sample.diagnosticsEnabled = state != "unavailable";
        return sample;
    }
    if (state == "signedIn" || state == "offlineSaved" || state == "busy" || state == "deletion" || state == "notice")
        sample.account = Account::signedIn;
    if (state == "lapsed" || state == "offlineLapsed") sample.account = Account::lapsed;
    sample.online = !state.startsWith("offline");
    if (state == "unconfigured") sample.service = SampleAccountState::Service::notConfigured;
    return sample;
}

// The dark scheme of a host: dark cards and light text.
void useDarkPalette(QGuiApplication& app) {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor("#1c1c1e"));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor("#2c2c2e"));
    palette.setColor(QPalette::AlternateBase, QColor("#3a3a3c"));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, QColor("#3a3a3c"));
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Mid, QColor("#545458"));
    palette.setColor(QPalette::Light, QColor("#636366"));
    palette.setColor(QPalette::Dark, QColor("#1c1c1e"));
    palette.setColor(QPalette::PlaceholderText, QColor("#98989f"));
    palette.setColor(QPalette::Highlight, QColor("#0a84ff"));
    app.setPalette(palette);
}

// Waits for the running operations of the model on the event loop.
void settle(QGuiApplication& app, int milliseconds = 300) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    Q_UNUSED(app);
}

void prepare(QGuiApplication& app, SampleDiagnostics& sample, const QString& page, const QString& state) {
    auto& model = *sample.model;
    model.setLogging(true);
    if (state == "unavailable") {
        sample.context->available = false;
        sample.context->changed();
    }
    if (state == "sent") {
        model.setDescription("The race froze after the countdown.");
        sample.context->answers.emplace_back("DX-4821-KQ");
        model.send();
        settle(app);
    }
    if (state == "issue") {
        // After the view's own refresh on appearing: a deletion that fails.
        sample.store->flush();
        sample.files->plan().failing(OrreryCore::FaultPlan::Operation::unlink, 1, EACCES);
        QTimer::singleShot(200, &app, [&model] { model.deleteSavedLogs(); });
    }
    if (page != "sheet") return;
    if (state == "counter") model.setDescription(std::string(3'420, 'a') + " and then the screen went dark.");
    if (state == "hint") {
        model.setDescription("The garage did not open.");
        model.setEmail("grown-up@");
    }
    if (state == "error") {
        model.setDescription("The race froze after the countdown.");
        model.setEmail("family@example.com");
        sample.context->answers.emplace_back(std::make_exception_ptr(OrreryCore::OrreryError::status(503)));
        model.send();
        settle(app);
    }
    if (state == "sending") {
        model.setDescription("The race froze after the countdown.");
        sample.context->gate = std::make_shared<OrreryAccount::SharedCompletion>();
        model.send();
    }
}

using OrreryUI::TestSupport::SampleSupportDesk;
using RavuzUzov::Json::Value;

// Runs the model's operation to its end before the window shows.
template <class T>
void finish(QCoro::Task<T> task) {
    try {
        TaskTesting::await(std::move(task));
    } catch (...) {
    }
}

// The ticket the conversation page shows.
std::string shownTicket;

void prepareConversation(SampleSupportDesk& desk, const QString& state) {
    auto& model = *desk.model;
    desk.signIn();
    const auto account = TaskTesting::await(model.credential());
    shownTicket = desk.makeTicket(account, "The race froze after the countdown");
    desk.standIn.addSupportReply(shownTicket, "Thanks for writing. Could you send a picture of the track and the log?",
                                 {{"bridge-track.png", std::string(248'000, 'p')},
                                  {"race-log.txt", std::string(1'200, 'l'), "scanning"},
                                  {"old-save.zip", std::string(5'000, 'z'), "deleted"},
                                  {"", std::string(12, 'x')},
                                  {"empty-notes.txt", ""}});
    desk.standIn.addSupportReply(shownTicket, "Ticket moved to the racing team.", {}, "system");
    if (state == "loading") {
        desk.standIn.holdRequests("GET", "/support/tickets/" + shownTicket);
        return;
    }
    finish(model.openTicket(shownTicket));
    if (state == "error") {
        // A close that fails, and the sheet's own reload after it.
        for (int i = 0; i < 12; ++i) desk.standIn.scriptFault(OrreryStandIn::Fault::unavailable);
        finish(model.setClosed(true));
    }
    if (state == "reply") {
        finish(model.beginDraft(shownTicket));
        model.editBody("Here is the picture. The music kept playing after the cars stopped.");
    }
}

void prepareDesk(QGuiApplication& app, SampleSupportDesk& desk, const QString& page, const QString& state) {
    auto& model = *desk.model;
    if (page == "conversation") {
        prepareConversation(desk, state);
        return;
    }
    if (page == "desk") {
        if (state == "listed") {
            desk.guests->token = "guest-token-0123456789-abcdefghijklmnopqrstu";
            const auto guest = TaskTesting::await(model.credential());
            desk.makeTicket(guest, "The garage door stays shut");
            desk.makeTicket(guest, "Stickers vanished");
            desk.signIn();
            finish(model.refresh());  // moves the guest's two tickets
            desk.cannedList(Value::array({SampleSupportDesk::row("A1", "The race froze after the countdown", "open", 40, true),
                                          SampleSupportDesk::row("A2", "Can my second child share a garage?", "waiting_customer", 26 * 3600, false),
                                          SampleSupportDesk::row("A3", "A very long question about the cup results that goes on and on past the edge", "open", 9 * 86400, true)}),
                            true);
            desk.settings->answer = SampleSupportDesk::Authorization::authorized;
            finish(model.requestNotifications());
        } else if (state == "error") {
            desk.signIn();
            for (int i = 0; i < 8; ++i) desk.standIn.scriptFault(OrreryStandIn::Fault::internalError);
        } else if (state == "guest") {
            const auto guest = TaskTesting::await(model.credential());
            desk.makeTicket(guest, "Sums are too easy");
        } else if (state == "denied") {
            desk.signIn();
            desk.permissionGranted = false;
            finish(model.requestNotifications());
            desk.settings->answer = SampleSupportDesk::Authorization::denied;
        } else if (state == "unsupported") {
            desk.signIn();
            desk.settings->answer = SampleSupportDesk::Authorization::unknown;
        } else if (state == "unavailable") {
            // The service takes no new tickets; an active one can still be read and answered.
            desk.signIn();
            desk.cannedList(Value::array({SampleSupportDesk::row("C1", "An old question", "open", 400 * 86400, false)}),
                            false, false);
        }
        return;
    }
    // The composer.
    desk.signIn();
    if (state == "reply") {
        const auto account = TaskTesting::await(model.credential());
        const std::string ticket = desk.makeTicket(account, "The race froze");
        finish(model.openTicket(ticket));
        finish(model.beginDraft(ticket));
        model.editBody("It happened again today, right after the countdown.");
        return;
    }
    finish(model.beginDraft(std::nullopt));
    if (state == "new") return;
    model.editSubject("The race froze after the countdown");
    model.editBody("We started a race on the bridge track and the cars stopped moving. The music kept playing.");
    if (state == "files" || state == "uploading") {
        finish(model.addFiles({desk.sourceFile("bridge-track.png", 248'000), desk.sourceFile("notes.txt", 1'200)}));
    }
    if (state == "uploading") {
        desk.standIn.holdRequests("PUT", "/parts/1");
        model.send();
        settle(app, 500);
    }
    if (state == "error" || state == "pending") {
        for (int i = 0; i < 8; ++i) desk.standIn.scriptFault(OrreryStandIn::Fault::unavailable);
    }
    if (state == "pending") {
        // The send failed on an earlier visit: this one reads the stored draft, whose message waits.
        finish(model.send());
        finish(model.beginDraft(std::nullopt));
    }
    // "error": the window presses Send once the composer shows (opening it begins a new visit,
    // which clears an earlier error).
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption page("page", "view or sheet.", "name", "view");
    const QCommandLineOption look("look", "plain or sample.", "name", "plain");
    const QCommandLineOption screenshot("screenshot", "Render once and save to <file>.", "file");
    const QCommandLineOption width("width", "Window width.", "points", "800");
    const QCommandLineOption height("height", "Window height.", "points", "600");
    const QCommandLineOption set("set", "state=<state>.", "assignment");
    parser.addOptions({page, look, screenshot, width, height, set});
    parser.process(app);

    QString state;
    bool direct = true;
    QString platform = QStringLiteral("macos");
    QString code;
    int count = 5;
    for (const QString& assignment : parser.values(set)) {
        if (assignment.startsWith(QLatin1String("state="))) state = assignment.mid(6);
        if (assignment.startsWith(QLatin1String("platform="))) platform = assignment.mid(9);
        if (assignment.startsWith(QLatin1String("code="))) code = assignment.mid(5);
        if (assignment.startsWith(QLatin1String("count="))) count = assignment.mid(6).toInt();
        if (assignment == QLatin1String("text=large")) {
            OrreryUI::OrreryUIEnvironment::shared().setTextScale(1.6);
            OrreryUI::OrreryUIEnvironment::shared().setAccessibilityTextSize(true);
        }
        if (assignment == QLatin1String("motion=reduced")) OrreryUI::OrreryUIEnvironment::shared().setReducedMotion(true);
        if (assignment == QLatin1String("channel=store")) direct = false;
        if (assignment == QLatin1String("scheme=dark")) {
            OrreryUI::OrreryUIEnvironment::shared().setDarkScheme(true);
            useDarkPalette(app);
        }
    }
    const QString pageName = parser.value(page);
    const bool accountPage = pageName == "account" || pageName == "support";
    const bool ourAppsPage = pageName == "ourApps";
    const bool deskPage = pageName == "desk" || pageName == "composer" || pageName == "conversation";
    SampleDiagnostics sample;
    if (!accountPage && !ourAppsPage && !deskPage) prepare(app, sample, pageName, state);
    SampleSupportDesk desk(state != "plain");
    if (deskPage) prepareDesk(app, desk, pageName, state);
    OrreryUI::TestSupport::SampleOurApps catalogue;
    if (ourAppsPage) catalogue.prepare(state.isEmpty() ? "cards" : state.toStdString(), count);
    SampleAccount account(accountState(pageName, state, direct));
    if (state == "busy") account.makeBusy();
    if (state == "notice") {
        account.model->setNotice(OrreryAccount::AccountModel::Notice{
            "Could Not Delete Account", "The service is not available right now. Try again later."});
    }

    QQmlApplicationEngine engine;
    engine.setInitialProperties({{"width", parser.value(width).toInt()},
                                 {"height", parser.value(height).toInt()},
                                 {"pageName", pageName},
                                 {"state", state},
                                 {"account", QVariant::fromValue(static_cast<QObject*>(account.model.get()))},
                                 {"styled", parser.value(look) == QLatin1String("sample")},
                                 {"catalogue", QVariant::fromValue(static_cast<QObject*>(catalogue.model.get()))},
                                 {"platform", platform},
                                 {"shownCode", code},
                                 {"desk", QVariant::fromValue(static_cast<QObject*>(desk.model.get()))},
                                 {"ticketID", QString::fromStdString(shownTicket)},
                                 {"model", QVariant::fromValue(static_cast<QObject*>(sample.model.get()))}});
    engine.load(QUrl(QStringLiteral("qrc:/orreryui/Window.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window) return 1;

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(800, &app, [&] {
            const QImage image = window->grabWindow();
            app.exit(!image.isNull() && image.save(file) ? 0 : 2);
        });
    }
    const int exitCode = app.exec();
    if (sample.context->gate) sample.context->gate->finish(false);
    catalogue.standIn.releaseHeld();
    desk.standIn.releaseHeld();
    return exitCode;
}
