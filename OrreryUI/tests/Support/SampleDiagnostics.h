#pragma once
// A send-logs model over a real log store in a temporary folder, with an account layer the
// caller scripts: whether reports are taken, whether the network is up, the answers of the
// sends, and a gate that holds a send until it is opened; the store's file system takes a
// fault plan. The window tests and the gallery
// use it.

#include <QTemporaryDir>

#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <variant>

#include "OrreryAccount/AccountModel.h"
#include "OrreryAccount/DiagnosticSupportModel/DiagnosticSupportModel.h"
#include "OrreryCore/TestSupport/FaultyFileSystem.h"

namespace OrreryUI::TestSupport {

class SampleContext final : public OrreryAccount::DiagnosticSupportContext {
public:
    bool available = true;
    bool online = true;
    bool signedIn = false;
    std::string replyEmail;
    std::deque<std::variant<std::string, std::exception_ptr>> answers;
    std::shared_ptr<OrreryAccount::SharedCompletion> gate;  // when set, sends wait for it
    int sends = 0;

    bool diagnosticsAvailable() const override { return available; }
    bool diagnosticsOnline() const override { return online; }
    bool diagnosticsSignedIn() const override { return signedIn; }
    std::string diagnosticReplyEmail() const override { return replyEmail; }
    std::string diagnosticReport() const override { return "Sumvale: Kerb Dash support report"; }
    QCoro::Task<std::string> sendDiagnosticArchive(std::filesystem::path, std::string, std::string) override {
        ++sends;
        if (gate) co_await *gate;
        if (answers.empty()) throw std::logic_error("no scripted answer");
        auto answer = std::move(answers.front());
        answers.pop_front();
        if (auto* error = std::get_if<std::exception_ptr>(&answer)) std::rethrow_exception(*error);
        co_return std::get<std::string>(answer);
    }
    // Tells the model that the answers above changed.
    void changed() { Q_EMIT diagnosticsContextChanged(); }
};

struct SampleDiagnostics {
    QTemporaryDir folder;
    std::shared_ptr<OrreryCore::UserDefaults> defaults = std::make_shared<OrreryCore::UserDefaults>();
    std::shared_ptr<SampleContext> context = std::make_shared<SampleContext>();
    // The real file system, under a fault plan the caller may fill.
    std::shared_ptr<OrreryCore::FaultyFileSystem> files = std::make_shared<OrreryCore::FaultyFileSystem>();
    std::shared_ptr<OrreryCore::DiagnosticLogStore> store;
    std::shared_ptr<OrreryAccount::DiagnosticSupportModel> model;

    SampleDiagnostics() {
        const std::filesystem::path root = folder.path().toStdString();
        store = OrreryCore::DiagnosticLogStore::make({root / "Logs", defaults, nullptr, 3600, nullptr, files});
        store->migrate();
        OrreryDiagnostics::DiagnosticArchive::Environment environment;
        environment.temporaryRoot = root / "tmp";
        model = OrreryAccount::DiagnosticSupportModel::create(
            context, store, defaults, std::nullopt, [] { return RavuzUzov::SystemClock::shared().now(); },
            OrreryAccount::DiagnosticSupportModel::Archiving::standard(environment));
    }
    ~SampleDiagnostics() { store->stop(); }
};

}  // namespace OrreryUI::TestSupport
