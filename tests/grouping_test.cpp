#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "display_case.h"
#include "grouped_digits.h"

namespace {

INSTANTIATE_TEST_SUITE_P(
    Grouping, vpr_display,
    testing::Values(display_case{"", typed<std::int32_t>(1234567), "ld", "1,234,567"},
                    display_case{"", typed<std::int32_t>(-1234567), "ld", "-1,234,567"},
                    display_case{"", typed<std::int16_t>(-123), "d", "-123"},  // no "," after a sign
                    display_case{"", typed<std::int16_t>(-32768), "d", "-32,768"},
                    display_case{"", typed<std::uint16_t>(40000), "u", "40,000"},
                    display_case{"", typed<std::uint32_t>(4294967295u), "lu", "4,294,967,295"},
                    display_case{"", typed<std::int32_t>(0), "ld", "0"},
                    display_case{"", typed<std::int32_t>(999), "ld", "999"},
                    display_case{"", typed<std::int32_t>(-1000), "ld", "-1,000"},
                    display_case{"", typed<std::int32_t>(INT32_MIN), "%lld", "-2,147,483,648"},
                    display_case{"", typed<std::int32_t>(1234567), "%10ld", "   1,234,567"},
                    display_case{"", typed<std::int32_t>(1234567), "%010ld", "0,001,234,567"},
                    display_case{"", typed<std::int32_t>(1234567), "%ld m", "1,234,567 m"},
                    display_case{"", typed(1234.5), "lf", "1,234.5"},
                    display_case{"", typed(12345.678), "lf", "12,345.678"},
                    display_case{"", typed(1000000.0), "lf", "1,000,000"},
                    display_case{"", typed(0.5), "lf", "0.5"},
                    display_case{"", typed(1234.5), "lf\n", "1,234.5\n"},
                    // Integer digits a multiple of three, after a sign and
                    // before a point: none goes after the sign.
                    display_case{"", typed(-123456.5), "lf", "-123,456.5"},
                    // A number that does not start with its digits: the
                    // point is found from its end.
                    display_case{"", typed(1234.5), "%+.1lf", "+1,234.5"},
                    display_case{"", typed(1234.5), "%10.1lf", "    1,234.5"},
                    // printf writes no digit of 0 with a precision of 0: nothing to group.
                    display_case{"", typed<std::int16_t>(0), "%.0d", ""},
                    display_case{"", typed<std::int16_t>(-30000), "hd", "-30000"},  // kinds 0 to 3: never
                    display_case{"", typed<std::uint16_t>(40000), "hu", "40000"},
                    // nor through printf, and a string's digits are its own
                    display_case{"", typed<std::int16_t>(-30000), "%7hd", " -30000"},
                    display_case{"", typed("12345"), "id %s", "id 12345"}));

INSTANTIATE_TEST_SUITE_P(
    GroupingOnlyTheNumber, vpr_display,
    testing::Values(display_case{"", typed(1234.5), "lf m2", "1,234.5 m2"},
                    display_case{"", typed<std::int32_t>(1234567), "ld 1/min.", "1,234,567 1/min."},
                    display_case{"", typed<std::int16_t>(1234), "x1000=%d", "x1000=1,234"},
                    display_case{"", typed<std::int32_t>(1234567), "%+ld", "+1,234,567"},
                    display_case{"", typed<std::int32_t>(1234567), "%-10ld|", "1,234,567   |"},
                    display_case{"", typed(1234.5), "%.2lf", "1,234.50"},
                    // Found by fuzzing: a hexadecimal number's trailing digits
                    // are grouped, counted from its last digit.
                    display_case{"", typed<std::uint32_t>(0x3fc00000), "%lx u", "3fc00,000 u"}));

TEST(grouping, ATextFillingTheBufferIsCutNotOverrun) {
    const std::int32_t value = 1234567;
    EXPECT_EQ(shown("", &value, "%509ld"), std::string(502, ' ') + "1,234,567");
    // The commas push the last digits out of a full buffer.
    EXPECT_EQ(shown("", &value, "%511ld"), std::string(504, ' ') + "1,234,5");
    const std::string text = std::string(505, 'x');
    EXPECT_EQ(shown("", &value, (text + "%ld").c_str()), text + "1,234,");
    // The digits alone would fit after this text, but not with their commas.
    const double large = 1e22;
    const std::string almost = std::string(488, 'x');
    EXPECT_EQ(shown("", &large, (almost + "%.0lf").c_str()), almost + "10,000,000,000,000,000,");
}

// A number after a long text is written in the text's buffer where the
// longest number fits there, else beside it and then put: either way whole.
TEST(grouping, ANumberAfterALongTextIsWrittenWhole) {
    const std::int32_t value = -1234567;
    const double real = 1234.5;
    for (std::size_t length = 460; length <= conval::text_max - 10; ++length) {
        const std::string text(length, 'x');
        EXPECT_EQ(shown("", &value, (text + "%ld").c_str()), text + "-1,234,567") << length;
        EXPECT_EQ(shown("", &real, (text + "%.1lf").c_str()), text + "1,234.5") << length;
    }
}

// A zero-filled width wider than the text is grouped from the number's own
// end, and then cut: the commas stand where they would in the whole text.
TEST(grouping, AZeroFilledWidthWiderThanTheTextIsGroupedFromItsEnd) {
    const std::int32_t value = 1234567;
    const std::int32_t negative = -1234567;
    const double real = 1234.5;
    const std::int16_t short_value = 1234;
    const struct {
        const void* value;
        const char* text;
        std::string plain;
    } cases[] = {
        {&value, "%0600ld", std::string(593, '0') + "1234567"},
        {&value, "%0514ld", std::string(507, '0') + "1234567"},
        {&short_value, "%0515d", std::string(511, '0') + "1234"},
        {&negative, "%0600ld", "-" + std::string(592, '0') + "1234567"},
        {&real, "%0600.2lf", std::string(593, '0') + "1234.50"},
        {&value, "%.600ld", std::string(593, '0') + "1234567"},
    };
    for (const auto& c : cases) {
        const std::string whole = grouped_digits(c.plain);
        ASSERT_GT(whole.size(), conval::text_max);
        EXPECT_EQ(shown("", c.value, c.text), whole.substr(0, conval::text_max)) << c.text;
    }
}

TEST(grouping, ShowsInPromptDefaults) {
    std::int32_t count = 0;
    const std::string out = capture_stdout("\n", [&] { conval::vin("Count", &count, "ld", 1234567, ""); });
    EXPECT_EQ(out, "Count [1,234,567] ? ");
    EXPECT_EQ(count, 1234567);
}

}  // namespace
