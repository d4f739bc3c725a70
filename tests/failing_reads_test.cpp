// Reads that fail in the middle of a line. One that was interrupted by a
// signal or found no data yet goes on with the same line; any other failure
// is a read error, and the rest of the line it broke goes with it: either
// way each later prompt reads its own line.
#include <conval/conval.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <stdio_ext.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "memory_stream.h"
#include "stdio_capture.h"

namespace {

// One step of a scripted stream: a text, given over as many reads as it
// takes, or (text null) one read that fails with errno set to error (left
// as it was for 0).
struct step {
    const char* text;
    int error;
};

struct script {
    std::vector<step> steps;
    std::size_t at = 0;
    std::size_t offset = 0;
};

ssize_t read_script(void* cookie, char* buffer, std::size_t size) {
    auto* s = static_cast<script*>(cookie);
    if (s->at == s->steps.size()) return 0;
    const step& next = s->steps[s->at];
    if (next.text == nullptr) {
        ++s->at;
        if (next.error != 0) errno = next.error;
        return -1;
    }
    const std::size_t left = std::strlen(next.text) - s->offset;
    const std::size_t n = std::min(size, left);
    std::memcpy(buffer, next.text + s->offset, n);
    s->offset += n;
    if (n == left) {
        ++s->at;
        s->offset = 0;
    }
    return static_cast<ssize_t>(n);
}

std::FILE* open_script(script& s) {
    cookie_io_functions_t io{};
    io.read = read_script;
    return fopencookie(&s, "r", io);
}

step fails(int error) { return {nullptr, error}; }

// What a prompt for a string gave: its reply, the text it left, and whether
// the stream's error flag stood after it.
struct outcome {
    conval::reply reply;
    const char* text;
    bool error_flag;
};

struct script_case {
    const char* name;
    std::vector<step> steps;
    outcome prompts[3];
    int reason;  // errno after each read error
};

constexpr conval::reply value = conval::reply::value;
constexpr conval::reply read_error = conval::reply::read_error;
constexpr conval::reply end = conval::reply::end_of_input;
constexpr conval::reply cut = conval::reply::extra_text;  // a line longer than the reply kept

const std::string thirty(30, 'a');
const std::string twenty(20, 'b');

const script_case script_cases[] = {
    {"EIO mid-line",
     {{"12", 0}, fails(EIO), {"3\n45\n67\n", 0}},
     {{read_error, "-", true}, {value, "45", true}, {value, "67", true}},
     EIO},
    {"EINTR mid-line",
     {{"12", 0}, fails(EINTR), {"3\n45\n67\n", 0}},
     {{value, "123", false}, {value, "45", false}, {value, "67", false}},
     0},
    {"EAGAIN mid-line, no descriptor",
     {{"12", 0}, fails(EAGAIN), {"3\n45\n67\n", 0}},
     {{value, "123", false}, {value, "45", false}, {value, "67", false}},
     0},
    {"EIO before the first byte leaves the line whole",
     {fails(EIO), {"12\n45\n", 0}},
     {{read_error, "-", true}, {value, "12", true}, {value, "45", true}},
     EIO},
    {"EINTR before the first byte",
     {fails(EINTR), {"12\n45\n", 0}},
     {{value, "12", false}, {value, "45", false}, {end, "-", false}},
     0},
    {"EIO between lines",
     {{"12\n", 0}, fails(EIO), {"45\n", 0}},
     {{value, "12", false}, {read_error, "-", true}, {value, "45", true}},
     EIO},
    {"a read that goes on leaves a flag that stood",
     {fails(EIO), {"12", 0}, fails(EINTR), {"3\n", 0}},
     {{read_error, "-", true}, {value, "123", true}, {end, "-", true}},
     EIO},
    {"EIO mid-line, then the end",
     {{"12", 0}, fails(EIO)},
     {{read_error, "-", true}, {end, "-", true}, {end, "-", true}},
     EIO},
    {"EIO mid-line, the rest interrupted",
     {{"12", 0}, fails(EIO), {"3", 0}, fails(EINTR), {"4\n56\n", 0}},
     {{read_error, "-", true}, {value, "56", true}, {end, "-", true}},
     EIO},
    {"EIO mid-line, the rest stopped by the next failure",
     {{"12", 0}, fails(EIO), {"3", 0}, fails(EIO), {"4\n56\n", 0}},
     {{read_error, "-", true}, {value, "4", true}, {value, "56", true}},
     EIO},
    {"a failure without a reason mid-line",
     {{"12", 0}, fails(0), {"3\n45\n", 0}},
     {{read_error, "-", true}, {value, "45", true}, {end, "-", true}},
     0},
    {"interrupted past the cut at 39",
     {{thirty.c_str(), 0}, fails(EINTR), {twenty.c_str(), 0}, fails(EAGAIN), {"c\n45\n", 0}},
     {{cut, "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbbbbbbb", false}, {value, "45", false}, {end, "-", false}},
     0},
    {"interrupted between CR and LF",
     {{"12\r", 0}, fails(EINTR), {"\n45\n", 0}},
     {{value, "12", false}, {value, "45", false}, {end, "-", false}},
     0},
};

TEST(failing_reads, EachPromptReadsItsOwnLine) {
    for (const script_case& c : script_cases) {
        SCOPED_TRACE(c.name);
        script s{c.steps};
        std::FILE* in = open_script(s);
        ASSERT_NE(in, nullptr);
        memory_stream out;
        for (const outcome& expected : c.prompts) {
            char name[40] = "-";
            // An errno that a failure which gives no reason would leave
            // standing, taken for one that goes on, would glue the lines.
            errno = EINTR;
            const conval::reply r = conval::vin(in, out.get(), "Name", name, "s", 0, "");
            const int reason = errno;
            EXPECT_EQ(r, expected.reply);
            EXPECT_STREQ(name, expected.text);
            EXPECT_EQ(std::ferror(in) != 0, expected.error_flag);
            if (r == read_error) {
                EXPECT_EQ(reason, c.reason);
            }
        }
        std::fclose(in);
    }
}

// The stream through the C call, for numbers.
TEST(failing_reads, TheCCallDropsTheBrokenLineToo) {
    script s{{{"12", 0}, fails(EIO), {"3\n45\n67\n", 0}}};
    std::FILE* in = open_script(s);
    ASSERT_NE(in, nullptr);
    memory_stream out;
    double values[3] = {7, 7, 7};
    int replies[3] = {};
    for (int i = 0; i < 3; ++i) replies[i] = conval_fvin(in, out.get(), "P", &values[i], "lf", 1.5, "psi");
    std::fclose(in);
    EXPECT_EQ(replies[0], CONVAL_READ_ERROR);
    EXPECT_EQ(values[0], 1.5);
    EXPECT_EQ(replies[1], CONVAL_VALUE);
    EXPECT_EQ(values[1], 45.0);
    EXPECT_EQ(replies[2], CONVAL_VALUE);
    EXPECT_EQ(values[2], 67.0);
}

// The system call that a thread sleeps in, from /proc: -1 when it runs or
// this cannot be seen.
long sleeping_call(pid_t tid) {
    std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/syscall");
    std::string first;
    if (!(file >> first) || first.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stol(first);
}

// Whether the tests can see what call a thread sleeps in: the file shows
// the read of itself for the thread that reads it.
bool sleeping_calls_seen() { return sleeping_call(gettid()) == SYS_read; }

// The calls that a read of a pipe sleeps in, and those that a wait for
// data does (poll, which some systems have only as ppoll).
constexpr long read_calls[] = {SYS_read};
#ifdef SYS_poll
constexpr long poll_calls[] = {SYS_poll, SYS_ppoll};
#else
constexpr long poll_calls[] = {SYS_ppoll};
#endif

// Waits until the thread sleeps in one of the calls, or done is set.
void wait_until_sleeping(pid_t tid, std::span<const long> calls, const std::atomic<bool>& done) {
    while (!done && std::find(calls.begin(), calls.end(), sleeping_call(tid)) == calls.end())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void note_interruption(int) { interrupted = true; }

// A blocking pipe that holds half a line when the read begins; a signal
// whose handler is installed without SA_RESTART interrupts the read that
// waits for the rest, which comes after the handler has run.
TEST(failing_reads, ASignalInTheMiddleOfALineKeepsItOneReply) {
    if (!sleeping_calls_seen()) GTEST_SKIP() << "/proc does not show the calls a thread sleeps in";
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::FILE* in = fdopen(ends[0], "r");
    ASSERT_NE(in, nullptr);
    struct sigaction handler {};
    handler.sa_handler = note_interruption;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = 0;
    struct sigaction saved {};
    ASSERT_EQ(sigaction(SIGUSR1, &handler, &saved), 0);
    interrupted = false;
    ASSERT_EQ(write(ends[1], "12", 2), 2);
    const pid_t reader_tid = gettid();
    const pthread_t reader = pthread_self();
    std::atomic<bool> done{false};
    std::thread writer([&] {
        // The read sleeps for the rest of the line only once "12" is taken.
        wait_until_sleeping(reader_tid, read_calls, done);
        if (!done) pthread_kill(reader, SIGUSR1);
        while (!done && !interrupted) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        (void)!write(ends[1], "3\n45\n", 5);
    });
    memory_stream out;
    double first = 7;
    double second = 7;
    const conval::reply r1 = conval::vin(in, out.get(), "P", &first, "lf", 1.5, "psi");
    done = true;
    const conval::reply r2 = conval::vin(in, out.get(), "P", &second, "lf", 1.5, "psi");
    writer.join();
    sigaction(SIGUSR1, &saved, nullptr);
    std::fclose(in);
    close(ends[1]);
    EXPECT_TRUE(interrupted);
    EXPECT_EQ(r1, conval::reply::value);
    EXPECT_EQ(first, 123.0);
    EXPECT_EQ(r2, conval::reply::value);
    EXPECT_EQ(second, 45.0);
}

// Standard input on a non-blocking pipe that holds half a line: the read
// waits for the rest, which a writer puts in once it sleeps, and the next
// prompt reads the next line.
TEST(failing_reads, ANonBlockingInputWaitsForTheRestOfTheLine) {
    if (!sleeping_calls_seen()) GTEST_SKIP() << "/proc does not show the calls a thread sleeps in";
    std::fflush(stdin);
    std::clearerr(stdin);  // an end met before would be met again at once
    const int saved = dup(STDIN_FILENO);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    dup2(ends[0], STDIN_FILENO);
    ASSERT_EQ(write(ends[1], "12", 2), 2);
    const pid_t reader_tid = gettid();
    std::atomic<bool> done{false};
    std::thread writer([&] {
        wait_until_sleeping(reader_tid, poll_calls, done);
        (void)!write(ends[1], "3\n45\n", 5);
    });
    double first = 7;
    double second = 7;
    conval::reply replies[2] = {};
    bool flag_after_wait = true;
    const std::string out = capture_stdout([&] {
        replies[0] = conval::vin("P", &first, "lf", 1.5, "psi");
        done = true;
        flag_after_wait = std::ferror(stdin) != 0;
        replies[1] = conval::vin("P", &second, "lf", 1.5, "psi");
    });
    writer.join();
    dup2(saved, STDIN_FILENO);
    for (int fd : {saved, ends[0], ends[1]}) close(fd);
    __fpurge(stdin);
    std::clearerr(stdin);
    EXPECT_EQ(out, "P [1.5 psi] ? P [1.5 psi] ? ");
    EXPECT_EQ(replies[0], conval::reply::value);
    EXPECT_EQ(first, 123.0);
    EXPECT_FALSE(flag_after_wait);
    EXPECT_EQ(replies[1], conval::reply::value);
    EXPECT_EQ(second, 45.0);
}

}  // namespace
