// refusal<T>: no reason for a text that fits, else one line that says why,
// naming the character that decided where one did.
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct refusal_case {
    const char* text;
    std::string reason;  // empty: the text fits
};

// A null text is replaced before printing, because streaming a null char pointer is undefined.
void PrintTo(const refusal_case& c, std::ostream* os) { *os << '"' << (c.text ? c.text : "(null)") << '"'; }

// Turns a reason into a comparable string, with "" for a text that fits, and checks on the way
// that the object is true exactly when c_str() is not null.
std::string reason_text(const conval::refusal_reason& r) {
    EXPECT_EQ(static_cast<bool>(r), r.c_str() != nullptr);
    return r ? r.c_str() : "";
}

class refusal_double : public testing::TestWithParam<refusal_case> {};

TEST_P(refusal_double, SaysWhyATextDoesNotFitADouble) {
    EXPECT_EQ(reason_text(conval::refusal<double>(GetParam().text)), GetParam().reason);
}

// Letters of the unit count as well as those of the conversion: "lf kPa" fits because k, P and a
// decide nothing, while the "s" of "lf m/s" makes a string and the "h" of "lf mph" narrows the
// double to a float.
INSTANTIATE_TEST_SUITE_P(
    Texts, refusal_double,
    testing::Values(
        refusal_case{"lf", ""}, refusal_case{"lf kPa", ""}, refusal_case{"%.3le", ""},
        refusal_case{"lf m/s", "the text names a string, not a double: the \"s\" of \"m/s\" makes it one"},
        refusal_case{"lf m/s\n", "the text names a string, not a double: the \"s\" of \"m/s\" makes it one"},
        refusal_case{"lf psi", "the text names a string, not a double: the \"s\" of \"psi\" makes it one"},
        refusal_case{"lf sec", "the text names a char, not a double: the \"c\" of \"sec\" makes it one"},
        refusal_case{"lf mph",
                     "the text names a float, not a double: the \"h\" of \"mph\" makes it narrower"},
        refusal_case{"f", "the text names a float, not a double: a double needs an \"l\" (\"lf\")"},
        refusal_case{"ld", "the text names a 32-bit long (std::int32_t), not a double"},
        refusal_case{"x", "the text names no kind: it holds none of c, s, d, i, u, e, f, g"},
        refusal_case{"", "the text names no kind: it is empty"},
        refusal_case{nullptr, "the text names no kind: it is empty"},
        refusal_case{
            "%lf%lf",
            "the format is not one conversion for its kind: it holds no conversion, or more than one"},
        refusal_case{
            "%*lf",
            "the format is not one conversion for its kind: a \"*\" would take a field from an argument"}));

// Here too a unit can decide: in "d pcs" the "c" turns an integer text into a char. A string type
// is given as an array, char[40].
TEST(refusal, OtherTypes) {
    EXPECT_EQ(reason_text(conval::refusal<std::int16_t>("d pcs")),
              "the text names a char, not std::int16_t: the \"c\" of \"pcs\" makes it one");
    EXPECT_EQ(reason_text(conval::refusal<std::int16_t>("lu rpm")),
              "the text names a 32-bit unsigned long (std::uint32_t), not std::int16_t: the \"u\" of \"lu\" "
              "makes it "
              "unsigned");
    EXPECT_EQ(reason_text(conval::refusal<std::int32_t>("%lx")),
              "the text names no kind: its letters make a string, which needs an \"s\"");
    EXPECT_EQ(reason_text(conval::refusal<float>("lf")),
              "the text names a double, not a float: the \"l\" of \"lf\" makes it a double");
    EXPECT_EQ(reason_text(conval::refusal<char[40]>("s")), "");
    EXPECT_EQ(reason_text(conval::refusal<std::int16_t>("h")),
              "the text names no kind: the \"h\" takes it below every kind");
    EXPECT_EQ(reason_text(conval::refusal<std::int16_t>("%n")),
              "the text names no kind: it holds none of c, s, d, i, u, e, f, g");
    EXPECT_EQ(reason_text(conval::refusal<std::int16_t>("%d %n")),
              "the format is not one conversion for its kind: \"%n\" writes through an argument");
}

// A reason is one line, cut to the room the object holds.
TEST(refusal, ALongWordIsCutToTheLine) {
    // The quoted word is an "s" and 200 x's, meant to be longer than the line can hold.
    const std::string text = "lf s" + std::string(200, 'x');
    const conval::refusal_reason why = conval::refusal<double>(text.c_str());
    ASSERT_TRUE(why);
    // One character of line_size goes to the terminator, so a full line has this length.
    EXPECT_EQ(std::strlen(why.c_str()), conval::refusal_reason::line_size - 1);
    // The cut falls inside the quoted word, so the check stops at its first letter and the part
    // before it must be intact.
    EXPECT_EQ(std::string(why.c_str()).rfind("the text names a string, not a double: the \"s\" of \"s", 0),
              0u);
}

// What refusal gives a reason for is exactly what the typed calls refuse
// when they run.
TEST(refusal, AgreesWithTheTypedCalls) {
    // Mixes texts that fit a double with texts that do not, so agreement is tested in both
    // directions.
    for (const char* text :
         {"lf", "lf m/s", "f", "le", "%d", "lf mph", "%.2lf", "%lf%lf", "x", "", "s", "d"}) {
        double value = 1;
        // Ample for the value 1 in the formats that fit, so a negative result below stands for a
        // refusal and not for lack of room.
        char out[64];
        const bool refused = conval::to_text(&value, conval::runtime_text(text), out, sizeof out) < 0;
        EXPECT_EQ(static_cast<bool>(conval::refusal<double>(text)), refused) << text;
    }
}

}  // namespace
