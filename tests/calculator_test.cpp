// One run of the calculator in the process: what it gives back when its
// input fails.
#include "calculator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "stdio_capture.h"

namespace {

// A stream whose every read fails and leaves errno as it found it.
ssize_t read_failing_silently(void*, char*, std::size_t) { return -1; }

TEST(calculator, AFailedReadWithoutAReasonIsAnInputError) {
    cookie_io_functions_t io{};
    io.read = read_failing_silently;
    std::FILE* failing = fopencookie(nullptr, "r", io);
    ASSERT_NE(failing, nullptr);
    std::FILE* const saved = stdin;
    stdin = failing;
    int reason = -1;
    const std::string out = capture_stdout([&] {
        errno = 0;
        reason = run_calculator();
    });
    stdin = saved;
    std::fclose(failing);
    EXPECT_EQ(reason, EIO);
    EXPECT_EQ(out, "Boiler Gage Pressure [0 psi] ? Water temperature = 100 degC = 212 degF\n");
}

}  // namespace
