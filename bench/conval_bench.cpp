// The cost of cf, ndec and vpr, each beside a baseline that formats the same
// values once with snprintf("%.17g"). Results go to the standard error
// stream; the library's own output goes to /dev/null.
#include <benchmark/benchmark.h>
#include <conval/conval.h>

#include <cstdint>
#include <cstdio>
#include <iostream>

namespace {

// Small, large, integral, with many decimals, needing an exponent.
const double doubles[] = {0.5,
                          3.25,
                          42.0,
                          1000000.0,
                          2.0 / 3,
                          3.141592653589793,
                          123456789.0,
                          1.5e12,
                          1.5e-7,
                          6.02214076e23,
                          0.000123,
                          12345.678,
                          100.0 / 3,
                          0.1,
                          7.0,
                          999.5};
const float floats[] = {0.5f,
                        3.25f,
                        42.0f,
                        1000000.0f,
                        2.0f / 3,
                        3.1415927f,
                        12345678.0f,
                        1.5e12f,
                        1.5e-7f,
                        6.0221e23f,
                        0.000123f,
                        12345.678f,
                        100.0f / 3,
                        0.1f,
                        7.0f,
                        999.5f};
const std::int32_t longs[] = {0,
                              7,
                              -42,
                              1000,
                              65535,
                              -32768,
                              1234567,
                              2147483647,
                              -2147483647,
                              99,
                              100000,
                              -5,
                              31,
                              4096,
                              77777,
                              123456789};
const char* const texts[] = {"lf", "le", "lg", "f", "%.2lf", "d", "ld", "hu", "s", "c", "lf kPa", "x"};

constexpr auto count = sizeof doubles / sizeof doubles[0];

void snprintf_baseline(benchmark::State& state) {
    char text[64];
    for (auto _ : state) {
        for (const double v : doubles) {
            benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.17g", v));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
BENCHMARK(snprintf_baseline);

void cf(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* text : texts) benchmark::DoNotOptimize(conval::cf(text));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (sizeof texts / sizeof texts[0])));
}
BENCHMARK(cf);

template <class T, std::size_t N>
void ndec_of(benchmark::State& state, const T (&values)[N], const char* text) {
    for (auto _ : state) {
        for (const T& v : values) benchmark::DoNotOptimize(conval::ndec(&v, conval::runtime_text(text)));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * N));
}

template <class T, std::size_t N>
void vpr_of(benchmark::State& state, const T (&values)[N], const char* text) {
    for (auto _ : state) {
        for (const T& v : values) conval::vpr("", &v, conval::runtime_text(text));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * N));
}

BENCHMARK_CAPTURE(ndec_of, lf, doubles, "lf");
BENCHMARK_CAPTURE(ndec_of, le, doubles, "le");
BENCHMARK_CAPTURE(ndec_of, lg, doubles, "lg");
BENCHMARK_CAPTURE(ndec_of, f, floats, "f");
BENCHMARK_CAPTURE(vpr_of, lf, doubles, "lf");
BENCHMARK_CAPTURE(vpr_of, le, doubles, "le");
BENCHMARK_CAPTURE(vpr_of, lg, doubles, "lg");
BENCHMARK_CAPTURE(vpr_of, f, floats, "f");
BENCHMARK_CAPTURE(vpr_of, e, floats, "e");
BENCHMARK_CAPTURE(vpr_of, g, floats, "g");
BENCHMARK_CAPTURE(vpr_of, ld, longs, "ld");

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
    benchmark::ConsoleReporter console;
    console.SetOutputStream(&std::cerr);
    console.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&console);
    benchmark::Shutdown();
}
