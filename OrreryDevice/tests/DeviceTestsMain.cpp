// The application object of the device tests and their private Secret Service, made once
// for the executable and before any test: the session bus is the private one from the start.
#include "PrivateSecretService.h"
#include "OrreryCore/TestSupport/QtTasks.h"

using TaskTesting::CoreApplication;

namespace OrreryDeviceTests {

PrivateSecretService* sharedSecretService = nullptr;

namespace {
class SecretServiceEnvironment : public ::testing::Environment {
public:
    void SetUp() override { sharedSecretService = new PrivateSecretService; }
    void TearDown() override {
        delete sharedSecretService;
        sharedSecretService = nullptr;
    }
};

const auto* const deviceTestsApplication = ::testing::AddGlobalTestEnvironment(new CoreApplication);
const auto* const deviceTestsSecretService = ::testing::AddGlobalTestEnvironment(new SecretServiceEnvironment);
}  // namespace

}  // namespace OrreryDeviceTests
