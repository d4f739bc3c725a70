// The digits that arithmetic decides for a text, written out as printf
// writes its text, are printf's, and so is the exponent that a rounding
// gives.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "decide.h"
#include "hard_values.h"
#include "printed.h"

namespace {

// n / 10^decimals in fixed notation, as printf writes it.
std::string fixed_text(std::uint64_t n, int decimals) {
    std::string digits = std::to_string(n);
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    return digits;
}

// The text of the digits that arithmetic decides for the letter and the
// precision, written as printf writes its text: fixed where it has no
// exponent, else a mantissa (without g's trailing zeros) and the exponent
// with its sign and at least two digits. printf's own text where the
// arithmetic cannot decide.
std::string written(double value, char letter, int precision) {
    using namespace conval::detail;
    const std::chars_format form = number_form(letter);
    const decided_text t = decide_text(exact_digits_of(std::fabs(value)), value, form, precision);
    if (!t.decided) return printed(value, letter, precision);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (const fixed_digits f = as_fixed(t, form, precision); f.fixed)
        return sign + fixed_text(f.n, f.decimals);
    const int significant = significant_digits(form, precision);
    std::uint64_t n = t.n;
    int decimals = significant - 1;
    for (; form == std::chars_format::general && decimals > 0 && n % 10 == 0; --decimals) n /= 10;
    char exponent[8];
    std::snprintf(exponent, sizeof exponent, "e%+03d", exponent_of(t, significant));
    return sign + fixed_text(n, decimals) + exponent;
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

// Each bound of the arithmetic, pinned on both of its sides: the value's
// magnitude (from 2^-75 to below 2^53), the decimals of a text (up to 22),
// the significant digits of the forms other than fixed (up to 16, and their
// n below 2^53), an n that fits 64 bits, and a rounding up to the next power
// of ten. Each case is decided on one side and printed on the other, and
// the text is printf's on both, for either sign.
TEST(decided_text, IsPrintfsTextOnBothSidesOfEachBound) {
    using conval::detail::decide_text;
    using conval::detail::exact_digits_of;
    const double below_2_53 = std::nextafter(0x1p53, 0.0);
    const double below_2_m75 = std::nextafter(0x1p-75, 0.0);
    const struct {
        double value;
        char letter;
        int precision;
        bool decided;
    } cases[] = {
        {below_2_53, 'f', 0, true},
        {0x1p53, 'f', 0, false},
        {below_2_53, 'e', 15, true},
        {0x1p53, 'e', 15, false},
        {0x1p-75, 'f', 22, true},
        {below_2_m75, 'f', 22, false},
        {1e-10, 'f', 22, true},
        {1e-10, 'f', 23, false},
        // The other forms keep the decimals to 22: the first double above
        // 10^-16 keeps 22 with seven significant digits, the one nearest
        // it, which lies below it, keeps 23.
        {std::nextafter(1e-16, 1.0), 'e', 6, true},
        {1e-16, 'e', 6, false},
        {std::nextafter(1e-16, 1.0), 'g', 7, true},
        {1e-16, 'g', 7, false},
        {0.1, 'e', 15, true},
        {0.1, 'e', 16, false},
        {0.1, 'g', 16, true},
        {0.1, 'g', 17, false},
        // n of a fixed text fits 64 bits up to 18446744073709551615.
        {1844674407370955.0, 'f', 4, true},
        {1844674407370956.0, 'f', 4, false},
        // n of the other forms stays below 2^53 = 9007199254740992.
        {9.007199254740991, 'e', 15, true},
        {9.007199254740993, 'e', 15, false},
        {9.007199254740991, 'g', 16, true},
        {9.007199254740993, 'g', 16, false},
        // Rounded up to the next power of ten, one digit fewer follows it.
        {9.995000000000001, 'e', 2, true},
        {9.994999999999999, 'e', 2, true},
        {99999.95, 'g', 6, true},
        {999999.5, 'g', 6, true},
    };
    for (const auto& c : cases) {
        for (const double v : {c.value, -c.value}) {
            const std::chars_format form = conval::detail::number_form(c.letter);
            EXPECT_EQ(decide_text(exact_digits_of(std::fabs(v)), v, form, c.precision).decided, c.decided)
                << std::hexfloat << v << " %." << c.precision << c.letter;
            EXPECT_EQ(written(v, c.letter, c.precision), printed(v, c.letter, c.precision))
                << std::hexfloat << v << " %." << c.precision << c.letter;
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

// Engineering notation multiplies a value by a power of ten in long double;
// a double product stands in for it where rounding once gives the same.
// These products round differently in long double and must be told; on
// random products and on those aimed within a few units of a midpoint, a
// product said to round alike does, and few are refused.
TEST(rounds_as_long_double, SaysAlikeOnlyWhereRoundingOnceGivesTheSame) {
    if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "no 64-bit long double";
    const auto alike = [](double a, double p) {
        return static_cast<double>(static_cast<long double>(a) * p) == a * p;
    };
    struct differing {
        double a;
        int e;
    };
    const differing cases[] = {{0x1.ad76306b05c6cp-40, -12},
                               {0x1.ac0d09204ef8p-24, -8},
                               {0x1.802e718adb68fp+7, 2},
                               {0x1.00a408d91403fp+23, 6},
                               {0x1.7ff4d5b700243p-38, -12},
                               {0x1.f64ba522386adp+24, 7}};
    for (const differing& c : cases) {
        const double p = conval::detail::rounded_power_of_ten(-c.e);
        ASSERT_FALSE(alike(c.a, p)) << std::hexfloat << c.a;
        EXPECT_FALSE(conval::detail::rounds_as_long_double(c.a, p)) << std::hexfloat << c.a;
    }
    std::mt19937_64 rng(20261226);
    int refused = 0, tried = 0;
    for (; tried < 2000000; ++tried) {
        const int e = static_cast<int>(rng() % 45) - 22;
        const double p = conval::detail::rounded_power_of_ten(-e);
        double a = std::ldexp(1.0 + static_cast<double>(rng() >> 12) * 0x1p-52,
                              static_cast<int>(std::floor(e * 3.3219)));
        if (tried % 2 == 1) {
            // The value whose product with p lies on the midpoint above a
            // random double, a few units away.
            const double below =
                std::ldexp(1.0 + static_cast<double>(rng() >> 12) * 0x1p-52, static_cast<int>(rng() % 4));
            a = (below + std::ldexp(std::nextafter(below, HUGE_VAL) - below, -1)) / p;
            for (int step = static_cast<int>(rng() % 7); step > 0; --step)
                a = std::nextafter(a, rng() % 2 ? HUGE_VAL : 0.0);
        }
        if (!conval::detail::rounds_as_long_double(a, p))
            ++refused;
        else
            ASSERT_TRUE(alike(a, p)) << std::hexfloat << a << " times " << p;
    }
    EXPECT_LT(refused, tried / 100);
}

// Engineering notation multiplies a float by a power of ten in doubles: for
// every float its product rounds to the float that the long double product
// gives. Checked here on every 101st positive float.
TEST(rounds_as_long_double, HoldsForEveryFloatInDoubles) {
    if (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "no 64-bit long double";
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 101) {
        const float f = std::bit_cast<float>(bits);
        const double p = conval::detail::rounded_power_of_ten(-static_cast<int>(std::floor(std::log10(f))));
        ASSERT_EQ(static_cast<float>(static_cast<long double>(f) * p),
                  static_cast<float>(static_cast<double>(f) * p))
            << std::hexfloat << f;
    }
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
