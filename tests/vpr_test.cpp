#include <conval/conval.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>

#include "display_case.h"

TEST_P(vpr_display, WritesTheValue) {
    const display_case& c = GetParam();
    EXPECT_EQ(shown(c.label, c.value.ptr(), c.text), c.shown);
}

namespace {

INSTANTIATE_TEST_SUITE_P(
    PlainTexts, vpr_display,
    testing::Values(
        display_case{"Count", typed<std::int16_t>(42), "d", "Count = 42"},
        display_case{"Count", typed<std::int16_t>(42), "d\n", "Count = 42\n"},
        display_case{"", typed(0.0), "lf", "0"},
        display_case{"", typed('A'), "c", "A"},
        display_case{"Name", typed("boiler"), "s", "Name = boiler"},
        display_case{"n", typed<std::int16_t>(-300), "hd", "n = -300"},
        display_case{"n", typed<std::uint16_t>(40000), "hu", "n = 40000"},
        display_case{"T", typed(0.1), "lf", "T = 0.1"},
        display_case{"T", typed(2.0 / 3), "lf", "T = 0.666666667"},
        display_case{"T", typed(2.0 / 3), ".2lf", "T = 0.666666667"},  // found precision wins
        display_case{"T", typed(2.0 / 3), "%.2lf", "T = 0.67"},
        display_case{"T", typed(2.0 / 3), "%lf", "T = 0.666667"},
        display_case{"P", typed(25.5), "lf kPa", "P = 25.5 kPa"},
        display_case{"v", typed(0.1f), "f", "v = 0.1"},
        display_case{"T", typed(0.5), "\nlf", "T = 0.5\n"},  // the line feed moves to the end
        display_case{"", typed(1.5f), "%5.1f", "  1.5"},
        display_case{"x", typed<std::int16_t>(5), "x=%d", "x = x=5"},
        display_case{"", typed(1.0), "%lf %%", "1.000000 %"}));

INSTANTIATE_TEST_SUITE_P(
    LengthModifiers, vpr_display,
    testing::Values(
        // The value is passed in the type that the modifier names, with the
        // widths of a 16-bit int and a 32-bit long.
        display_case{"", typed(2.5), "%Lf", "2.500000"},
        display_case{"", typed<std::int32_t>(-5), "%lld", "-5"},
        display_case{"", typed<std::int32_t>(-1234567), "%Ld", "-1,234,567"},
        display_case{"", typed<std::uint32_t>(4294967295u), "Lu", "4,294,967,295"},
        display_case{"", typed<std::int16_t>(300), "%hhd", "44"},
        display_case{"", typed<std::int32_t>(70000), "%d l", "4,464 l"},
        display_case{"", typed<std::uint16_t>(65535), "%x u", "ffff u"},
        display_case{"", typed('A'), "%d c", "65 c"}));

INSTANTIATE_TEST_SUITE_P(
    TextsThatCannotAgree, vpr_display,
    testing::Values(
        display_case{"x", typed(1.0), "q", "cf ERROR\nvpr ERROR\n"},
        display_case{"x", typed('A'), "lf sec", "vpr ERROR\n"},  // a char, not a double
        display_case{"x", typed("text"), "lx", "vpr ERROR\n"},
        display_case{"x", typed("text"), "l", "vpr ERROR\n"},
        display_case{"x", typed<std::int16_t>(1), "%d%d", "vpr ERROR\n"},
        display_case{"x", typed<std::int16_t>(1), "%n d", "vpr ERROR\n"},
        display_case{"x", typed<std::int16_t>(1), "%*d", "vpr ERROR\n"},
        display_case{"x", typed(1.0), "%.*lf", "vpr ERROR\n"},
        display_case{"x", typed(1.0), "%%lf", "vpr ERROR\n"},  // no conversion at all
        display_case{"x", typed(1.0), "%llf", "vpr ERROR\n"},
        display_case{"x", typed<std::int16_t>(1), "hlu", "vpr ERROR\n"},
        display_case{"x", typed<std::int16_t>(1), "%#d", "vpr ERROR\n"},
        display_case{"x", typed("text"), "%05s", "vpr ERROR\n"},
        display_case{"x", typed("text"), "%ls", "vpr ERROR\n"},
        display_case{"x", typed<std::int16_t>(1), "%'d", "vpr ERROR\n"},
        display_case{"x", typed<std::int16_t>(1), "%zd", "vpr ERROR\n"},
        display_case{"x", typed<std::int16_t>(1), "%d%", "vpr ERROR\n"}));

TEST(vpr, ShowsEveryDigitOfALargeDoubleGrouped) {
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", 1e300);
    const double value = 1e300;
    const std::string text = shown("", &value, "lf");
    // 301 digits: one, then a hundred groups of three.
    EXPECT_TRUE(std::regex_match(text, std::regex("1(,[0-9]{3}){100}"))) << text;
    EXPECT_EQ(std::regex_replace(text, std::regex(","), ""), digits);
}

TEST(vpr, CutsATextLongerThanItsBufferAt511Characters) {
    const std::int16_t one = 1;
    EXPECT_EQ(shown("", &one, "%600d"), std::string(511, ' '));

    const std::string long_text(2000, 'x');
    EXPECT_EQ(shown("", long_text.c_str(), "s"), std::string(511, 'x'));

    const double value = 2.5;
    const std::string unit = " " + std::string(600, 'm');
    EXPECT_EQ(shown("", &value, ("lf" + unit).c_str()), ("2.5" + unit).substr(0, 511));
}

TEST(vpr, WritesLabelAndTextLiterally) {
    const std::int16_t value = 7;
    EXPECT_EQ(shown("100%s", &value, "d"), "100%s = 7");
}

}  // namespace
