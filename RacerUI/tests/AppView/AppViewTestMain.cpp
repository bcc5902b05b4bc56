// The window's controller runs on the main thread of one QCoreApplication, like the game.
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class CoreApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { application_ = new QCoreApplication(argc_, argv_); }
    void TearDown() override { delete application_; }

private:
    int argc_ = 1;
    char name_[24] = "RacerUIAppViewTests";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication* application_ = nullptr;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new CoreApplicationEnvironment);

}  // namespace
