// ndec's round trips through to_chars and from_chars give the same answer as
// the plain search that formats each trial with sprintf and reads it back
// with strtod.
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

template <class T>
int sprintf_strtod_decimals(T value, char letter) {
    for (int precision = 0; precision <= 9; ++precision) {
        char format[8];
        std::snprintf(format, sizeof format, "%%.%d%c", precision, letter);
        char text[400];
        std::snprintf(text, sizeof text, format, static_cast<double>(value));
        const double back = std::strtod(text, nullptr);
        const double difference = sizeof(T) == sizeof(float)
                                      ? static_cast<double>(value) - static_cast<float>(back)
                                      : static_cast<double>(value) - back;
        if (std::fabs(difference) < 1e-9) return precision;
    }
    return 10;
}

// Magnitudes from 1e-12 to 1e12, evenly in their logarithm, every fourth an
// integer, either sign.
double random_value(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> exponent(-12, 12);
    double v = std::pow(10.0, exponent(rng));
    if (rng() % 4 == 0) v = std::round(v);
    return rng() % 2 ? -v : v;
}

TEST(ndec_equivalence, MatchesTheSprintfStrtodSearchOnAMillionValues) {
    const char letters[] = "eEfFgG";
    const char* float_texts[] = {"e", "E", "f", "F", "g", "G"};
    const char* double_texts[] = {"le", "lE", "lf", "lF", "lg", "lG"};
    std::mt19937_64 rng(20261222);
    int differences = 0;
    for (int i = 0; i < 1'000'000 && differences < 10; ++i) {
        const int letter = i % 6;
        const double d = random_value(rng);
        if (i % 2 == 0) {
            const int expected = sprintf_strtod_decimals(d, letters[letter]);
            const int found = conval::ndec(&d, conval::runtime_text(double_texts[letter]));
            if (found != expected) ++differences;
            EXPECT_EQ(found, expected) << "double " << d << " with " << double_texts[letter];
        } else {
            const float f = static_cast<float>(d);
            const int expected = sprintf_strtod_decimals(f, letters[letter]);
            const int found = conval::ndec(&f, conval::runtime_text(float_texts[letter]));
            if (found != expected) ++differences;
            EXPECT_EQ(found, expected) << "float " << f << " with " << float_texts[letter];
        }
    }
}

}  // namespace
