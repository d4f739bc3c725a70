// Null pointers where the operations take texts and variables: a null
// conversion text is a text of no kind, exactly as the empty text is, and a
// null variable is refused; at every entry point, C and C++, typed and
// untyped.
#include <conval/conval.h>
#include <conval/conval_c.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "stdio_capture.h"

namespace {

// What one call did: what it wrote, what it returned, what it left in the
// variable and of standard input.
struct outcome {
    std::string written;
    int result = 0;
    double variable = 0;
    std::string unread;

    // Compares the doubles exactly, which is sound here because a refused call must leave the very
    // value that was put in.
    bool operator==(const outcome&) const = default;
};

// Found by googletest through the argument's namespace, so a failed comparison prints all four
// parts of both outcomes instead of raw bytes.
void PrintTo(const outcome& o, std::ostream* os) {
    *os << "wrote \"" << o.written << "\" returned " << o.result << " left " << o.variable << " and \""
        << o.unread << '"';
}

// Differs from the 9 waiting on standard input, so a reply stored by mistake shows as a changed
// variable.
constexpr double untouched = 5;

// Runs a call on a double holding 5, with "9" and a line feed waiting on
// standard input.
outcome run(const std::function<int(double& var)>& call) {
    outcome o;
    o.variable = untouched;
    // Holds the two characters of the waiting line with room to spare; a call that consumed the
    // line leaves this empty.
    char rest[8] = {};
    // The leftover input is read inside the lambda because standard input goes back to its former
    // source once capture_stdout returns.
    o.written = capture_stdout("9\n", [&] {
        o.result = call(o.variable);
        // At end of file fgets returns null, and the buffer is set to the empty text: "9\n" here
        // means nothing was read, "" means the line was taken.
        if (std::fgets(rest, sizeof rest, stdin) == nullptr) rest[0] = '\0';
    });
    o.unread = rest;
    return o;
}

// Gives functions of different signatures one common shape, so a single test body can run them
// all; a result that is not an int is cast or replaced in the lambda.
struct entry_point {
    const char* name;
    std::function<int(double& var, const char* text)> call;
    outcome no_kind;  // what a text of no kind gives
};

void PrintTo(const entry_point& e, std::ostream* os) { *os << e.name; }

// Every refusal leaves the variable at 5 and the whole line unread, so a row states just what was
// written and returned.
outcome refusal(const char* written, int result) { return {written, result, untouched, "9\n"}; }

// Rows for the typed calls cast their result to int and compare it with this C constant too, so
// they also hold the C and C++ numbers for a refusal equal.
constexpr int refused = CONVAL_REFUSED;

// The rows are not uniform: for a text of no kind conval_ndec returns 0 where the typed ndec
// returns -1, and the vpr and vin rows expect the "cf ERROR" line ahead of their own.
const entry_point entry_points[] = {
    {"conval_cf", [](double&, const char* t) { return int{conval_cf(t)}; }, refusal("cf ERROR\n", -1)},
    {"conval::cf", [](double&, const char* t) { return int{conval::cf(t)}; }, refusal("cf ERROR\n", -1)},
    {"conval_ndec", [](double& v, const char* t) { return conval_ndec(&v, t); }, refusal("", 0)},
    {"typed ndec",
     [](double& v, const char* t) { return conval::ndec(&v, conval::runtime_text(t)); },
     refusal("", -1)},
    {"conval_vpr",
     [](double& v, const char* t) {
         // The row returns a fixed 0, so this call is judged by its two error lines, the variable
         // and the unread input.
         conval_vpr("x", &v, t);
         return 0;
     },
     refusal("cf ERROR\nvpr ERROR\n", 0)},
    {"typed vpr",
     [](double& v, const char* t) {
         conval::vpr("x", &v, conval::runtime_text(t));
         return 0;
     },
     refusal("cf ERROR\nvpr ERROR\n", 0)},
    {"conval_vin",
     [](double& v, const char* t) { return conval_vin("p", &v, t, 1, "u"); },
     refusal("p [cf ERROR\nVIN ERROR\n", refused)},
    {"typed vin",
     [](double& v, const char* t) {
         // runtime_text carries a text that arrives as a pointer, which is how a null can reach
         // the typed call.
         return static_cast<int>(conval::vin("p", &v, conval::runtime_text(t), 1, "u"));
     },
     refusal("p [cf ERROR\nVIN ERROR\n", refused)},
    {"conval_to_text",
     [](double& v, const char* t) {
         // Starts with other contents so that an emptied buffer can be told from one that was
         // never written.
         char out[8] = "old";
         const int n = conval_to_text(&v, t, out, sizeof out);
         // -100 matches no expected result, so a buffer left at "old" fails the row even when n is
         // the right -1.
         return out[0] == '\0' ? n : -100;  // the text is emptied
     },
     refusal("", -1)},
    {"typed to_text",
     [](double& v, const char* t) {
         char out[8] = "old";
         const int n = conval::to_text(&v, conval::runtime_text(t), out, sizeof out);
         return out[0] == '\0' ? n : -100;
     },
     refusal("", -1)},
    {"conval_ask",
     [](double& v, const char* t) { return conval_ask("p", &v, t, 1, "u", nullptr, nullptr); },
     refusal("p [cf ERROR\nVIN ERROR\n", refused)},
    {"typed ask",
     [](double& v, const char* t) {
         return static_cast<int>(conval::ask("p", &v, conval::runtime_text(t), 1, "u"));
     },
     refusal("p [cf ERROR\nVIN ERROR\n", refused)},
    {"conval_ask_from_text",
     [](double& v, const char* t) { return conval_ask_from_text("9", &v, t, "u"); },
     refusal("", refused)},  // writes nothing
    {"typed from_text with a unit",
     [](double& v, const char* t) {
         return static_cast<int>(conval::from_text("9", &v, conval::runtime_text(t), "u"));
     },
     refusal("", refused)},  // writes nothing
    {"conval_refusal",
     [](double& v, const char* t) {
         const conval_reason r = conval_refusal({&v, conval::FK_DOUBLE, sizeof v}, t);
         // rfind from position 0 tests the beginning alone, since the reason goes on after these
         // words; a match becomes 1, the result the row expects.
         return std::string(r.reason).rfind("the text names no kind", 0) == 0 ? 1 : 0;
     },
     refusal("", 1)},
};

class null_text : public testing::TestWithParam<entry_point> {};

TEST_P(null_text, IsATextOfNoKindAsTheEmptyTextIs) {
    const entry_point& e = GetParam();
    // Each run starts with a fresh 5 and a fresh "9\n", so the empty text cannot affect the null
    // one, and both are held to the same outcome.
    EXPECT_EQ(run([&](double& v) { return e.call(v, ""); }), e.no_kind) << "the empty text";
    EXPECT_EQ(run([&](double& v) { return e.call(v, nullptr); }), e.no_kind) << "a null text";
}

// With no name generator the tests are numbered by their place in the table; the row's name
// appears through PrintTo.
INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, null_text, testing::ValuesIn(entry_points));

