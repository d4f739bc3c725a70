#include <conval/conval.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

#include "memory_stream.h"
#include "stdio_capture.h"
#include "typed_value.h"

namespace {

struct prompt_case {
    const char* label;
    const char* fmt;
    double dflt;
    const char* units;
    std::string reply;  // everything standard input holds
    std::string prompt;
    typed_value after;
    conval::reply status = conval::reply::value;  // what the typed call returns
};

// The bytes of a variable, for comparing -0.0 with 0.0 and a float with a float.
std::string bytes_of(const void* p, std::size_t n) { return {static_cast<const char*>(p), n}; }

void PrintTo(const prompt_case& c, std::ostream* os) {
    *os << '"' << c.fmt << "\" default " << c.dflt << " reply \"" << c.reply << '"';
}

class vin_numbers : public testing::TestWithParam<prompt_case> {};

TEST_P(vin_numbers, ShowsTheDefaultAndStoresTheReply) {
    const prompt_case& c = GetParam();
    alignas(8) unsigned char var[8];
    std::memset(var, 0x5a, sizeof var);  // never shown, never kept
    void* untyped = var;
    const std::string out =
        capture_stdout(c.reply, [&] { conval::vin(c.label, untyped, c.fmt, c.dflt, c.units); });
    EXPECT_EQ(out, c.prompt);
    EXPECT_EQ(bytes_of(var, c.after.size), bytes_of(c.after.bytes, c.after.size));
}

TEST_P(vin_numbers, TheTypedCallDoesTheSameAndSaysWhatHappened) {
    const prompt_case& c = GetParam();
    conval::visit_kind(c.after.kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (!std::is_array_v<T>) {
            T var;
            std::memset(&var, 0x5a, sizeof var);
            conval::reply status{};
            const conval::runtime_text fmt(c.fmt);
            const std::string out =
                capture_stdout(c.reply, [&] { status = conval::vin(c.label, &var, fmt, c.dflt, c.units); });
            EXPECT_EQ(out, c.prompt);
            EXPECT_EQ(bytes_of(&var, sizeof var), bytes_of(c.after.bytes, c.after.size));
            EXPECT_EQ(status, c.status);
        }
    });
}

// On streams of their own, the typed and untyped calls write the same
// prompt and store the same value, and touch neither standard stream.
TEST_P(vin_numbers, OnOtherStreamsDoesTheSame) {
    const prompt_case& c = GetParam();
    conval::visit_kind(c.after.kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (!std::is_array_v<T>) {
            for (const bool typed : {false, true}) {
                T var;
                std::memset(&var, 0x5a, sizeof var);
                conval::reply status{};
                memory_stream out;
                text_stream in(c.reply);
                const std::string on_stdout = capture_stdout("unread\n", [&] {
                    status = typed ? conval::vin(in.get(),
                                                 out.get(),
                                                 c.label,
                                                 &var,
                                                 conval::runtime_text(c.fmt),
                                                 c.dflt,
                                                 c.units)
                                   : conval::vin(in.get(),
                                                 out.get(),
                                                 c.label,
                                                 static_cast<void*>(&var),
                                                 c.fmt,
                                                 c.dflt,
                                                 c.units);
                });
                EXPECT_EQ(on_stdout, "");
                EXPECT_EQ(out.text(), c.prompt);
                EXPECT_EQ(bytes_of(&var, sizeof var), bytes_of(c.after.bytes, c.after.size));
                EXPECT_EQ(status, c.status) << (typed ? "typed" : "untyped");
            }
        }
    });
}

