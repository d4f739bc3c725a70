/*
 * Tests how a typed reply becomes a value, and what the user sees until it does. Table cases feed
 * a whole input to ask through in-memory streams, then compare the status, the full transcript of
 * prompts and refusals, and the variable afterwards. Single tests cover the caller's check and
 * formats that do not fit the variable. ask_from_text is then tried on plain texts, and last used
 * for round trips: a value is shown, read back and shown again, and both texts must agree. The
 * random values come from generators with fixed seeds, passed by reference so that the helper
 * draws from the same sequence as its caller.
 */
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

#include "memory_stream.h"
#include "typed_value.h"

namespace {

struct ask_case {
    const char* fmt;
    const char* units;
    // Shown in the prompt's brackets and stored when the reply is empty. For a char it is the
    // character's code, so 65 prompts with A; for a string it goes unused, and the variable's
    // present text is the default.
    double dflt;
    std::string input;  // everything the stream holds
    std::string out;    // the prompts and the lines between them
    // Its kind, not the format, picks the type of the variable that the test asks for, so the two
    // have to agree.
    typed_value after;
    conval::reply status = conval::reply::value;
};

void PrintTo(const ask_case& c, std::ostream* os) { *os << '"' << c.fmt << "\" input \"" << c.input << '"'; }

// Comparing bytes rather than values tells -0.0 from 0.0, which == does not.
std::string bytes_of(const void* p, std::size_t n) { return {static_cast<const char*>(p), n}; }

class ask_replies : public testing::TestWithParam<ask_case> {};

TEST_P(ask_replies, AsksAgainUntilAValueAndSaysWhy) {
    const ask_case& c = GetParam();
    text_stream in(c.input);
    memory_stream out;
    // Strings are handled apart because they need an array with a text already in it: the expected
    // prompts show "boiler 1". The format passed here is the literal "s", whatever the case's fmt
    // says.
    if (c.after.kind == conval::FK_STRING) {
        char name[40] = "boiler 1";
        EXPECT_EQ(conval::ask(in.get(), out.get(), "n", name, "s", c.dflt, c.units), c.status);
        EXPECT_EQ(out.text(), c.out);
        EXPECT_STREQ(name, c.after.text);
        return;
    }
    conval::visit_kind(c.after.kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        // The lambda is compiled for the string kind's array type too, though that kind has
        // returned above; this drops the body for it.
        if constexpr (!std::is_array_v<T>) {
            T var;
            // Fills the variable with a pattern that is no expected result, so a value that was
            // never stored shows up. This also proves that the default is stored at the end of
            // input, as the case with an empty input expects 0.
            std::memset(&var, 0x5a, sizeof var);
            EXPECT_EQ(
                conval::ask(in.get(), out.get(), "n", &var, conval::runtime_text(c.fmt), c.dflt, c.units),
                c.status);
            EXPECT_EQ(out.text(), c.out);
            EXPECT_EQ(bytes_of(&var, sizeof var), bytes_of(c.after.bytes, c.after.size));
        }
    });
}

// The prompt that "lf" with units psi and default 0 gives; each time ask asks again, it appears
// once more.
const std::string pressure = "n [0 psi] ? ";

// Builds a case for a double in psi. The first prompt is put in front of between, so between holds
// the rest of the transcript: for "12x" and then "5" it is the refusal line followed by a second
// prompt.
ask_case gage(std::string input, double after, std::string between = "",
              conval::reply status = conval::reply::value) {
    return {"lf", "psi", 0, std::move(input), pressure + between, typed(after), status};
}

