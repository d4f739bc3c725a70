#include <conval/conval.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "display_case.h"

TEST_P(vpr_display, WritesTheValue) {
    const display_case& c = GetParam();
    EXPECT_EQ(shown(c.label, c.value.ptr(), c.text), c.shown);
    EXPECT_EQ(shown_typed(c.label, c.value, c.text), c.shown) << "the typed call";
}

TEST_P(vpr_display, WritesTheSameOnAnotherStream) {
    const display_case& c = GetParam();
    EXPECT_EQ(shown_on_stream(c.label, c.value, c.text, false), c.shown);
    EXPECT_EQ(shown_on_stream(c.label, c.value, c.text, true), c.shown) << "the typed call";
}

// to_text gives what vpr writes after the label, or -1 for what it refuses.
TEST_P(vpr_display, ToTextGivesTheTextAfterTheLabel) {
    const display_case& c = GetParam();
    const std::string line = c.shown;
    const bool refused = line.ends_with("vpr ERROR\n");
    const std::string head = c.label == nullptr || *c.label == '\0' ? "" : std::string(c.label) + " = ";
    ASSERT_TRUE(refused || line.starts_with(head));
    char out[conval::text_max + 2];
    int length = 0;
    const std::string written =
        capture_stdout([&] { length = conval::to_text(c.value.ptr(), c.text, out, sizeof out); });
    EXPECT_EQ(written, "");
    if (refused) {
        EXPECT_EQ(length, -1);
        EXPECT_STREQ(out, "");
    } else {
        EXPECT_EQ(out, line.substr(head.size()));
        EXPECT_EQ(length, static_cast<int>(line.size() - head.size()));
    }
}

namespace {

INSTANTIATE_TEST_SUITE_P(
    PlainTexts, vpr_display,
    testing::Values(display_case{"Count", typed<std::int16_t>(42), "d", "Count = 42"},
                    display_case{"Count", typed<std::int16_t>(42), "d\n", "Count = 42\n"},
                    display_case{"", typed(0.0), "lf", "0"}, display_case{"", typed('A'), "c", "A"},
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
                    display_case{"", typed(1.0), "%lf %%", "1.000000 %"},
                    // A negative zero keeps its sign, as printf writes it.
                    display_case{"", typed(-0.0), "%lf", "-0.000000"},
                    display_case{"", typed(-0.0f), "%.1f", "-0.0"}, display_case{"", typed(-0.0), "lf", "-0"},
                    display_case{
                        nullptr, typed<std::int16_t>(42), "d", "42"}));  // a null label is an empty one

INSTANTIATE_TEST_SUITE_P(LengthModifiers, vpr_display,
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
                             display_case{"", typed('A'), "%d c", "65 c"},
                             // l is 32 bits: an unsigned long read as signed, the
                             // other letters of a long.
                             display_case{"", typed<std::uint32_t>(4000000000u), "%ld u", "-294,967,296 u"},
                             display_case{"", typed<std::int32_t>(-1), "%lx d", "ffffffff d"},
                             display_case{"", typed<std::int32_t>(-1), "%lo d", "37,777,777,777 d"},
                             // i is signed as d is; a char is signed.
                             display_case{"", typed<std::int16_t>(-5), "%i", "-5"},
                             display_case{"", typed<std::int16_t>(-5), "%5i", "   -5"},
                             display_case{"", typed(static_cast<char>(-56)), "%d c", "-56 c"},
                             display_case{"", typed(static_cast<char>(-56)), "%x c", "ffc8 c"},
                             display_case{"", typed(static_cast<char>(-56)), "%u c", "65480 c"},
                             // Flags, the space among them.
                             display_case{"", typed<std::int16_t>(42), "% d", " 42"},
                             display_case{"", typed<std::int16_t>(-42), "% d", "-42"}));

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    CapitalLetters, vpr_display,
    testing::Values(display_case{"", typed(inf), "%lF", "INF"}, display_case{"", typed(inf), "%lE", "INF"},
                    display_case{"", typed(nan), "%lG", "NAN"},
                    display_case{"", typed(std::numeric_limits<float>::infinity()), "%F", "INF"},
                    display_case{"", typed(inf), "lG", "INF"}, display_case{"", typed(nan), "lG", "NAN"},
                    display_case{"", typed(std::numeric_limits<float>::infinity()), "G", "INF"},
                    display_case{"", typed(1e20), "%lG", "100 E18"},
                    display_case{"", typed(-inf), "lf", "-inf"}));

