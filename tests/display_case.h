// A row of a display table: what vpr writes for a label, a value and a
// conversion text. Each row is run through the untyped call, the typed call
// with the text as a runtime_text, and to_text, which must agree.
#ifndef DISPLAY_CASE_H
#define DISPLAY_CASE_H

#include <conval/conval.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "memory_stream.h"
#include "stdio_capture.h"
#include "typed_value.h"

struct display_case {
    const char* label;
    typed_value value;
    const char* text;
    const char* shown;
};

inline void PrintTo(const display_case& c, std::ostream* os) {
    *os << '"' << c.text << "\" showing \"" << c.shown << '"';
}

// One test of every table of displays; each table instantiates it.
class vpr_display : public testing::TestWithParam<display_case> {};

inline std::string shown(const char* label, const void* value, const char* text) {
    return capture_stdout([&] { conval::vpr(label, value, text); });
}

inline std::string shown_typed(const char* label, const typed_value& value, const char* text) {
    return capture_stdout([&] {
        with_variable(value, [&](auto&& var) { conval::vpr(label, var, conval::runtime_text(text)); });
    });
}

// What the stream calls write on a stream of their own, typed and untyped;
// nothing may reach standard output.
inline std::string shown_on_stream(const char* label, const typed_value& value, const char* text,
                                   bool typed) {
    std::string written;
    const std::string on_stdout = capture_stdout([&] {
        memory_stream out;
        if (typed)
            with_variable(
                value, [&](auto&& var) { conval::vpr(out.get(), label, var, conval::runtime_text(text)); });
        else
            conval::vpr(out.get(), label, value.ptr(), text);
        written = out.text();
    });
    EXPECT_EQ(on_stdout, "");
    return written;
}

#endif