// from_text reads the first line of the same text by the same rules and
// says the same, but stores only a value; a text is a line even when it is
// empty, where an empty input is the end of input.
TEST_P(vin_numbers, FromTextReadsTheLineAlike) {
    const prompt_case& c = GetParam();
    const conval::reply expected = c.reply.empty() ? conval::reply::defaulted : c.status;
    conval::visit_kind(c.after.kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (!std::is_array_v<T>) {
            T var;
            std::memset(&var, 0x5a, sizeof var);
            const T untouched = var;
            conval::reply status{};
            const std::string out = capture_stdout("unread\n", [&] {
                status = conval::from_text(c.reply.c_str(), &var, conval::runtime_text(c.fmt), c.units);
            });
            EXPECT_EQ(out, "");
            EXPECT_EQ(status, expected);
            if (expected == conval::reply::value || expected == conval::reply::extra_text)
                EXPECT_EQ(bytes_of(&var, sizeof var), bytes_of(c.after.bytes, c.after.size));
            else
                EXPECT_EQ(bytes_of(&var, sizeof var), bytes_of(&untouched, sizeof untouched));
            T untyped_var;
            std::memset(&untyped_var, 0x5a, sizeof untyped_var);
            EXPECT_EQ(conval::from_text(c.reply.c_str(), static_cast<void*>(&untyped_var), c.fmt, c.units),
                      expected);
            EXPECT_EQ(bytes_of(&untyped_var, sizeof var), bytes_of(&var, sizeof var));
        }
    });
}

// What the typed call returns.
constexpr conval::reply value = conval::reply::value;
constexpr conval::reply defaulted = conval::reply::defaulted;
constexpr conval::reply end_of_input = conval::reply::end_of_input;
constexpr conval::reply refused = conval::reply::refused;
constexpr conval::reply no_number = conval::reply::no_number;
constexpr conval::reply out_of_range = conval::reply::out_of_range;
constexpr conval::reply extra_text = conval::reply::extra_text;

const char* const pressure = "Boiler Gage Pressure [0 psi] ? ";

prompt_case gage(std::string reply, double after, conval::reply status = value) {
    return {"Boiler Gage Pressure", "lf", 0, "psi", std::move(reply), pressure, typed(after), status};
}

INSTANTIATE_TEST_SUITE_P(
    Replies, vin_numbers,
    testing::Values(
        gage("35\n", 35.0), gage("\n", 0.0, defaulted), gage("abc\n", 0.0, no_number), gage("35 psi\n", 35.0),
        gage("  35\n", 35.0), gage("\r\t 35\n", 35.0),  // white space before a number, a CR among it
                                                        // gage("2.5e1\n", 25.0), gage("1,234\n", 1.0),
        gage("", 0.0, end_of_input),
        // The value is stored as ever, and the caller told of what follows it.
        gage("2.5e1\n", 25.0), gage("1,234\n", 1.0, extra_text), gage("100 kPa\n", 100.0, extra_text),
        gage("100psi\n", 100.0), gage("1OO\n", 1.0, extra_text),

        gage("1" + std::string(39, ' ') + "\n", 1.0,
             extra_text),  // longer than the reply keeps                    // nothing typed
        gage("42", 42.0),  // a last line without its line feed
        gage("35\r\n", 35.0), gage("+.5\n", 0.5), gage("5.\n", 5.0), gage("-2.5E-1\n", -0.25),
        gage("1e\n", 1.0, extra_text),  // an "e" without digits is no exponent
        gage("1e+\n", 1.0, extra_text),
        // Words, not numbers.
        gage("inf\n", 0.0, no_number), gage("nan\n", 0.0, no_number), gage("-infinity\n", 0.0, no_number),
        gage("0x1A\n", 0.0, extra_text),  // reads as 0
        gage("-\n", 0.0, no_number), gage(".\n", 0.0, no_number), gage("e5\n", 0.0, no_number),
        gage("   \n", 0.0, no_number),       // blanks are no empty line,
        gage("1e400\n", 0.0, out_of_range),  // beyond a double
        gage("-1e-400\n", -0.0),             // too small for a double: zero, signed
        gage("5e-324\n", 5e-324),
        prompt_case{"Count", "d", 7.9, "", "12.5\n", "Count [7] ? ", typed<std::int16_t>(12), extra_text},
        prompt_case{"Count", "d", -7.9, "", "\n", "Count [-7] ? ", typed<std::int16_t>(-7), defaulted},
        prompt_case{"Level", "hu", -1, "", "\n", "Level [65535] ? ", typed<std::uint16_t>(65535), defaulted},
        prompt_case{"Grade", "c", 65, "", " x\n", "Grade [A] ? ", typed(' '), extra_text},
        prompt_case{"Grade", "c", 65, "", "\n", "Grade [A] ? ", typed('A'), defaulted},
        prompt_case{"v", "f", 0.1, "", "\n", "v [0.1] ? ", typed(0.1f), defaulted},
        prompt_case{"v", "f", 0, "", "0.1\n", "v [0] ? ", typed(0.1f)},
        prompt_case{"v", "f", 0, "", "1e39\n", "v [0] ? ", typed(0.0f), out_of_range},
        prompt_case{"v", "f", 0, "", "-1e39\n", "v [0] ? ", typed(0.0f), out_of_range},
        prompt_case{"v", "f", 0, "", "1e-50\n", "v [0] ? ", typed(0.0f)}));  // too small: zero

