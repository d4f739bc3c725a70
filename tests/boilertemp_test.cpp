// The calculator as a whole process: what it shows, writes and exits with.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pole.h"
#include "process.h"

namespace {

// The prompt ends without a newline, so whatever the program writes next, a result or an error
// line, stands on the same line. The tests put this text in front of what they expect.
const char* const prompt = "Boiler Gage Pressure [0 psi] ? ";

// One typed reply and what must follow it. The result is given without its newline, which the test
// adds, while err is the exact text of standard error, with the carriage return of the log lines.
struct run_case {
    const char* reply;
    const char* err;
    const char* result;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing case by its
// reply instead of dumping the bytes of its pointers.
void PrintTo(const run_case& c, std::ostream* os) { *os << "reply \"" << c.reply << '"'; }

class boilertemp_run : public testing::TestWithParam<run_case> {};

// The newline is added to the reply here, so the empty reply is an empty line and not the end of
// input, which has a test of its own. Output is compared whole, so an extra line fails as well.
TEST_P(boilertemp_run, PrintsOneResultLineAndExitsZero) {
    const run_case& c = GetParam();
    const finished run = run_piped(BOILERTEMP_PATH, std::string(c.reply) + "\n");
    EXPECT_EQ(run.out, prompt + std::string(c.result) + "\n");
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, 0);
}

// An empty line, 0 and abc all give the result for 0 psi. Fahrenheit is not converted from the
// rounded Celsius: 205 degC would give 401, but the row expects 402, as 205.3 degC does (401.54).
// With 14.696 psi for the atmosphere, -14.696 makes the logarithm's argument zero (SING) and -20
// makes it negative (DOMAIN); both still print a result and exit with 0. A small negative value
// rounds to -0 and keeps its sign. Between 7000000 and 10000000 psi the result changes sign.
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

// Here standard input holds no byte at all, not even a newline. That must count as taking the
// default, with status 0, and not as a read error, which ends with status 1.
TEST(boilertemp, EndOfInputGivesTheDefault) {
    const finished run = run_piped(BOILERTEMP_PATH, "");
    EXPECT_EQ(run.out, prompt + std::string("Water temperature = 100 degC = 212 degF\n"));
    EXPECT_EQ(run.status, 0);
}

// With true as the last argument, standard error lands in the same captured text as standard
// output. Output to a pipe is normally held in a buffer, so this order comes out only if the
// prompt is flushed before the logarithm's message is written.
TEST(boilertemp, RedirectedOutputKeepsThePromptFirstAndTheErrorLineBeforeTheResult) {
    const finished run = run_piped(BOILERTEMP_PATH, "-20\n", true);
    EXPECT_EQ(run.out,
              prompt + std::string("log: DOMAIN error\r\nWater temperature = -273 degC = -460 degF\n"));
}

// Feeds the program the pressure from pole_in_doubles, where a division could overflow to
// infinity. A zero from that function ends the test before it is used as a reply.
TEST(boilertemp, NextToThePoleTheResultIsFinite) {
    const double pole = pole_in_doubles();
    ASSERT_NE(pole, 0);
    char reply[40];
    // Seventeen significant digits are enough to bring any double back unchanged, so the program
    // works on exactly this value and not on a neighbour. The longest such text, with its newline
    // and terminator, fits well within 40 characters.
    std::snprintf(reply, sizeof reply, "%.17g\n", pole);
    const finished run = run_piped(BOILERTEMP_PATH, reply);
    double celsius = 0;
    double fahrenheit = 0;
    // Cuts off as many characters as the prompt has. If the output were shorter than that, substr
    // would throw and GoogleTest would report the test as failed.
    const std::string line = run.out.substr(std::string(prompt).size());
    // Both numbers must be read before they are looked at. The conversion %lf also accepts inf and
    // nan, so a match alone does not show that the results are finite; the isfinite check below
    // does that.
    ASSERT_EQ(std::sscanf(line.c_str(), "Water temperature = %lf degC = %lf degF", &celsius, &fahrenheit), 2)
        << line;
    EXPECT_TRUE(std::isfinite(celsius) && std::isfinite(fahrenheit)) << line;
    EXPECT_EQ(run.status, 0);
}

// One way for standard output to fail. A null argument means that the program asks its question
// and reads the reply; otherwise the argument is passed on the command line. The err text ends
// with the system's own wording for the failure.
struct broken_case {
    output to;
    const char* argument;
    const char* err;
};

// Streaming a null character pointer is undefined, so the cases without an argument need words of
// their own.
void PrintTo(const broken_case& c, std::ostream* os) {
    *os << (c.argument != nullptr ? c.argument : "no argument");
}

class boilertemp_write_error : public testing::TestWithParam<broken_case> {};

// A result that cannot be written is a failure: a message, status 1.
TEST_P(boilertemp_write_error, IsReportedWithStatusOne) {
    const broken_case& c = GetParam();
    // The reply 100 is supplied in each case, so that the cases without an argument have a
    // pressure to work on and only the output can fail.
    const finished run = run_with_output(BOILERTEMP_PATH, "100\n", c.to, c.argument);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, 1);
}

