// A host program may set a locale whose decimal point is ",": the library's
// number texts stay the same.
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "stdio_capture.h"

namespace {

class comma_locale : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) break;
        }
        const char* point = std::localeconv()->decimal_point;
        if (std::string(point) != ",") {
            std::setlocale(LC_ALL, "C");
            GTEST_SKIP() << "no locale with a decimal comma is installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
        }
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(comma_locale, DisplayWritesAPeriod) {
    const double value = 2.5;
    const float small = 0.25f;
    const double large = 1234.5;
    const std::string out = capture_stdout([&] {
        conval::vpr("a", &value, "lf\n");
        conval::vpr("b", &value, "%.3lf\n");
        conval::vpr("c", &small, "%f\n");
        conval::vpr("d", &value, "%Lg\n");
        conval::vpr("e", &large, "lf\n");
        conval::vpr("f", &large, "le\n");
    });
    // The locale's own "." for thousands never shows either.
    EXPECT_EQ(out, "a = 2.5\nb = 2.500\nc = 0.250000\nd = 2.5\ne = 1,234.5\nf = 1.2345 E3\n");
}

TEST_F(comma_locale, PromptReadsAPeriod) {
    double value = 0;
    float single = 0;
    const std::string out = capture_stdout("2.5\n0.75\n", [&] {
        conval::vin("P", &value, "lf", 1.5, "");
        conval::vin("Q", &single, "f", 0.5, "");
    });
    EXPECT_EQ(out, "P [1.5] ? Q [0.5] ? ");
    EXPECT_EQ(value, 2.5);
    EXPECT_EQ(single, 0.75f);
}

}  // namespace
