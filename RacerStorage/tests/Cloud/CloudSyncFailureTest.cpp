// Every error of a sync step classified into the one failure value the controller acts on.

#include <cmath>

#include <gtest/gtest.h>

#include "OrreryCore/FileError.h"
#include "RacerStorage/Cloud/CloudSyncError.h"
#include "RacerStorage/Cloud/CloudSyncFailure.h"
#include "RacerStorage/Profile/StorageError.h"

namespace RacerStorage {
namespace {

CloudServiceError serviceError(std::int64_t code, std::optional<double> retryAfter = std::nullopt) {
    CloudServiceError error(code);
    error.retryAfterSeconds = retryAfter;
    return error;
}

// Wraps the parts in the given order, which matters because classification goes by the first part
// that decides.
CloudServiceError partial(std::vector<std::exception_ptr> parts) {
    CloudServiceError error(CloudServiceError::partialFailure);
    // Makes the list present even when no parts follow, which differs from a plain error of this
    // code that has no list.
    error.partialErrorsByItemID.emplace();
    int item = 0;
    for (auto& part : parts) error.partialErrorsByItemID->emplace_back("item-" + std::to_string(item++), part);
    return error;
}

// Parts are exception pointers, so errors of unrelated types fit in one list; the template keeps
// each error's own type, where a common base parameter would cut it down.
template <class E>
std::exception_ptr ptr(E error) {
    return std::make_exception_ptr(std::move(error));
}

TEST(CloudSyncFailureTest, ServiceCodesClassifyAsTheTableSays) {
    using F = CloudSyncFailure;
    // Only the busy cases carry the server's waiting time, and they keep it missing when none was
    // given. Codes without a case of their own keep their number, including 14, which partial
    // failures skip as a conflict.
    const std::vector<std::pair<CloudServiceError, F>> table = {
        {serviceError(3), F::network()},
        {serviceError(4), F::network()},
        {serviceError(20), F::network()},
        {serviceError(6, 12.5), F::busy(12.5)},
        {serviceError(6), F::busy(std::nullopt)},
        {serviceError(7, 30), F::busy(30)},
        {serviceError(23), F::busy(std::nullopt)},
        {serviceError(27, 1), F::busy(1)},
        {serviceError(9), F::accountUnavailable()},
        {serviceError(36), F::accountUnavailable()},
        {serviceError(25), F::iCloudFull()},
        {serviceError(14), F::other(14)},
        {serviceError(1), F::other(1)},
        {serviceError(26), F::other(26)},
        {serviceError(37), F::other(37)},
    };
    for (const auto& [error, expected] : table) {
        EXPECT_EQ(cloudSyncFailure(error), expected) << error.code;
    }
    // No stated delay is not the same as a delay of zero.
    EXPECT_NE(F::busy(std::nullopt), F::busy(0));
    // Delays compare as plain doubles, and NaN is unequal to itself.
    EXPECT_NE(F::busy(std::nan("")), F::busy(std::nan("")));
}

TEST(CloudSyncFailureTest, APartialFailureIsDecidedByItsFirstPartThatIsNoConflict) {
    using F = CloudSyncFailure;
    // Both conflicts are passed over, so the third part decides.
    EXPECT_EQ(cloudSyncFailure(partial({ptr(serviceError(14)), ptr(serviceError(14)), ptr(serviceError(25))})), F::iCloudFull());
    // With nothing but conflicts left, the failure keeps the outer error's code, 2.
    EXPECT_EQ(cloudSyncFailure(partial({ptr(serviceError(14)), ptr(serviceError(14))})), F::other(2));
    EXPECT_EQ(cloudSyncFailure(partial({})), F::other(2));
    EXPECT_EQ(cloudSyncFailure(serviceError(2)), F::other(2));  // no parts at all
    // Parts that are not service errors do not decide: the result is neither the -1 nor the
    // changed account that these errors give on their own.
    EXPECT_EQ(cloudSyncFailure(partial({ptr(std::runtime_error("x")), ptr(CloudSyncError::accountChanged())})), F::other(2));
    // A partial failure inside another is opened in turn, down to the code 4 that means a network
    // failure.
    EXPECT_EQ(cloudSyncFailure(partial({ptr(partial({ptr(serviceError(4))}))})), F::network());
}

TEST(CloudSyncFailureTest, OtherErrorsKeepTheirOwnCodes) {
    using F = CloudSyncFailure;
    EXPECT_EQ(cloudSyncFailure(CloudSyncError::accountChanged()), F::accountChanged());
    EXPECT_EQ(cloudSyncFailure(CloudSyncError::unavailableAccount()), F::accountUnavailable());
    // The same value as an undecided partial failure gives, so the number alone does not tell
    // which kind of error it came from.
    EXPECT_EQ(cloudSyncFailure(CloudSyncError::invalidRecord()), F::other(2));
    EXPECT_EQ(cloudSyncFailure(StorageError::payloadLimit()), F::other(10));
    EXPECT_EQ(cloudSyncFailure(StorageError::invalid("x")), F::other(0));
    EXPECT_EQ(cloudSyncFailure(OrreryCore::FileError::fromErrno(ENOSPC)), F::other(ENOSPC));
    EXPECT_EQ(cloudSyncFailure(std::runtime_error("x")), F::other(-1));
    // Anything can be thrown in C++, even an int; it must still end as a failure value and not
    // escape the classification.
    EXPECT_EQ(cloudSyncFailure(std::make_exception_ptr(42)), F::other(-1));
}

// The waiting time is left out of the busy text, while the code stays in the other text because
// nothing else there identifies the error.
TEST(CloudSyncFailureTest, LogWordsNameTheCaseOnly) {
    EXPECT_EQ(CloudSyncFailure::other(-1).logDescription(), "other(-1)");
    EXPECT_EQ(CloudSyncFailure::busy(30).logDescription(), "busy");
    EXPECT_EQ(CloudSyncFailure::iCloudFull().logDescription(), "iCloudFull");
    EXPECT_EQ(CloudSyncFailure::accountChanged().logDescription(), "accountChanged");
}

}  // namespace
}  // namespace RacerStorage
