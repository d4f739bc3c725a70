// A literal text reaches the library as parsed when the call was compiled,
// a runtime_text as the text itself: both must give the same bytes, and a
// null variable is refused whichever the text is.
#include <conval/conval.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

#include "memory_stream.h"
#include "stdio_capture.h"

namespace {

// Texts of every kind: bare and "%" formats, words and an "e" around the
// conversion (engineering notation), flags, widths, precisions, line feeds.
constexpr const char* double_texts[] = {"lf",
                                        "lf\n",
                                        "le",
                                        "lg\n",
                                        "lf kPa\n",
                                        "lf deg",
                                        "%.3lf\n",
                                        "%le\n",
                                        "%-12.4lg|\n",
                                        "%+08.2lf",
                                        "%#.0lf",
                                        "x = %lE m\n",
                                        "%%%lf%%\n",
                                        "LF",
                                        "%.12lf"};
constexpr const char* float_texts[] = {"f", "e\n", "g", "%.2f\n", "f mm", "%E"};
constexpr const char* int32_texts[] = {"ld", "ld\n", "%08ld\n", "%lx d", "ld rpm", "%+li"};
constexpr const char* uint32_texts[] = {"lu", "lu\n", "%lo u", "%lX u\n"};
constexpr const char* int16_texts[] = {"d", "hd\n", "%5d|", "%hx d", "i"};
constexpr const char* uint16_texts[] = {"u", "hu\n", "%04hu", "%x u"};
constexpr const char* char_texts[] = {"c", "c\n", "%3c|", "%d c", "%x c"};
constexpr const char* string_texts[] = {"s", "s\n", "%-12s|\n", "%.3s", "%20s"};

// The text as a typed call takes it: a literal, parsed when compiled
// (conval::detail::literal_of_t), or a runtime_text.
template <class V, class Text>
std::string line_of(V&& var, const char* label, const Text& fmt) {
    return capture_stdout([&] { conval::vpr(label, var, fmt); });
}

// Collects the line that vpr writes to a stream, always under the label "v"; text() flushes the
// stream first, so the string holds every byte written.
template <class V, class Text>
std::string stream_line_of(V&& var, const Text& fmt) {
    memory_stream out;
    conval::vpr(out.get(), "v", var, fmt);
    return out.text();
}

// The text is the return value, so to_text's own result comes back through length, where -1 means
// refused. The buffer has room for a text of text_max characters and its terminator, so nothing is
// lost here.
template <class V, class Text>
std::string text_of(V&& var, const Text& fmt, int& length) {
    char out[conval::text_max + 2];
    length = conval::to_text(var, fmt, out, sizeof out);
    return out;
}

template <const auto& texts, class V, std::size_t... I>
void expect_same_bytes(V&& var, std::index_sequence<I...>) {
    (
        [&] {
            constexpr const char* text = texts[I];
            SCOPED_TRACE(text);
            const conval::detail::literal_of_t<V> literal = text;
            const conval::runtime_text runtime(text);
            EXPECT_EQ(line_of(var, "v", literal), line_of(var, "v", runtime));
            // With an empty label the line holds the value's text alone, without "v = " before it.
            EXPECT_EQ(line_of(var, "", literal), line_of(var, "", runtime));
            EXPECT_EQ(stream_line_of(var, literal), stream_line_of(var, runtime));
            int literal_length = 0;
            int runtime_length = 0;
            EXPECT_EQ(text_of(var, literal, literal_length), text_of(var, runtime, runtime_length));
            EXPECT_EQ(literal_length, runtime_length);
            // Equal lengths alone would also pass if both calls returned -1. Zero is allowed,
            // because an empty string shown with "s" has no characters.
            EXPECT_GE(literal_length, 0) << "refused";
            // A cut text follows the same contract.
            char small[4];
            // Four bytes leave room for three characters and the terminator. The result must still
            // be the length of the whole text, as with snprintf, while both buffers must hold the
            // same cut text.
            char small_runtime[4];
            EXPECT_EQ(conval::to_text(var, literal, small, sizeof small), literal_length);
            conval::to_text(var, runtime, small_runtime, sizeof small_runtime);
            EXPECT_STREQ(small, small_runtime);
            // Dereferencing gives a const reference, which is_floating_point_v would reject, hence
            // remove_cvref_t. For integers, characters and strings the branch is discarded and
            // ndec is not instantiated.
            if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(*var)>>) {
                EXPECT_EQ(conval::ndec(var, literal), conval::ndec(var, runtime));
            }
        }(),
        ...);
}

