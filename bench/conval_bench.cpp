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
#include <utility>

namespace {

using bench::set_size;

constexpr const char* decimal_texts_measured[] = {"lf", "le", "lg", "f", "e"};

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

template <std::size_t row, class T>
void vpr_row(benchmark::State& state, const std::vector<T>& values) {
    each_value(state, [&](std::size_t i) { bench::vpr_line<row>(stdout, values[i]); });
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

// ndec with a literal text, as a program writes it.
template <std::size_t row, class T>
void ndec_row(benchmark::State& state, const std::vector<T>& values) {
    each_value(state, [&](std::size_t i) {
        benchmark::DoNotOptimize(conval::ndec(&values[i], decimal_texts_measured[row]));
    });
}

template <class T>
void ndec_baseline_row(benchmark::State& state, const std::vector<T>& values) {
    each_value(state, [&](std::size_t i) {
        char out[64];
        benchmark::DoNotOptimize(bench::format_once(out, values[i]));
    });
}

// Kept alive for the benchmarks that refer to them.
std::vector<bench::value_set> sets;
std::vector<std::vector<std::string>> shown_texts;

template <std::size_t row>
void register_ndec_rows(const bench::value_set& set) {
    const char* text = decimal_texts_measured[row];
    const auto& values = bench::values_of<conval::detail::classify(decimal_texts_measured[row])>(set);
    const std::string name = std::string(text) + "/" + set.name;
    benchmark::RegisterBenchmark(("ndec/" + name).c_str(),
                                 [&values](benchmark::State& s) { ndec_row<row>(s, values); });
    benchmark::RegisterBenchmark(("ndec_baseline/" + name).c_str(),
                                 [&values](benchmark::State& s) { ndec_baseline_row(s, values); });
}

void register_rows() {
    sets = {bench::random_values(), bench::human_values()};
    shown_texts.reserve(std::size(bench::display_texts_measured) * sets.size());
    for (const bench::value_set& set : sets) {
        bench::each_display_row([&](auto row) {
            const char* text = bench::display_texts_measured[row];
            const auto& values = bench::row_values<row>(set);
            shown_texts.push_back(bench::display_texts(values, text));
            const std::vector<std::string>& shown = shown_texts.back();
            const std::string name = bench::row_name(text) + "/" + set.name;
            benchmark::RegisterBenchmark(("vpr/" + name).c_str(), [&values](benchmark::State& s) {
                vpr_row<decltype(row)::value>(s, values);
            });
            benchmark::RegisterBenchmark(
                ("baseline/" + name).c_str(),
                [&values, &shown](benchmark::State& s) { baseline_row(s, values, shown); });
            benchmark::RegisterBenchmark(("floor/" + name).c_str(),
                                         [&values](benchmark::State& s) { floor_row(s, values); });
            benchmark::RegisterBenchmark(("fmt/" + name).c_str(),
                                         [&values](benchmark::State& s) { fmt_row(s, values); });
        });
        [&]<std::size_t... row>(std::index_sequence<row...>) { (register_ndec_rows<row>(set), ...); }
        (std::make_index_sequence<std::size(decimal_texts_measured)>());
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
