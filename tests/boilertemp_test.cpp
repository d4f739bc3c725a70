// The calculator as a whole process: what it shows, writes and exits with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "pole.h"
#include "process.h"

namespace {

const char* const prompt = "Boiler Gage Pressure [0 psi] ? ";

struct run_case {
    const char* reply;
    const char* err;
    const char* result;
};

void PrintTo(const run_case& c, std::ostream* os) { *os << "reply \"" << c.reply << '"'; }

class boilertemp_run : public testing::TestWithParam<run_case> {};

TEST_P(boilertemp_run, PrintsOneResultLineAndExitsZero) {
    const run_case& c = GetParam();
    const finished run = run_piped(BOILERTEMP_PATH, std::string(c.reply) + "\n");
    EXPECT_EQ(run.out, prompt + std::string(c.result) + "\n");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, boilertemp_run,
    testing::Values(run_case{"", "", "Water temperature = 100 degC = 212 degF"},
                    run_case{"0", "", "Water temperature = 100 degC = 212 degF"},
                    run_case{"abc", "", "Water temperature = 100 degC = 212 degF"},
                    run_case{"15", "", "Water temperature = 121 degC = 250 degF"},
                    run_case{"100", "", "Water temperature = 169 degC = 337 degF"},
                    run_case{"150", "", "Water temperature = 184 degC = 364 degF"},
                    run_case{"250", "", "Water temperature = 205 degC = 402 degF"},
                    run_case{"1000", "", "Water temperature = 278 degC = 532 degF"},
                    run_case{"-5", "", "Water temperature = 89 degC = 191 degF"},
                    run_case{"-14.577", "", "Water temperature = -0 degC = 32 degF"},
                    run_case{"-14.69", "", "Water temperature = -39 degC = -39 degF"},
                    run_case{"-14.696", "log: SING error\r\n", "Water temperature = -273 degC = -460 degF"},
                    run_case{"-20", "log: DOMAIN error\r\n", "Water temperature = -273 degC = -460 degF"},
                    run_case{"7000000", "", "Water temperature = 111922 degC = 201492 degF"},
                    run_case{"10000000", "", "Water temperature = -15911 degC = -28607 degF"}));

TEST(boilertemp, EndOfInputGivesTheDefault) {
    const finished run = run_piped(BOILERTEMP_PATH, "");
    EXPECT_EQ(run.out, prompt + std::string("Water temperature = 100 degC = 212 degF\n"));
    EXPECT_EQ(run.status, 0);
}

TEST(boilertemp, RedirectedOutputKeepsThePromptFirstAndTheErrorLineBeforeTheResult) {
    const finished run = run_piped(BOILERTEMP_PATH, "-20\n", true);
    EXPECT_EQ(run.out,
              prompt + std::string("log: DOMAIN error\r\nWater temperature = -273 degC = -460 degF\n"));
}

TEST(boilertemp, NextToThePoleTheResultIsFinite) {
    const double pole = pole_in_doubles();
    ASSERT_NE(pole, 0);
    char reply[40];
    std::snprintf(reply, sizeof reply, "%.17g\n", pole);
    const finished run = run_piped(BOILERTEMP_PATH, reply);
    double celsius = 0;
    double fahrenheit = 0;
    const std::string line = run.out.substr(std::string(prompt).size());
    ASSERT_EQ(std::sscanf(line.c_str(), "Water temperature = %lf degC = %lf degF", &celsius, &fahrenheit), 2)
        << line;
    EXPECT_TRUE(std::isfinite(celsius) && std::isfinite(fahrenheit)) << line;
    EXPECT_EQ(run.status, 0);
}

struct broken_case {
    output to;
    const char* argument;
    const char* err;
};

void PrintTo(const broken_case& c, std::ostream* os) {
    *os << (c.argument != nullptr ? c.argument : "no argument");
}

class boilertemp_write_error : public testing::TestWithParam<broken_case> {};

// A result that cannot be written is a failure: a message, status 1.
TEST_P(boilertemp_write_error, IsReportedWithStatusOne) {
    const broken_case& c = GetParam();
    const finished run = run_with_output(BOILERTEMP_PATH, "100\n", c.to, c.argument);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    BrokenOutput, boilertemp_write_error,
    testing::Values(
        broken_case{output::full_device, nullptr, "boilertemp: write error: No space left on device\n"},
        broken_case{output::closed, nullptr, "boilertemp: write error: Bad file descriptor\n"},
        broken_case{
            output::full_pipe, nullptr, "boilertemp: write error: Resource temporarily unavailable\n"},
        broken_case{output::full_device, "--help", "boilertemp: write error: No space left on device\n"},
        broken_case{output::full_device, "--version", "boilertemp: write error: No space left on device\n"}));

struct unreadable_case {
    unreadable from;
    const char* reason;
};

void PrintTo(const unreadable_case& c, std::ostream* os) { *os << c.reason; }

class boilertemp_read_error : public testing::TestWithParam<unreadable_case> {};

// A standard input that cannot be read gives the result for the default 0
// psi, then a message and status 1.
TEST_P(boilertemp_read_error, IsReportedAfterTheResultWithStatusOne) {
    const finished run = run_with_input(BOILERTEMP_PATH, GetParam().from);
    EXPECT_EQ(run.out, prompt + std::string("Water temperature = 100 degC = 212 degF\n"));
    EXPECT_EQ(run.err, "boilertemp: read error: " + std::string(GetParam().reason) + "\n");
    EXPECT_EQ(run.status, 1);
}

INSTANTIATE_TEST_SUITE_P(UnreadableInput, boilertemp_read_error,
                         testing::Values(unreadable_case{unreadable::closed, "Bad file descriptor"},
                                         unreadable_case{unreadable::directory, "Is a directory"},
                                         unreadable_case{unreadable::write_only, "Bad file descriptor"}));

// The result cannot reach a terminal that has hung up either.
TEST(boilertemp, ATerminalThatHangsUpIsAReadError) {
    const finished run = run_hung_up(BOILERTEMP_PATH, prompt);
    EXPECT_EQ(run.out, prompt);
    EXPECT_EQ(run.err,
              "boilertemp: write error: Input/output error\nboilertemp: read error: Input/output error\n");
    EXPECT_EQ(run.status, 1);
}

TEST(boilertemp, HelpAndVersionAnswerWithoutAPrompt) {
    const finished help = run_piped(BOILERTEMP_PATH, "100\n", false, "--help");
    EXPECT_EQ(help.out.rfind("Usage: boilertemp [--help] [--version]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.out.find("Boiler Gage Pressure"), std::string::npos);
    EXPECT_EQ(help.status, 0);
    const finished version = run_piped(BOILERTEMP_PATH, "100\n", false, "--version");
    EXPECT_EQ(version.out, "boilertemp " BOILERTEMP_VERSION "\n");
    EXPECT_EQ(version.status, 0);
}

TEST(boilertemp, AnyOtherArgumentIsIgnored) {
    const finished run = run_piped(BOILERTEMP_PATH, "100\n", false, "-x");
    EXPECT_EQ(run.out, prompt + std::string("Water temperature = 169 degC = 337 degF\n"));
    EXPECT_EQ(run.status, 0);
}

TEST(boilertemp, OnATerminalThePromptIsShownBeforeTheReplyIsTyped) {
    const terminal_session session = run_on_terminal(BOILERTEMP_PATH, prompt, "100\n");
    EXPECT_EQ(session.before_reply, prompt);
    EXPECT_EQ(session.after_reply, "100\r\nWater temperature = 169 degC = 337 degF\r\n");
    EXPECT_EQ(session.status, 0);
}

}  // namespace
