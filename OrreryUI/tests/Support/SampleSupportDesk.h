#pragma once
// A support desk for the support screens' tests and pictures: the real support model over
// the real client to the back end's stand-in on loopback, an account context the caller
// signs in and out, a guest identity in memory, notification permission the caller answers,
// and the drafts and saved logs in a temporary folder. `prepare` puts it in a named state
// (see below); the ticket rows the stand-in cannot make itself (unread replies, every
// status) are canned answers. Needs RACER_UNDER_TESTS=1 (plain http on loopback).

#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "OrreryAccount/SupportModel/SupportModel.h"
#include "OrreryCore/DiagnosticLogStore.h"
#include "OrreryCore/TestSupport/QtTasks.h"
#include "OrreryStandIn.h"
#include "OrreryTransport/QtNetworkTransport.h"
#include "OrreryUI/tests/Support/SampleDiagnostics.h"
#include "RavuzUzov/Base/Json.h"

namespace OrreryUI::TestSupport {

class SampleSupportContext final : public OrreryAccount::SupportContext {
public:
    explicit SampleSupportContext(OrreryTransport::OrreryClient client) : client(std::move(client)) {}
    OrreryTransport::OrreryClient supportClient() const override { return client; }
    std::optional<std::string> supportSessionToken() const override { return sessionToken; }
    std::optional<std::string> supportAccountID() const override { return accountID; }
    std::string supportDeviceID() const override { return "device-1"; }
    std::shared_ptr<OrreryAccount::DiagnosticSupportContext> supportDiagnostics() override { return diagnostics; }

    OrreryTransport::OrreryClient client;
    std::shared_ptr<OrreryAccount::DiagnosticSupportContext> diagnostics;
    std::optional<std::string> sessionToken;
    std::optional<std::string> accountID;
};

// Used on the credentials thread.
class SampleGuestStore final : public OrreryAccount::SupportGuestStore {
public:
    std::optional<std::string> load() override {
        const std::lock_guard lock(mutex);
        return token;
    }
    void save(const std::optional<std::string>& value) override {
        const std::lock_guard lock(mutex);
        token = value;
    }
    std::mutex mutex;
    std::optional<std::string> token;
};

class SampleNotificationSettings final : public OrreryAccount::SupportNotificationSettings {
public:
    QCoro::Task<Authorization> authorization() override { co_return answer; }
    Authorization answer = Authorization::notDetermined;
};

struct SampleSupportDesk {
    using Authorization = OrreryAccount::SupportNotificationSettings::Authorization;

    static OrreryStandIn::Options smallPages() {
        OrreryStandIn::Options options;
        options.supportPageSize = 3;
        return options;
    }

    OrreryStandIn::OrreryStandIn standIn{smallPages()};
    QTemporaryDir folder;
    OrreryTransport::OrreryClient client{
        OrreryCore::OrreryConfiguration{"sumvale", *OrreryCore::Url::parse(standIn.baseAddress()),
                                        "com.tindle.sumvale.kerbdash.auth"},
        OrreryCore::ClientIdentity{"com.tindle.Sumvale.Kerbdash", "1.0.0", "7",
                                   OrreryCore::DistributionChannel{"mac-direct"}, OrreryCore::ClientPlatform::macos},
        std::make_shared<OrreryTransport::QtNetworkTransport>(), [] { return true; }};
    std::shared_ptr<SampleSupportContext> context = std::make_shared<SampleSupportContext>(client);
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>();
    std::shared_ptr<SampleGuestStore> guests = std::make_shared<SampleGuestStore>();
    std::shared_ptr<SampleNotificationSettings> settings = std::make_shared<SampleNotificationSettings>();
    std::shared_ptr<OrreryCore::DiagnosticLogStore> logStore;
    bool permissionGranted = true;
    std::shared_ptr<OrreryAccount::SupportModel> model;

    // `diagnostics`: the desk offers diagnostic logs.
    explicit SampleSupportDesk(bool diagnostics = true) {
        const std::filesystem::path root = folder.path().toStdString();
        OrreryAccount::SupportModel::Parameters parameters;
        if (diagnostics) {
            logStore = OrreryCore::DiagnosticLogStore::make({root / "Logs", defaults, nullptr, 3600, nullptr, nullptr});
            logStore->migrate();
            context->diagnostics = std::make_shared<SampleContext>();
            parameters.logStore = logStore;
        }
        parameters.context = context;
        parameters.defaults = defaults;
        parameters.guestStore = guests;
        parameters.filesRoot = root / "SupportDrafts";
        parameters.requestNotificationPermission = [this]() -> QCoro::Task<bool> { co_return permissionGranted; };
        parameters.registerForRemoteNotifications = [] {};
        parameters.notificationSettings = settings;
        model = OrreryAccount::SupportModel::create(std::move(parameters));
    }
    ~SampleSupportDesk() {
        standIn.releaseHeld();
        if (logStore) logStore->stop();
    }

    void signIn() {
        TaskTesting::await(client.signIn("identity-1", "nonce", "session-1", "dev-1", "Ann", std::nullopt, {}));
        context->sessionToken = "session-1";
        context->accountID = "acct-1";
        model->syncOwner();
    }

    std::string makeTicket(const OrreryCore::SupportCredential& owner, const std::string& subject) {
        return TaskTesting::await(client.createSupportTicket(subject, "Body", "op-" + subject, "dev-1", owner, {}))
            .ticket.id;
    }

    std::filesystem::path sourceFile(const std::string& name, std::size_t bytes) {
        const std::filesystem::path path = std::filesystem::path(folder.path().toStdString()) / "chosen" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        return path;
    }

    // The next list load answers with these rows: the service's limits, then one page.
    // `takesNewTickets` false: the limits say new tickets are not taken.
    void cannedList(const RavuzUzov::Json::Value& rows, bool more = false, bool takesNewTickets = true) {
        const OrreryStandIn::HeaderList json{{"Content-Type", "application/json"}};
        standIn.scriptAnswer({200, json,
                              RavuzUzov::Json::Value{{"enabled", takesNewTickets},
                                                     {"maximumFileBytes", 104'857'600},
                                                     {"maximumReplyBytes", 262'144'000},
                                                     {"maximumFiles", 10},
                                                     {"partSize", 8'388'608}}
                                  .dump()});
        RavuzUzov::Json::Value page{{"rows", rows}};
        if (more) page["next"] = "3";
        standIn.scriptAnswer({200, json, page.dump()});
    }

    // A row as the service lists it, changed `age` seconds ago.
    static RavuzUzov::Json::Value row(const std::string& id, const std::string& subject, const std::string& status,
                                      std::int64_t age, bool unread) {
        const QDateTime when = QDateTime::currentDateTimeUtc().addSecs(-age);
        return RavuzUzov::Json::Value{{"id", id},
                                      {"reference", "SUP-" + id},
                                      {"projectID", "sumvale"},
                                      {"appID", "com.tindle.Sumvale.Kerbdash"},
                                      {"subject", subject},
                                      {"status", status},
                                      {"createdAt", when.toString(Qt::ISODate).toStdString()},
                                      {"updatedAt", when.toString(Qt::ISODate).toStdString()},
                                      {"version", 1},
                                      {"lastSequence", 1},
                                      {"unread", unread},
                                      {"assignee", ""}};
    }
};

}  // namespace OrreryUI::TestSupport