// A full device, a closed descriptor and a full pipe each give a different system error, and the
// message must carry the right one. The help and version texts are held to the same rule as a
// result: if they cannot be written, the status is 1.
INSTANTIATE_TEST_SUITE_P(
    BrokenOutput, boilertemp_write_error,
    testing::Values(
        broken_case{output::full_device, nullptr, "boilertemp: write error: No space left on device\n"},
        broken_case{output::closed, nullptr, "boilertemp: write error: Bad file descriptor\n"},
        broken_case{
            output::full_pipe, nullptr, "boilertemp: write error: Resource temporarily unavailable\n"},
        broken_case{output::full_device, "--help", "boilertemp: write error: No space left on device\n"},
        broken_case{output::full_device, "100", "boilertemp: write error: No space left on device\n"},
        broken_case{output::closed, "100", "boilertemp: write error: Bad file descriptor\n"},
        broken_case{output::full_pipe, "150", "boilertemp: write error: Resource temporarily unavailable\n"},
        broken_case{output::full_device, "--version", "boilertemp: write error: No space left on device\n"}));

// A standard input that fails when it is read, with the system's wording for it. The reason also
// serves as the name of the case in a failure message.
struct unreadable_case {
    unreadable from;
    const char* reason;
};

void PrintTo(const unreadable_case& c, std::ostream* os) { *os << c.reason; }

class boilertemp_read_error : public testing::TestWithParam<unreadable_case> {};

// A standard input that cannot be read gives the result for the default 0
// psi, then a message and status 1.
TEST_P(boilertemp_read_error, IsReportedAfterTheResultWithStatusOne) {
    // No reply can be supplied here. The prompt and the default's result must still be on standard
    // output, while the message goes to standard error alone.
    const finished run = run_with_input(BOILERTEMP_PATH, GetParam().from);
    EXPECT_EQ(run.out, prompt + std::string("Water temperature = 100 degC = 212 degF\n"));
    EXPECT_EQ(run.err, "boilertemp: read error: " + std::string(GetParam().reason) + "\n");
    EXPECT_EQ(run.status, 1);
}

// A closed descriptor and one open only for writing fail with the same system error, so two rows
// share a reason. A directory can be opened but not read, which gives the third row its own
// wording.
INSTANTIATE_TEST_SUITE_P(UnreadableInput, boilertemp_read_error,
                         testing::Values(unreadable_case{unreadable::closed, "Bad file descriptor"},
                                         unreadable_case{unreadable::directory, "Is a directory"},
                                         unreadable_case{unreadable::write_only, "Bad file descriptor"}));

// The result cannot reach a terminal that has hung up either.
TEST(boilertemp, ATerminalThatHangsUpIsAReadError) {
    // Only the prompt gets out before the terminal is gone. Both streams then fail, and each
    // failure has its own line, the write error first, yet the status is still 1.
    const finished run = run_hung_up(BOILERTEMP_PATH, prompt);
    EXPECT_EQ(run.out, prompt);
    EXPECT_EQ(run.err,
              "boilertemp: write error: Input/output error\nboilertemp: read error: Input/output error\n");
    EXPECT_EQ(run.status, 1);
}

