/*
 * Pins down how conval::cf turns a format text into a kind number, and that it writes its error
 * line only for texts without a kind. Both suites capture standard output around the call and
 * share one case type.
 */
#include <conval/conval.h>
#include <gtest/gtest.h>

#include "stdio_capture.h"

namespace {

struct cf_case {
    const char* text;
    int kind;
};

void PrintTo(const cf_case& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class cf_kinds : public testing::TestWithParam<cf_case> {};

// The output must be empty, since a text that has a kind gives no message.
TEST_P(cf_kinds, ClassifiesWithoutAWord) {
    int kind = 0;
    const std::string out = capture_stdout([&] { kind = conval::cf(GetParam().text); });
    EXPECT_EQ(kind, GetParam().kind);
    EXPECT_EQ(out, "");
}

// A c decides first, then an s, even inside a unit. Otherwise the rows fit a start of 4 for d or
// i, 5 for u and 8 for a floating letter. An h takes off 2; an l adds 2, or 1 to a floating kind;
// together they cancel, so hld stays 4.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, cf_kinds,
    testing::Values(cf_case{"c", 0}, cf_case{"%5c", 0}, cf_case{"lf sec", 0},   // the c of sec decides
                    cf_case{"s", 1}, cf_case{"%20s", 1}, cf_case{"lf psi", 1},  // the s of psi decides
                    cf_case{"l", 1}, cf_case{"L", 1}, cf_case{"ll", 1}, cf_case{"lx", 1}, cf_case{"hd", 2},
                    cf_case{"hi", 2}, cf_case{"hu", 3}, cf_case{"d", 4}, cf_case{"i", 4}, cf_case{"%5d", 4},
                    cf_case{"hld", 4}, cf_case{"u", 5}, cf_case{"du", 5}, cf_case{"hlu", 5}, cf_case{"ld", 6},
                    cf_case{"Li", 6}, cf_case{"hf", 6}, cf_case{"lu", 7}, cf_case{"Lu", 7}, cf_case{"f", 8},
                    cf_case{"%8.3e", 8}, cf_case{"g", 8}, cf_case{"df", 8}, cf_case{"hlf", 8},
                    cf_case{"lf", 9}, cf_case{"%.2lf", 9}, cf_case{"Lg", 9}, cf_case{"le", 9},
                    cf_case{"lf kPa", 9}, cf_case{"lf\n", 9},
                    // A floating letter overrides a "u", whichever comes first.
                    cf_case{"u ft", 8}, cf_case{"lu lbf", 9}, cf_case{"hu fl", 8}));

class cf_errors : public testing::TestWithParam<cf_case> {};

TEST_P(cf_errors, WritesTheErrorLine) {
    int kind = 0;
    const std::string out = capture_stdout([&] { kind = conval::cf(GetParam().text); });
    EXPECT_EQ(kind, GetParam().kind);
    EXPECT_EQ(out, "cf ERROR\n");
}

// Without a kind letter the start is -1: h makes it -3, hl leaves it at -1, and l alone reaches 1,
// which is why that text stands in the other table.
INSTANTIATE_TEST_SUITE_P(NoKind, cf_errors,
                         testing::Values(cf_case{"x", -1}, cf_case{"%", -1}, cf_case{"hl", -1},
                                         cf_case{"", -1}, cf_case{"h", -3}));

}  // namespace
