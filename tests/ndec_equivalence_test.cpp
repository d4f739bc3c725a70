// ndec's search, decided by arithmetic where it can be, gives the same
// answer as the plain search that formats each trial and reads it back. The
// plain search formats with std::to_chars and reads with std::from_chars,
// which the library does not use: both are exact, as printf and strtod are,
// and several times quicker, so that a million values take a second.
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "hard_values.h"
#include "printed.h"

namespace {

std::chars_format format_of(char letter) {
    switch (letter | 0x20) {
        case 'e': return std::chars_format::scientific;
        case 'f': return std::chars_format::fixed;
        default: return std::chars_format::general;
    }
}

// The value that the text with the letter and the precision reads back as.
double read_back(double value, char letter, int precision) {
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, format_of(letter), precision);
    double back = 0;
    std::from_chars(text, written.ptr, back);
    return back;
}

template <class T>
int plain_decimals(T value, char letter) {
    for (int precision = 0; precision <= 9; ++precision) {
        const double back = read_back(static_cast<double>(value), letter, precision);
        const double difference = sizeof(T) == sizeof(float)
                                      ? static_cast<double>(value) - static_cast<float>(back)
                                      : static_cast<double>(value) - back;
        if (std::fabs(difference) < 1e-9) return precision;
    }
    return 10;
}

const char letters[] = "eEfFgG";
const char* const float_texts[] = {"e", "E", "f", "F", "g", "G"};
const char* const double_texts[] = {"le", "lE", "lf", "lF", "lg", "lG"};

// Whether ndec gives for the value, of a float or a double, with the
// letter-th text what the sprintf and strtod search gives, which is
// expected.
template <class T>
bool same_decimals(T value, int letter, int expected) {
    const char* text = std::is_same_v<T, float> ? float_texts[letter] : double_texts[letter];
    const int found = conval::ndec(&value, conval::runtime_text(text));
    EXPECT_EQ(found, expected) << std::hexfloat << value << " with " << text;
    return found == expected;
}

// Whether the fixed text that the display writes from the decided digits
// is printf's with the decimals found, grouping aside.
bool same_fixed_text(double value, int letter, int decimals) {
    const std::string text = printed(value, letters[letter], decimals);
    char shown[conval::text_max + 2];
    conval::to_text(&value, conval::runtime_text(double_texts[letter]), shown, sizeof shown);
    std::string plain;
    for (const char* c = shown; *c != '\0'; ++c) {
        if (*c != ',') plain += *c;
    }
    const std::string expected = text.substr(0, conval::text_max);
    EXPECT_EQ(plain, expected) << std::hexfloat << value;
    return plain == expected;
}

TEST(ndec_equivalence, MatchesThePlainSearchOnTheHardCases) {
    std::mt19937_64 rng(20261223);
    int differences = 0;
    const std::vector<double> values = hard_values(rng);
    for (std::size_t i = 0; i < values.size() && differences < 10; ++i) {
        for (double d : {values[i], -values[i]}) {
            const int letter = static_cast<int>(rng() % 6);
            const float f = static_cast<float>(d);
            const int decimals = plain_decimals(d, letters[letter]);
            if (!same_decimals(d, letter, decimals)) ++differences;
            if (!same_decimals(f, letter, plain_decimals(f, letters[letter]))) ++differences;
            if ((letters[letter] == 'f' || letters[letter] == 'F') && !same_fixed_text(d, letter, decimals))
                ++differences;
        }
    }
}

TEST(ndec_equivalence, MatchesThePlainSearchOnAMillionValues) {
    std::mt19937_64 rng(20261222);
    int differences = 0;
    for (int i = 0; i < 1'000'000 && differences < 10; ++i) {
        const int letter = i % 6;
        const double d = random_value(rng);
        const float f = static_cast<float>(d);
        const bool same = i % 2 == 0 ? same_decimals(d, letter, plain_decimals(d, letters[letter]))
                                     : same_decimals(f, letter, plain_decimals(f, letters[letter]));
        if (!same) ++differences;
    }
}

}  // namespace
