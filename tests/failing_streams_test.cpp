// The library on standard streams that fail: an output that is /dev/full,
// closed, or a full non-blocking pipe, and an input that is closed. Nothing
// hangs, nothing goes to the standard error stream, and a prompt still
// reads its reply when its output is lost.
#include <conval/conval.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "stdio_capture.h"

namespace {

enum class broken { full_device, closed, full_pipe };

void PrintTo(broken b, std::ostream* os) {
    *os << (b == broken::full_device ? "/dev/full" : b == broken::closed ? "closed" : "full pipe");
}

// Standard output pointed at a broken stream for the life of the object;
// what could not be written is dropped afterwards.
class broken_stdout {
public:
    explicit broken_stdout(broken how) : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        if (how == broken::full_device) {
            const int fd = open("/dev/full", O_WRONLY);
            dup2(fd, STDOUT_FILENO);
            close(fd);
        } else if (how == broken::closed) {
            close(STDOUT_FILENO);
        } else if (open_full_pipe(pipe_)) {
            dup2(pipe_[1], STDOUT_FILENO);
        }
    }
    ~broken_stdout() {
        __fpurge(stdout);
        std::clearerr(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        for (int fd : pipe_) {
            if (fd >= 0) close(fd);
        }
    }
    broken_stdout(const broken_stdout&) = delete;
    broken_stdout& operator=(const broken_stdout&) = delete;

private:
    int saved_;
    int pipe_[2] = {-1, -1};
};

class failing_output : public testing::TestWithParam<broken> {};

TEST_P(failing_output, ADisplayReturnsAndWritesNothingElsewhere) {
    const double value = 1234.5;
    const std::string err = capture_stderr([&] {
        const broken_stdout out(GetParam());
        for (int i = 0; i < 1000; ++i) conval::vpr("P", &value, "lf kPa\n");
    });
    EXPECT_EQ(err, "");
}

TEST_P(failing_output, APromptStillReadsAndStoresItsReply) {
    double first = 0;
    double second = 0;
    conval::reply replies[2] = {};
    std::string err;
    with_stdin("35\n\n", [&] {
        err = capture_stderr([&] {
            const broken_stdout out(GetParam());
            replies[0] = conval::vin("P", &first, "lf", 1.5, "psi");
            replies[1] = conval::vin("P", &second, "lf", 1.5, "psi");
        });
    });
    EXPECT_EQ(err, "");
    EXPECT_EQ(first, 35.0);
    EXPECT_EQ(replies[0], conval::reply::value);
    EXPECT_EQ(second, 1.5);
    EXPECT_EQ(replies[1], conval::reply::defaulted);
}

INSTANTIATE_TEST_SUITE_P(Outputs, failing_output,
                         testing::Values(broken::full_device, broken::closed, broken::full_pipe));

// A standard input that cannot be read (here a directory) is a read error:
// the default, and the prompt is shown all the same.
TEST(failing_input, AnUnreadableInputGivesTheDefault) {
    double pressure = 7;
    char name[40] = "boiler 1";
    conval::reply replies[2] = {};
    std::fflush(stdin);
    std::clearerr(stdin);  // an end met before would be met again at once
    const int saved = dup(STDIN_FILENO);
    const int directory = open("/", O_RDONLY | O_DIRECTORY);
    dup2(directory, STDIN_FILENO);
    close(directory);
    const std::string out = capture_stdout([&] {
        replies[0] = conval::vin("P", &pressure, "lf", 0, "psi");
        replies[1] = conval::vin("Name", name, "s", 0, "");
    });
    dup2(saved, STDIN_FILENO);
    close(saved);
    std::clearerr(stdin);
    EXPECT_EQ(out, "P [0 psi] ? Name [boiler 1] ? ");
    EXPECT_EQ(pressure, 0.0);
    EXPECT_STREQ(name, "boiler 1");
    EXPECT_EQ(replies[0], conval::reply::read_error);
    EXPECT_EQ(replies[1], conval::reply::read_error);
}

}  // namespace