// Supplies the indices, 0 to 14 for double_texts, so a text added to an array is tested without
// further change.
template <const auto& texts, class V>
void expect_same_bytes(V&& var) {
    expect_same_bytes<texts>(var, std::make_index_sequence<std::size(texts)>());
}

TEST(literal_text, GivesTheBytesOfTheSameRuntimeText) {
    // The values include a negative zero, 2.0 / 3, which needs nine decimals with "lf", and 1e300,
    // whose 301 digits take 100 commas and still fit in the buffer.
    for (const double v : {0.0, -0.0, 2.5, 2.0 / 3, -1234567.125, 1e-7, 6.02e23, 1e300}) {
        SCOPED_TRACE(v);
        expect_same_bytes<double_texts>(&v);
    }
    for (const float v : {0.0f, 1.5f, -3.14159f, 1e-5f, 3e38f}) {
        SCOPED_TRACE(v);
        expect_same_bytes<float_texts>(&v);
    }
    for (const std::int32_t v : {0, -1, 1234567, INT32_MIN, INT32_MAX}) expect_same_bytes<int32_texts>(&v);
    // 4000000000 is above INT32_MAX and would come out negative if it were read as signed.
    for (const std::uint32_t v : {0u, 4000000000u}) expect_same_bytes<uint32_texts>(&v);
    // 1234 tells the formats apart: "d" groups it as 1,234, while "hd" leaves it as 1234.
    for (const std::int16_t v : {std::int16_t{0}, std::int16_t{-32768}, std::int16_t{1234}})
        expect_same_bytes<int16_texts>(&v);
    for (const std::uint16_t v : {std::uint16_t{0}, std::uint16_t{65535}})
        expect_same_bytes<uint16_texts>(&v);
    for (const char v : {'A', ' ', '\x7f'}) expect_same_bytes<char_texts>(&v);
    const char text[conval::string_size] = "boiler 42";
    expect_same_bytes<string_texts>(text);
    // With nothing to write, "%20s" gives padding alone.
    const char empty[conval::string_size] = "";
    expect_same_bytes<string_texts>(empty);
}

// The variable is the one thing that a literal text leaves to the call.
TEST(literal_text, RefusesANullVariable) {
    // The pointer is null but still typed, so the literal is parsed for a double and only the call
    // itself can refuse.
    const double* none = nullptr;
    EXPECT_EQ(capture_stdout([&] { conval::vpr("v", none, "lf\n"); }), "vpr ERROR\n");
    // The error line brings its own line feed, although this text has none.
    EXPECT_EQ(capture_stdout([&] { conval::vpr("", none, "%.3lf"); }), "vpr ERROR\n");
    memory_stream stream;
    conval::vpr(stream.get(), "v", none, "lf");
    EXPECT_EQ(stream.text(), "vpr ERROR\n");
    // Starting from "x" shows that a refusal empties the buffer rather than leaving it untouched.
    char out[8] = "x";
    EXPECT_EQ(conval::to_text(none, "lf", out, sizeof out), -1);
    EXPECT_STREQ(out, "");
    const std::int16_t* no_int = nullptr;
    EXPECT_EQ(capture_stdout([&] { conval::vpr("n", no_int, "d\n"); }), "vpr ERROR\n");
    EXPECT_EQ(conval::to_text(no_int, "%5d", out, sizeof out), -1);
    EXPECT_EQ(conval::ndec(none, "lf"), -1);
    // Nor does a literal write anywhere for a null stream.
    const double v = 1;
    EXPECT_EQ(capture_stdout([&] { conval::vpr(nullptr, "v", &v, "lf\n"); }), "");
}

}  // namespace