// What vpr writes is a value, and so is what people type.
INSTANTIATE_TEST_SUITE_P(
    FormsOfTheDisplay, ask_replies,
    testing::Values(
        gage("100\n", 100), gage("4,700\n", 4700), gage("-1,234,567.5\n", -1234567.5),
        gage("0,001,234\n", 1234),  // a zero-filled width, grouped
        gage("4.7 E3\n", 4700), gage("4.7E3\n", 4700), gage("4.7e3\n", 4700), gage("123 E-6\n", 123e-6),
        gage("1,000 E0\n", 1000), gage("100 psi\n", 100), gage("100psi\n", 100),
        gage("  +25.5  psi \n", 25.5), gage("5.\n", 5), gage(".5\n", 0.5),
        gage("inf\n", std::numeric_limits<double>::infinity()),
        gage("-INF\n", -std::numeric_limits<double>::infinity()),
        ask_case{"lf kPa", "", 1, "25.5 kPa\n", "n [1 kPa] ? ", typed(25.5)},
        ask_case{"lf deg", "", 1, "100 E0 deg\n", "n [1 E0 deg] ? ", typed(100.0)},
        ask_case{"%.2lf kg", "", 1, "1,234.50 kg\n", "n [1.00 kg] ? ", typed(1234.5)},
        ask_case{"x=%lf", "", 1, "x=2.5\n", "n [x=1.000000] ? ", typed(2.5)},
        ask_case{"%5.1f%%", "", 1, "  2.5%\n", "n [  1.0%] ? ", typed(2.5f)},
        ask_case{"ld", "", 1, "1,234,567\n", "n [1] ? ", typed<std::int32_t>(1234567)},
        ask_case{"hd", "", 1, "-4,700\n", "n [1] ? ", typed<std::int16_t>(-4700)},
        ask_case{"lu", "", 1, "4,294,967,295\n", "n [1] ? ", typed<std::uint32_t>(4294967295u)},
        ask_case{"c", "", 65, "y\n", "n [A] ? ", typed('y')},
        ask_case{"%3c", "", 65, "  y \n", "n [  A] ? ", typed('y')},
        ask_case{"c", "", 65, "   \n", "n [A] ? ", typed(' ')},
        ask_case{"c", "", 65, "\ty \n", "n [A] ? ", typed('y')},
        ask_case{"%3c", "", 65, "  \t\n", "n [  A] ? ", typed('\t')},
        ask_case{
            "c",
            "",
            65,
            "\xc3\xa9\n\xc3\xa9x\ny\n",
            "n [A] ? '\xc3\xa9': more than one byte\nn [A] ? '\xc3\xa9x': \"x\" after the value\nn [A] ? ",
            typed('y')},
        ask_case{"s", "", 0, "boiler 2\n", "n [boiler 1] ? ", typed("boiler 2")}));

// A refused reply adds one line with its reason and then a new prompt. A comma counts as grouping
// only between one to three leading digits and groups of exactly three: "1,00" stops after the 1
// and leaves ",00", and "1234,567" stops after 1234. A reply of 50 digits is quoted by its first
// 39 and "...". Refused replies may end in a value, an empty line that takes the default, or the
// end of input, each with its own status.
INSTANTIATE_TEST_SUITE_P(
    NoValue, ask_replies,
    testing::Values(
        gage("12x\n5\n", 5, "'12x': \"x\" after the value\n" + pressure),
        gage("1OO\n\n", 0, "'1OO': \"OO\" after the value\n" + pressure, conval::reply::defaulted),
        gage("1,00\n", 0, "'1,00': \",00\" after the value\n" + pressure, conval::reply::end_of_input),
        gage("1,0000\n2\n", 2, "'1,0000': \",0000\" after the value\n" + pressure),
        gage("1234,567\n2\n", 2, "'1234,567': \",567\" after the value\n" + pressure),
        gage("100 kPa\n2\n", 2, "'100 kPa': \"kPa\" after the value\n" + pressure),
        gage("abc\n-\n2\n", 2, "'abc': no number\n" + pressure + "'-': no number\n" + pressure),
        gage("1e400\n2\n", 2, "'1e400': out of range for a double\n" + pressure),
        gage("nan x\n2\n", 2, "'nan x': \"x\" after the value\n" + pressure),
        // A reply cannot move the cursor when it is shown.
        gage("1\x1b[2J\n2\n", 2, "'1?[2J': \"?[2J\" after the value\n" + pressure),
        gage(std::string(50, '1') + "\n2\n", 2,
             "'" + std::string(39, '1') + "...': longer than 39 characters\n" + pressure),
        gage("\n", 0, "", conval::reply::defaulted), gage("", 0, "", conval::reply::end_of_input),
        ask_case{"hu",
                 "",
                 1,
                 "70000\n3\n",
                 "n [1] ? '70000': out of range (0 to 65535)\nn [1] ? ",
                 typed<std::uint16_t>(3)},
        ask_case{"u",
                 "",
                 1,
                 "-1\n3\n",
                 "n [1] ? '-1': out of range (0 to 65535)\nn [1] ? ",
                 typed<std::uint16_t>(3)},
        ask_case{"d",
                 "",
                 1,
                 "12.5\n3\n",
                 "n [1] ? '12.5': \".5\" after the value\nn [1] ? ",
                 typed<std::int16_t>(3)},
        ask_case{"f", "", 1, "1e39\n3\n", "n [1] ? '1e39': out of range for a float\nn [1] ? ", typed(3.0f)},
        ask_case{"c",
                 "",
                 65,
                 "yes please\n\n",
                 "n [A] ? 'yes please': \"es please\" after the value\nn [A] ? ",
                 typed('A'),
                 conval::reply::defaulted},
        ask_case{
            "s",
            "",
            0,
            std::string(52, 'x') + "\n\n",
            "n [boiler 1] ? '" + std::string(39, 'x') + "...': longer than 39 characters\nn [boiler 1] ? ",
            typed("boiler 1"),
            conval::reply::defaulted}));

