// The whole game from a first launch, as separate launches over one set of XDG folders: the
// intro, a racer created behind the grown-up question, the launch pad; a later launch straight
// to the launch pad; and a second launch while another holds the saves.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the probe program as separate child processes, one per launch, and judges each by its exit
// code and the lines it prints. The launches of a test meet in the XDG folders under one temporary
// directory, so what a later launch shows again must have been kept there. start() begins a step
// and finish() waits for its end and returns the output not yet read, while waitForLine() holds
// the test until a running probe reports a state. The fixture is new for each test, which is why
// each test begins with the "first" step.
class Journey : public ::testing::Test {
protected:
    Journey() {
        // The probe inherits the system's variables, and the inserts below replace the XDG ones,
        // so that a test run does not use the saves of whoever runs it.
        environment = QProcessEnvironment::systemEnvironment();
        const QString root = folder.path();
        environment.insert("XDG_DATA_HOME", root + "/data");
        environment.insert("XDG_CONFIG_HOME", root + "/config");
        environment.insert("XDG_CACHE_HOME", root + "/cache");
        environment.insert("XDG_RUNTIME_DIR", root + "/runtime");
        // With these two the probe draws without a display or a graphics card.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
    }

    void start(QProcess& process, const char* step) {
        process.setProcessEnvironment(environment);
        process.setProgram(QStringLiteral(RACER_JOURNEY_PROBE));
        process.setArguments({QString::fromLatin1(step)});
        process.start();
        ASSERT_TRUE(process.waitForStarted()) << step;
    }

    // Reads the probe's output until the line appears or the probe ends.
    static bool waitForLine(QProcess& process, const QByteArray& line) {
        // Output arrives in pieces of any size, so they are joined: "rea" and then "dy\n" still
        // match. What is read here is gone from the process, and finish() returns only what
        // follows.
        QByteArray seen;
        while (!seen.contains(line + "\n")) {
            // The minute is for each wait, not for the whole search.
            if (!process.waitForReadyRead(60'000)) return false;
            seen += process.readAllStandardOutput();
        }
        return true;
    }

    static std::string finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(60'000));
        // The exit code means something only after a normal exit, so a crash is checked for first.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput().toStdString();
    }

    QTemporaryDir folder;
    QProcessEnvironment environment;
};

TEST_F(Journey, FirstLaunchToTheLaunchPadThenALaterLaunchAndALockedStore) {
    QProcess first;
    start(first, "first");
    const std::string firstSteps = finish(first);
    EXPECT_NE(firstSteps.find("the tile leads to the launch pad"), std::string::npos) << firstSteps;

    QProcess again;
    start(again, "again");
    finish(again);

    QProcess holder;
    start(holder, "hold");
    // The holder must report before the next launch starts, or the two would race for the saves.
    ASSERT_TRUE(waitForLine(holder, "ready")) << holder.readAllStandardError().toStdString();
    QProcess locked;
    start(locked, "locked");
    ASSERT_TRUE(waitForLine(locked, "recovery")) << locked.readAllStandardError().toStdString();

    // The holder has to end before the retry is sent; otherwise the retry could still find the
    // saves held.
    holder.write("done\n");
    finish(holder);
    locked.write("retry\n");
    const std::string lockedSteps = finish(locked);
    EXPECT_NE(lockedSteps.find("opened"), std::string::npos) << lockedSteps;
}

// The lines the practice steps print at their end: coins, counts and the typed draft.
std::string progress(const std::string& steps) {
    const auto start = steps.find("coins ");
    // Without this check substr would throw when the line is missing.
    return start == std::string::npos ? std::string() : steps.substr(start);
}

TEST_F(Journey, PracticeAnswersAreKeptAfterQuitting) {
    QProcess first;
    start(first, "first");
    finish(first);

    QProcess practice;
    start(practice, "practice");
    const std::string practised = finish(practice);
    // The line break closes the match: "draft 1\n" does not accept "draft 12".
    for (const char* line : {"a typed answer is right and earns coins", "a clicked answer is right and earns coins",
                             "a wrong answer, then the right one", "counts 3 2 1\n", "draft 1\n"}) {
        EXPECT_NE(practised.find(line), std::string::npos) << line << "\n" << practised;
    }

    QProcess again;
    start(again, "practiceAgain");
    const std::string reopened = finish(again);
    // Two empty strings would be equal, so the comparison below needs proof that there was
    // something to keep.
    EXPECT_FALSE(progress(practised).empty());
    EXPECT_EQ(progress(reopened), progress(practised));
}

TEST_F(Journey, NewStickersPeelOntoPracticeAndLeaveWithTheirMoment) {
    QProcess first;
    start(first, "first");
    finish(first);

    QProcess stickers;
    start(stickers, "stickers");
    const std::string steps = finish(stickers);
    for (const char* line : {"the first answer's sticker peels onto the practice screen",
                             "leaving mid-card ends the moment and it does not come back",
                             "the next sticker's card goes when its time is up"}) {
        EXPECT_NE(steps.find(line), std::string::npos) << line << "\n" << steps;
    }
}

}  // namespace
