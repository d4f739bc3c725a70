// The checked C calls hand the library the variable's kind and size, and
// the library refuses a text that does not fit it, as a typed C++ call
// refuses a runtime_text.
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "c_checked_calls.h"
#include "memory_stream.h"

namespace {

// Built with an explicit length, so that zero bytes and whatever lies behind a string's terminator
// are compared too.
std::string before(const c_call& c) { return {reinterpret_cast<const char*>(c.before), c.size}; }
std::string after(const c_call& c) { return {reinterpret_cast<const char*>(c.after), c.size}; }

// One question put through C: the variable, the format text, the typed line, and the result, full
// output and refusal reason expected.
struct prompt_case {
    c_variable variable;
    const char* fmt;
    const char* input;
    int result;
    std::string out;
    const char* reason;  // "" when the text fits
};

void PrintTo(const prompt_case& c, std::ostream* os) { *os << c.variable << " \"" << c.fmt << '"'; }

class c_checked_vin : public testing::TestWithParam<prompt_case> {};

// The output and the reason are checked apart, because a call can be refused although the reason
// for the pair of text and variable is empty.
TEST_P(c_checked_vin, RefusesATextThatDoesNotFitTheVariable) {
    const prompt_case& c = GetParam();
    text_stream in(c.input);
    memory_stream out;
    const c_call call = c_vin(c.variable, c.fmt, in.get(), out.get());
    EXPECT_EQ(call.result, c.result);
    EXPECT_EQ(out.text(), c.out);
    EXPECT_STREQ(call.reason, c.reason);
    // A refusal must come before anything is stored, so the variable has to keep all its bytes.
    if (c.result == CONVAL_REFUSED) {
        EXPECT_EQ(after(call), before(call)) << "nothing stored";
    }
}

// Letters in the unit count as well, so the s of m/s turns the text into a string. A d stands for
// 16 bits and ld for 32, whatever C calls the type: ld fits an int here but not a 64-bit long. A
// refused call has already written the name and the opening bracket. The ten-byte array is refused
// with an empty reason: s does name a string, but the array is too small. A string offers its
// present value as the default, a number offers the 7.
INSTANTIATE_TEST_SUITE_P(
    Variables, c_checked_vin,
    testing::Values(
        prompt_case{c_double, "lf", "12\n", CONVAL_VALUE, "n [7] ? ", ""},
        prompt_case{c_double,
                    "lf m/s",
                    "12\n",
                    CONVAL_REFUSED,
                    "n [VIN ERROR\n",
                    "the text names a string, not a double: the \"s\" of \"m/s\" makes it one"},
        prompt_case{c_int,
                    "d",
                    "5\n",
                    CONVAL_REFUSED,
                    "n [VIN ERROR\n",
                    "the text names a 16-bit int (std::int16_t), not std::int32_t"},
        prompt_case{c_int, "ld", "5\n", CONVAL_VALUE, "n [7] ? ", ""},  // an int has 32 bits here
        prompt_case{c_int16, "d", "5\n", CONVAL_VALUE, "n [7] ? ", ""},
        prompt_case{c_long,
                    "ld",
                    "5\n",
                    CONVAL_REFUSED,
                    "n [VIN ERROR\n",
                    "the text names a 32-bit long (std::int32_t), not a 64-bit long: declare int32_t"},
        prompt_case{c_float,
                    "lf",
                    "5\n",
                    CONVAL_REFUSED,
                    "n [VIN ERROR\n",
                    "the text names a double, not a float: the \"l\" of \"lf\" makes it a double"},
        prompt_case{c_name40, "s", "boiler 2\n", CONVAL_VALUE, "n [boiler 1] ? ", ""},
        prompt_case{c_small10, "s", "boiler 2\n", CONVAL_REFUSED, "n [VIN ERROR\n", ""},
        prompt_case{c_char,
                    "s",
                    "x\n",
                    CONVAL_REFUSED,
                    "n [VIN ERROR\n",
                    "the text names a string, not a char: the \"s\" makes it one"},
        prompt_case{c_bool,
                    "d",
                    "1\n",
                    CONVAL_REFUSED,
                    "n [VIN ERROR\n",
                    "the text names a 16-bit int (std::int16_t), not a _Bool: declare int16_t"},
        prompt_case{c_int16,
                    "x",
                    "1\n",
                    CONVAL_REFUSED,
                    "n [cf ERROR\nVIN ERROR\n",
                    "the text names no kind: it holds none of c, s, d, i, u, e, f, g"}));

// The variable starts as -1, with all 32 bits set. Writing a 16-bit 5 over its low half would
// leave 0xFFFF0005, which is -65531; the refusal must leave -1.
TEST(c_checked_calls, AnIntStoresNothingThroughAShortText) {
    text_stream in("5\n");
    memory_stream out;
    const c_call call = c_vin(c_int, "d", in.get(), out.get());
    int stored = 0;
    // The record holds plain bytes, so the value is copied out and not read through a cast
    // pointer.
    std::memcpy(&stored, call.after, sizeof stored);
    EXPECT_EQ(stored, -1);  // not -65531, the 5 stored into its low 16 bits
}

// Goes through the remaining checked calls with one fitting and one unfitting pair for most of
// them.
TEST(c_checked_calls, FromTextAskAndTheDisplaysAreCheckedToo) {
    EXPECT_EQ(c_from_text(c_int16, "d", "12 psi").result, CONVAL_VALUE);
    // Here the comma is not a thousands separator: the number ends at 1 and the rest is reported
    // as extra text.
    EXPECT_EQ(c_from_text(c_int16, "d", "1,000").result, CONVAL_EXTRA_TEXT);
    EXPECT_EQ(c_from_text(c_int, "d", "12").result, CONVAL_REFUSED);
    // The six characters of the reply would fit into ten bytes; it is the size of the array that
    // is refused, not the length of the reply.
    EXPECT_EQ(c_from_text(c_small10, "s", "tank 2").result, CONVAL_REFUSED);

    text_stream in("12\n3\n");
    memory_stream out;
    // The 12 is turned down by below_ten, its reason is shown and the question is put again, so
    // the second line of input supplies the 3.
    const c_call asked = c_ask(c_int16, "d", in.get(), out.get());
    EXPECT_EQ(asked.result, CONVAL_VALUE);
    EXPECT_EQ(out.text(), "n [7] ? '12': is 10 or more\nn [7] ? ");
    std::int16_t stored = 0;
    std::memcpy(&stored, asked.after, sizeof stored);
    EXPECT_EQ(stored, 3);

    memory_stream shown;
    // The refused display writes its error line in place of a value, and the next display carries
    // on in the same stream.
    c_vpr(c_int, "d", shown.get());
    c_vpr(c_int16, "d", shown.get());
    c_vpr(c_small10, "s", shown.get());  // a string is read no further than its array
    EXPECT_EQ(shown.text(), "vpr ERROR\nn = -1n = tank");

    char text[16];
    // The result is the length of the text, 3 for 2.5, and -1 when the text does not fit the
    // variable.
    EXPECT_EQ(c_to_text(c_double, "lf", text, sizeof text).result, 3);
    EXPECT_STREQ(text, "2.5");
    EXPECT_EQ(c_to_text(c_double, "f", text, sizeof text).result, -1);
    // The variable holds 0.5, which needs one decimal; the text for a double is refused for a
    // float with -1.
    EXPECT_EQ(c_ndec(c_float, "f").result, 1);
    EXPECT_EQ(c_ndec(c_float, "lf").result, -1);
}

}  // namespace