INSTANTIATE_TEST_SUITE_P(
    IntegerRanges, vin_numbers,
    testing::Values(
        prompt_case{"n", "d", 1, "", "-32768\n", "n [1] ? ", typed<std::int16_t>(-32768)},
        prompt_case{"n", "d", 1, "", "32768\n", "n [1] ? ", typed<std::int16_t>(1), out_of_range},
        prompt_case{"n", "d", 1, "", "+12\n", "n [1] ? ", typed<std::int16_t>(12)},
        prompt_case{"n", "d", 1, "", "- 5\n", "n [1] ? ", typed<std::int16_t>(1), no_number},
        prompt_case{"n", "d", 1, "", "0x1A\n", "n [1] ? ", typed<std::int16_t>(0), extra_text},
        prompt_case{"n", "hu", 1, "", "70000\n", "n [1] ? ", typed<std::uint16_t>(1), out_of_range},
        prompt_case{"n", "u", 1, "", "-1\n", "n [1] ? ", typed<std::uint16_t>(1), out_of_range},
        prompt_case{"n", "u", 1, "", "-0\n", "n [1] ? ", typed<std::uint16_t>(0)},
        prompt_case{"n", "ld", 1, "", "3000000000\n", "n [1] ? ", typed<std::int32_t>(1), out_of_range},
        prompt_case{"n", "lu", 1, "", "4294967295\n", "n [1] ? ", typed<std::uint32_t>(4294967295u)},
        prompt_case{"n",
                    "lu",
                    1,
                    "",
                    "99999999999999999999999\n",
                    "n [1] ? ",
                    typed<std::uint32_t>(1),
                    out_of_range}));

const double nan = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Defaults, vin_numbers,
    testing::Values(
        // Integers keep the low bits of the truncated default.
        prompt_case{"n", "d", 70000, "", "\n", "n [4,464] ? ", typed<std::int16_t>(4464), defaulted},
        prompt_case{"n", "c", 321, "", "\n", "n [A] ? ", typed('A'), defaulted},
        prompt_case{"n", "ld", -1, "", "\n", "n [-1] ? ", typed<std::int32_t>(-1), defaulted},
        prompt_case{
            "n", "lu", -1, "", "\n", "n [4,294,967,295] ? ", typed<std::uint32_t>(4294967295u), defaulted},
        prompt_case{"n", "d", nan, "", "\n", "n [0] ? ", typed<std::int16_t>(0), defaulted},
        prompt_case{"n", "ld", 1e30, "", "\n", "n [0] ? ", typed<std::int32_t>(0), defaulted},
        // Halfway above the largest float lies infinity; below it, the largest float.
        prompt_case{"v",
                    "f",
                    0x1.ffffffp127,
                    "",
                    "\n",
                    "v [inf] ? ",
                    typed(std::numeric_limits<float>::infinity()),
                    defaulted},
        prompt_case{"v",
                    "f",
                    0x1.fffffefffffffp127,
                    "",
                    "\n",
                    "v [340,282,346,638,528,859,811,704,183,484,516,925,440] ? ",
                    typed(std::numeric_limits<float>::max()),
                    defaulted},
        prompt_case{"v",
                    "f",
                    1e39,
                    "",
                    "\n",
                    "v [inf] ? ",
                    typed(std::numeric_limits<float>::infinity()),
                    defaulted}));

