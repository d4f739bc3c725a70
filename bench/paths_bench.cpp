// The display's quick paths measured alone, each row one text on one set of
// values, written with its line feed to /dev/null: built twice, with and
// without a path, and run in turn, it gives the figure that a path's
// comment cites. Random values are log-uniform over 1e-12 to 1e12 with
// either sign; human values have 1 to 6 significant digits and 0 to 3
// decimals, drawn at random.
//
//   taskset -c 2 build/bench/paths_bench --benchmark_filter=...
//
// With PATHS_BENCH_ITERATIONS set, each row runs that many times, so that
// perf stat's instruction counts of two runs with different counts give a
// display's instructions, whatever the machine's load.
#include <benchmark/benchmark.h>
#include <conval/conval.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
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

const std::vector<double> doubles[] = {random_doubles(), human_doubles()};
const std::vector<float> floats[] = {as<float>(doubles[0]), as<float>(doubles[1])};
const char* const set_names[] = {"random", "human"};
const char* const double_texts[] = {"lf\n", "le\n", "lg\n", "%.3lf\n", "lf kPa\n", "lf", "%le\n", "%lg\n"};
const char* const float_texts[] = {"f\n", "e\n", "g\n", "f"};

void register_rows() {
    const char* const fixed = std::getenv("PATHS_BENCH_ITERATIONS");
    const auto iterations = fixed != nullptr ? std::strtoll(fixed, nullptr, 10) : 0;
    for (std::size_t s = 0; s < 2; ++s) {
        for (const char* text : double_texts) {
            auto* b = benchmark::RegisterBenchmark(
                row_name(text, set_names[s]).c_str(),
                [s, text](benchmark::State& state) { row(state, doubles[s], text); });
            if (iterations > 0) b->Iterations(iterations);
        }
        for (const char* text : float_texts) {
            auto* b = benchmark::RegisterBenchmark(
                row_name(text, set_names[s]).c_str(),
                [s, text](benchmark::State& state) { row(state, floats[s], text); });
            if (iterations > 0) b->Iterations(iterations);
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