// Help and version must win over the question: a pressure waits on standard input, but the prompt
// must not appear in the help.
TEST(boilertemp, HelpNamesEveryOptionAndTheArguments) {
    const finished help = run_piped(BOILERTEMP_PATH, "100\n", false, "--help");
    // A reverse search that starts at position 0 can match only there, so this checks that the
    // help begins with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: boilertemp [OPTION]... [PRESSURE]...\n", 0), 0u) << help.out;
    for (const char* named : {"--if97", "-h, --help", "--version", "PRESSURE is", "'--' ends the options"})
        EXPECT_NE(help.out.find(named), std::string::npos) << named;
    EXPECT_EQ(help.out.find("Boiler Gage Pressure"), std::string::npos);
    EXPECT_EQ(help.status, 0);
    // The short option must give the same text as the long one, to the byte.
    EXPECT_EQ(run_piped(BOILERTEMP_PATH, "100\n", false, "-h").out, help.out);
    const finished version = run_piped(BOILERTEMP_PATH, "100\n", false, "--version");
    EXPECT_EQ(version.out, "boilertemp " BOILERTEMP_VERSION "\n");
    EXPECT_EQ(version.status, 0);
}

// Keeps the manual page in step with the options. If the page cannot be opened, the text is empty,
// the search for the heading fails and the assertion stops the test.
TEST(boilertemp, TheManualPageNamesEveryOptionAndTheArguments) {
    std::ifstream page(BOILERTEMP_MAN_PAGE);
    const std::string text{std::istreambuf_iterator<char>(page), {}};
    const std::size_t options = text.find(".SH OPTIONS");
    ASSERT_NE(options, std::string::npos);
    // Takes the text from the options heading up to the next heading; the search starts one
    // character on so that it does not find the same heading again. If no heading follows, find
    // returns npos, the length becomes huge and substr stops at the end of the text.
    const std::string section = text.substr(options, text.find(".SH", options + 1) - options);
    // In the page's source a literal minus is written as a backslash and a hyphen, and each
    // backslash is doubled again in these C++ strings.
    for (const char* named : {"\\-\\-if97", "\\-h", "\\-\\-help", "\\-\\-version"})
        EXPECT_NE(section.find(named), std::string::npos) << named;
    EXPECT_NE(text.find(".SH ARGUMENTS"), std::string::npos);
}

// Arguments, with "100" on standard input, which only the question reads.
struct arguments_case {
    // The arguments after the program's name, in order. An empty list would mean a plain run that
    // asks its question.
    std::vector<const char*> args;
    const char* out;
    const char* err;
    int status;
};

// The quotes make an empty argument and the spaces inside one visible in a failure message.
void PrintTo(const arguments_case& c, std::ostream* os) {
    for (const char* a : c.args) *os << '\'' << a << "' ";
}

class boilertemp_arguments : public testing::TestWithParam<arguments_case> {};

// In the table, status 0 means that each request was met, 1 that a pressure lay outside the
// IAPWS-IF97 range, and 2 that the command line was refused. A pressure out of range does not stop
// those after it: 0, 5000, 150 and -20 give two results and two messages.
TEST_P(boilertemp_arguments, WriteTheirLinesAndStatus) {
    const arguments_case& c = GetParam();
    const finished run = run_with_arguments(BOILERTEMP_PATH, "100\n", c.args);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
}

// A macro and not a constant, so that the compiler can join it to the string literals next to it.
#define TRY_HELP "Try 'boilertemp --help' for more information.\n"
// Follows the words "psi gage" in a message and ends the line, so that another message can be
// joined on. With 14.696 psi for the atmosphere the limits are about -14.607 and 3185.4 psi gage,
// which is why -14.6 and 3185 pass while -14.61 and 3186 are refused.
#define IF97_RANGE "is outside the range of IAPWS-IF97, 611.213 Pa to 22.064 MPa absolute\n"

