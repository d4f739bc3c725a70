// Strings as std::span<char>: a static extent is checked as a char array
// is; a dynamic one when the call runs.
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <string>

#include "stdio_capture.h"

namespace {

TEST(span, DisplaysNoFurtherThanItsSize) {
    char text[8] = {'b', 'o', 'i', 'l', 'e', 'r', ' ', '2'};  // no terminator
    const std::span<char> dynamic(text, 6);
    const std::span<char, 8> fixed(text);
    const std::span<const char> constant(text, 4);
    EXPECT_EQ(capture_stdout([&] { conval::vpr("Name", dynamic, "s"); }), "Name = boiler");
    EXPECT_EQ(capture_stdout([&] { conval::vpr("Name", fixed, "%s|"); }), "Name = boiler 2|");
    EXPECT_EQ(capture_stdout([&] { conval::vpr("Name", constant, "%-6s|"); }), "Name = boil  |");
    char out[16];
    EXPECT_EQ(conval::to_text(dynamic, "%.3s", out, sizeof out), 3);
    EXPECT_STREQ(out, "boi");
    EXPECT_EQ(conval::to_text(dynamic, conval::runtime_text("lf"), out, sizeof out), -1);
}

TEST(span, PromptsIntoARoomyBuffer) {
    char name[64] = "boiler 1";
    const std::span<char> dynamic(name);
    conval::reply status{};
    const std::string out =
        capture_stdout("boiler 2\n", [&] { status = conval::vin("Name", dynamic, "s", 0, ""); });
    EXPECT_EQ(out, "Name [boiler 1] ? ");
    EXPECT_EQ(status, conval::reply::value);
    EXPECT_STREQ(name, "boiler 2");
    EXPECT_EQ(conval::from_text("boiler 3", std::span<char, 40>(name, 40), "s"), conval::reply::value);
    EXPECT_STREQ(name, "boiler 3");
}

// A dynamic span shorter than a reply and its terminator is refused as the
// compiler refuses a short array: nothing read, nothing stored.
TEST(span, ARefusedShortBufferReadsNothing) {
    char name[40] = "boiler 1";
    const std::span<char> short_span(name, 39);
    conval::reply status{};
    char rest[16] = {};
    const std::string out = capture_stdout("boiler 2\n", [&] {
        status = conval::vin("Name", short_span, "s", 0, "");
        EXPECT_NE(std::fgets(rest, sizeof rest, stdin), nullptr);
    });
    EXPECT_EQ(out, "Name [VIN ERROR\n");
    EXPECT_EQ(status, conval::reply::refused);
    EXPECT_STREQ(name, "boiler 1");
    EXPECT_STREQ(rest, "boiler 2\n");
}

}  // namespace
