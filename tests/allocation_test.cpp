// The library's operations allocate nothing: every allocation in this
// program is counted, through malloc itself.
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "stdio_capture.h"
#include "typed_value.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature, GCC through __SANITIZE_ADDRESS__. The inner
// #if is needed because a preprocessor without __has_feature could not parse the call.
#define CONVAL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CONVAL_ASAN 1
#endif

namespace {
// Constant-initialized, so a malloc made during another object's static initialization already
// finds it at zero.
long allocations = 0;
}  // namespace

#ifndef CONVAL_ASAN
// AddressSanitizer brings its own malloc; elsewhere these take the place of
// the C library's, which they call.
extern "C" {
// glibc's own entry points to its allocator, through which the replacements below forward without
// calling themselves.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
    ++allocations;
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    ++allocations;
    return __libc_calloc(n, size);
}
// Counts even a block that shrinks or stays in place.
void* realloc(void* p, std::size_t n) {
    ++allocations;
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}
#endif

namespace {

struct kind_case {
    const char* fmt;
    typed_value value;
    const char* reply;
};

void PrintTo(const kind_case& c, std::ostream* os) { *os << '"' << c.fmt << '"'; }

class no_allocation : public testing::TestWithParam<kind_case> {
protected:
    void SetUp() override {
#ifdef CONVAL_ASAN
        // Without the replacements the count stays at zero, and the test would pass having
        // measured nothing.
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#endif
    }
};

TEST_P(no_allocation, InAnyOperation) {
    const kind_case& c = GetParam();
    alignas(8) char var[40] = "text";
    // Starts at -1 so that the check for 0 fails if the lambda never runs.
    long counted = -1;
    // The first line answers the warm-up question, the second the measured one. The string is
    // built here, outside the counted stretch.
    const std::string input = std::string("1\n") + c.reply + "\n";
    capture_stdout(input, [&] {
        conval::vin("warm", static_cast<void*>(var), "lf", 0, "");  // sets up the streams' own buffers
        const long before = allocations;
        conval::cf(c.fmt);
        conval::ndec(c.value.ptr(), c.fmt);
        conval::vpr("x", c.value.ptr(), c.fmt);
        conval::vin("x", static_cast<void*>(var), c.fmt, 1234567.5, "units");
        counted = allocations - before;
    });
    EXPECT_EQ(counted, 0);
}

// Long texts are among the cases: "%.300lf" of 1e300 asks for 301 digits, a point and 300
// decimals, and "%600d" for a width of 600.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, no_allocation,
    testing::Values(kind_case{"c", typed('A'), "x"}, kind_case{"s", typed("boiler"), "boiler 2"},
                    kind_case{"hd", typed<std::int16_t>(-300), "-5"},
                    kind_case{"hu", typed<std::uint16_t>(40000), "7"},
                    kind_case{"d", typed<std::int16_t>(-32768), "12"},
                    kind_case{"u", typed<std::uint16_t>(40000), "1"},
                    kind_case{"%010ld", typed<std::int32_t>(1234567), "-7"},
                    kind_case{"lu", typed<std::uint32_t>(4294967295u), "9"},
                    kind_case{"e", typed(0.000075f), "2.5"}, kind_case{"f", typed(0.1f), "x"},
                    kind_case{"g", typed(1234567.0f), "1e3"}, kind_case{"lf", typed(1e300), "1e300"},
                    kind_case{"le", typed(6.02214076e23), "5e-324"}, kind_case{"lg", typed(0.000015), "abc"},
                    kind_case{"%.300lf", typed(1e300), "1"}, kind_case{"%600d", typed<std::int16_t>(1), "1"},
                    kind_case{"x", typed(0.0), "1"}, kind_case{"%d%d", typed<std::int16_t>(1), "1"}));

}  // namespace
