// Another launch of the game, for the single-instance tests.
//   forward <socket> [arguments…]  hands the arguments that name files (made absolute
//                                  against the working folder) to the running game, as
//                                  the game's own start does, and the sign-in callback
//                                  addresses among them; exits 0 when acknowledged,
//                                  1 when not, 3 when no game was running, 4 without a channel.
//   serve <socket>                 becomes the running game: writes "listening", then a line
//                                  "open <path>" or "show" for each thing received.
#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "RacerUI/AppServices/SingleInstance.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) return 2;
    RacerUI::SingleInstance instance(arguments[2]);

    if (arguments[1] == QLatin1String("forward")) {
        const QStringList files = RacerUI::SingleInstance::openedFiles(arguments.mid(3), QDir::currentPath());
        const QStringList callbacks =
            RacerUI::SingleInstance::callbackAddresses(arguments.mid(3), QStringLiteral("com.tindle.sumvale.kerbdash.auth"));
        switch (instance.start(files, callbacks)) {
            case RacerUI::SingleInstance::Start::forwarded:
                return 0;
            case RacerUI::SingleInstance::Start::failed:
                std::fprintf(stderr, "%s\n", instance.errorString().toLocal8Bit().constData());
                return 1;
            case RacerUI::SingleInstance::Start::primary:
                return 3;
            case RacerUI::SingleInstance::Start::alone:
                return 4;
        }
        return 2;
    }

    if (instance.start({}) != RacerUI::SingleInstance::Start::primary) return 3;
    QObject::connect(&instance, &RacerUI::SingleInstance::fileOpened, [](const QString& path) {
        std::printf("open %s\n", QFile::encodeName(path).constData());
        std::fflush(stdout);
    });
    QObject::connect(&instance, &RacerUI::SingleInstance::showRequested, [] {
        std::printf("show\n");
        std::fflush(stdout);
    });
    std::printf("listening\n");
    std::fflush(stdout);
    return application.exec();
}