INSTANTIATE_TEST_SUITE_P(
    PromptLayout, vin_numbers,
    testing::Values(
        // A line feed in the text ends the default's line.
        prompt_case{"P", "lf\n", 0, "psi", "\n", "P [0\n psi] ? ", typed(0.0), defaulted},
        prompt_case{"100%s", "lf", 1, "%d", "\n", "100%s [1 %d] ? ", typed(1.0), defaulted},
        prompt_case{"P",
                    "lf",
                    1,
                    "0123456789012345678901234567890123456789",
                    "\n",
                    "P [1 0123456789012345678901234567890123] ? ",
                    typed(1.0),
                    defaulted},
        // A unit is cut at 34 characters, never inside a UTF-8 character.
        prompt_case{"P",
                    "lf",
                    1,
                    "012345678901234567890123456789012\xc3\xa9",
                    "\n",
                    "P [1 012345678901234567890123456789012] ? ",
                    typed(1.0),
                    defaulted},
        prompt_case{"P",
                    "lf",
                    1,
                    "01234567890123456789012345678901\xc3\xa9x",
                    "\n",
                    "P [1 01234567890123456789012345678901\xc3\xa9] ? ",
                    typed(1.0),
                    defaulted},
        // Found by fuzzing: a surrogate's first two bytes, which nothing
        // completes, are no UTF-8 and are cut where they come.
        prompt_case{"P",
                    "lf",
                    1,
                    "012345678901234567890123456789012\xed\xb0",
                    "\n",
                    "P [1 012345678901234567890123456789012\xed] ? ",
                    typed(1.0),
                    defaulted},
        // A null label or unit is an empty one.
        prompt_case{nullptr, "lf", 1, nullptr, "\n", " [1] ? ", typed(1.0), defaulted},
        prompt_case{"P", "lf", 1, nullptr, "", "P [1] ? ", typed(1.0), end_of_input}));

struct string_case {
    std::string reply;
    std::string after;
    conval::reply status;
};

void PrintTo(const string_case& c, std::ostream* os) { *os << "reply \"" << c.reply << '"'; }

class vin_string : public testing::TestWithParam<string_case> {};

