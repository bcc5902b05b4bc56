// A racer sent from one computer to another as a file, two game processes each over XDG folders
// of its own: A saves Mia through Qt's own file dialog, by its folder field and its name field,
// into a folder both can reach, and meets the error of a folder nobody may write into; B is
// started with that file, adds Mia behind the grown-up question and plays as her, its store then
// holding A's coins, wins, trophies and answers, and its send page's "Open a file…" opens the
// same sheet again through the dialog's folder field and the file's row.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

struct Game {
    QTemporaryDir folder;
    QProcess process;

    // Started in `workingFolder`, whose files the dialogs show first.
    void run(const QString& workingFolder, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString root = folder.path();
        environment.insert("XDG_DATA_HOME", root + "/data");
        environment.insert("XDG_CONFIG_HOME", root + "/config");
        environment.insert("XDG_CACHE_HOME", root + "/cache");
        environment.insert("XDG_RUNTIME_DIR", root + "/runtime");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
        environment.insert("RACER_UNDER_TESTS", "1");
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(workingFolder);
        process.start(QStringLiteral(RACER_SEND_PROBE), arguments);
        ASSERT_TRUE(process.waitForStarted());
    }
    std::string finish() {
        EXPECT_TRUE(process.waitForFinished(120'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput().toStdString();
    }
};

// The lines of Mia's progress a probe printed.
std::string progress(const std::string& steps) {
    std::string lines;
    std::size_t start = 0;
    while (start < steps.size()) {
        const std::size_t end = steps.find('\n', start);
        const std::string line = steps.substr(start, end - start);
        for (const char* key : {"coins ", "wins ", "course wins ", "cups ", "answers "}) {
            if (line.starts_with(key)) lines += line + "\n";
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

TEST(SendJourney, MiaSavedAsAFileOnOneComputerIsAddedOnAnother) {
    QTemporaryDir shared;
    Game a;
    a.run(a.folder.path(), {"send", shared.path()});  // its dialog starts elsewhere
    const std::string sent = a.finish();
    EXPECT_NE(sent.find("saved\n"), std::string::npos) << sent;
    EXPECT_NE(sent.find("error alert\n"), std::string::npos) << sent;
    ASSERT_NE(progress(sent).find("wins 1\n"), std::string::npos) << sent;

    Game b;
    b.run(shared.path(), {"receive", "Mia for Sam.kerbdash"});  // relative, as a file manager may pass it
    const std::string received = b.finish();
    EXPECT_NE(received.find("reopened\n"), std::string::npos) << received;
    EXPECT_EQ(progress(received), progress(sent));
}

}  // namespace
