// What the benchmarks' rows write: the value sets, and for each display
// the line that each of its four rows writes for one value. conval_bench
// times these writers; bench_lines_check runs them once on every value and
// compares their bytes, so that the rows timed side by side do the same
// work.
//
// Every display's conversion text ends in a line feed, so that vpr writes
// the line its peers write:
// - vpr: the display of the value with the text ("lf\n", "s\n", ...);
// - fmt: fmt::print(out, "{}\n", v), {fmt}'s shortest text of the value
//   (the float itself for a float kind) and a line feed;
// - floor: the shortest std::to_chars of the value and a line feed, put
//   with one fwrite (a text's own characters for a string kind);
// - baseline: one snprintf of the value ("%.17g", "%d" for an integer, "%s"
//   for a text), then the bytes that vpr writes, taken from to_text.
#ifndef CONVAL_BENCH_ROWS_H
#define CONVAL_BENCH_ROWS_H

#include <benchmark/benchmark.h>
#include <conval/conval.h>

#include <fmt/core.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace bench {

// A power of two, so that the next value's index costs a mask, not a
// division, in every row alike; enough values that the order of their
// branches is not learned.
constexpr std::size_t set_size = 4096;
static_assert((set_size & (set_size - 1)) == 0);

using text = std::array<char, conval::string_size>;

struct value_set {
    std::string name;
    std::vector<double> doubles;
    std::vector<float> floats;
    std::vector<std::int32_t> longs;
    std::vector<std::uint32_t> ulongs;
    std::vector<std::int16_t> shorts;
    std::vector<std::uint16_t> ushorts;
    std::vector<char> chars;
    std::vector<text> strings;
};

// Characters and texts from the 32-bit integers.
inline void derive_texts(value_set& set) {
    for (const std::int32_t v : set.longs) {
        set.chars.push_back(static_cast<char>('A' + static_cast<std::uint32_t>(v) % 26));
        text t{};
        std::snprintf(t.data(), t.size(), "boiler %d", static_cast<int>(v % 1000));
        set.strings.push_back(t);
    }
}

// Log-uniform over 1e-12 to 1e12 with a random sign, and random 32-bit
// integers, the narrower ones cut from them.
inline value_set random_values() {
    value_set set;
    set.name = "random";
    std::mt19937_64 rng(20261222);
    std::uniform_real_distribution<double> exponent(std::log(1e-12), std::log(1e12));
    std::uniform_int_distribution<std::int32_t> integer(INT32_MIN, INT32_MAX);
    for (std::size_t i = 0; i < set_size; ++i) {
        const double v = std::exp(exponent(rng)) * (rng() % 2 == 0 ? 1 : -1);
        set.doubles.push_back(v);
        set.floats.push_back(static_cast<float>(v));
        set.longs.push_back(integer(rng));
    }
    for (const std::int32_t v : set.longs) {
        set.ulongs.push_back(static_cast<std::uint32_t>(v));
        set.shorts.push_back(static_cast<std::int16_t>(v));
        set.ushorts.push_back(static_cast<std::uint16_t>(v));
    }
    derive_texts(set);
    return set;
}

// A decimal as people type one: 1 to 6 significant digits, 0 to 3 of them
// after the point ("0.005", "12.5", "31400"), each count drawn uniformly.
inline std::string human_decimal(std::mt19937_64& rng) {
    const int digits = std::uniform_int_distribution<int>(1, 6)(rng);
    const int decimals = std::uniform_int_distribution<int>(0, 3)(rng);
    std::uint32_t low = 1;
    for (int i = 1; i < digits; ++i) low *= 10;
    const std::uint32_t value = std::uniform_int_distribution<std::uint32_t>(low, low * 10 - 1)(rng);
    std::string s = std::to_string(value);
    const std::size_t point = static_cast<std::size_t>(decimals);
    if (point > 0) {
        if (s.size() <= point) s.insert(0, point + 1 - s.size(), '0');
        s.insert(s.size() - point, ".");
    }
    return s;
}