TEST(ask, TheCallersCheckRefusesAValueWithItsReason) {
    double p = 1;
    text_stream in("-5\n3\n");
    memory_stream out;
    // A check returns the reason for refusing, or nullptr to accept. The reason is shown after the
    // quoted reply, and the question is asked again.
    const auto positive = [](double v) { return v < 0 ? "is below zero" : nullptr; };
    EXPECT_EQ(conval::ask(in.get(), out.get(), "P", &p, "lf", 0, "psi", positive), conval::reply::value);
    EXPECT_EQ(out.text(), "P [0 psi] ? '-5': is below zero\nP [0 psi] ? ");
    EXPECT_EQ(p, 3);
}

TEST(ask, TheCheckOfAStringGetsItsText) {
    char name[40] = "boiler 1";
    // The "x" after the empty line is there to catch a wrong second question: it would be read,
    // reach the check and change both seen and the status.
    text_stream in("\nx\n");
    memory_stream out;
    std::string seen;
    const auto named = [&seen](const char* s) {
        seen += s;
        return nullptr;
    };
    EXPECT_EQ(conval::ask(in.get(), out.get(), "Name", name, "s", 0, "", named), conval::reply::defaulted);
    EXPECT_EQ(seen, "");  // the default is not checked
    EXPECT_STREQ(name, "boiler 1");
}

TEST(ask, ATextThatDoesNotFitIsRefusedAndNothingIsRead) {
    double speed = 1.5;
    text_stream in("12\n");
    memory_stream out;
    EXPECT_EQ(conval::ask(in.get(), out.get(), "Speed", &speed, conval::runtime_text("lf m/s"), 0, ""),
              conval::reply::refused);
    EXPECT_EQ(out.text(), "Speed [VIN ERROR\n");
    EXPECT_EQ(speed, 1.5);
    char line[8] = {};
    // The whole line must still be in the stream, so the refusal came before any read. The prompt
    // had already begun, which is why the output holds "Speed [" before the error.
    EXPECT_STREQ(std::fgets(line, sizeof line, in.get()), "12\n");
}

// Through a void pointer a format that does not fit shows "vpr ERROR" in
// place of the default, and the reply is read all the same.
TEST(ask, AnUntypedFormatThatDoesNotFitStillReadsTheReply) {
    std::int16_t n = 1;
    text_stream in("12 x\n12\n");
    memory_stream out;
    // The default 7 appears in neither prompt, as the error text takes its place. Replies are
    // still judged whole: "12 x" is refused for its "x", and only the second reply is stored.
    EXPECT_EQ(conval_fask(in.get(), out.get(), "n", &n, "%d%d", 7, "", nullptr, nullptr), CONVAL_VALUE);
    EXPECT_EQ(out.text(), "n [vpr ERROR\n] ? '12 x': \"x\" after the value\nn [vpr ERROR\n] ? ");
    EXPECT_EQ(n, 12);
}

