/*
 * Checks saturation_temperature where rounding or range matters: next to the pole, at zero gage,
 * at and below vacuum, near half degrees and at the largest double. pole_in_doubles supplies the
 * first pressure, and inv_t_in_doubles shows that plain doubles divide by zero there.
 * capture_stderr collects the line the logarithm reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "boiler.h"
#include "pole.h"
#include "stdio_capture.h"

namespace {

TEST(saturation, ExtendedPrecisionKeepsThePoleFinite) {
    const double p = pole_in_doubles();
    ASSERT_NE(p, 0) << "no pressure where double arithmetic reaches the pole";
    EXPECT_TRUE(std::isinf(1.0 / inv_t_in_doubles(p)));
    const double t = saturation_temperature(p);
    EXPECT_TRUE(std::isfinite(t)) << t;
    EXPECT_GT(std::fabs(t), 1e15) << "the temperature next to the pole is huge";
}

TEST(saturation, ZeroGageIsTheNormalBoilingPointExactly) {
    EXPECT_EQ(saturation_temperature(0), 100.0);
    EXPECT_EQ(fahrenheit(100.0), 212.0);
}

TEST(saturation, AtAndBelowVacuumTheLogarithmReportsAndTheResultIsTheOffset) {
    // The first gage expects the SING line and the two lower ones the DOMAIN line, yet all three
    // give the same temperature.
    for (const double gage : {-14.696, -20.0, -1e300}) {
        double t = 0;
        const std::string err = capture_stderr([&] { t = saturation_temperature(gage); });
        EXPECT_EQ(err, gage == -14.696 ? "log: SING error\r\n" : "log: DOMAIN error\r\n");
        EXPECT_EQ(t, -273.18) << gage;
    }
}

// The ratio is worked out with a 64-bit significand before it is rounded
// to double: near a half degree, double arithmetic rounds the other way.
TEST(saturation, TheRatioCarriesAnExtendedSignificand) {
    // The literal is 102.5 plus one unit in the last place, so "%.0lf" prints 103; exactly 102.5
    // would round to the even 102.
    EXPECT_EQ(saturation_temperature(1.34049264118829), 0x1.9a00000000001p+6);
    const struct {
        double gage;
        const char* line;
    } cases[] = {
        {1.34049264118829, "Water temperature = 103 degC = 217 degF\n"},
        {1.9049364620943798, "Water temperature = 103 degC = 218 degF\n"},
        {3.0843763075001958, "Water temperature = 106 degC = 222 degF\n"},
        {4.3338820884814622, "Water temperature = 108 degC = 226 degF\n"},
    };
    for (const auto& c : cases) {
        const double t = saturation_temperature(c.gage);
        char line[64];
        std::snprintf(line, sizeof line, "Water temperature = %.0lf degC = %.0lf degF\n", t, fahrenheit(t));
        EXPECT_STREQ(line, c.line) << c.gage;
    }
}

TEST(saturation, HugePressuresStayInRange) {
    EXPECT_TRUE(std::isfinite(saturation_temperature(1.7976931348623157e308)));
}

}  // namespace