TEST_P(vin_string, ShowsThePresentTextAndReplacesIt) {
    char name[40] = "boiler 1";
    conval::reply status{};
    const std::string out =
        capture_stdout(GetParam().reply, [&] { status = conval::vin("Name", name, "s", 0, "psi"); });
    EXPECT_EQ(out, "Name [boiler 1] ? ");  // no unit for a string
    EXPECT_EQ(name, GetParam().after);
    EXPECT_EQ(status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, vin_string,
    testing::Values(string_case{"\n", "boiler 1", defaulted}, string_case{"boiler 2\n", "boiler 2", value},
                    string_case{" \n", " ", value}, string_case{"", "boiler 1", end_of_input},
                    string_case{"boiler 2", "boiler 2", value},  // the last line, without its line feed
                    string_case{"boiler 2\r\n", "boiler 2", value},
                    string_case{std::string(39, 'x') + "\n", std::string(39, 'x'), value},
                    string_case{std::string(45, 'y') + "\n", std::string(39, 'y'), extra_text}));

// A reply cut at 39 characters never splits a UTF-8 character; bytes that
// are not UTF-8 are cut where they come.
const std::string e_acute = "\xc3\xa9";
const std::string euro = "\xe2\x82\xac";
const std::string clef = "\xf0\x9d\x84\x9e";

INSTANTIATE_TEST_SUITE_P(
    CutsThatKeepCharactersWhole, vin_string,
    testing::Values(
        string_case{std::string(38, 'x') + e_acute + "\n", std::string(38, 'x'), extra_text},
        string_case{std::string(37, 'x') + e_acute + "\n", std::string(37, 'x') + e_acute, value},
        string_case{std::string(37, 'x') + euro + "\n", std::string(37, 'x'), extra_text},
        string_case{std::string(36, 'x') + euro + "\n", std::string(36, 'x') + euro, value},
        string_case{std::string(36, 'x') + clef + "\n", std::string(36, 'x'), extra_text},
        string_case{std::string(35, 'x') + clef + "x\n", std::string(35, 'x') + clef, extra_text},
        string_case{
            e_acute + std::string(36, 'x') + e_acute + "\n", e_acute + std::string(36, 'x'), extra_text},
        // Latin-1 é, a lead byte that nothing continues: no UTF-8, cut as it comes.
        string_case{std::string(37, 'x') + "\xe9\xc3\xa9\n", std::string(37, 'x') + "\xe9\xc3", extra_text},
        string_case{std::string(38, 'x') + "\xe9\xe9\n", std::string(38, 'x') + "\xe9", extra_text},
        string_case{std::string(38, 'x') + "\xc3x\n", std::string(38, 'x') + "\xc3", extra_text},
        // A CR that the cut keeps is part of the reply, and so is one before the end of input.
        string_case{std::string(38, 'a') + "\rx\n", std::string(38, 'a') + "\r", extra_text},
        string_case{"abc\r", "abc\r", value},
        // Found by fuzzing: a CR LF ending whose CR the cut leaves out is
        // no more than the reply.
        string_case{std::string(37, 'x') + e_acute + "\r\n", std::string(37, 'x') + e_acute, value},
        // An overlong form and a lone continuation byte are no UTF-8 either.
        string_case{"\xc0\xaf" + std::string(36, 'x') + e_acute + "\n",
                    "\xc0\xaf" + std::string(36, 'x') + "\xc3",
                    extra_text},
        string_case{std::string(38, 'x') + "\xa9\xa9\n", std::string(38, 'x') + "\xa9", extra_text},
        // Found by fuzzing: the starts of a surrogate, of overlong forms, of a
        // code point beyond U+10FFFF and of five-byte forms, which nothing
        // completes: no UTF-8 either, whatever the line's end leaves unsaid.
        string_case{std::string(38, 'x') + "\xed\xb0\n", std::string(38, 'x') + "\xed", extra_text},
        string_case{std::string(38, 'x') + "\xe0\x80\n", std::string(38, 'x') + "\xe0", extra_text},
        string_case{std::string(38, 'x') + "\xf0\x80\n", std::string(38, 'x') + "\xf0", extra_text},
        string_case{std::string(38, 'x') + "\xf4\x90\n", std::string(38, 'x') + "\xf4", extra_text},
        string_case{std::string(38, 'x') + "\xf8\xbb\n", std::string(38, 'x') + "\xf8", extra_text},
        string_case{std::string(37, 'x') + "\xf8\xbb\xa4\n", std::string(37, 'x') + "\xf8\xbb", extra_text},
        // A NUL after the cut is a byte that follows, no end: the start
        // before it is no UTF-8, where from_text's text would end there.
        string_case{std::string(38, 'x') + std::string("\xf0\xa0\0\0x\n", 6),
                    std::string(38, 'x') + "\xf0",
                    extra_text}));

// Texts refused before anything is read: the untyped call's string kinds
// without an "s", which would otherwise treat an integer as a text, and the
// typed call's texts that do not fit its variable.
struct refused_case {
    const char* label;
    typed_value var;  // its value before the call, which must stay
    const char* fmt;
    bool typed_call;
    std::string prompt;
};

void PrintTo(const refused_case& c, std::ostream* os) { *os << '"' << c.fmt << '"'; }

class vin_refused : public testing::TestWithParam<refused_case> {};

TEST_P(vin_refused, ReadsNothingAndStoresNothing) {
    const refused_case& c = GetParam();
    char rest[8] = {};
    with_variable(c.var, [&](auto&& var) {
        conval::reply status = value;
        const std::string out =
            capture_stdout("12345678901234567890123456789012345678901234567890\nnext\n", [&] {
                if (c.typed_call) {
                    status = conval::vin(c.label, var, conval::runtime_text(c.fmt), 7, "unit");
                } else {
                    conval::vin(c.label, static_cast<void*>(var), c.fmt, 7, "unit");
                    status = refused;
                }
                EXPECT_NE(std::fgets(rest, sizeof rest, stdin), nullptr);
            });
        EXPECT_EQ(out, c.prompt);
        EXPECT_EQ(status, refused);
        const std::size_t size = c.var.kind == conval::FK_STRING ? std::strlen(c.var.text) + 1 : c.var.size;
        EXPECT_EQ(bytes_of(var, size), bytes_of(c.var.ptr(), size));
    });
    EXPECT_STREQ(rest, "1234567");  // the reply is still there
}

INSTANTIATE_TEST_SUITE_P(
    StringKindsWithoutAnS, vin_refused,
    testing::Values(refused_case{"Mask", typed<std::int32_t>(5), "%lx", false, "Mask [VIN ERROR\n"},
                    refused_case{"Mask", typed<std::int32_t>(5), "lx", false, "Mask [VIN ERROR\n"},
                    refused_case{"Mask", typed<std::int16_t>(5), "l", false, "Mask [VIN ERROR\n"},
                    refused_case{"Mask", typed<std::int32_t>(5), "%lo", false, "Mask [VIN ERROR\n"},
                    refused_case{nullptr, typed<std::int32_t>(5), "L", false, " [VIN ERROR\n"}));

INSTANTIATE_TEST_SUITE_P(
    TypedTextsThatDoNotFit, vin_refused,
    testing::Values(refused_case{"Speed", typed(1.5), "lf m/s", true, "Speed [VIN ERROR\n"},
                    refused_case{"Speed", typed(1.5), "f", true, "Speed [VIN ERROR\n"},
                    refused_case{"Flow", typed(1.5f), "lf", true, "Flow [VIN ERROR\n"},
                    refused_case{"Mask", typed<std::int32_t>(5), "%lx", true, "Mask [VIN ERROR\n"},
                    refused_case{"n", typed<std::int32_t>(5), "d", true, "n [VIN ERROR\n"},
                    refused_case{"n", typed<std::int16_t>(5), "%d%d", true, "n [VIN ERROR\n"},
                    refused_case{"n", typed<std::int16_t>(5), "%n", true, "n [cf ERROR\nVIN ERROR\n"},
                    refused_case{"n", typed<std::int16_t>(5), "x", true, "n [cf ERROR\nVIN ERROR\n"},
                    refused_case{"Name", typed("boiler"), "lf", true, "Name [VIN ERROR\n"},
                    refused_case{"Name", typed("boiler"), "%d s", true, "Name [VIN ERROR\n"},
                    refused_case{"Grade", typed('A'), "s", true, "Grade [VIN ERROR\n"}));

// A NUL ends the reply's text, not its line: what follows it was typed.
TEST(vin, TextAfterANulIsExtraText) {
    double p = 0;
    conval::reply status{};
    capture_stdout(std::string("12\0x\n", 5), [&] { status = conval::vin("P", &p, "lf", 0, ""); });
    EXPECT_EQ(status, extra_text);
    EXPECT_EQ(p, 12.0);
}

TEST(vin, TheEndOfInputEndsALoopOfPrompts) {
    std::int16_t n = 0;
    int prompts = 0;
    long sum = 0;
    capture_stdout("1\n\nx\n4", [&] {
        while (conval::vin("n", &n, "d", 10, "") != end_of_input && prompts < 100) {
            ++prompts;
            sum += n;
        }
    });
    EXPECT_EQ(prompts, 4);
    EXPECT_EQ(sum, 1 + 10 + 10 + 4);
    EXPECT_EQ(n, 10);  // the default, stored at the end too
}

TEST(vin, AStringIsShownLiterally) {
    char name[40] = "50%s";
    const std::string out = capture_stdout("\n", [&] { conval::vin("Name", name, "s", 0, ""); });
    EXPECT_EQ(out, "Name [50%s] ? ");
}

TEST(vin, ALongReplyNeverBecomesTheNextOne) {
    double first = 0;
    double second = 0;
    const std::string reply = std::string(50, '9') + "\n7\n";
    capture_stdout(reply, [&] {
        conval::vin("a", &first, "lf", 0, "");
        conval::vin("b", &second, "lf", 0, "");
    });
    EXPECT_EQ(first, 999999999999999999999999999999999999999.0);  // its first 39 digits
    EXPECT_EQ(second, 7.0);
}

TEST(vin, EachPromptReadsOnlyItsOwnInput) {
    // Found by fuzzing: what standard input had buffered of one input must
    // not become the reply to the next.
    char name[40] = "";
    capture_stdout("boiler 2\n", [&] { conval::vin("Name", name, "s", 0, ""); });
    std::strcpy(name, "");
    capture_stdout("", [&] { conval::vin("Name", name, "s", 0, ""); });
    EXPECT_STREQ(name, "");
}

TEST(vin, AFormatThatDoesNotFitShowsTheErrorInPlaceOfTheDefault) {
    std::int16_t count = 0;
    void* untyped = &count;
    const std::string out = capture_stdout("12\n", [&] { conval::vin("Count", untyped, "%d%d", 3, ""); });
    EXPECT_EQ(out, "Count [vpr ERROR\n] ? ");
    EXPECT_EQ(count, 12);
}

TEST(vin, ReadsAMegabyteLineAndEmbeddedNulBytes) {
    double first = 0;
    char second[40] = "old";
    const std::string megabyte(1 << 20, '7');
    const std::string input = megabyte + "\n" + std::string("ab\0cd\n", 6);
    capture_stdout(input, [&] {
        conval::vin("a", &first, "lf", 0, "");
        conval::vin("b", second, "s", 0, "");
    });
    EXPECT_EQ(first, 777777777777777777777777777777777777777.0);
    EXPECT_STREQ(second, "ab");  // a NUL byte ends the reply
}

// A reply's number is converted without touching errno, beyond the range
// of the variable's type as within it.
TEST(vin, LeavesErrnoAlone) {
    for (const char* reply : {"1e400\n", "1e-400\n", "2.5\n", "abc\n"}) {
        double value = 0;
        errno = 0;
        capture_stdout(reply, [&] { conval::vin("v", &value, "lf", 1, ""); });
        EXPECT_EQ(errno, 0) << reply;
    }
}

TEST(vin, TextOfNoKindReadsNothingAndKeepsTheVariable) {
    std::int16_t rate = 5;
    char rest[8] = {};
    const std::string out = capture_stdout("9\n", [&] {
        conval::vin("Rate", static_cast<void*>(&rate), "x", 1, "");
        EXPECT_NE(std::fgets(rest, sizeof rest, stdin), nullptr);
    });
    EXPECT_EQ(out, "Rate [cf ERROR\nVIN ERROR\n");
    EXPECT_EQ(rate, 5);
    EXPECT_STREQ(rest, "9\n");
}

}  // namespace