// A null variable has no value to show and no room for a reply: every
// operation that would read or store it refuses, writing its error line
// and reading nothing.
struct null_variable_case {
    const char* name;
    // Takes no variable, since the null pointer is written into the lambda itself.
    std::function<int()> call;
    outcome expected;
};

void PrintTo(const null_variable_case& c, std::ostream* os) { *os << c.name; }

class null_variable : public testing::TestWithParam<null_variable_case> {};

TEST_P(null_variable, IsRefused) {
    const null_variable_case& c = GetParam();
    // The double that run supplies is ignored and stays 5, which lets the expected outcomes come
    // from refusal as well.
    EXPECT_EQ(run([&](double&) { return c.call(); }), c.expected);
}

// Gives the typed calls a double* to work from; a bare nullptr would carry no element type.
double* const no_double = nullptr;

// The texts mostly name a kind, so no "cf ERROR" is expected, unlike in the table above. The vin
// and ask rows still expect "p [", because the label and bracket go out before the value would be
// shown.
INSTANTIATE_TEST_SUITE_P(
    EveryOperation, null_variable,
    testing::Values(
        null_variable_case{"conval_vpr",
                           [] {
                               conval_vpr("x", nullptr, "lf");
                               return 0;
                           },
                           refusal("vpr ERROR\n", 0)},
        null_variable_case{"conval_vpr of a string",
                           [] {
                               conval_vpr("x", nullptr, "s");
                               return 0;
                           },
                           refusal("vpr ERROR\n", 0)},
        null_variable_case{"typed vpr",
                           [] {
                               conval::vpr("x", no_double, "lf");
                               return 0;
                           },
                           refusal("vpr ERROR\n", 0)},
        null_variable_case{"conval_vin",
                           [] { return conval_vin("p", nullptr, "lf", 1, "u"); },
                           refusal("p [VIN ERROR\n", refused)},
        null_variable_case{"conval_vin of a string",
                           [] { return conval_vin("p", nullptr, "s", 1, "u"); },
                           refusal("p [VIN ERROR\n", refused)},
        null_variable_case{"conval_vin with a format that does not fit",
                           [] { return conval_vin("p", nullptr, "%d%d", 1, "u"); },
                           refusal("p [VIN ERROR\n", refused)},
        null_variable_case{"typed vin",
                           [] { return static_cast<int>(conval::vin("p", no_double, "lf", 1, "u")); },
                           refusal("p [VIN ERROR\n", refused)},
        null_variable_case{"conval_ndec", [] { return conval_ndec(nullptr, "lf"); }, refusal("", -1)},
        null_variable_case{"conval_ndec without a floating letter",
                           [] { return conval_ndec(nullptr, "d"); },
                           refusal("", 0)},  // reads nothing, as for any variable
        null_variable_case{"typed ndec", [] { return conval::ndec(no_double, "lf"); }, refusal("", -1)},
        null_variable_case{"conval_to_text",
                           [] {
                               char out[8] = "old";
                               // As for a text of no kind, the result must be -1 and the old
                               // contents must be gone.
                               const int n = conval_to_text(nullptr, "lf", out, sizeof out);
                               return out[0] == '\0' ? n : -100;
                           },
                           refusal("", -1)},
        null_variable_case{"conval_ask",
                           [] { return conval_ask("p", nullptr, "lf", 1, "u", nullptr, nullptr); },
                           refusal("p [VIN ERROR\n", refused)},
        null_variable_case{"conval_ask_from_text",
                           [] { return conval_ask_from_text("9", nullptr, "lf", "u"); },
                           refusal("", refused)},
        null_variable_case{"conval_vpr_typed",
                           [] {
                               // Kind and size are those of a real double, which leaves the null
                               // pointer as the one ground for refusal.
                               conval_vpr_typed("x", {nullptr, conval::FK_DOUBLE, sizeof(double)}, "lf");
                               return 0;
                           },
                           refusal("vpr ERROR\n", 0)},
        null_variable_case{"conval_from_text_units",
                           [] { return conval_from_text_units("9", nullptr, "lf", "u"); },
                           refusal("", refused)}));

}  // namespace
