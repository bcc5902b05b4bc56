/*
 * Checks that, once the policy is set, writing to a broken pipe reports an error instead of ending
 * the process.
 */
#include "OrreryCore/OrreryProcessPolicy.h"

#include <cerrno>
#include <unistd.h>

#include <gtest/gtest.h>

namespace OrreryCore {
namespace {

TEST(OrreryProcessPolicy, WritingToAClosedPipeFailsInsteadOfEndingTheProcess) {
    OrreryProcessPolicy::ignoreBrokenPipes();
    OrreryProcessPolicy::ignoreBrokenPipes();  // a second call changes nothing
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // With no reader left, the write below raises SIGPIPE, whose default action ends the process.
    close(fds[0]);
    errno = 0;
    const char byte = 'x';
    EXPECT_EQ(write(fds[1], &byte, 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(fds[1]);
}

}  // namespace
}  // namespace OrreryCore
