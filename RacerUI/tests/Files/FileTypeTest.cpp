// The racer file's type as the desktop's MIME database knows it. The test runs twice, over a
// data path without and with the shared-mime-info package this build makes
// (RACER_FILE_TYPE_INSTALLED says which), since the database is read once per process.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMimeDatabase>

#include "RacerUI/Files/RacerFileType.h"

namespace {

using RacerUI::RacerFileType;
using RavuzUzov::RacerTheme;

TEST(RacerFileType, EachEditionsTypeAndWhetherTheDesktopKnowsIt) {
    int argc = 1;
    char name[] = "file-type-tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const bool installed = qgetenv("RACER_FILE_TYPE_INSTALLED") == "1";

    EXPECT_EQ(RacerUI::playerFileType(RacerTheme::street),
              (RacerFileType{"com.tindle.sumvale.kerbdash.player", "application/x-kerbdash-player", "kerbdash",
                             "application/json", installed}));
    // The space edition's type comes with its own package, which this build does not make.
    EXPECT_EQ(RacerUI::playerFileType(RacerTheme::space),
              (RacerFileType{"com.tindle.sumvale.orbitdash.player", "application/x-orbitdash-player", "orbitdash",
                             "application/json", false}));
    if (!installed) return;
    // The package names the glob and the JSON parent the desktop opens such files by.
    const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(QStringLiteral("Mia.kerbdash"), QMimeDatabase::MatchExtension);
    EXPECT_EQ(type.name(), "application/x-kerbdash-player");
    EXPECT_TRUE(type.inherits(QStringLiteral("application/json")));
    EXPECT_EQ(type.comment(), "Kerb Dash racer file");
}

}  // namespace