// Commas must part groups of three digits, so 1,000 passes and 1,00 does not; the unit psi may
// follow with or without a space. A hyphen before a digit starts a pressure, but -inf is taken as
// the option letter i. Long options may be shortened, as --vers and --if are. Options are handled
// in order and before pressures are judged: --version wins over a bad pressure before it and a bad
// option after it. The pressures are all parsed before the first is worked out, so 5000 gets no
// range message when 1OO follows.
INSTANTIATE_TEST_SUITE_P(
    Lists, boilertemp_arguments,
    testing::Values(
        // Pressures: the question's result lines, without the question.
        arguments_case{{"100"}, "Water temperature = 169 degC = 337 degF\n", "", 0},
        arguments_case{{"0", "50", "150"},
                       "Water temperature = 100 degC = 212 degF\n"
                       "Water temperature = 148 degC = 298 degF\n"
                       "Water temperature = 184 degC = 364 degF\n",
                       "",
                       0},
        arguments_case{{"-20"}, "Water temperature = -273 degC = -460 degF\n", "log: DOMAIN error\r\n", 0},
        arguments_case{{"-14.696", "-14.577"},
                       "Water temperature = -273 degC = -460 degF\nWater temperature = -0 degC = 32 degF\n",
                       "log: SING error\r\n",
                       0},
        arguments_case{{"+15", " 250 ", "10000000"},
                       "Water temperature = 121 degC = 250 degF\n"
                       "Water temperature = 205 degC = 402 degF\n"
                       "Water temperature = -15911 degC = -28607 degF\n",
                       "",
                       0},
        arguments_case{{"100 psi", "100psi"},
                       "Water temperature = 169 degC = 337 degF\nWater temperature = 169 degC = 337 degF\n",
                       "",
                       0},
        arguments_case{{"1,000", "-1,000.5 psi", "1 E3"},
                       "Water temperature = 278 degC = 532 degF\nWater temperature = -273 degC = -460 degF\n"
                       "Water temperature = 278 degC = 532 degF\n",
                       "log: DOMAIN error\r\n",
                       0},
        // What is not wholly a pressure is refused before anything is printed.
        arguments_case{{"1OO"}, "", "boilertemp: '1OO' is not a pressure in psi\n", 2},
        arguments_case{
            {"0", "12x", "50", "1,00"},
            "",
            "boilertemp: '12x' is not a pressure in psi\nboilertemp: '1,00' is not a pressure in psi\n",
            2},
        // "inf" and "nan" are values that ask reads, but no pressure.
        arguments_case{{"abc", "", "inf", "nan", "0x10", "1e400", "100 kPa", "psi", "-"},
                       "",
                       "boilertemp: 'abc' is not a pressure in psi\n"
                       "boilertemp: '' is not a pressure in psi\n"
                       "boilertemp: 'inf' is not a pressure in psi\n"
                       "boilertemp: 'nan' is not a pressure in psi\n"
                       "boilertemp: '0x10' is not a pressure in psi\n"
                       "boilertemp: '1e400' is not a pressure in psi\n"
                       "boilertemp: '100 kPa' is not a pressure in psi\n"
                       "boilertemp: 'psi' is not a pressure in psi\n"
                       "boilertemp: '-' is not a pressure in psi\n",
                       2},
        // Options, wherever they stand, until "--".
        arguments_case{{"--bogus"}, "", "boilertemp: unrecognized option '--bogus'\n" TRY_HELP, 2},
        arguments_case{{"100", "--bogus=1"}, "", "boilertemp: unrecognized option '--bogus=1'\n" TRY_HELP, 2},
        arguments_case{{"-x"}, "", "boilertemp: invalid option -- 'x'\n" TRY_HELP, 2},
        arguments_case{{"0", "-inf"}, "", "boilertemp: invalid option -- 'i'\n" TRY_HELP, 2},
        arguments_case{
            {"--help=yes"}, "", "boilertemp: option '--help' doesn't allow an argument\n" TRY_HELP, 2},
        arguments_case{
            {"--bogus", "--version"}, "", "boilertemp: unrecognized option '--bogus'\n" TRY_HELP, 2},
        arguments_case{{"1OO", "--vers", "--bogus"}, "boilertemp " BOILERTEMP_VERSION "\n", "", 0},
        arguments_case{
            {"--", "-20"}, "Water temperature = -273 degC = -460 degF\n", "log: DOMAIN error\r\n", 0},
        arguments_case{{"--", "--if97"}, "", "boilertemp: '--if97' is not a pressure in psi\n", 2},
        arguments_case{
            {"--"}, "Boiler Gage Pressure [0 psi] ? Water temperature = 169 degC = 337 degF\n", "", 0},
        // IAPWS-IF97, named on its line.
        arguments_case{{"--if97", "100"}, "Water temperature = 170 degC = 338 degF (IAPWS-IF97)\n", "", 0},
        arguments_case{{"100", "--if"}, "Water temperature = 170 degC = 338 degF (IAPWS-IF97)\n", "", 0},
        arguments_case{
            {"--if97"},
            "Boiler Gage Pressure [0 psi] ? Water temperature = 170 degC = 338 degF (IAPWS-IF97)\n",
            "",
            0},
        arguments_case{{"--if97", "-14.6", "3185"},
                       "Water temperature = 1 degC = 34 degF (IAPWS-IF97)\n"
                       "Water temperature = 374 degC = 705 degF (IAPWS-IF97)\n",
                       "",
                       0},
        arguments_case{{"--if97", "0", "5000", "150", "-20"},
                       "Water temperature = 100 degC = 212 degF (IAPWS-IF97)\n"
                       "Water temperature = 185 degC = 366 degF (IAPWS-IF97)\n",
                       "boilertemp: 5000 psi gage " IF97_RANGE "boilertemp: -20 psi gage " IF97_RANGE,
                       1},
        arguments_case{{"--if97", "-14.61", "3186"},
                       "",
                       "boilertemp: -14.61 psi gage " IF97_RANGE "boilertemp: 3186 psi gage " IF97_RANGE,
                       1},
        arguments_case{{"--if97", "5000", "1OO"}, "", "boilertemp: '1OO' is not a pressure in psi\n", 2}));

