// Checks every float from 1 to below 1000 (and its negation) against the
// plain rule for the display's "f" text: the fewest decimals, 0 to 9, whose
// printf text reads back (by strtod, then as a float) to within 1e-9 of the
// value, else 10, and that text. Prints the number of floats checked and of
// those that differ; exits 1 when any does. An engineering mantissa of a
// float is such a float, written by the same rule. Takes a minute or so on
// a few cores.
#include <conval/conval.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

int plain_decimals(float value, char (&text)[64]) {
    for (int precision = 0; precision < 10; ++precision) {
        std::snprintf(text, sizeof text, "%.*f", precision, static_cast<double>(value));
        const auto back = static_cast<float>(std::strtod(text, nullptr));
        if (std::fabs(static_cast<double>(value) - static_cast<double>(back)) < 1e-9) return precision;
    }
    std::snprintf(text, sizeof text, "%.*f", 10, static_cast<double>(value));
    return 10;
}

// Whether the display and ndec follow the rule for the float.
bool follows_rule(float value) {
    char expected[64];
    const int decimals = plain_decimals(value, expected);
    char shown[conval::text_max + 1];
    conval::to_text(&value, "f", shown, sizeof shown);
    if (std::strcmp(shown, expected) == 0 && conval::ndec(&value, "f") == decimals) return true;
    std::printf(
        "%a: shown %s, expected %s (%d decimals)\n", static_cast<double>(value), shown, expected, decimals);
    return false;
}

}  // namespace

int main() {
    std::uint32_t first = 0, last = 0;
    const float one = 1, thousand = 1000;
    std::memcpy(&first, &one, sizeof first);
    std::memcpy(&last, &thousand, sizeof last);
    std::atomic<std::uint64_t> differences{0};
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (std::uint32_t bits = first + t; bits < last; bits += threads) {
                float value = 0;
                std::memcpy(&value, &bits, sizeof value);
                if (!follows_rule(value)) ++differences;
                if (!follows_rule(-value)) ++differences;
            }
        });
    }
    for (std::thread& w : workers) w.join();
    std::printf("%llu floats checked, %llu differ\n",
                static_cast<unsigned long long>(2 * (last - first)),
                static_cast<unsigned long long>(differences.load()));
    return differences == 0 ? 0 : 1;
}
