// The cost of ndec and vpr on two sets of values: random (log-uniform over
// 1e-12 to 1e12 with a random sign, from a fixed seed; random 32-bit
// integers) and human (values people type: decimals of 1 to 6 significant
// digits with 0 to 3 after the point, integers of 1 to 6 digits, drawn from
// a fixed seed). Each display row has three rows beside it on the same
// values, writing the same line to the same sink (rows.h says what each
// writes; bench_lines_check compares their bytes). ndec rows have one
// snprintf of the value beside them. Standard output is /dev/null; the
// results go to the standard error stream.
//
//   bench/ratios.py build/bench/conval_bench
#include "rows.h"

#include <iostream>

namespace {

using bench::set_size;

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
    each_value(state, [&](std::size_t i) { bench::vpr_line(stdout, values[i], text); });
}

template <class T>
void baseline_row(benchmark::State& state, const std::vector<T>& values,
                  const std::vector<std::string>& shown) {
    each_value(state, [&](std::size_t i) { bench::baseline_line(stdout, values[i], shown[i]); });
}

template <class T>
void floor_row(benchmark::State& state, const std::vector<T>& values) {
    each_value(state, [&](std::size_t i) { bench::floor_line(stdout, values[i]); });
}

template <class T>
void fmt_row(benchmark::State& state, const std::vector<T>& values) {
    each_value(state, [&](std::size_t i) { bench::fmt_line(stdout, values[i]); });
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
        benchmark::DoNotOptimize(bench::format_once(out, values[i]));
    });
}

const char* const decimal_texts_measured[] = {"lf", "le", "lg", "f", "e"};

// Kept alive for the benchmarks that refer to them.
std::vector<bench::value_set> sets;
std::vector<std::vector<std::string>> shown_texts;

void register_rows() {
    sets = {bench::random_values(), bench::human_values()};
    shown_texts.reserve(std::size(bench::display_texts_measured) * sets.size());
    for (const bench::value_set& set : sets) {
        for (const char* text : bench::display_texts_measured) {
            bench::with_values(set, text, [&](const auto& values) {
                shown_texts.push_back(bench::display_texts(values, text));
                const std::vector<std::string>& shown = shown_texts.back();
                const std::string row = bench::row_name(text) + "/" + set.name;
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
            bench::with_values(set, text, [&](const auto& values) {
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
