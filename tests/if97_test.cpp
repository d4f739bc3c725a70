#include "if97.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "boiler.h"
#include "if97_gage.h"

namespace {

// The verification values that the IAPWS-IF97 release gives for Tsat.
TEST(if97, MatchesTheReleasesVerificationValues) {
    EXPECT_NEAR(if97_saturation_temperature(0.1), 372.755919, 5e-7);
    EXPECT_NEAR(if97_saturation_temperature(1.0), 453.035632, 5e-7);
    EXPECT_NEAR(if97_saturation_temperature(10.0), 584.149488, 5e-7);
}

// The gage pressure in psi whose absolute pressure is p_mpa.
double gage_at(double p_mpa) { return p_mpa / mpa_per_psi - atm_pressure; }

TEST(if97, AGagePressureIsTakenWithinTheEquationsRangeOnly) {
    for (const double edge : {if97_lowest_pressure, if97_highest_pressure}) {
        const double in = edge == if97_lowest_pressure ? 1 + 1e-12 : 1 - 1e-12;
        const double inside = gage_at(edge * in);
        const double outside = gage_at(edge * (2 - in));
        ASSERT_TRUE(if97_temperature(inside).has_value()) << inside;
        EXPECT_NEAR(*if97_temperature(inside), if97_saturation_temperature(edge) - 273.15, 1e-6);
        EXPECT_FALSE(if97_temperature(outside).has_value()) << outside;
    }
    EXPECT_FALSE(if97_temperature(-20).has_value());
    EXPECT_FALSE(if97_temperature(1e300).has_value());
}

// 250 gage pressures across the range against python3-iapws, which works
// out the absolute pressure on its own from the pound and the inch: the
// equation and the conversion of psi both.
TEST(if97, AgreesWithAnIndependentImplementation) {
    const std::string command = "'" IAPWS_PYTHON "' '" IF97_REFERENCE "'";
    std::FILE* reference = popen(command.c_str(), "r");
    ASSERT_NE(reference, nullptr);
    int compared = 0;
    double gage = 0;
    double kelvin = 0;
    while (std::fscanf(reference, "%lf %lf", &gage, &kelvin) == 2) {
        const std::optional<double> celsius = if97_temperature(gage);
        ASSERT_TRUE(celsius.has_value()) << gage;
        EXPECT_NEAR(*celsius + 273.15, kelvin, 1e-6) << gage << " psi";
        ++compared;
    }
    const int status = pclose(reference);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code == 3 || code == 127) {  // no python3-iapws, or no python3
        // CI installs python3-iapws: there a missing one is a fault, not a skip.
        if (std::getenv("CI") != nullptr) FAIL() << "python3-iapws is missing from CI";
        GTEST_SKIP() << "python3-iapws is not installed (Debian: python3-iapws): no independent values";
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(compared, 250);
}

}  // namespace
