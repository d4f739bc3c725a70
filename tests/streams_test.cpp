// The stream calls beside what the tables of displays and prompts show:
// the prompt reaches its stream before the reply is read, null streams are
// refused, and from_text's own cases.
#include <conval/conval.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "memory_stream.h"
#include "stdio_capture.h"

namespace {

// A stream that, when it is first read, notes what the prompt's stream (a
// pipe, fully buffered) has put out by then, and gives one reply.
struct watching_reader {
    int prompt_pipe;
    std::string seen_at_read;
    bool read = false;
};

ssize_t read_watching(void* cookie, char* buffer, std::size_t size) {
    auto* r = static_cast<watching_reader*>(cookie);
    if (r->read || size < 3) return 0;
    r->read = true;
    char seen[256];
    const ssize_t n = ::read(r->prompt_pipe, seen, sizeof seen);
    if (n > 0) r->seen_at_read.assign(seen, static_cast<std::size_t>(n));
    std::memcpy(buffer, "35\n", 3);
    return 3;
}

TEST(streams, ThePromptIsOnItsStreamBeforeTheReplyIsRead) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    std::FILE* out = fdopen(ends[1], "w");  // a pipe: fully buffered
    ASSERT_NE(out, nullptr);
    watching_reader reader{ends[0], {}, false};
    cookie_io_functions_t io{};
    io.read = read_watching;
    std::FILE* in = fopencookie(&reader, "r", io);
    ASSERT_NE(in, nullptr);
    double pressure = 0;
    EXPECT_EQ(conval::vin(in, out, "P", &pressure, "lf", 1, "psi"), conval::reply::value);
    std::fclose(in);
    std::fclose(out);
    close(ends[0]);
    EXPECT_EQ(reader.seen_at_read, "P [1 psi] ? ");
    EXPECT_EQ(pressure, 35.0);
}

// A stream whose reads fail once, then give the text, then the end.
struct failing_once {
    const char* text;
    bool failed = false;
};

ssize_t read_failing_once(void* cookie, char* buffer, std::size_t size) {
    auto* f = static_cast<failing_once*>(cookie);
    if (!f->failed) {
        f->failed = true;
        errno = EIO;
        return -1;
    }
    const std::size_t n = std::min(size, std::strlen(f->text));
    std::memcpy(buffer, f->text, n);
    f->text += n;
    return static_cast<ssize_t>(n);
}

TEST(streams, AFailedReadIsToldFromTheEndThatFollowsIt) {
    for (const char* after : {"", "35"}) {
        failing_once source{after};
        cookie_io_functions_t io{};
        io.read = read_failing_once;
        std::FILE* in = fopencookie(&source, "r", io);
        ASSERT_NE(in, nullptr);
        memory_stream out;
        double first = 0;
        double second = 0;
        EXPECT_EQ(conval::vin(in, out.get(), "P", &first, "lf", 1.5, "psi"), conval::reply::read_error);
        const conval::reply next = conval::vin(in, out.get(), "P", &second, "lf", 1.5, "psi");
        std::fclose(in);
        EXPECT_EQ(first, 1.5);
        if (*after == '\0') {
            EXPECT_EQ(next, conval::reply::end_of_input);
            EXPECT_EQ(second, 1.5);
        } else {
            EXPECT_EQ(next, conval::reply::value);  // a last line without its line feed
            EXPECT_EQ(second, 35.0);
        }
    }
}

TEST(streams, ANullStreamIsRefusedAndNothingIsTouched) {
    double pressure = 7;
    memory_stream out;
    text_stream in("35\n");
    const std::string on_stdout = capture_stdout("36\n", [&] {
        EXPECT_EQ(conval::vin(nullptr, out.get(), "P", &pressure, "lf", 1, "psi"), conval::reply::refused);
        EXPECT_EQ(conval::vin(in.get(), nullptr, "P", &pressure, "lf", 1, "psi"), conval::reply::refused);
        EXPECT_EQ(conval_fvin(nullptr, nullptr, "P", &pressure, "lf", 1, "psi"), CONVAL_REFUSED);
        conval::vpr(nullptr, "P", &pressure, "lf");
        conval_fvpr(nullptr, "P", &pressure, "lf");
    });
    EXPECT_EQ(on_stdout, "");
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(pressure, 7.0);
    char rest[8] = {};
    EXPECT_NE(std::fgets(rest, sizeof rest, in.get()), nullptr);
    EXPECT_STREQ(rest, "35\n");
}

