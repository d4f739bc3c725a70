// The cost of ndec and vpr on two sets of values: random (log-uniform over
// 1e-12 to 1e12 with a random sign, from a fixed seed; random 32-bit
// integers) and human (values people type). Each display row has three
// rows beside it on the same values, writing to the same sink:
// - fmt: fmt::print(stdout, "{}\n", v), {fmt}'s shortest text of the value
//   (the float itself for a float kind) and a line feed;
// - floor: the shortest std::to_chars of the value and a line feed, put
//   with one fwrite (a text's own characters for a string kind);
// - baseline: one snprintf of the value ("%.17g", "%d" for an integer, "%s"
//   for a text), then the bytes that vpr writes.
// Standard output is /dev/null; the results go to the standard error stream.
//
//   bench/ratios.py build/bench/conval_bench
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
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

// A power of two, so that the next value's index costs a mask, not a
// division, in every row alike.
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

// The other integer variables' values from the 32-bit ones, and texts.
void derive_values(value_set& set) {
    for (const std::int32_t v : set.longs) {
        set.ulongs.push_back(static_cast<std::uint32_t>(v));
        set.shorts.push_back(static_cast<std::int16_t>(v));
        set.ushorts.push_back(static_cast<std::uint16_t>(v));
        set.chars.push_back(static_cast<char>('A' + static_cast<std::uint32_t>(v) % 26));
        text t{};
        std::snprintf(t.data(), t.size(), "boiler %d", static_cast<int>(v % 1000));
        set.strings.push_back(t);
    }
}

value_set random_values() {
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
    derive_values(set);
    return set;
}

value_set human_values() {
    const double doubles[] = {
        0.1, 2.5, 100, 2.0 / 3, 14.696, 0.5, 1000, 25.5, 3.14159, 1e6, 0.001, 42, 12.5, 99.9, 7, 1234.5};
    const std::int32_t longs[] = {0, 1, 42, 100, 1234, -5, 65535, 1000000, 7, 12, 250, -1, 99, 2026, 500, 10};
    value_set set;
    set.name = "human";
    for (std::size_t i = 0; i < set_size; ++i) {
        set.doubles.push_back(doubles[i % std::size(doubles)]);
        set.floats.push_back(static_cast<float>(doubles[i % std::size(doubles)]));
        set.longs.push_back(longs[i % std::size(longs)]);
    }
    derive_values(set);
    return set;
}

// The variable as a typed call takes it: a text's array itself.
template <class T>
auto address(const T& v) {
    if constexpr (std::is_same_v<T, text>)
        return reinterpret_cast<const char(*)[conval::string_size]>(v.data());
    else
        return &v;
}

// The values of the type that the text's kind takes.
template <class Fn>
void with_values(const value_set& set, const char* text, Fn&& fn) {
    switch (conval::detail::classify(text)) {
        case conval::FK_CHAR: return fn(set.chars);
        case conval::FK_STRING: return fn(set.strings);
        case conval::FK_SHORT:
        case conval::FK_INT: return fn(set.shorts);
        case conval::FK_USHORT:
        case conval::FK_UINT: return fn(set.ushorts);
        case conval::FK_LONG: return fn(set.longs);
        case conval::FK_ULONG: return fn(set.ulongs);
        case conval::FK_FLOAT: return fn(set.floats);
        default: return fn(set.doubles);
    }
}

// What vpr writes for each value, for the baselines to write too.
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

// Each row's loop: one value a run, the values taken in turn.
template <class Fn>
void each_value(benchmark::State& state, Fn&& one) {
    std::size_t i = 0;
    for (auto _ : state) {
        one(i);
        i = (i + 1) & (set_size - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

template <class T>
void vpr_row(benchmark::State& state, const std::vector<T>& values, const char* text) {
    each_value(state,
               [&](std::size_t i) { conval::vpr("", address(values[i]), conval::runtime_text(text)); });
}

template <class T>
void baseline_row(benchmark::State& state, const std::vector<T>& values,
                  const std::vector<std::string>& shown) {
    each_value(state, [&](std::size_t i) {
        char out[64];
        benchmark::DoNotOptimize(format_once(out, values[i]));
        std::fwrite(shown[i].data(), 1, shown[i].size(), stdout);
    });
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
void floor_row(benchmark::State& state, const std::vector<T>& values) {
    each_value(state, [&](std::size_t i) {
        char out[64];
        std::fwrite(out, 1, shortest_line(out, values[i]), stdout);
    });
}

template <class T>
void fmt_row(benchmark::State& state, const std::vector<T>& values) {
    each_value(state, [&](std::size_t i) {
        if constexpr (std::is_same_v<T, text>)
            fmt::print(stdout, "{}\n", values[i].data());
        else
            fmt::print(stdout, "{}\n", values[i]);
    });
}

template <class T>
void ndec_row(benchmark::State& state, const std::vector<T>& values, const char* text) {
    each_value(state, [&](std::size_t i) {
        if constexpr (std::is_floating_point_v<T>)
            benchmark::DoNotOptimize(conval::ndec(&values[i], conval::runtime_text(text)));
    });
}

template <class T>
void ndec_baseline_row(benchmark::State& state, const std::vector<T>& values) {
    each_value(state, [&](std::size_t i) {
        char out[64];
        benchmark::DoNotOptimize(format_once(out, values[i]));
    });
}

const char* const display_texts_measured[] = {
    "lf", "le", "lg", "f", "e", "g", "ld", "%.3lf", "lf kPa", "c", "s", "hd", "hu", "d", "u", "lu"};
const char* const decimal_texts_measured[] = {"lf", "le", "lg", "f", "e"};

// Kept alive for the benchmarks that refer to them.
std::vector<value_set> sets;
std::vector<std::vector<std::string>> shown_texts;

void register_rows() {
    sets = {random_values(), human_values()};
    shown_texts.reserve(std::size(display_texts_measured) * sets.size());
    for (const value_set& set : sets) {
        for (const char* text : display_texts_measured) {
            with_values(set, text, [&](const auto& values) {
                shown_texts.push_back(display_texts(values, text));
                const std::vector<std::string>& shown = shown_texts.back();
                const std::string row = std::string(text) + "/" + set.name;
                benchmark::RegisterBenchmark(("vpr/" + row).c_str(), [&values, text](benchmark::State& s) {
                    vpr_row(s, values, text);
                });
                benchmark::RegisterBenchmark(
                    ("baseline/" + row).c_str(),
                    [&values, &shown](benchmark::State& s) { baseline_row(s, values, shown); });
                benchmark::RegisterBenchmark(("floor/" + row).c_str(),
                                             [&values](benchmark::State& s) { floor_row(s, values); });
                benchmark::RegisterBenchmark(("fmt/" + row).c_str(),
                                             [&values](benchmark::State& s) { fmt_row(s, values); });
            });
        }
        for (const char* text : decimal_texts_measured) {
            with_values(set, text, [&](const auto& values) {
                const std::string row = std::string(text) + "/" + set.name;
                benchmark::RegisterBenchmark(("ndec/" + row).c_str(), [&values, text](benchmark::State& s) {
                    ndec_row(s, values, text);
                });
                benchmark::RegisterBenchmark(
                    ("ndec_baseline/" + row).c_str(),
                    [&values](benchmark::State& s) { ndec_baseline_row(s, values); });
            });
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
    register_rows();
    benchmark::ConsoleReporter console;
    console.SetOutputStream(&std::cerr);
    console.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&console);
    benchmark::Shutdown();
}
