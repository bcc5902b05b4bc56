// The native authorization sheet: one request at a time, only its own sheet heard, and the
// sheet of this desktop reporting itself unavailable.
#include <gtest/gtest.h>

#include <QWindow>

#include "OrreryAccount/NativeAppleSignIn.h"
#include "OrreryCore/TestSupport/QtTasks.h"

namespace {

using namespace OrreryAccount;
using TaskTesting::await;
using Code = AuthorizationError::Code;

// Keeps every presentation; the test reports for it when it wants.
struct ScriptedSheet final : AuthorizationSheet {
    void present(const AppleIDRequest& request, QWindow* anchor, Report report) override {
        requests.push_back(request);
        anchors.push_back(anchor);
        reports.push_back(std::move(report));
    }
    std::vector<AppleIDRequest> requests;
    std::vector<QWindow*> anchors;
    std::vector<Report> reports;
};

std::optional<Code> errorCode(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const AuthorizationError& failure) {
        return failure.code;
    } catch (...) {
        return std::nullopt;
    }
}

// Starts `perform` and keeps its outcome once it ends.
struct Performing {
    std::optional<AppleAuthorization> authorization;
    std::exception_ptr error;
    bool ended = false;
    QCoro::Task<> task;
    Performing(NativeAppleSignIn& signIn, AppleIDRequest request) : task(run(signIn, std::move(request))) {}
    QCoro::Task<> run(NativeAppleSignIn& signIn, AppleIDRequest request) {
        try {
            authorization = co_await signIn.perform(std::move(request));
        } catch (...) {
            error = std::current_exception();
        }
        ended = true;
    }
};

const AppleIDRequest request{{AppleIDRequest::Scope::fullName, AppleIDRequest::Scope::email}, "digest", "state"};

TEST(NativeAppleSignIn, OneRequestAtATimeAndOnlyItsOwnSheetIsHeard) {
    QWindow window;
    auto sheets = std::make_shared<std::vector<std::shared_ptr<ScriptedSheet>>>();
    NativeAppleSignIn signIn(&window, [sheets] {
        sheets->push_back(std::make_shared<ScriptedSheet>());
        return sheets->back();
    });
    Performing first(signIn, request);
    ASSERT_EQ(sheets->size(), 1u);
    EXPECT_EQ(sheets->at(0)->requests, std::vector{request});
    EXPECT_EQ(sheets->at(0)->anchors, std::vector<QWindow*>{&window});
    EXPECT_TRUE(signIn.isPending());

    // A second request while one is pending fails at once and leaves the first running.
    Performing second(signIn, request);
    EXPECT_TRUE(second.ended);
    EXPECT_EQ(errorCode(second.error), Code::failed);
    EXPECT_EQ(sheets->size(), 1u);
    EXPECT_FALSE(first.ended);

    // Another sheet's report is dropped; the pending sheet's first report ends the call once.
    ScriptedSheet stranger;
    sheets->at(0)->reports[0](&stranger, AppleAuthorization{});
    EXPECT_FALSE(first.ended);
    const AppleAuthorization granted{AppleIDCredential{"apple.1", "state", {{'t'}}, std::nullopt, std::nullopt, {}}};
    sheets->at(0)->reports[0](sheets->at(0).get(), granted);
    sheets->at(0)->reports[0](sheets->at(0).get(),
                              std::make_exception_ptr(AuthorizationError(Code::canceled)));
    EXPECT_TRUE(first.ended);
    EXPECT_EQ(first.authorization, granted);
    EXPECT_FALSE(first.error);
    EXPECT_FALSE(signIn.isPending());

    // A cancelled sheet throws its own cancellation.
    Performing cancelled(signIn, request);
    sheets->at(1)->reports[0](sheets->at(1).get(), std::make_exception_ptr(AuthorizationError(Code::canceled)));
    EXPECT_EQ(errorCode(cancelled.error), Code::canceled);
}

TEST(NativeAppleSignIn, ThisDesktopHasNoSheet) {
    NativeAppleSignIn signIn(nullptr);
    try {
        await(signIn.perform(request));
        ADD_FAILURE() << "the sheet reported an authorization";
    } catch (const AuthorizationError& error) {
        EXPECT_EQ(error.code, Code::failed);
    }
    EXPECT_FALSE(signIn.isPending());
    // Without a window of its own and no focused window, it is anchored to one of its own.
    EXPECT_NE(signIn.presentationAnchor(), nullptr);
}

}  // namespace