TEST(streams, ErrorLinesGoToTheStreamToo) {
    memory_stream out;
    text_stream in("9\n");
    std::int16_t n = 5;
    const std::string on_stdout = capture_stdout([&] {
        conval::vpr(out.get(), "x", &n, conval::runtime_text("q"));
        EXPECT_EQ(conval::vin(in.get(), out.get(), "n", &n, conval::runtime_text("x"), 1, ""),
                  conval::reply::refused);
    });
    EXPECT_EQ(on_stdout, "");
    EXPECT_EQ(out.text(), "cf ERROR\nvpr ERROR\nn [cf ERROR\nVIN ERROR\n");
    EXPECT_EQ(n, 5);
}

// A line goes into the stream's buffer where it has room, else through
// the C library: with a buffer of a few bytes, fully or line buffered (a
// line-buffered stream keeps the end of its room before its place), or
// with none, no line is lost, doubled or split, and none writes past the
// buffer.
TEST(streams, LinesCrossASmallBufferWhole) {
    for (const int mode : {_IOFBF, _IOLBF, _IONBF}) {
        // Outlives the stream, which writes it out as it closes; the guard
        // shows a write past it without a sanitizer.
        struct {
            char small[8];
            char guard[256];
        } buffer;
        std::memset(buffer.guard, 'g', sizeof buffer.guard);
        std::FILE* const out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(std::setvbuf(out, buffer.small, mode, sizeof buffer.small), 0);
        const double values[] = {1, 2.5, 1234567.25, -0.125, 3};
        for (const double v : values) conval::vpr(out, "pressure", &v, "lf kPa\n");
        std::rewind(out);
        char written[256] = {};
        const std::size_t n = std::fread(written, 1, sizeof written - 1, out);
        std::fclose(out);
        EXPECT_EQ(std::string(written, n),
                  "pressure = 1 kPa\npressure = 2.5 kPa\npressure = 1,234,567.25 kPa\n"
                  "pressure = -0.125 kPa\npressure = 3 kPa\n")
            << "buffering mode " << mode;
        EXPECT_EQ(std::string(buffer.guard, sizeof buffer.guard), std::string(sizeof buffer.guard, 'g'));
    }
}

