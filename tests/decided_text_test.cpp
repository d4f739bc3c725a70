// The texts that the library writes from decided digits, or from printf
// where arithmetic cannot decide, are printf's, and so is the exponent that
// a rounding gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "binary_form.h"
#include "decimals.h"
#include "hard_values.h"
#include "printed.h"

namespace {

std::string written(double value, char letter, int precision) {
    char text[400];
    const int n = conval::detail::write_number(value, letter, precision, text, sizeof text);
    return n < 0 ? "(failed)" : std::string(text, static_cast<std::size_t>(n));
}

int printed_exponent(double value, int digits) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    return std::atoi(std::strchr(text, 'e') + 1);
}

// Every letter with precisions from 0 to 24, past what the arithmetic
// decides, on a value and its negation.
bool same_texts(double value, std::mt19937_64& rng) {
    for (const double v : {value, -value}) {
        const char letter = "efg"[rng() % 3];
        const int precision = static_cast<int>(rng() % 25);
        const std::string expected = printed(v, letter, precision);
        const std::string found = written(v, letter, precision);
        EXPECT_EQ(found, expected) << std::hexfloat << v << " %." << precision << letter;
        if (found != expected) return false;
        if (!std::isfinite(v)) continue;
        const int digits = 1 + static_cast<int>(rng() % 20);
        const int exponent = conval::detail::rounded_exponent(v, digits);
        EXPECT_EQ(exponent, printed_exponent(v, digits))
            << std::hexfloat << v << " to " << digits << " digits";
        if (exponent != printed_exponent(v, digits)) return false;
    }
    return true;
}

TEST(decided_text, IsPrintfsTextOnTheHardCases) {
    std::mt19937_64 rng(20261224);
    int differences = 0;
    for (const double v : hard_values(rng)) {
        if (!same_texts(v, rng) && ++differences == 10) break;
    }
}

TEST(decided_text, IsPrintfsTextOnRandomValues) {
    std::mt19937_64 rng(20261225);
    int differences = 0;
    for (int i = 0; i < 200'000 && differences < 10; ++i) {
        if (!same_texts(random_value(rng), rng)) ++differences;
    }
}

TEST(decided_text, IsPrintfsTextForZerosAndNonFiniteValues) {
    std::mt19937_64 rng(20261226);
    for (const double v : {0.0, HUGE_VAL, std::nan("")}) {
        for (const char letter : {'e', 'f', 'g'}) {
            for (const int precision : {0, 1, 6, 17}) {
                EXPECT_EQ(written(v, letter, precision), printed(v, letter, precision)) << v << letter;
                EXPECT_EQ(written(-v, letter, precision), printed(-v, letter, precision)) << -v << letter;
            }
        }
    }
}

// Engineering notation scales a value by 10^-e as std::pow gives it: the
// tables stand in for pow where they hold the power or its exact quotient.
TEST(rounded_power_of_ten, IsStdPowWhereTheTablesStandForIt) {
    for (int k = -conval::detail::largest_exact_double_power - 1;
         k <= conval::detail::largest_exact_double_power + 1;
         ++k)
        EXPECT_EQ(conval::detail::rounded_power_of_ten(k), std::pow(10.0, k)) << "10^" << k;
}

// The estimate of a decimal exponent from a binary one, for every exponent
// it serves, of either sign.
TEST(floor_log10_pow2, IsTheFloorOfTheExponentTimesLog10Of2) {
    for (int e = -conval::detail::log10_2_exact_up_to; e <= conval::detail::log10_2_exact_up_to; ++e)
        ASSERT_EQ(conval::detail::floor_log10_pow2(e), static_cast<int>(std::floor(e * std::log10(2.0L))))
            << "2^" << e;
}

// Engineering notation takes the exponent that std::log10 gives: the exact
// one stands in for it only away from the powers of ten, where log10 may
// round across one. Tried on random magnitudes and on those a few units in
// the last place around each power.
TEST(floor_log10, IsTheFloorOfStdLog10) {
    std::mt19937_64 rng(20261224);
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i)
        values.push_back(std::ldexp(1.0 + (rng() >> 12) * 0x1p-52, int(rng() % 200) - 100));
    for (int k = -30; k <= 30; ++k) {
        double v = std::pow(10.0, k);
        for (int step = 0; step < 8; ++step) v = std::nextafter(v, 0.0);
        for (int step = 0; step < 16; ++step, v = std::nextafter(v, HUGE_VAL)) values.push_back(v);
    }
    for (const double v : values)
        ASSERT_EQ(conval::detail::floor_log10(v), static_cast<int>(std::floor(std::log10(v))))
            << std::hexfloat << v;
}

}  // namespace
