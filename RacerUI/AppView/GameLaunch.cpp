#include "RacerUI/AppView/GameLaunch.h"

#include <QUrl>

#include "OrreryCore/TemporaryFiles.h"
#include "RacerRendering/SharedArt/BundleImages.h"
#include "OrreryUI/Support/SupportDownloads.h"
#include "RacerServices/RacerDiagnostics.h"
#include "RacerUI/Kit/DesktopSettings.h"
#include "RacerUI/Kit/RacerArtItems.h"
#include "RacerUI/Kit/RacerEnvironment.h"
#include "RacerUI/AppDelegate/RacerEdition.h"
#include "RacerUI/AppView/RootController.h"
#include "RacerUI/Shell/RacerShellModel.h"
#include "RacerUI/AppServices/SoftwareUpdater.h"
#include "SumvaleSupport/SupportSetup.h"
#include "diagnostics/DiagnosticArchive.h"

namespace RacerUI {

GameLaunch::GameLaunch() = default;

GameLaunch::~GameLaunch() {
    SumvaleSupport::SupportSetup::setRegistrationFailureHandler({});
    engine_.reset();
    RootController::install(nullptr);
}

QQuickWindow* GameLaunch::launch(RavuzUzov::RacerTheme edition) {
    // The edition first: the delegate's support hookup stands over the edition's model.
    setEditionSelector(edition);
    delegate_.applicationWillFinishLaunching();
    // Remote push does not exist here: the support desk's registration fails at once, and the
    // delegate hears of it as the desktop would tell it.
    SumvaleSupport::SupportSetup::setRegistrationFailureHandler(
        [this](const std::string& error) { delegate_.didFailToRegisterForRemoteNotifications(error); });
    RacerShellModel::setQmlEdition(edition);
    RacerRendering::setBundleArtEdition(QString::fromUtf8(std::string(RavuzUzov::Json::rawValue(edition)).c_str()));
    std::vector<std::string> arguments;
    for (const auto& argument : QCoreApplication::arguments()) arguments.push_back(argument.toStdString());
    RacerServices::RacerDiagnostics::start(arguments);
    // Attachments an earlier run downloaded, and diagnostics reports it was sending when it
    // quit or crashed, left behind.
    OrreryUI::SupportDownloads::removeLeftBehind();
    OrreryCore::TemporaryFiles::removeLeftBehind(OrreryDiagnostics::DiagnosticArchive::folderPrefix);
    startSoftwareUpdater();

    root_ = std::make_unique<RootController>(RacerShellModel::forTheme(edition));
    RootController::install(root_.get());
    desktopSettings_ = std::make_unique<DesktopSettingsReader>(RacerEnvironment::shared());
    desktopSettings_->start();

    engine_ = std::make_unique<QQmlApplicationEngine>();
    installRacerKit(*engine_);
    engine_->load(QUrl(QString::fromUtf8(RootController::mainQmlUrl)));
    if (engine_->rootObjects().isEmpty()) return nullptr;
    return qobject_cast<QQuickWindow*>(engine_->rootObjects().constFirst());
}

}  // namespace RacerUI