// The text is a C string: a char of 0 ends it, and the line feed that the
// conversion text asks for still ends the line.
INSTANTIATE_TEST_SUITE_P(NulChar, vpr_display,
                         testing::Values(display_case{"c", typed('\0'), "c", "c = "},
                                         display_case{"c", typed('\0'), "%c|", "c = "},
                                         display_case{"", typed('\0'), "%3c|\n", "  \n"}));

// A string shown by "%s" with more after it is no bare string.
INSTANTIATE_TEST_SUITE_P(StringsWithText, vpr_display,
                         testing::Values(display_case{"", typed("abc"), "%s m", "abc m"},
                                         display_case{"", typed("abc"), "%s\n", "abc\n"},
                                         display_case{"", typed("abc"), "s\n", "abc\n"},
                                         display_case{"", typed("abc"), "x=%s", "x=abc"},
                                         display_case{"", typed("abcdef"), "%.3s", "abc"}));

INSTANTIATE_TEST_SUITE_P(
    TextsThatCannotAgree, vpr_display,
    testing::Values(display_case{"x", typed(1.0), "q", "cf ERROR\nvpr ERROR\n"},
                    display_case{"x", typed('A'), "lf sec", "vpr ERROR\n"},  // a char, not a double
                    display_case{"x", typed("text"), "lx", "vpr ERROR\n"},
                    display_case{"x", typed("text"), "l", "vpr ERROR\n"},
                    display_case{"x", typed("text"), "%lo", "vpr ERROR\n"},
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
                    display_case{"x", typed<std::int16_t>(1), "%d%", "vpr ERROR\n"},
                    display_case{"x", typed('A'), "%lc", "vpr ERROR\n"},  // a wide character
                    display_case{"x", typed('A'), "%.2c", "vpr ERROR\n"}));

// Texts that the typed call refuses when it runs, though the untyped call
// would read the variable as another type.
class vpr_refused : public testing::TestWithParam<display_case> {};