// A stream made line-buffered after its first output keeps the room of its
// full buffer; a line put on it still goes out at its line feed, as fwrite
// would put it: the pipe's reader has it before anything else is written.
TEST(streams, ALineBufferedLaterFlushesAtTheLineFeed) {
    const double pressure = 2.5;
    for (const bool setlinebuf_call : {false, true}) {
        for (const char* fmt : {"lf kPa\n", "%.1lf\n"}) {
            int ends[2];
            ASSERT_EQ(pipe(ends), 0);
            ASSERT_EQ(fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
            std::FILE* const out = fdopen(ends[1], "w");
            ASSERT_NE(out, nullptr);
            std::fputs("first ", out);
            if (setlinebuf_call)
                setlinebuf(out);
            else
                ASSERT_EQ(std::setvbuf(out, nullptr, _IOLBF, 0), 0);
            conval::vpr(out, "p", &pressure, conval::runtime_text(fmt));
            char seen[64] = {};
            const ssize_t n = read(ends[0], seen, sizeof seen - 1);
            std::fclose(out);
            close(ends[0]);
            EXPECT_EQ(std::string(seen, n > 0 ? static_cast<std::size_t>(n) : 0),
                      std::string("first p = 2.5") + (fmt[0] == 'l' ? " kPa\n" : "\n"))
                << fmt << (setlinebuf_call ? ", setlinebuf" : ", setvbuf");
        }
    }
}

// An empty text on a stream that has no buffer yet puts nothing, and
// copies nothing to nowhere, which the sanitizer would stop.
TEST(streams, AnEmptyTextOnANewStreamPutsNothing) {
    char empty[conval::string_size] = "";
    std::FILE* const out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    conval::vpr(out, "", &empty, "s");
    EXPECT_EQ(std::ftell(out), 0);
    std::fclose(out);
}

// A line is byte output, as fwrite's is: a stream oriented to wide
// characters takes none of it, line feed and all, whether the wide text
// before it still waits in the buffer or was flushed.
TEST(streams, AWideStreamTakesNoLine) {
    const double pressure = 2.5;
    for (const char* fmt : {"lf kPa\n", "%600lf\n"}) {
        for (const bool flushed : {false, true}) {
            std::FILE* const out = std::tmpfile();
            ASSERT_NE(out, nullptr);
            std::fputws(L"w", out);
            if (flushed) std::fflush(out);
            conval::vpr(out, "p", &pressure, conval::runtime_text(fmt));
            std::fputws(L"v", out);
            std::rewind(out);
            std::wstring written;
            for (wint_t c = std::fgetwc(out); c != WEOF; c = std::fgetwc(out))
                written += static_cast<wchar_t>(c);
            std::fclose(out);
            EXPECT_EQ(written, L"wv") << fmt << (flushed ? ", flushed" : "");
        }
    }
}

struct text_case {
    const char* reply;
    const char* after;  // the string afterwards
    conval::reply status;
};

void PrintTo(const text_case& c, std::ostream* os) { *os << '"' << (c.reply ? c.reply : "(null)") << '"'; }

class from_text_string : public testing::TestWithParam<text_case> {};

TEST_P(from_text_string, TakesTheFirstLineOnly) {
    char name[40] = "boiler 1";
    EXPECT_EQ(conval::from_text(GetParam().reply, name, "s"), GetParam().status);
    EXPECT_STREQ(name, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Lines, from_text_string,
                         testing::Values(text_case{"boiler 2", "boiler 2", conval::reply::value},
                                         text_case{"boiler 2\nboiler 3\n", "boiler 2", conval::reply::value},
                                         text_case{"boiler 2\r\n", "boiler 2", conval::reply::value},
                                         text_case{"\nboiler 3", "boiler 1", conval::reply::defaulted},
                                         text_case{"", "boiler 1", conval::reply::defaulted},
                                         text_case{nullptr, "boiler 1", conval::reply::end_of_input},
                                         text_case{"0123456789012345678901234567890123456789xyz",
                                                   "012345678901234567890123456789012345678",
                                                   conval::reply::extra_text},
                                         text_case{"01234567890123456789012345678901234567\xc3\xa9",
                                                   "01234567890123456789012345678901234567",
                                                   conval::reply::extra_text},
                                         text_case{"01234567890123456789012345678901234567\xf0\x9f\x98\x98",
                                                   "01234567890123456789012345678901234567",
                                                   conval::reply::extra_text},
                                         // Found by fuzzing: the text's end cuts a character
                                         // short, though its line went on past a NUL.
                                         text_case{"01234567890123456789012345678901234567\xf0\xa0",
                                                   "01234567890123456789012345678901234567",
                                                   conval::reply::extra_text},
                                         text_case{"\xff"
                                                   "abc",
                                                   "\xff"
                                                   "abc",
                                                   conval::reply::value}));

TEST(from_text, RefusesWhatVinRefusesAndWritesNothing) {
    double speed = 7;
    char small[30] = "old";
    const std::string out = capture_stdout([&] {
        EXPECT_EQ(conval::from_text("35", &speed, conval::runtime_text("lf m/s")), conval::reply::refused);
        EXPECT_EQ(conval::from_text("35", static_cast<void*>(&speed), "x"), conval::reply::refused);
        EXPECT_EQ(conval::from_text("35", static_cast<void*>(nullptr), "lf"), conval::reply::refused);
        EXPECT_EQ(conval::from_text("new", std::span<char>(small), "s"), conval::reply::refused);
        EXPECT_EQ(conval_from_text("35", nullptr, nullptr), CONVAL_REFUSED);
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(speed, 7.0);
    EXPECT_STREQ(small, "old");
}

}  // namespace
