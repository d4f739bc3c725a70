// The end of the calculator's output: a result lost to an earlier failed
// write is reported even when the last flush succeeds.
#include "close_stdout.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "stdio_capture.h"

namespace {

TEST(close_stdout, AWriteThatFailedEarlierIsAFailure) {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    int ends[2];
    ASSERT_TRUE(open_full_pipe(ends));
    dup2(ends[1], STDOUT_FILENO);
    std::fputs("lost\n", stdout);
    const bool failed = std::fflush(stdout) != 0;
    // Room again: the flush at the end succeeds, but the line was lost.
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    char drain[4096];
    while (read(ends[0], drain, sizeof drain) > 0) {
    }
    int status = 0;
    const std::string err = capture_stderr([&] { status = close_stdout(); });
    __fpurge(stdout);
    std::clearerr(stdout);
    dup2(saved, STDOUT_FILENO);
    for (int fd : {saved, ends[0], ends[1]}) close(fd);
    ASSERT_TRUE(failed);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.rfind("boilertemp: write error: ", 0), 0u) << err;
}

TEST(close_stdout, AllWrittenIsSuccess) {
    int status = -1;
    const std::string err = capture_stderr([&] {
        capture_stdout([&] {
            std::fputs("written\n", stdout);
            status = close_stdout();
        });
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "");
}

}  // namespace