// ask_from_text reads as ask reads, and stores only a value.
struct text_case {
    const char* text;
    // Units are accepted after the number but not required. With nullptr no units are known, so
    // "100 psi" is refused as extra text.
    const char* units;
    conval::reply status;
    double after;
};

class ask_from_text_cases : public testing::TestWithParam<text_case> {};

TEST_P(ask_from_text_cases, ReadsAWholeValueOrStoresNothing) {
    const text_case& c = GetParam();
    // No case converts to -99, so finding it afterwards means that nothing was stored. That holds
    // for the empty and the null text too: unlike ask, this function takes no default to store.
    double p = -99;
    EXPECT_EQ(conval::ask_from_text(c.text, &p, "lf", c.units), c.status);
    EXPECT_EQ(p, c.after);
}

INSTANTIATE_TEST_SUITE_P(Texts, ask_from_text_cases,
                         testing::Values(text_case{"1,000", "psi", conval::reply::value, 1000},
                                         text_case{"1,000 psi", "psi", conval::reply::value, 1000},
                                         text_case{"-20", "psi", conval::reply::value, -20},
                                         text_case{"1,00", "psi", conval::reply::extra_text, -99},
                                         text_case{"12x", "psi", conval::reply::extra_text, -99},
                                         text_case{"100 psi", nullptr, conval::reply::extra_text, -99},
                                         text_case{"abc", "psi", conval::reply::no_number, -99},
                                         text_case{"", "psi", conval::reply::defaulted, -99},
                                         text_case{nullptr, "psi", conval::reply::end_of_input, -99}));

// Whatever vpr shows, ask reads back as a value that vpr shows the same
// way: on random values of every kind, with texts of every sort.
template <class T>
void expect_read_back(T v, const char* fmt, std::mt19937_64& random) {
    char shown[conval::text_max + 2];
    const int n = conval::to_text(&v, conval::runtime_text(fmt), shown, sizeof shown);
    // A fatal failure leaves only this helper; the caller's loop goes on with its next value.
    ASSERT_GE(n, 0) << fmt;
    if (n > static_cast<int>(conval::reply_max)) return;  // a reply holds 39 characters
    std::string typed_text = shown;
    // " unit" takes five characters, so a text of 34 still fits the limit of 39 and one of 35 does
    // not. Chars never get the suffix. About half of the other texts that have room do, which
    // tests replies with and without units.
    if (!std::is_same_v<T, char> && random() % 2 == 0 && n + 5 <= static_cast<int>(conval::reply_max))
        typed_text += " unit";
    T back{};
    ASSERT_EQ(conval::ask_from_text(typed_text.c_str(), &back, conval::runtime_text(fmt), "unit"),
              conval::reply::value)
        << fmt << " shows \"" << shown << '"';
    char again[conval::text_max + 2];
    conval::to_text(&back, conval::runtime_text(fmt), again, sizeof again);
    // The texts are compared, not the values, because showing may round: 1.234 under "%.2lf" shows
    // as 1.23 and comes back as 1.23, which is right. It also lets NaN pass, which is not equal to
    // itself.
    EXPECT_STREQ(again, shown) << fmt;
}

