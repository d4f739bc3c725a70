// Several threads displaying and prompting at once: each display line and
// each prompt reaches standard output whole, and each reply is one whole
// line of standard input.
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "stdio_capture.h"

namespace {

constexpr int thread_count = 8;

template <class Fn>
void on_threads(Fn fn) {
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) threads.emplace_back(fn, t);
    for (std::thread& thread : threads) thread.join();
}

// A prompt that refuses its text lets go of standard output: another
// thread can take it at once.
TEST(threads, ARefusedPromptReleasesTheOutputsLock) {
    std::int16_t n = 5;
    capture_stdout([&] {
        EXPECT_EQ(conval_vin("n", &n, "x", 0, ""), CONVAL_REFUSED);
        int taken = -1;
        std::thread other([&] {
            taken = ftrylockfile(stdout);
            if (taken == 0) funlockfile(stdout);
        });
        other.join();
        EXPECT_EQ(taken, 0);
    });
}

TEST(threads, DisplayLinesNeverInterleave) {
    constexpr int lines = 4000;
    const std::string out = capture_stdout([] {
        on_threads([](int t) {
            const double value = 100000.5 + t;
            for (int i = 0; i < lines; ++i) conval::vpr("thread", &value, "lf kPa\n");
        });
    });
    std::map<std::string, int> seen;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
        ++seen[out.substr(at, end - at)];
    }
    std::map<std::string, int> expected;
    for (int t = 0; t < thread_count; ++t) expected["thread = 100,00" + std::to_string(t) + ".5 kPa"] = lines;
    EXPECT_EQ(seen, expected);
}

TEST(threads, PromptsAndRepliesStayWhole) {
    constexpr int prompts = 500;
    // Lines of one repeated digit: a reply put together from two lines
    // would mix digits.
    std::string input;
    for (int i = 0; i < thread_count * prompts; ++i)
        input += std::string(6, static_cast<char>('1' + i % 9)) + "\n";
    std::vector<std::vector<std::int32_t>> stored(thread_count);
    const std::string out = capture_stdout(input, [&] {
        on_threads([&](int t) {
            const std::string label = "t" + std::to_string(t);
            for (int i = 0; i < prompts; ++i) {
                std::int32_t value = 0;
                conval::vin(label.c_str(), &value, "ld", 5, "psi");
                stored[t].push_back(value);
            }
        });
    });
    std::map<std::string, int> seen;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find("] ? ", at);
        ASSERT_NE(end, std::string::npos) << out.substr(at, 40);
        ++seen[out.substr(at, end + 4 - at)];
        at = end + 4;
    }
    std::map<std::string, int> expected;
    for (int t = 0; t < thread_count; ++t) expected["t" + std::to_string(t) + " [5 psi] ? "] = prompts;
    EXPECT_EQ(seen, expected);
    std::set<std::int32_t> replies;
    for (const auto& values : stored) replies.insert(values.begin(), values.end());
    std::set<std::int32_t> whole_lines;
    for (int digit = 1; digit <= 9; ++digit) whole_lines.insert(digit * 111111);
    EXPECT_EQ(replies, whole_lines);
}

}  // namespace
