// The racer-file screens' tests run on the main thread of one QCoreApplication, like the game.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

namespace {

class CoreApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "RacerUIFilesTests";
        static char* argv[] = {name, nullptr};
        application_ = new QCoreApplication(argc, argv);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        delete application_;
        application_ = nullptr;
    }

private:
    QCoreApplication* application_ = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment);

}  // namespace
