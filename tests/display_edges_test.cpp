// The display's quick paths on both sides of their bounds: a number written
// in place in the text where the longest one has room there, else beside it;
// and each integer conversion on values that fill its whole width, which
// the 16-bit int and 32-bit long of the variables reach only sign-extended.
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display_case.h"
#include "grouped_digits.h"

namespace {

INSTANTIATE_TEST_SUITE_P(
    WholeWidths, vpr_display,
    testing::Values(
        // A char of -1, sign-extended to every width: 64 bits with ll and L.
        display_case{"", typed(static_cast<char>(-1)), "%llu c", "18446744073709551615 c"},
        display_case{"", typed(static_cast<char>(-1)), "%Lu c", "18446744073709551615 c"},
        display_case{"", typed(static_cast<char>(-1)), "%llx c", "ffffffffffffffff c"},
        display_case{"", typed(static_cast<char>(-1)), "%llo c", "1777777777777777777777 c"},
        display_case{"", typed(static_cast<char>(-1)), "%lld c", "-1 c"},
        display_case{"", typed(static_cast<char>(-1)), "%lu c", "4294967295 c"},
        display_case{"", typed(static_cast<char>(-1)), "%u c", "65535 c"},
        display_case{"", typed(static_cast<char>(-1)), "%hu c", "65535 c"},
        display_case{"", typed(static_cast<char>(-1)), "%hhu c", "255 c"},
        // A long's sign fills the upper half of a 64-bit conversion.
        display_case{"", typed<std::int32_t>(-1), "%llX d", "FFFFFFFFFFFFFFFF d"},
        display_case{"", typed<std::int32_t>(-1), "%Lx d", "ffffffffffffffff d"},
        display_case{"", typed<std::int32_t>(-1), "%llo d", "1,777,777,777,777,777,777,777 d"},
        display_case{"", typed<std::int32_t>(INT32_MIN), "%Li", "-2,147,483,648"},
        display_case{"", typed<std::int32_t>(INT32_MAX), "%lld", "2,147,483,647"},
        // An unsigned long zero-extends.
        display_case{"", typed<std::uint32_t>(UINT32_MAX), "%llu", "4,294,967,295"},
        display_case{"", typed<std::uint32_t>(UINT32_MAX), "%llx u", "ffffffff u"},
        display_case{"", typed<std::int16_t>(INT16_MIN), "d", "-32,768"},
        display_case{"", typed<std::int16_t>(INT16_MIN), "%hd", "-32768"},
        display_case{"", typed<std::uint16_t>(UINT16_MAX), "u", "65,535"}));

// A plain g text takes engineering notation without a search below 10^-4
// less twice the tolerance and from 10^10, a float's from 2^27, where the
// precision found writes an exponent; just inside those bounds the search
// decides, and a value that rounds up to 10^-4 within the tolerance or
// keeps its ten digits is written in fixed notation, as is a float below
// 2^27 that its tens do not identify.
INSTANTIATE_TEST_SUITE_P(
    GeneralExponentEdges, vpr_display,
    testing::Values(display_case{"", typed(1e-5), "lg", "10 E-6"},
                    display_case{"", typed(std::nextafter(1e-5, 0.0)), "lg", "10 E-6"},
                    display_case{"", typed(9.99995e-6), "lg", "9.99995 E-6"},
                    display_case{"", typed(std::nextafter(1e-4 - 2e-9, 0.0)), "lg", "99.998 E-6"},
                    display_case{"", typed(0.0000999989995), "lg", "99.9989995 E-6"},  // 1.0005e-9 off
                    display_case{"", typed(0.0000999990005), "lg", "0.0001"},
                    display_case{"", typed(std::nextafter(9.9998e-5f, 0.0f)), "g", "99.997986 E-6"},
                    display_case{"", typed(9.9999e-5f), "g", "0.0001"},
                    display_case{"", typed(0.0000999999999999), "lg", "0.0001"},
                    display_case{"", typed(1e-4), "lG", "0.0001"},
                    display_case{"", typed(9999999999.0), "lg", "9,999,999,999"},
                    display_case{"", typed(9999999999.5), "lg", "10 E9"},
                    display_case{"", typed(std::nextafter(1e10, 0.0)), "lg", "10 E9"},
                    display_case{"", typed(1e10), "lG", "10 E9"},
                    display_case{"", typed(std::nextafter(1e-5f, 0.0f)), "g", "9.999999 E-6"},
                    display_case{"", typed(std::nextafter(1e10f, 0.0f)), "g", "9.999999 E9"},
                    display_case{"", typed(1e10f), "g", "10 E9"},
                    display_case{"", typed(134217704.0f), "g", "134,217,704"},
                    display_case{"", typed(-134217704.0f), "G", "-134,217,704"},
                    display_case{"", typed(std::nextafter(0x1p27f, 0.0f)), "g", "134.21771 E6"},
                    display_case{"", typed(0x1p27f), "g", "134.21773 E6"}));

// A value whose fewest decimals lie on a tie, 2^-10 and 3 2^-10 at 9
// decimals: the place found looking downwards comes with its digits rounded
// half to even, down from an even digit and up from an odd one.
INSTANTIATE_TEST_SUITE_P(TiesAtThePlaceFound, vpr_display,
                         testing::Values(display_case{"", typed(0x1p-10), "lf", "0.000976562"},
                                         display_case{"", typed(-0x1p-10), "lg", "-0.000976562"},
                                         display_case{"", typed(3 * 0x1p-10), "lf", "0.002929688"},
                                         display_case{"", typed(-3 * 0x1p-10), "lg", "-0.002929688"}));

std::string shown_after(const std::string& prefix, const void* value, const char* conversion) {
    return shown("", value, (prefix + conversion).c_str());
}

// The longest numbers that the decided digits write, grouped or not, after
// texts that leave them room, just enough room, and less: each is whole
// where it fits and cut at 511 where it does not, never written past the
// text.
TEST(display_edges, TheLongestDecidedNumbersAreWholeOrCutAfterAnyText) {
    const double longest = -1799999999999999.0;  // 20 digits with 4 decimals
    const double positive = 1799999999999999.0;
    const double small = -1e-10;  // "-0." and 22 decimals
    const char minus_one = -1;    // 20 digits, not grouped
    const std::int32_t least = INT32_MIN;
    char plain[64];
    const struct {
        const void* value;
        const char* conversion;
        std::string number;
    } cases[] = {
        {&longest, "%.4lf", (std::snprintf(plain, sizeof plain, "%.4f", longest), grouped_digits(plain))},
        {&positive, "%.4lf", (std::snprintf(plain, sizeof plain, "%.4f", positive), grouped_digits(plain))},
        {&small, "%.22lf", (std::snprintf(plain, sizeof plain, "%.22f", small), plain)},
        {&minus_one, "%llu c", (std::snprintf(plain, sizeof plain, "%llu c", ULLONG_MAX), plain)},
        {&least, "%lld", (std::snprintf(plain, sizeof plain, "%d", INT32_MIN), grouped_digits(plain))},
    };
    for (const auto& c : cases) {
        for (std::size_t length = 440; length <= conval::text_max; ++length) {
            const std::string prefix(length, 'x');
            EXPECT_EQ(shown_after(prefix, c.value, c.conversion),
                      (prefix + c.number).substr(0, conval::text_max))
                << length << " characters before " << c.conversion;
        }
    }
}

// The plain rule for a float's "f" or "g" text: the fewest decimals, up to
// 9, whose printf text reads back as a float within 1e-9 of the value, and
// that text.
struct plain_text {
    int decimals;
    std::string text;
};

plain_text plain_float_text(float value, char letter) {
    const char pattern[] = {'%', '.', '*', letter, '\0'};
    char text[400];
    for (int precision = 0; precision < 10; ++precision) {
        std::snprintf(text, sizeof text, pattern, precision, static_cast<double>(value));
        const auto back = static_cast<float>(std::strtod(text, nullptr));
        if (std::fabs(static_cast<double>(value) - static_cast<double>(back)) < 1e-9)
            return {precision, text};
    }
    std::snprintf(text, sizeof text, pattern, 10, static_cast<double>(value));
    return {10, text};
}

// The float n floats above x.
float floats_above(float x, std::int32_t n) {
    return std::bit_cast<float>(std::bit_cast<std::int32_t>(x) + n);
}

// A float from 2^-14 to below 2^24 takes the least text that reads back as
// a float within 1e-9 of it, of up to 8 decimals, or 9 below 2^-3; the
// search takes the others, and those whose floats within 1e-9, or the next
// ones, have another exponent: 137 on each side of a float from 2^-14
// (none from 2^-6), so 2^-14 + 137 gaps goes to the search and 138 gaps
// not. Both sides of each bound follow the plain rule, in fixed and in
// general notation, and so do floats far outside, whose shortest digits are
// not printf's.
TEST(display_edges, AFloatsTextFollowsThePlainRuleOnBothSidesOfTheRoundTripRange) {
    const float values[] = {std::nextafter(0x1p-14f, 0.0f),
                            0x1p-14f,
                            floats_above(0x1p-14f, 137),
                            floats_above(0x1p-14f, 138),
                            floats_above(0x1p-13f, -137),
                            floats_above(0x1p-13f, -138),
                            floats_above(0x1p-12f, 13),  // 34 floats each side within 1e-9
                            1e-4f,
                            0.001f,
                            0.0123f,
                            std::nextafter(0x1p-6f, 0.0f),
                            floats_above(0x1p-6f, -2),
                            0x1p-6f,
                            std::nextafter(0x1p-6f, 1.0f),
                            std::nextafter(0x1p-5f, 0.0f),
                            0x1p-5f,
                            std::nextafter(0x1p-5f, 1.0f),  // 0.031250004: 9 decimals
                            0.1f,
                            std::nextafter(0x1p-3f, 0.0f),
                            0x1p-3f,
                            std::nextafter(1.0f, 0.0f),
                            1.0f,
                            std::nextafter(1.0f, 2.0f),
                            std::nextafter(512.0f, 0.0f),
                            999.5f,
                            1000.0f,
                            123456.7f,
                            std::nextafter(0x1p24f, 0.0f),
                            0x1p24f,
                            std::nextafter(0x1p24f, 0x1p25f),
                            123456792.0f,
                            3e38f};
    for (const float v : values) {
        for (const float value : {v, -v}) {
            for (const char letter : {'f', 'g'}) {
                const plain_text expected = plain_float_text(value, letter);
                const char text[] = {letter, '\0'};
                EXPECT_EQ(conval::ndec(&value, conval::runtime_text(text)), expected.decimals)
                    << std::hexfloat << value << " " << letter;
                if (expected.text.find('e') != std::string::npos) continue;  // engineering notation
                EXPECT_EQ(shown("", &value, text), grouped_digits(expected.text))
                    << std::hexfloat << value << " " << letter;
            }
        }
    }
}

// The line feed that the conversion text asks for is added only where the
// value's text lacks one: a text that ends in it is looked at no further,
// and a cut text is looked through, finding the value's own line feed or
// none.
TEST(display_edges, ALineFeedIsAddedOnlyWhereTheTextHasNone) {
    char value[conval::string_size] = "a\nb";
    const struct {
        const char* text;
        std::string shown;
    } cases[] = {
        {"%s|\n", "a\nb|\n"},
        {"%s\n", "a\nb\n"},
        {"%600s\n", std::string(511, ' ') + "\n"},
        {"%-600s\n", "a\nb" + std::string(508, ' ')},
        {"%-509s\n", "a\nb" + std::string(506, ' ') + "\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown("", &value, c.text), c.shown) << c.text;
}

}  // namespace