// The edges that fuzzing found: blank chars beside words or a width, a
// char of one byte from 0x80 up, the words that engineering notation
// leaves out, and a "g" value shown with ten significant digits, which
// lies a tolerance away from the number that the display shows otherwise.
TEST(ask, ReadsBackTheEdgesFuzzingFound) {
    std::mt19937_64 random(0);
    for (const char* fmt : {"x=%c", "c kg", "%3c", "%-3c"})
        for (const char c : {' ', '\t', 'A', '\xc0', '\xff'}) expect_read_back(c, fmt, random);
    expect_read_back(12345.0, "1%le", random);
    // The format's own 1 touches the number: 2.5 shows as 12.500000, and reading that as 12.5
    // would show a different text the second time.
    expect_read_back(2.5, "1%lf", random);
    for (const double v : {-120.000000001, 15360.000000001, 120.000000001, 0.5000000001})
        for (const char* fmt : {"lg", "lG kPa"}) expect_read_back(v, fmt, random);
    char c = 'A';
    // The variable is a single byte, so reading a double through its address would run past it.
    EXPECT_EQ(conval_ndec_typed({&c, conval::FK_CHAR, sizeof c}, "c kg"), -1);  // no double is read
    EXPECT_EQ(conval_ndec_typed({&c, conval::FK_CHAR, sizeof c}, "c"), 0);
}

TEST(ask, ReadsBackWhatTheDisplayShows) {
    std::mt19937_64 random(26);
    // Magnitudes people meet, and the whole range of a double.
    std::uniform_real_distribution<double> human(-12, 12);
    // Both distributions give powers of ten, not values. Exponents up to 300 keep the result below
    // a double's largest, about 1.8e308.
    std::uniform_real_distribution<double> whole(-300, 300);
    const char* const floating[] = {
        "lf", "le", "lg", "%.2lf", "%10.3le", "%+lG", "%#.0lf", "lf kPa", "lf deg", "%le\n"};
    const char* const single[] = {"f", "e", "g", "%.3f", "%-12g"};
    // Texts of integers in every base; each names its variable's kind.
    const char* const longs[] = {"ld",
                                 "%010ld",
                                 "%+ld",
                                 "%-8ld",
                                 "ld 1/min",
                                 "%lx d",
                                 "%#lX d",
                                 "%lo d",
                                 "%#lo d",
                                 "%llx d",
                                 "%Ld",
                                 "%lli"};
    const char* const shorts[] = {"hd", "%x d", "%#X i", "%o d", "%5d", "%hhx d", "%hhd"};
    // The trailing word names the variable even where the conversion has another length: "%lx hu"
    // is used with a 16-bit unsigned, despite its l.
    const char* const unsigned_shorts[] = {"u", "%x u", "%#o u", "%hu", "%hhu", "%lx hu"};
    // Five values a round make 200,000 calls, though the helper skips the texts that are longer
    // than a reply.
    for (int i = 0; i < 40000; ++i) {
        // Even rounds draw from 1e-12 to 1e12, odd ones from the wide range.
        const double magnitude = std::pow(10.0, i % 2 == 0 ? human(random) : whole(random));
        const double d = random() % 2 == 0 ? magnitude : -magnitude;
        expect_read_back(d, floating[random() % std::size(floating)], random);
        expect_read_back(static_cast<float>(d), single[random() % std::size(single)], random);
        // The cast keeps the low 32 bits of a 64-bit draw, so the whole range comes up, negative
        // values included.
        expect_read_back(static_cast<std::int32_t>(random()), longs[random() % std::size(longs)], random);
        expect_read_back(static_cast<std::int16_t>(random()), shorts[random() % std::size(shorts)], random);
        expect_read_back(static_cast<std::uint16_t>(random()),
                         unsigned_shorts[random() % std::size(unsigned_shorts)],
                         random);
    }
    // Values that random draws would hardly hit: both zeros, the infinities, NaN, the smallest
    // subnormal, and a number just below 1000 that rounds up to it when shown with fewer digits.
    for (const double special : {0.0,
                                 -0.0,
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::denorm_min(),
                                 999.9999999999})
        for (const char* fmt : floating) expect_read_back(special, fmt, random);
    // Starts at 1 because a zero byte would end the text, and runs to 255 to cover the bytes from
    // 0x80 up, which are negative where char is signed.
    for (int c = 1; c < 256; ++c) {
        // A line feed ends a reply, so it cannot be typed as a value.
        if (c == '\n') continue;
        for (const char* fmt : {"c", "%d c", "%u c", "%#x c", "%o sec"})
            expect_read_back(static_cast<char>(c), fmt, random);
    }
}

}  // namespace
