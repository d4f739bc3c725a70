#include <conval/conval.h>
#include <gtest/gtest.h>

#include <limits>

#include "stdio_capture.h"

namespace {

struct double_case {
    double value;
    const char* text;
    int decimals;
};

void PrintTo(const double_case& c, std::ostream* os) { *os << c.value << " with \"" << c.text << '"'; }

class ndec_double : public testing::TestWithParam<double_case> {};

TEST_P(ndec_double, FindsTheFewestDecimals) {
    const double value = GetParam().value;
    EXPECT_EQ(conval::ndec(&value, conval::runtime_text(GetParam().text)), GetParam().decimals);
}

INSTANTIATE_TEST_SUITE_P(Doubles, ndec_double,
                         testing::Values(double_case{0.1, "lf", 1}, double_case{2.0 / 3, "lf", 9},
                                         double_case{1.5e-10, "lf", 0},  // the text 0 is within 1e-9
                                         double_case{100.0 / 3, "le", 10}, double_case{0.0, "lf", 0},
                                         double_case{0.000123, "le", 2}, double_case{12000, "lg", 2},
                                         double_case{1e300, "lf", 0},  // all 301 digits, read back exactly
                                         double_case{-std::numeric_limits<double>::max(), "lf", 0},
                                         double_case{0.25, "lE", 1},   // 2.5E-01: decimals of the mantissa
                                         double_case{0.5, "\nlf", 1},  // the letter is found past other text
                                         double_case{std::numeric_limits<double>::infinity(), "lf", 10},
                                         double_case{std::numeric_limits<double>::quiet_NaN(), "lf", 10}));

struct float_case {
    float value;
    const char* text;
    int decimals;
};

void PrintTo(const float_case& c, std::ostream* os) { *os << c.value << " with \"" << c.text << '"'; }

class ndec_float : public testing::TestWithParam<float_case> {};

TEST_P(ndec_float, ReadsBackAsAFloat) {
    const float value = GetParam().value;
    EXPECT_EQ(conval::ndec(&value, conval::runtime_text(GetParam().text)), GetParam().decimals);
}

INSTANTIATE_TEST_SUITE_P(Floats, ndec_float,
                         testing::Values(float_case{0.1f, "f", 1},      // not the 9 of a double
                                         float_case{1.0f / 3, "f", 8},  // 0.33333334
                                         float_case{std::numeric_limits<float>::max(), "f", 0},
                                         // 0 lies 9.99999972e-10 from the float nearest 1e-9:
                                         // within the tolerance, by less than the float's gap
                                         float_case{1e-9f, "f", 0}, float_case{-1e-9f, "f", 0}));

// The tolerance is strict: a text exactly 1e-9 away is too far.
TEST(ndec, TheToleranceIsStrict) {
    const double tiny = 1e-9;
    EXPECT_EQ(conval::ndec(&tiny, "lf"), 9);
    char out[32];
    ASSERT_GT(conval::to_text(&tiny, "lf", out, sizeof out), 0);
    EXPECT_STREQ(out, "0.000000001");
    const double negative = -1e-9;
    ASSERT_GT(conval::to_text(&negative, "lf", out, sizeof out), 0);
    EXPECT_STREQ(out, "-0.000000001");
}

// Through void*, the text's kind says that the value is a float.
TEST(ndec, AnUntypedFloatIsReadAsAFloat) {
    const float tenth[2] = {0.1f, 0};
    const float two_thirds[2] = {2.0f / 3, 0};
    EXPECT_EQ(conval_ndec(tenth, "f"), 1);
    EXPECT_EQ(conval_ndec(two_thirds, "f"), 7);
    EXPECT_EQ(conval_ndec(two_thirds, "e"), 6);  // 6.666667e-01
}

TEST(ndec, TextWithoutAFloatingLetterGivesZeroAndReadsNothing) {
    // The value is never read: a one-byte variable would be read past otherwise.
    const char tiny = 'x';
    const void* value = &tiny;
    std::string out = capture_stdout([&] {
        EXPECT_EQ(conval::ndec(value, "d"), 0);
        EXPECT_EQ(conval::ndec(value, ""), 0);
    });
    EXPECT_EQ(out, "");
}

}  // namespace