template <class T>
T parsed(const std::string& s) {
    T v{};
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// An integer as people type one: 1 to 6 digits, as many as the type
// holds, the count drawn uniformly and the value uniformly among those of
// that many digits within the type's range; a random sign where the type
// has one.
template <class T>
T human_integer(std::mt19937_64& rng) {
    constexpr std::int64_t most = std::numeric_limits<T>::max();
    int most_digits = 0;
    for (std::int64_t m = most; m > 0 && most_digits < 6; m /= 10) ++most_digits;
    const int digits = std::uniform_int_distribution<int>(1, most_digits)(rng);
    std::int64_t low = 1;
    for (int i = 1; i < digits; ++i) low *= 10;
    const std::int64_t high = std::min(low * 10 - 1, most);
    std::int64_t v = std::uniform_int_distribution<std::int64_t>(digits == 1 ? 0 : low, high)(rng);
    if (std::is_signed_v<T> && rng() % 2 == 0) v = -v;
    return static_cast<T>(v);
}

// Values people type, from a fixed seed, each kind drawn for itself.
inline value_set human_values() {
    value_set set;
    set.name = "human";
    std::mt19937_64 rng(20261223);
    for (std::size_t i = 0; i < set_size; ++i) {
        const std::string decimal = human_decimal(rng);
        set.doubles.push_back(parsed<double>(decimal));
        set.floats.push_back(parsed<float>(decimal));
        set.longs.push_back(human_integer<std::int32_t>(rng));
        set.ulongs.push_back(human_integer<std::uint32_t>(rng));
        set.shorts.push_back(human_integer<std::int16_t>(rng));
        set.ushorts.push_back(human_integer<std::uint16_t>(rng));
    }
    derive_texts(set);
    return set;
}

// The conversion texts of the displays measured, each with its line feed;
// a row is named by its text without it. vpr takes each as a literal, as a
// program writes it.
// clang-format off
inline constexpr const char* display_texts_measured[] = {
    "lf\n", "le\n", "lg\n", "f\n", "e\n", "g\n", "ld\n", "%.3lf\n",
    "lf kPa\n", "c\n", "s\n", "hd\n", "hu\n", "d\n", "u\n", "lu\n"};
// clang-format on

inline std::string row_name(const char* text) {
    std::string name = text;
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

// fn(row) for each display row, row an integral constant that indexes
// display_texts_measured.
template <class Fn>
void each_display_row(Fn&& fn) {
    [&]<std::size_t... I>(std::index_sequence<I...>) { (fn(std::integral_constant<std::size_t, I>{}), ...); }
    (std::make_index_sequence<std::size(display_texts_measured)>());
}

// The variable as a typed call takes it: a text's array itself.
template <class T>
auto address(const T& v) {
    if constexpr (std::is_same_v<T, text>)
        return reinterpret_cast<const char(*)[conval::string_size]>(v.data());
    else
        return &v;
}

// The values of the type that a text's kind takes.
template <conval::fkind kind>
const auto& values_of(const value_set& set) {
    if constexpr (kind == conval::FK_CHAR)
        return set.chars;
    else if constexpr (kind == conval::FK_STRING)
        return set.strings;
    else if constexpr (kind == conval::FK_SHORT || kind == conval::FK_INT)
        return set.shorts;
    else if constexpr (kind == conval::FK_USHORT || kind == conval::FK_UINT)
        return set.ushorts;
    else if constexpr (kind == conval::FK_LONG)
        return set.longs;
    else if constexpr (kind == conval::FK_ULONG)
        return set.ulongs;
    else if constexpr (kind == conval::FK_FLOAT)
        return set.floats;
    else
        return set.doubles;
}

template <std::size_t row>
const auto& row_values(const value_set& set) {
    return values_of<conval::detail::classify(display_texts_measured[row])>(set);
}

// What vpr writes for each value, for the baseline to write too.
template <class T>
std::vector<std::string> display_texts(const std::vector<T>& values, const char* text) {
    std::vector<std::string> texts;
    for (const T& v : values) {
        char out[conval::text_max + 2];
        conval::to_text(address(v), conval::runtime_text(text), out, sizeof out);
        texts.emplace_back(out);
    }
    return texts;
}

template <class T>
int format_once(char (&out)[64], const T& v) {
    if constexpr (std::is_same_v<T, text>)
        return std::snprintf(out, sizeof out, "%s", v.data());
    else if constexpr (std::is_integral_v<T>)
        return std::snprintf(out, sizeof out, "%d", static_cast<int>(v));
    else
        return std::snprintf(out, sizeof out, "%.17g", static_cast<double>(v));
}

template <std::size_t row, class T>
void vpr_line(std::FILE* out, const T& v) {
    conval::vpr(out, "", address(v), display_texts_measured[row]);
}

template <class T>
void baseline_line(std::FILE* out, const T& v, const std::string& shown) {
    char formatted[64];
    benchmark::DoNotOptimize(format_once(formatted, v));
    std::fwrite(shown.data(), 1, shown.size(), out);
}

// The shortest text of the value and a line feed, as few characters as
// any display of it can take.
template <class T>
std::size_t shortest_line(char (&out)[64], const T& v) {
    char* end = nullptr;
    if constexpr (std::is_same_v<T, text>) {
        const std::size_t n = std::strlen(v.data());
        end = std::copy(v.data(), v.data() + n, out);
    } else if constexpr (std::is_same_v<T, char>) {
        out[0] = v;
        end = out + 1;
    } else {
        end = std::to_chars(out, out + sizeof out - 1, v).ptr;
    }
    *end++ = '\n';
    return static_cast<std::size_t>(end - out);
}

template <class T>
void floor_line(std::FILE* out, const T& v) {
    char line[64];
    std::fwrite(line, 1, shortest_line(line, v), out);
}

template <class T>
void fmt_line(std::FILE* out, const T& v) {
    if constexpr (std::is_same_v<T, text>)
        fmt::print(out, "{}\n", v.data());
    else
        fmt::print(out, "{}\n", v);
}

}  // namespace bench

#endif