TEST_P(vpr_refused, WritesTheErrorAndNothingElse) {
    const display_case& c = GetParam();
    EXPECT_EQ(shown_typed(c.label, c.value, c.text), c.shown);
    with_variable(c.value, [&](auto&& var) {
        char out[8] = "old";
        EXPECT_EQ(conval::to_text(var, conval::runtime_text(c.text), out, sizeof out), -1);
        EXPECT_STREQ(out, "");
        using T = std::remove_pointer_t<std::decay_t<decltype(var)>>;
        if constexpr (std::is_floating_point_v<T>) {
            EXPECT_EQ(conval::ndec(var, conval::runtime_text(c.text)), -1);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    TextsOfAnotherType, vpr_refused,
    testing::Values(display_case{"Flow", typed(1.5f), "lf", "vpr ERROR\n"},       // would read 8 bytes
                    display_case{"Flow", typed(1.5f), "f L/min", "vpr ERROR\n"},  // the L makes a double
                    display_case{"Speed", typed(1.5), "lf m/s", "vpr ERROR\n"},   // a string
                    display_case{"Speed", typed(1.5), "lf mph", "vpr ERROR\n"},   // a float
                    display_case{"Speed", typed(1.5), "f", "vpr ERROR\n"},
                    display_case{"Speed", typed(1.5), "x", "cf ERROR\nvpr ERROR\n"},
                    display_case{"Speed", typed(1.5), "%lx", "vpr ERROR\n"}));

INSTANTIATE_TEST_SUITE_P(
    IntegersOfAnotherWidth, vpr_refused,
    testing::Values(display_case{"n", typed<std::int16_t>(1), "ld", "vpr ERROR\n"},
                    display_case{"n", typed<std::int32_t>(1), "d", "vpr ERROR\n"},
                    display_case{"n", typed<std::uint16_t>(1), "d", "vpr ERROR\n"},
                    display_case{"n", typed<std::int16_t>(1), "d pcs", "vpr ERROR\n"},  // a char
                    display_case{"n", typed<std::int32_t>(1), "%lx", "vpr ERROR\n"},    // a string
                    display_case{"n", typed<std::int16_t>(1), "%d%d", "vpr ERROR\n"},
                    display_case{"n", typed<std::int16_t>(1), "%n d", "vpr ERROR\n"},
                    display_case{"n", typed('A'), "s", "vpr ERROR\n"},
                    display_case{"n", typed("text"), "c", "vpr ERROR\n"}));

TEST(vpr, ReadsAStringNoFurtherThanItsArray) {
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(capture_stdout([&] { conval::vpr("n", unterminated, "s"); }), "n = abcd");
    EXPECT_EQ(capture_stdout([&] { conval::vpr("n", unterminated, "%s"); }), "n = abcd");
    EXPECT_EQ(capture_stdout([&] { conval::vpr("", unterminated, "s"); }), "abcd");
    EXPECT_EQ(capture_stdout([&] { conval::vpr("n", unterminated, "%-6s|"); }), "n = abcd  |");
    char out[8];
    EXPECT_EQ(conval::to_text(unterminated, "%.2s", out, sizeof out), 2);
    EXPECT_STREQ(out, "ab");
    // A precision beyond the array reads no further than it either.
    struct {
        char s[40];
        char t[8];
    } beside = {};
    std::memset(beside.s, 'a', sizeof beside.s);
    std::strcpy(beside.t, "XYZ");
    char wide[100];
    EXPECT_EQ(conval::to_text(beside.s, "%.45s", wide, sizeof wide), 40);
    EXPECT_EQ(std::string(wide), std::string(40, 'a'));
    EXPECT_EQ(capture_stdout([&] { conval::vpr("", beside.s, "%.45s\n"); }), std::string(40, 'a') + "\n");
}

// to_text keeps snprintf's contract: size - 1 characters and a NUL, never
// a byte past size.
TEST(vpr, ToTextWritesNoFurtherThanItsSize) {
    const std::int32_t value = 12345;
    char out[16];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(conval::to_text(&value, "ld", out, 4), 6);
    EXPECT_EQ(std::string(out, 6), std::string("12,\0##", 6));
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(conval::to_text(&value, "ld\n", out, 8), 7);
    EXPECT_EQ(std::string(out, 8), std::string("12,345\n\0", 8));
    EXPECT_EQ(conval::to_text(&value, "ld", nullptr, 0), 6);
}

TEST(vpr, ShowsEveryDigitOfALargeDoubleGrouped) {
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", 1e300);
    const double value = 1e300;
    // 301 digits: one, then a hundred groups of three.
    std::string grouped = std::string(digits).substr(0, 1);
    for (std::size_t at = 1; at < std::strlen(digits); at += 3) grouped += "," + std::string(digits + at, 3);
    ASSERT_EQ(grouped.size(), 1u + 100 * 4);
    EXPECT_EQ(shown("", &value, "lf"), grouped);
}

TEST(vpr, CutsATextLongerThanItsBufferAt511Characters) {
    const std::int16_t one = 1;
    EXPECT_EQ(shown("", &one, "%600d"), std::string(511, ' '));

    const std::string long_text(2000, 'x');
    EXPECT_EQ(shown("", long_text.c_str(), "s"), std::string(511, 'x'));
    EXPECT_EQ(shown("T", long_text.c_str(), "%s"), "T = " + std::string(511, 'x'));

    const double value = 2.5;
    const std::string unit = " " + std::string(600, 'm');
    EXPECT_EQ(shown("", &value, ("lf" + unit).c_str()), ("2.5" + unit).substr(0, 511));
}

// Fills the stack below the caller with line feeds, where the next call's
// buffers will lie.
[[gnu::noinline]] void fill_stack_with_line_feeds() {
    volatile char below[1 << 16];
    for (std::size_t i = 0; i < sizeof below; ++i) below[i] = '\n';
}

// A cut text ends where it is cut: what the buffer holds after it is no line
// feed of the text's, so the conversion text's line feed is still added.
TEST(vpr, ALineFeedIsAddedAfterACutText) {
    const std::int16_t seven = 7;
    char out[600];
    fill_stack_with_line_feeds();
    EXPECT_EQ(conval::to_text(&seven, "%520d\n", out, sizeof out), 512);
    EXPECT_EQ(std::string(out), std::string(511, ' ') + "\n");
}

// A string wider than the text is its characters cut at 511, with no
// blank before them where it is at least as long as its width: the text
// is printf's whole text, cut.
TEST(vpr, AWideStringIsPrintfsTextCut) {
    const struct {
        std::size_t length;
        const char* text;
    } cases[] = {
        {600, "%600s"},
        {520, "%520s"},
        {516, "%515s"},
        {514, "%600s"},
        {515, "%600s"},
        {516, "%600s"},
        {600, "%601s"},
        {520, "%600.520s"},
        {600, "%700.550s"},
        {600, "%-600s"},
        {520, "%600.10s"},
        {600, "%600.514s"},
        {600, "%600.515s"},
    };
    for (const auto& c : cases) {
        const std::string value(c.length, 'x');
        char whole[1024];
        ASSERT_LT(std::snprintf(whole, sizeof whole, c.text, value.c_str()), static_cast<int>(sizeof whole));
        EXPECT_EQ(shown("", value.c_str(), c.text), std::string(whole).substr(0, 511))
            << c.length << " " << c.text;
    }
}

// Found by fuzzing: a precision of 0 prints none of a string whose array
// holds no NUL, and reads none of it (the sanitizers' printf would read
// past the array).
TEST(vpr, APrecisionOfNoneReadsNoneOfTheString) {
    const char unended[1] = {'x'};
    char out[16];
    for (const char* text : {"%.0s", ".s", "%+.s|", "%5.0s"}) {
        const std::string want = std::string(text) == "%+.s|"   ? "|"
                                 : std::string(text) == "%5.0s" ? "     "
                                                                : "";
        EXPECT_EQ(conval::to_text(&unended, conval::runtime_text(text), out, sizeof out),
                  static_cast<int>(want.size()))
            << text;
        EXPECT_EQ(std::string(out), want) << text;
    }
}

// The cut at 511 never splits a UTF-8 character; bytes that are not UTF-8
// are cut where they come.
TEST(vpr, TheCutKeepsCharactersWhole) {
    const std::string e_acute = "\xc3\xa9";
    const std::string name = std::string(510, 'x') + e_acute;
    const std::string kept = std::string(510, 'x');
    for (const char* text : {"s", "%s", "%.600s", "%-600s", "%600s|"}) {
        const std::string want =
            std::string(text) == "%600s|" ? std::string(88, ' ') + std::string(423, 'x') : kept;
        EXPECT_EQ(shown("", name.c_str(), text), want) << text;
    }
    // Not UTF-8: Latin-1, a lead byte without its continuation, a byte UTF-8
    // never uses, and the overlong, surrogate and beyond-U+10FFFF forms.
    for (const std::string& not_utf8 : {std::string(510, 'x') + "\xe9\xe9",
                                        std::string(510, 'x') + "\xc3x",
                                        "\xff" + std::string(509, 'x') + e_acute,
                                        std::string(510, 'x') + "\xe0\x80\x80",
                                        std::string(510, 'x') + "\xed\xa0\x80",
                                        std::string(510, 'x') + "\xf4\x90\x80\x80",
                                        // Found by fuzzing: starts that nothing completes,
                                        // the string's end after them.
                                        std::string(510, 'x') + "\xed\xb0",
                                        std::string(510, 'x') + "\xe0\x80",
                                        std::string(510, 'x') + "\xf0\x80",
                                        std::string(510, 'x') + "\xf4\x90",
                                        std::string(510, 'x') + "\xf8\xbb\xa4",
                                        std::string(509, 'x') + "\xf8\xbb\xa4"}) {
        EXPECT_EQ(shown("", not_utf8.c_str(), "s"), not_utf8.substr(0, 511));
        EXPECT_EQ(shown("", not_utf8.c_str(), "%-600s"), not_utf8.substr(0, 511));
    }

    // UTF-8 as far as it goes: a character the string's end cuts short goes
    // before the cut; the highest forms that UTF-8 allows are characters.
    for (const std::string& tail : {std::string("\xe2\x82"),
                                    std::string("\xe0\xa0\x80"),
                                    std::string("\xed\x9f\xbf"),
                                    std::string("\xf4\x8f\xbf\xbf")}) {
        const std::string text = std::string(510, 'x') + tail;
        EXPECT_EQ(shown("", text.c_str(), "s"), std::string(510, 'x')) << text.size();
    }
    // A text that fits is never cut, whatever its last byte.
    const std::string exact = std::string(510, 'x') + "\xc3";
    EXPECT_EQ(shown("", exact.c_str(), "s"), exact);
    EXPECT_EQ(shown("", "ab\xe2", "x%s"), "xab\xe2");
    char out[16];
    EXPECT_EQ(conval::to_text(static_cast<const void*>("ab\xe2"), "x%s", out, sizeof out), 4);

    const double value = 2.5;
    const std::string unit = " " + std::string(506, 'm') + e_acute;
    EXPECT_EQ(shown("", &value, ("lf" + unit).c_str()), "2.5 " + std::string(506, 'm'));
    const std::string engineering_unit = " " + std::string(503, 'm') + e_acute;
    EXPECT_EQ(shown("", &value, ("le" + engineering_unit).c_str()), "2.5 E0 " + std::string(503, 'm'));
}

TEST(vpr, WritesLabelAndTextLiterally) {
    const std::int16_t value = 7;
    EXPECT_EQ(shown("100%s", &value, "d"), "100%s = 7");
}

}  // namespace
