#include <gtest/gtest.h>

#include <limits>

#include "display_case.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Engineering, vpr_display,
    testing::Values(
        display_case{"", typed(0.000123), "le", "123 E-6"},
        display_case{"", typed(12345.0), "le", "12.345 E3"},
        display_case{"", typed(-0.00000005), "le", "-50 E-9"},
        display_case{"", typed(-4500.0), "lE", "-4.5 E3"},
        display_case{"", typed(6.02214076e23), "le", "602.214076 E21"},
        display_case{"", typed(1.602176634e-19), "le", "160.2176634 E-21"},
        display_case{"", typed(100.0 / 3), "le", "33.333333333 E0"},
        display_case{"", typed(12345.678), "%.2le", "12.345678 E3"},    // not the caller's precision
        display_case{"", typed(12345.678), "%12.2le", "12.345678 E3"},  // nor width
        display_case{"", typed(12345.678), "%le\n", "12.345678 E3\n"},
        display_case{"", typed(100.0), "lf deg", "100 E0 deg"},  // the e of the unit
        display_case{"", typed(12000.0), "lg", "12 E3"}, display_case{"", typed(12345.0), "lg", "12,345"},
        display_case{"", typed(100.0), "lg", "100 E0"}, display_case{"", typed(1.5e10), "lg", "15 E9"},
        display_case{"", typed(0.000123), "lg", "0.000123"},
        display_case{"", typed(0.000015), "lg", "15 E-6"},
        display_case{"", typed(1234567.0f), "g", "1,234,567"},
        display_case{"", typed(0.000123f), "e", "123 E-6"},
        display_case{"", typed(0.000075f), "e", "75.00001 E-6"},  // the float's own error
        display_case{"", typed(999.9999999999), "le", "1,000 E0"},
        display_case{"", typed(999999.9999999999), "le", "1,000 E3"},
        display_case{"T", typed(0.000123), "le A\n", "T = 123 E-6 A\n"},
        // g takes an exponent below 1e-4, not at 1e-4 after rounding.
        display_case{"", typed(9.99999999e-5), "lg", "0.0001"},
        display_case{"", typed(9.9e-6), "lg", "9.9 E-6"},
        // An e before the conversion counts as one after it does.
        display_case{"", typed(100.0), "e=%lf", "100 E0"},
        display_case{"", typed(2.5), "Te%lf", "2.5 E0"},       // the last character before the "%"
        display_case{"", typed(1234.5), "lfe", "1.2345 E3e"},  // the first character after the letter
        display_case{"", typed(1234.5), "%lfE", "1.2345 E3E"},
        display_case{"", typed(1234.5), "lf E", "1.2345 E3 E"}));  // a capital E in the unit

INSTANTIATE_TEST_SUITE_P(
    EngineeringEdges, vpr_display,
    testing::Values(display_case{"", typed(0.0), "le", "0 E0"},
                    display_case{"", typed(-0.0), "le m", "0 E0 m"},
                    display_case{"", typed(0.0f), "E", "0 E0"},
                    display_case{"", typed(0.0), "lf deg", "0 E0 deg"},
                    display_case{"", typed(0.0), "lg", "0"},  // no exponent, no re-format
                    display_case{"", typed(inf), "le", "inf"}, display_case{"", typed(-inf), "lE", "-INF"},
                    display_case{"", typed(inf), "lf deg", "inf deg"},
                    display_case{"", typed(std::numeric_limits<double>::quiet_NaN()), "le", "nan"},
                    display_case{"", typed(5e-324), "le", "4.940656458 E-324"},
                    display_case{"", typed(2.5e-310), "le", "250 E-312"},
                    // 10^309 is beyond a double: the first exponent whose
                    // power of ten is taken in long double.
                    display_case{"", typed(1.5e-309), "le", "1.5 E-309"},
                    display_case{"", typed(std::numeric_limits<double>::max()), "le", "179.769313486 E306"},
                    display_case{"", typed(std::numeric_limits<float>::denorm_min()), "e", "1.4012985 E-45"},
                    display_case{"", typed(12345.0), "x=%le", "12.345 E3"},  // only the trailing text follows
                    display_case{"", typed(12345.0), "%le %%", "12.345 E3 %"},
                    display_case{"", typed(1000.0), "lf deg 1000", "1 E3 deg 1000"}));

// %g writes an exponent for every precision below 1e-5 and from 1e10, and
// around those magnitudes as the precision found rounds the value.
INSTANTIATE_TEST_SUITE_P(
    GeneralExponentEdges, vpr_display,
    testing::Values(display_case{"", typed(0x1.4f8b588e368f0p-17), "lg", "10 E-6"},  // just below 1e-5
                    display_case{"", typed(1e-5), "lg", "10 E-6"},
                    display_case{"", typed(9.99995e-6), "lg", "9.99995 E-6"},
                    display_case{"", typed(9.99995e-6f), "g", "9.999949 E-6"},
                    display_case{"", typed(1e-4), "lg", "0.0001"},
                    display_case{"", typed(-2.5e-7), "lg", "-250 E-9"},
                    display_case{"", typed(9999999999.0), "lg", "9,999,999,999"},
                    display_case{"", typed(9999999999.5), "lg", "10 E9"},  // rounded to 10 digits
                    display_case{"", typed(1e10), "lg", "10 E9"},
                    display_case{"", typed(1e10f), "G", "10 E9"},
                    display_case{"", typed(123456789.0f), "g", "123.45679 E6"}));

// Whether a number carries an exponent is decided on its whole text, before
// the text is cut to its buffer, and after %g has rounded it.
INSTANTIATE_TEST_SUITE_P(
    ExponentBeforeTheCut, vpr_display,
    testing::Values(display_case{"V", typed(1e-30), "%.509le", "V = 1 E-30"},
                    display_case{"V", typed(1e-30), "%.600lg", "V = 1 E-30"},
                    display_case{"V", typed(2.5), "%.600le", "V = 2.5 E0"},
                    display_case{"V", typed(2.5), "%500lf deg", "V = 2.5 E0 deg"},  // the unit's e, cut off
                    display_case{"V", typed(99999.5), "%.5lg", "V = 99.9995 E3"},   // rounds to 1.0000e+05
                    display_case{"V", typed(99999.5), "%.6lg", "V = 99,999.5"},
                    display_case{"V", typed(0.0001), "%lg", "V = 0.0001"},
                    display_case{
                        "V", typed(0.00009999995), "%lg", "V = 0.0001"},  // rounds up to 1e-04: fixed
                    display_case{"V", typed(0.00009999949), "%lg", "V = 99.99949 E-6"}));

TEST(engineering, ZeroTakesNoLogarithm) {
    const double zero = 0;
    const std::string err = capture_stderr([&] { EXPECT_EQ(shown("", &zero, "le"), "0 E0"); });
    EXPECT_EQ(err, "");
}

TEST(engineering, ShowsInPromptDefaults) {
    double current = 0;
    const std::string out =
        capture_stdout("\n", [&] { conval::vin("Current", &current, "le", 0.000015, "A"); });
    EXPECT_EQ(out, "Current [15 E-6 A] ? ");
    EXPECT_EQ(current, 0.000015);
}

}  // namespace
