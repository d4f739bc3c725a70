// Values on which a number's text is hard to get right, and ordinary random
// ones, for the tests that compare the library's texts with printf's.
#ifndef CONVAL_TESTS_HARD_VALUES_H
#define CONVAL_TESTS_HARD_VALUES_H

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

// Magnitudes from 1e-12 to 1e12, evenly in their logarithm, every fourth an
// integer, either sign.
inline double random_value(std::mt19937_64& rng) {
    std::uniform_real_distribution<double> exponent(-12, 12);
    double v = std::pow(10.0, exponent(rng));
    if (rng() % 4 == 0) v = std::round(v);
    return rng() % 2 ? -v : v;
}

// Values where deciding the decimals is hard: ties of printf's rounding
// (odd multiples of a power of two), values 1e-9 and a unit in the last
// place away from a short decimal, the edges of the float and double
// ranges and of the exact fraction arithmetic (2^-72, 2^53), powers of two, subnormals and random bit
// patterns.
inline std::vector<double> hard_values(std::mt19937_64& rng) {
    std::vector<double> values;
    for (int j = 1; j <= 40; ++j) {
        for (int odd = 1; odd < 200; odd += 2) values.push_back(std::ldexp(odd, -j));
        values.push_back(std::ldexp(static_cast<double>(rng() >> 11 | 1), -j));
    }
    for (int i = 0; i < 20000; ++i) {
        const int decimals = static_cast<int>(rng() % 10);
        const double base = static_cast<double>(rng() % 2000000) / std::pow(10.0, decimals);
        for (double offset : {1e-9, -1e-9}) {
            const double v = base + offset;
            values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)});
        }
        values.push_back(base);
    }
    for (int k = -1074; k <= 1023; ++k) values.push_back(std::ldexp(1.0, k));
    for (double edge : {std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::min(),
                        std::numeric_limits<double>::denorm_min(),
                        static_cast<double>(std::numeric_limits<float>::max()),
                        static_cast<double>(std::numeric_limits<float>::min()),
                        static_cast<double>(std::numeric_limits<float>::denorm_min()),
                        0x1p53,
                        0x1p53 - 1,
                        0x1p-72,
                        0x1p63}) {
        values.insert(values.end(), {edge, std::nextafter(edge, 0.0), std::nextafter(edge, 1e300)});
    }
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = rng();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
        const std::uint64_t subnormal = rng() & 0x800fffffffffffffu;
        std::memcpy(&v, &subnormal, sizeof v);
        values.push_back(v);
    }
    return values;
}

#endif
