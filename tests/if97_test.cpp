#include "if97.h"

#include <gtest/gtest.h>

namespace {

// The verification values that the IAPWS-IF97 release gives for Tsat.
TEST(if97, MatchesTheReleasesVerificationValues) {
    EXPECT_NEAR(if97_saturation_temperature(0.1), 372.755919, 5e-7);
    EXPECT_NEAR(if97_saturation_temperature(1.0), 453.035632, 5e-7);
    EXPECT_NEAR(if97_saturation_temperature(10.0), 584.149488, 5e-7);
}

}  // namespace