// Each line is written before the next pressure is worked out, so that the
// standard error stream's lines come between them where they belong.
TEST(boilertemp, ArgumentsKeepTheirDiagnosticsInPlace) {
    // The middle pressure is the one that causes a message, so the joined output shows whether
    // that message falls between the two results or is moved to either end.
    const std::vector<const char*> model = {"0", "-20", "100"};
    EXPECT_EQ(run_with_arguments(BOILERTEMP_PATH, "", model, true).out,
              "Water temperature = 100 degC = 212 degF\nlog: DOMAIN error\r\n"
              "Water temperature = -273 degC = -460 degF\nWater temperature = 169 degC = 337 degF\n");
    const std::vector<const char*> if97 = {"--if97", "0", "5000", "100"};
    EXPECT_EQ(run_with_arguments(BOILERTEMP_PATH, "", if97, true).out,
              "Water temperature = 100 degC = 212 degF (IAPWS-IF97)\nboilertemp: 5000 psi gage " IF97_RANGE
              "Water temperature = 170 degC = 338 degF (IAPWS-IF97)\n");
}

// The prompt has no newline to push it out, so it must be flushed before the program waits for the
// reply. The session is split at the reply to show this.
TEST(boilertemp, OnATerminalThePromptIsShownBeforeTheReplyIsTyped) {
    const terminal_session session = run_on_terminal(BOILERTEMP_PATH, prompt, "100\n");
    EXPECT_EQ(session.before_reply, prompt);
    // The terminal echoes the typed reply, so 100 comes first, and it turns each newline that is
    // written into a carriage return and a newline.
    EXPECT_EQ(session.after_reply, "100\r\nWater temperature = 169 degC = 337 degF\r\n");
    EXPECT_EQ(session.status, 0);
}

}  // namespace
