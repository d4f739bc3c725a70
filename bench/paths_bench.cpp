// The display's quick paths measured alone, each row one text on one set of
// values, written with its line feed to /dev/null: built twice, with and
// without a path, and run in turn, it gives the figure that a path's
// comment cites. Random values are log-uniform over 1e-12 to 1e12 with
// either sign; human values have 1 to 6 significant digits and 0 to 3
// decimals, drawn at random. Each row runs with a runtime_text, then with
// the same text as a literal ("/literal"), which the call hands the
// library as parsed when compiled.
//
//   taskset -c 2 build/bench/paths_bench --benchmark_filter=...
//
// With PATHS_BENCH_ITERATIONS set, each row runs that many times, so that
// perf stat's instruction counts of two runs with different counts give a
// display's instructions, whatever the machine's load (callgrind's, where
// the machine has no counters).
#include <benchmark/benchmark.h>
#include <conval/conval.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t set_size = 4096;
static_assert((set_size & (set_size - 1)) == 0);

std::vector<double> random_doubles() {
    std::mt19937_64 rng(20261225);
    std::uniform_real_distribution<double> exponent(std::log(1e-12), std::log(1e12));
    std::vector<double> values;
    for (std::size_t i = 0; i < set_size; ++i)
        values.push_back(std::exp(exponent(rng)) * (rng() % 2 == 0 ? 1 : -1));
    return values;
}

std::vector<double> human_doubles() {
    std::mt19937_64 rng(20261226);
    std::vector<double> values;
    for (std::size_t i = 0; i < set_size; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 6);
        const int decimals = static_cast<int>(rng() % 4);
        const auto n = static_cast<double>(rng() % static_cast<std::uint64_t>(std::pow(10, digits)));
        values.push_back(n / std::pow(10, decimals));
    }
    return values;
}

template <class T>
std::vector<T> as(const std::vector<double>& values) {
    return std::vector<T>(values.begin(), values.end());
}

// A row's name, its line feed written "\\n".
std::string row_name(const char* text, const char* set) {
    std::string name = "vpr/";
    for (const char* c = text; *c != '\0'; ++c) name += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    return name + "/" + set;
}

template <class T>
void row(benchmark::State& state, const std::vector<T>& values, const char* text) {
    std::size_t i = 0;
    for (auto _ : state) {
        conval::vpr("", &values[i], conval::runtime_text(text));
        i = (i + 1) & (set_size - 1);
    }
}

constexpr const char* double_texts[] = {
    "lf\n", "le\n", "lg\n", "%.3lf\n", "lf kPa\n", "lf", "%le\n", "%lg\n"};
constexpr const char* float_texts[] = {"f\n", "e\n", "g\n", "f"};

// The same row with its text a literal, parsed when compiled: each runs
// right after its runtime_text twin, for what the parsed text pays.
template <class T, const auto& texts, std::size_t I>
void literal_row(benchmark::State& state, const std::vector<T>& values) {
    std::size_t i = 0;
    for (auto _ : state) {
        conval::vpr("", &values[i], texts[I]);
        i = (i + 1) & (set_size - 1);
    }
}

template <class T, const auto& texts, std::size_t... I>
constexpr auto literal_rows(std::index_sequence<I...>) {
    return std::array{&literal_row<T, texts, I>...};
}

const std::vector<double> doubles[] = {random_doubles(), human_doubles()};
const std::vector<float> floats[] = {as<float>(doubles[0]), as<float>(doubles[1])};
const char* const set_names[] = {"random", "human"};
constexpr auto double_literal_rows =
    literal_rows<double, double_texts>(std::make_index_sequence<std::size(double_texts)>());
constexpr auto float_literal_rows =
    literal_rows<float, float_texts>(std::make_index_sequence<std::size(float_texts)>());

void register_rows() {
    const char* const fixed = std::getenv("PATHS_BENCH_ITERATIONS");
    const auto iterations = fixed != nullptr ? std::strtoll(fixed, nullptr, 10) : 0;
    for (std::size_t s = 0; s < 2; ++s) {
        for (std::size_t t = 0; t < std::size(double_texts); ++t) {
            const char* text = double_texts[t];
            auto* b = benchmark::RegisterBenchmark(
                row_name(text, set_names[s]).c_str(),
                [s, text](benchmark::State& state) { row(state, doubles[s], text); });
            auto* l = benchmark::RegisterBenchmark(
                (row_name(text, set_names[s]) + "/literal").c_str(),
                [s, t](benchmark::State& state) { double_literal_rows[t](state, doubles[s]); });
            if (iterations > 0) b->Iterations(iterations), l->Iterations(iterations);
        }
        for (std::size_t t = 0; t < std::size(float_texts); ++t) {
            const char* text = float_texts[t];
            auto* b = benchmark::RegisterBenchmark(
                row_name(text, set_names[s]).c_str(),
                [s, text](benchmark::State& state) { row(state, floats[s], text); });
            auto* l = benchmark::RegisterBenchmark(
                (row_name(text, set_names[s]) + "/literal").c_str(),
                [s, t](benchmark::State& state) { float_literal_rows[t](state, floats[s]); });
            if (iterations > 0) b->Iterations(iterations), l->Iterations(iterations);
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
