/*
 * Checks mathlib::log on both sides of its domain: zero and negative arguments must write one line
 * to stderr and return a fixed value, while positive ones and NaN must pass silently.
 */
#include "mathlib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "stdio_capture.h"

namespace {

// The most negative finite double, where std::log would give -infinity for zero.
constexpr double lowest = -1.7976931348623157e308;

struct bad_case {
    double x;
    const char* line;
};

class mathlib_bad_argument : public testing::TestWithParam<bad_case> {};

TEST_P(mathlib_bad_argument, WritesItsLineAndGoesOn) {
    double result = 0;
    EXPECT_EQ(capture_stderr([&] { result = mathlib::log(GetParam().x); }), GetParam().line);
    EXPECT_EQ(result, lowest);
}

// Negative zero compares equal to zero, so it gets the SING line, not the DOMAIN one.
INSTANTIATE_TEST_SUITE_P(
    ZeroAndBelow, mathlib_bad_argument,
    testing::Values(bad_case{0.0, "log: SING error\r\n"}, bad_case{-0.0, "log: SING error\r\n"},
                    bad_case{-1e-300, "log: DOMAIN error\r\n"},
                    bad_case{-std::numeric_limits<double>::infinity(), "log: DOMAIN error\r\n"}));

TEST(mathlib, GoodArgumentsGetTheStandardResultSilently) {
    const std::string err = capture_stderr([] {
        EXPECT_EQ(mathlib::log(1.0), 0.0);
        // 5e-324 is the smallest positive double, right beside the refused range.
        EXPECT_EQ(mathlib::log(5e-324), std::log(5e-324));
        EXPECT_TRUE(std::isnan(mathlib::log(std::nan(""))));
    });
    EXPECT_EQ(err, "");
}

}  // namespace
