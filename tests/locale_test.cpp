// A host program may set a locale whose decimal point is ",": the library's
// number texts stay the same.
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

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
            GTEST_SKIP()
                << "no locale with a decimal comma is installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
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

// The C locale serves the library's own conversions alone: the caller's
// locale is back when it returns, and the precision search reads its texts
// in the C locale too.
TEST_F(comma_locale, TheCallersLocaleIsBackAfterwards) {
    const double value = 2.5;
    std::string after;
    const std::string out = capture_stdout([&] {
        conval::vpr("", &value, "%8.2lf\n");
        char own[16];
        std::snprintf(own, sizeof own, "%.1f", value);
        after = own;
    });
    EXPECT_EQ(out, "    2.50\n");
    EXPECT_EQ(after, "2,5");
}

TEST_F(comma_locale, ThePrecisionSearchReadsWithAPeriod) {
    const double large = 1.5e20;
    EXPECT_EQ(conval::ndec(&large, "le"), 1);
    EXPECT_EQ(conval::ndec(&large, "lg"), 2);
}

// A thread that switches the numeric locale while others display: printf
// runs in the C locale for the displaying thread alone, so no text picks up
// the comma.
TEST_F(comma_locale, ALocaleSwitchInAnotherThreadNeverReachesAText) {
    const std::string comma_locale_name = std::setlocale(LC_NUMERIC, nullptr);
    constexpr int threads = 4;
    constexpr int lines = 5000;
    std::atomic<bool> done{false};
    std::thread switcher([&] {
        while (!done) {
            std::setlocale(LC_NUMERIC, "C");
            std::setlocale(LC_NUMERIC, comma_locale_name.c_str());
        }
    });
    const std::string out = capture_stdout([&] {
        std::vector<std::thread> displays;
        for (int t = 0; t < threads; ++t) {
            displays.emplace_back([] {
                const double value = 1234.5;
                for (int i = 0; i < lines; ++i) conval::vpr("", &value, "%.1lf\n");
            });
        }
        for (std::thread& display : displays) display.join();
    });
    done = true;
    switcher.join();
    std::string expected;
    for (int i = 0; i < threads * lines; ++i) expected += "1,234.5\n";
    EXPECT_EQ(out, expected);
}

}  // namespace
