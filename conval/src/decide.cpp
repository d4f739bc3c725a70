#include "decide.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

#include "c_locale.h"
#include "variable_bytes.h"

namespace conval::detail {

namespace {

uint128 power_of_ten(int k) {
    assert(k >= 0 && static_cast<std::size_t>(k) < powers_of_ten.size());
    return powers_of_ten[static_cast<std::size_t>(k)];
}

// 10^k, k from -22 to 22, from signed_powers_of_ten: indexed from its
// middle, the offset folds into the load's address.
constexpr double double_power_of_ten(int k) {
    assert(k >= -largest_exact_double_power && k <= largest_exact_double_power);
    return (signed_powers_of_ten.data() + largest_exact_double_power)[k];
}

// A normal double's or float's binary form: one whose stored exponent is b
// is m / 2^(bias + stored bits - b). Every caller passes a normal one: the
// exact digits from 2^-75 on, floor_log10 from 10^-22 on, a float's round
// trip from 2^-5 on, the long double rounding check its normal operands.
template <class T>
binary_form binary_of(T magnitude) {
    assert(std::isnormal(magnitude) && magnitude > 0);
    using bits_type = std::conditional_t<std::is_same_v<T, float>, std::uint32_t, std::uint64_t>;
    constexpr int stored = std::numeric_limits<T>::digits - 1;
    constexpr int offset = std::numeric_limits<T>::max_exponent - 1 + stored;
    const auto bits = std::bit_cast<bits_type>(magnitude);
    const auto biased = static_cast<int>(bits >> stored);
    const bits_type leading_one = bits_type{1} << stored;
    return {(bits & (leading_one - 1)) | leading_one, offset - biased};
}

// floor(log10) of a normal magnitude below 2^53 that is m / 2^shift with a
// shift below 128: floor(log10(2^e)) or one more, settled exactly from
// 10^-22 to 10^22, beyond which it stays the estimate.
int decimal_exponent(double magnitude, const binary_form& b) {
    assert(b.m >> stored_bits == 1 && b.shift < 128);
    const int estimate = floor_log10_pow2(stored_bits - b.shift);
    const int next = estimate + 1;
    const bool reaches_next =
        next >= 0 ? next <= largest_exact_double_power && magnitude >= double_power_of_ten(next)
                  : -next <= largest_exact_double_power && b.m * power_of_ten(-next) >= uint128{1} << b.shift;
    return reaches_next ? next : estimate;
}

// The magnitude times 10^k: its integer part n, where it fits 64 bits, and
// the rest in units of 2^-128.
struct digits_at_place {
    bool fits = false;
    std::uint64_t n = 0;
    uint128 fraction = 0;
};

digits_at_place digits_at(const exact_digits& d, int k) {
    assert(d.usable && k >= 0 && k <= largest_exact_double_power);
    const uint128 scaled = uint128{d.m} * power_of_ten(k);
    const uint128 n = scaled >> d.shift;
    if (n > std::numeric_limits<std::uint64_t>::max()) return {};
    return {true, static_cast<std::uint64_t>(n), d.shift == 0 ? 0 : scaled << (fraction_bits - d.shift)};
}

// q, the rest above it being more than half a unit, or exactly half: rounded
// half to even, as printf rounds.
std::uint64_t round_half_even(std::uint64_t q, bool above_half, bool at_half) {
    return q + (above_half | (at_half & ((q & 1) != 0)));
}

// The digits before a place, rounded half to even by the rest after them:
// the integer rest below the place's unit, a power of ten, and the fraction
// after the integer part. Both against half the unit, in halves of 1.
std::uint64_t rounded_digits(std::uint64_t before, std::uint64_t rest, std::uint64_t unit, uint128 fraction) {
    const std::uint64_t halves = 2 * rest + (fraction >= half_of_one ? 1 : 0);
    const bool beyond = (fraction & (half_of_one - 1)) != 0;
    return round_half_even(before, halves > unit || (halves == unit && beyond), halves == unit && !beyond);
}

// The magnitude rounded half to even to k decimals, as n / 10^k; for a
// negative k to a multiple of 10^-k, as n 10^-k. None where n does not fit
// 64 bits.
std::optional<std::uint64_t> rounded_at(const exact_digits& d, int k) {
    const digits_at_place at = digits_at(d, k < 0 ? 0 : k);
    if (!at.fits) return std::nullopt;
    if (k >= 0) return rounded_digits(at.n, 0, 1, at.fraction);
    assert(-k <= std::numeric_limits<std::uint64_t>::digits10);
    const auto unit = static_cast<std::uint64_t>(power_of_ten(-k));
    return rounded_digits(at.n / unit, at.n % unit, unit, at.fraction);
}

constexpr uint128 exact_double_limit = static_cast<uint128>(integers_from);

// The least scale, n = the value times 10^k: a value below 2^53 has a
// decimal exponent of at most 15, and one significant digit puts it at -15.
constexpr int least_scale = -15;
static_assert(powers_of_ten[-least_scale] < exact_double_limit &&
              exact_double_limit < powers_of_ten[1 - least_scale]);

// The read-back of n / 10^decimals: below 2^53 both n and a power of ten up
// to 10^22 are doubles, and their quotient (or product, for negative
// decimals down to the least scale), rounded once, is what strtod reads
// from the text.
double read_back(std::uint64_t n, int decimals, double value) {
    assert(n < exact_double_limit && decimals >= least_scale && decimals <= largest_exact_double_power);
    const double whole = static_cast<double>(n);
    const double back =
        decimals >= 0 ? whole / double_power_of_ten(decimals) : whole * double_power_of_ten(-decimals);
    return std::copysign(back, value);
}

}  // namespace

double rounded_power_of_ten(int k) {
    if (k >= -largest_exact_double_power && k <= largest_exact_double_power) return double_power_of_ten(k);
    return std::pow(10.0, k);
}

// Rounding to a long double and then to a double gives what rounding to a
// double once gives but where the first rounding lands on a midpoint
// between two doubles: the exact product lies within half a long double's
// unit of it. The product of the significands is exact in 128 bits, 105 or
// 106 of them, and the bits that a double drops tell how far from the
// midpoint it lies.
bool rounds_as_long_double(double a, double p) {
    // A long double that holds the exact product rounds it once too.
    constexpr int long_double_digits = std::numeric_limits<long double>::digits;
    if constexpr (long_double_digits >= 2 * std::numeric_limits<double>::digits) return true;
    const uint128 exact = uint128{binary_of(a).m} * binary_of(p).m;
    const int width = 2 * stored_bits + 1 + static_cast<int>(exact >> (2 * stored_bits + 1));
    const int dropped = width - std::numeric_limits<double>::digits;
    const uint128 near = uint128{1} << (width - 1 - long_double_digits);
    const uint128 rest = exact & ((uint128{1} << dropped) - 1);
    // Unsigned, a rest below the midpoint less near wraps far above.
    return rest + near - (uint128{1} << (dropped - 1)) > 2 * near;
}

int floor_log10_pow2(int e) {
    assert(e >= -log10_2_exact_up_to && e <= log10_2_exact_up_to);
    return (e * log10_2_numerator) >> log10_2_shift;
}

// a is 2^b times 1 to 2: floor(log10(2^b)), or one more where a reaches
// the next power of ten. Found so, with one comparison and no branch on the
// exponent's sign, a line of "e\n" or "le\n" takes 36 and 48 instructions
// fewer than through decimal_exponent (3.7% and 4.0%).
int floor_log10(double a) {
    constexpr double clearly_between = 0x1p-30;
    if (a >= signed_powers_of_ten.front() && a < signed_powers_of_ten.back()) {
        const int below = floor_log10_pow2(stored_bits - binary_of(a).shift);
        const int e = below + (a >= double_power_of_ten(below + 1) ? 1 : 0);
        if (a > double_power_of_ten(e) * (1 + clearly_between) &&
            a < double_power_of_ten(e + 1) * (1 - clearly_between))
            return e;
    }
    return static_cast<int>(std::floor(std::log10(a)));
}

exact_digits exact_digits_of(double magnitude, bool exponent_wanted) {
    if (magnitude == 0) return {true, 0, 0, 0};
    if (!(magnitude >= least_exact_magnitude && magnitude < integers_from)) return {};
    const binary_form b = binary_of(magnitude);
    return {true, exponent_wanted ? decimal_exponent(magnitude, b) : 0, b.m, b.shift};
}

int significant_digits(std::chars_format form, int precision) {
    if (form == std::chars_format::scientific) return precision + 1;
    return precision == 0 ? 1 : precision;
}

int exponent_of(const decided_text& t, int significant) {
    return t.n == 0 ? 0 : significant - 1 - t.decimals;
}

// With some significant digits, k puts the value's first digit in n's first
// place; where n rounds up to the next power of ten, one digit fewer comes
// after it. A fixed text whose n is 2^53 or more reads back as the value
// itself: the value is m / 2^shift with m below 2^53 and n = m 10^k /
// 2^shift rounded, so 10^k exceeds 2^shift (twice that for m = 2^52), and
// the text, within half of 10^-k of the value, lies within half the gap to
// either neighbour.
decided_text decide_text(const exact_digits& digits, double value, std::chars_format form, int precision) {
    const bool fixed = form == std::chars_format::fixed;
    const int significant = significant_digits(form, precision);
    int k = fixed ? precision : significant - 1 - digits.exponent;
    if (!digits.usable || k > most_fixed_decimals || (!fixed && significant > most_significant_digits))
        return {};
    assert(k >= least_scale);
    std::optional<std::uint64_t> n = rounded_at(digits, k);
    if (!fixed && n == power_of_ten(significant)) {
        *n /= 10;
        --k;
    }
    if (!n || (!fixed && *n >= exact_double_limit)) return {};
    return {true, *n, k, *n < exact_double_limit ? read_back(*n, k, value) : value};
}

fixed_digits as_fixed(const decided_text& t, std::chars_format form, int precision) {
    if (form == std::chars_format::fixed) return {true, t.n, t.decimals};
    const int significant = significant_digits(form, precision);
    const int exponent = exponent_of(t, significant);
    if (form == std::chars_format::scientific || general_takes_exponent(exponent, significant)) return {};
    fixed_digits f{true, t.n, t.decimals};
    // %g without "#" drops the zeros that end a fraction: n loses them, and
    // with them its decimals.
    for (; f.decimals > 0 && f.n % 10 == 0; --f.decimals) f.n /= 10;
    return f;
}

namespace {

bool close_enough(double a, double b) { return std::fabs(a - b) < decimals_tolerance; }

// printf's pattern for the form's lower-case letter with a precision given
// as an argument.
const char* pattern_of(std::chars_format form) {
    if (form == std::chars_format::scientific) return "%.*e";
    return form == std::chars_format::fixed ? "%.*f" : "%.*g";
}

// printf's text with the precision, where arithmetic cannot decide it,
// and what strtod reads back from it.
double print_text(double value, std::chars_format form, int precision, found_number& winner) {
    if (print_in_c_locale(winner.text, trial_size, pattern_of(form), precision, value) < 0)
        winner.text[0] = '\0';
    return read_in_c_locale(winner.text);
}

// The decimals that a letter's text with a precision keeps: e and g keep
// their significant digits, counted from the value's first one.
int decimals_kept(std::chars_format form, int precision, int exponent) {
    if (form == std::chars_format::fixed) return precision;
    return significant_digits(form, precision) - 1 - exponent;
}

// The least precision whose text keeps at least the given decimals. e and
// g keep significant digits from the value's first, so a large value's
// text keeps fewer than none: a negative number of decimals.
int least_precision_keeping(std::chars_format form, int decimals, int exponent) {
    if (form == std::chars_format::fixed) return decimals;
    const int significant = decimals + 1 + exponent;
    if (form == std::chars_format::scientific) return std::max(significant - 1, 0);
    return significant <= 1 ? 0 : significant;
}

// How far from the value a text must lie to read back certainly too far,
// and how near to read back certainly within the tolerance. A text at a
// distance d is read back as the double nearest it (a float, as the float
// nearest that), each rounding moving it by at most half of |value| + d
// times its type's epsilon. A float whose neighbours lie at the tolerance
// or farther reads back within it only as itself: from no farther than
// half the gap above it, and certainly from within a quarter (half the gap
// below a power of two). Another float rounds by up to twice its half gap.
struct reach {
    double far;
    double near;
};

// A float's exponent field, which alone is its power of two, and half the
// gap from that power to the next float: a float has 24 significant bits.
constexpr std::uint32_t float_exponent_field = 0x7f800000u;
constexpr double float_half_gap =
    1.0 / static_cast<double>(std::uint64_t{1} << std::numeric_limits<float>::digits);

template <class T>
reach reach_of(T value) {
    constexpr double epsilon = std::numeric_limits<double>::epsilon();
    constexpr double type_epsilon = std::numeric_limits<T>::epsilon();
    const double magnitude = std::fabs(static_cast<double>(value));
    double far = (decimals_tolerance + magnitude * type_epsilon) * (1 + 2 * type_epsilon);
    double within = decimals_tolerance;
    if constexpr (std::is_same_v<T, float>) {
        // 0 for 0 and the subnormals, whose gap lies far below the tolerance.
        const auto exponent_bits = std::bit_cast<std::uint32_t>(std::fabs(value)) & float_exponent_field;
        const double half_gap = exponent_bits == 0 ? 0 : std::bit_cast<float>(exponent_bits) * float_half_gap;
        if (half_gap >= decimals_tolerance) far = (half_gap + magnitude * epsilon) * (1 + 2 * epsilon);
        within = half_gap >= decimals_tolerance ? half_gap / 2 : decimals_tolerance - 4 * half_gap;
    }
    return {far, within * (1 - 2 * epsilon) - 1.5 * magnitude * epsilon};
}

// A number below 2^63, as a signed integer, which converts in one
// instruction.
double converted(std::uint64_t n) { return static_cast<double>(static_cast<std::int64_t>(n)); }

// A fraction's top 63 bits, never more than it, as a number below 1; the
// bits cut off are less than 2^-63.
constexpr int top_bits = 63;
constexpr double top_unit = 1.0 / static_cast<double>(std::uint64_t{1} << top_bits);
constexpr double cut_off_bits = 2 * top_unit;
double top_of(uint128 fraction) {
    return converted(static_cast<std::uint64_t>(fraction >> (fraction_bits - top_bits))) * top_unit;
}

// The roundings in working out the distance and the reach, each of 2^-53
// at most, which this covers.
constexpr double allowance = 1 + 0x1p-40;

// Half the unit of place k: no text rounded to it lies farther.
double half_unit(int k) { return 0.5 * rounded_power_of_ten(-k); }

// The least place from low to high whose text may read back near enough,
// and whether it lies certainly near, needing no read-back.
struct first_place {
    int place;
    bool certainly_near;
    std::uint64_t n = 0;  // the digits rounded to the place, where found
};

// No text lies farther than half its place's unit, so every place from the
// least whose half unit is within reach is near. Below it, the distance to
// a place's rounding is that of the digits after the place and the
// fraction, to 0 or to its unit. It only grows as places are dropped, and
// so does its value in doubles, a sum and a difference that round
// monotonically: the near places run from the least near one up, and
// looking for it from either end finds it, its certainty read from its own
// distance. Looking downwards, the first place certainly too far shows
// that all below are; most values, with more digits than the places hold,
// show it one or two places under near. A value that passes both has a
// run of zeros or nines after a few decimals, and its least near place
// lies low: it is looked for upwards from low, the digits after each place
// the rest of one division. On values of 1 to 6 digits and 0 to 3
// decimals a line of "lf\n" takes 1022 instructions instead of 1076,
// "le\n" 1152 instead of 1185, "lg\n" 1131 instead of 1165, random ones as
// many (1076, 1220, 1208; cachegrind), and bench/paths_bench as long on
// either (0.985-1.013, two sets of 60 runs in turn with the runs of four
// zeros or nines passed at a time that this replaces, themselves 0.86-0.98
// of the time of a place at a time on such values). Left: every place
// found by division, from under near and then upwards, 976, 1106 and 1084
// instructions on such values and 1052, 1201 and 1190 on random ones,
// whose lines then took 1.02-1.04 of the time, the divisions lying on
// their path; bisection by division, 1037 on "lf\n"; looking upwards once
// the place under near passes, 964 on "lf\n", but a fifth of random values
// pass it and pay; the look's direction told by the last two digits, 2%
// fewer on such values and 1-1.5% more on random ones; the digits rounded
// at the place found handed to decide_text, 3-4% fewer on such values and
// 0-2% on random ones, for 14 lines more than the number code holds; near
// started at place 9, whose half unit lies within the tolerance, about 1%;
// the whole run passed at once, its zeros counted by constant divisors, as
// much time on such values and up to 1.13 on random ones.
// The place found comes with its digits. Looking downwards, they are
// rounded from the place's rest and the fraction. On the way up the
// division that gives a place's rest gives its digits too, and the
// distance rounds them: there, at most near - 2, the place's half unit is
// 50 or more in units of place top and a certain distance below 5, since
// r.near <= r.far < half_unit(near - 1), so a certainly near text lies
// nearer one side than a tenth of the half unit, on no tie, and the lesser
// side is the nearer, as computed too.
first_place first_place_near(const exact_digits& digits, const reach& r, int low, int high) {
    int near = std::min(high, most_fixed_decimals) + 1;
    while (near > low && half_unit(near - 1) <= r.far) --near;
    if (!digits.usable || near > most_fixed_decimals) return {low, false};
    const int top = std::max(near, 0);
    const digits_at_place at = digits_at(digits, top);
    if (!at.fits) return {low, false};
    const double fraction = top_of(at.fraction);
    const double far = r.far * double_power_of_ten(top) * allowance + cut_off_bits;
    const double certain = r.near * double_power_of_ten(top) / allowance - cut_off_bits;
    // In units of place top, from the digits after the place and their unit,
    // which stay below 10^15.
    const auto distance = [&](std::uint64_t rest, std::uint64_t unit) {
        return std::min(converted(rest) + fraction, converted(unit - rest) - fraction);
    };
    std::uint64_t before = at.n, rest = 0, unit = 1;
    bool certainly_near = false;
    for (int k = top;; --k) {
        const double d = distance(rest, unit);
        // Place k + 1, looked at before: top is not below near.
        if (k < near && d > far) {
            const std::uint64_t last_unit = unit / 10;
            return {k + 1,
                    certainly_near,
                    rounded_digits(at.n / last_unit, at.n % last_unit, last_unit, at.fraction)};
        }
        certainly_near = d < certain;
        if (k == low) return {low, certainly_near, rounded_digits(before, rest, unit, at.fraction)};
        if (k < near - 1) break;
        rest += before % 10 * unit;
        before /= 10;
        unit *= 10;
    }
    for (int k = low;; ++k) {
        const auto unit_k = static_cast<std::uint64_t>(power_of_ten(top - k));
        rest = at.n % unit_k;
        if (const double d = distance(rest, unit_k); d <= far)
            return {k, d < certain, at.n / unit_k + (d < converted(rest) + fraction)};
    }
}

// A float from 2^-14 to below 2^24 reads back near enough as the floats
// within the tolerance of it, and its fewest decimals are those of the
// least text that reads back as one of them, decided in 64-bit integers.
// Below 2^24 it is M / 2^s with M < 2^24 and s >= 0; where it and the floats
// next to those near it share its exponent, they lie 2^-s apart, k of
// them within the tolerance on each side (none from 2^-6 on), and their
// midpoints are odd multiples of 2^(-s-1). A text N / 10^d lies on
// one of them or farther than 2^min(s+1,d) / (10^d 2^(s+1)) from every
// one, more than a double's half gap there, 2^(-s-30) at most, with d <= 8
// since 10^8 < 2^29, and with d = 9 where s >= 8 since 5^9 < 2^29: strtod's
// double, then the float, round as the text would round to a float at
// once. A text of 9 decimals is looked at only from s = 27 on: below, half
// a gap exceeds half the unit of 8 decimals, and they read back. So the text
// reads back near enough where it lies within k gaps and a half of the
// value, the bound itself rounding to the even one of the two floats there,
// as M + k and M - k are both even or both odd. printf's text with d
// decimals is N, the value times 10^d, M 10^d / 2^s, rounded half to even;
// in units of 2^-s / 10^d, it lies from the value by the rounding's rest
// and the gap is 10^d. In scientific and general notation, the least
// precision keeps the least fixed text's significant digits (for e those
// after the first; for g all, and 0 for one), and its text has them: a
// fewer would round to fewer decimals and read back. A text of no decimals
// that reads back is the integer nearest the value (no other lies within
// half its gap), whose significant digits stop at its last digit that is
// not 0; a g text's exponent then reaches them.
// tools/float_texts_check holds every float to the plain rule. It replaces
// the search: a line of "e\n" takes 0.74 of the time on human values and
// 0.83 on random ones, "f\n" 0.63 and 0.90, "g\n" 0.65 and 0.83, where the
// rows it does not touch took 0.96-1.09 (bench/paths_bench, 20 rounds in
// turn with and without). From 2^-14 rather than 2^-5, and so to 9
// decimals, "f\n" takes 1003 instructions instead of 1032 on random values
// and "g\n" 966 instead of 988, but "e\n", whose mantissas pay for the
// floats near, 880 instead of 869 (cachegrind); "f\n" 1.00 of the time,
// "g\n" 0.97-0.98, "e\n" 1.03-1.04 (bench/paths_bench, two sets of 20
// rounds in turn with and without, where an untouched row moved by up to
// 1.09).
constexpr int least_round_trip_exponent = -14;
constexpr float round_trip_from = 1.0f / static_cast<float>(std::uint32_t{1} << -least_round_trip_exponent);
constexpr float round_trip_below = 0x1p24f;
constexpr int most_round_trip_decimals = 9;
constexpr int most_round_trip_shift = std::numeric_limits<float>::digits - 1 - least_round_trip_exponent;
constexpr int nine_decimals_from_shift = 27;
static_assert(powers_of_ten[most_round_trip_decimals - 1] < uint128{1} << 29);
static_assert(powers_of_ten[most_round_trip_decimals] >> most_round_trip_decimals < uint128{1} << 29);  // 5^9
static_assert(5 * (uint128{1} << nine_decimals_from_shift) <= powers_of_ten[most_round_trip_decimals]);

// For each shift s, how many floats 2^-s apart lie within the tolerance of
// one on each side: k, the tolerance being more than k gaps, never k + 1.
constexpr auto floats_within_tolerance = [] {
    std::array<std::uint64_t, most_round_trip_shift + 1> within{};
    for (int s = 0; s <= most_round_trip_shift; ++s) {
        const double gaps = decimals_tolerance * static_cast<double>(std::uint64_t{1} << s);
        const auto whole = static_cast<std::uint64_t>(gaps);
        within[static_cast<std::size_t>(s)] = static_cast<double>(whole) == gaps ? whole - 1 : whole;
    }
    return within;
}();

// printf's text of the float with d decimals is N / 10^d, N the value
// times 10^d rounded half to even: in units of 2^-s / 10^d, the nearest
// multiple of 2^s to M 10^d.
std::uint64_t text_digits(const binary_form& f, int d) {
    const std::uint64_t scaled = f.m * static_cast<std::uint64_t>(power_of_ten(d));
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << f.shift) - 1);
    // With no shift the value times 10^d is an integer: nothing to round.
    const std::uint64_t half = f.shift == 0 ? 1 : std::uint64_t{1} << (f.shift - 1);
    return round_half_even(scaled >> f.shift, rest > half, rest == half);
}

// Whether that text reads back as the float or one of the k on each side
// of it: it lies from the value by the rest above the multiple below, or
// by what the rest lacks of the one above, whichever is less (either, at a
// tie). The side is a coin's toss at every text tried; std::min takes it
// without a branch, where a comparison of the text with the value took one
// (a line of "e\n" takes 0.84 of the time on random values, "g\n" 0.92,
// "f\n" 0.98, human ones 0.97-0.98; bench/paths_bench, 10 rounds in turn
// with and without). The text's digits are worked out for the text found
// alone: a line of "e\n" takes 771 instructions instead of 830 on human
// values and 827 instead of 886 on random ones, "f\n" 782 and 947 instead
// of 841 and 972, "g\n" 830 and 913 instead of 890 and 967 (cachegrind),
// and 0.90-1.01 of the time (bench/paths_bench, 16 rounds in turn with and
// without). M 10^d lies below 2^54.
bool text_reads_back(const binary_form& f, int d, std::uint64_t k) {
    const auto unit = static_cast<std::uint64_t>(power_of_ten(d));
    const std::uint64_t scaled = f.m * unit;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << f.shift) - 1);
    const std::uint64_t twice = 2 * std::min(rest, (std::uint64_t{1} << f.shift) - rest);
    const std::uint64_t reach = (2 * k + 1) * unit;
    return twice < reach || (twice == reach && (f.m + k) % 2 == 0);
}

// The least d whose text reads back near enough, as n / 10^d; not decided
// where that takes more than most_round_trip_decimals, nor where a float
// within the tolerance or next to one has another exponent (a power of two
// among them, where they lie unevenly). Elsewhere the nearest text with
// d + 1 decimals lies no farther than the one with d, so reading back holds
// from the least d on, which bisection finds in four texts.
// Where a branch of it is a coin's toss, all nine texts looked at side by
// side took 1.5 of the time of a line, and the bisection without branches
// 1.02-1.20 ("e\n", "f\n", "g\n"; bench/paths_bench, 12 rounds in turn).
// The float's fewest decimals by the form follow from that text: precision
// is the form's, that of its decimals and significant digits, the zeros
// that end an integer not among them.
bool round_trip_decides(float value, std::chars_format form, found_number& winner, int& precision) {
    const float magnitude = std::fabs(value);
    if (!(magnitude >= round_trip_from && magnitude < round_trip_below)) return false;
    const binary_form f = binary_of(magnitude);
    assert(f.shift >= 0 && f.shift <= most_round_trip_shift);
    const std::uint64_t k = floats_within_tolerance[static_cast<std::size_t>(f.shift)];
    constexpr std::uint64_t least_m = std::uint64_t{1} << (std::numeric_limits<float>::digits - 1);
    if (f.m - k <= least_m || f.m + k >= 2 * least_m) return false;
    // high reads back, or lies past the range; below shift 27, 8 decimals
    // read back.
    int low = 0, high = most_round_trip_decimals + (f.shift >= nine_decimals_from_shift ? 1 : 0);
    while (low < high) {
        const int middle = (low + high) / 2;
        if (text_reads_back(f, middle, k))
            high = middle;
        else
            low = middle + 1;
    }
    if (high > most_round_trip_decimals) return false;
    decided_text t{true, text_digits(f, high), high, value};
    int digits = 1;
    if (form != std::chars_format::fixed) {
        for (; t.decimals <= 0 && t.n % 10 == 0; --t.decimals) t.n /= 10;
        while (digits < most_decimal_digits && t.n >= power_of_ten(digits)) ++digits;
    }
    precision = least_precision_keeping(form, t.decimals, digits - 1 - t.decimals);
    winner.digits = t;
    return true;
}

// A float is read back as a float, so it gets the decimals that identify
// it as a float rather than those of its exact double value. Precisions
// whose text certainly reads back too far are passed over, and the first
// other is taken at once where it lies certainly near. The rest are
// decided from the value's digits, and written and read back only where
// arithmetic cannot decide. The winner goes back as its digits, or as
// printf's text where arithmetic could not decide it.
template <class T>
int search(T value, char letter, found_number& winner, bool text_wanted) {
    const std::chars_format form = number_form(letter);
    if constexpr (std::is_same_v<T, float>) {
        if (int precision = 0; round_trip_decides(value, form, winner, precision)) return precision;
    }
    const exact_digits digits =
        exact_digits_of(std::fabs(static_cast<double>(value)), form != std::chars_format::fixed);
    const first_place first = first_place_near(digits,
                                               reach_of(value),
                                               decimals_kept(form, 0, digits.exponent),
                                               decimals_kept(form, most_decimals - 1, digits.exponent));
    bool certain = first.certainly_near;
    int precision = least_precision_keeping(form, first.place, digits.exponent);
    // A certainly near place comes with its digits, which need not be
    // rounded again: they are decide_text's, as the place is at least low
    // and so the one that the precision keeps, and at most one past high,
    // where the precision is most_decimals, so that n has at most 11
    // significant digits, below 2^53, for e and g. A 0 goes the long
    // way, and so does a power of ten, which decide_text would carry to one
    // digit more (e, g). Its read-back is not needed. On human values a
    // line of "le\n" takes 938 instructions instead of 1028, "lg\n" 976
    // instead of 1092, "lf\n" 905 instead of 997, random ones 4-6 more
    // (cachegrind); "le\n" 0.86-0.89 of the time, "lg\n" 0.80-0.85, "lf\n"
    // 0.84-0.88, random lines 0.98-1.03 (bench/paths_bench, three sets of 14
    // to 20 rounds in turn with and without). A place found looking
    // downwards, as most random values' are, comes with its digits too:
    // random lines of "le\n" take 1065 instructions instead of 1145, "lg\n"
    // 1100 instead of 1144, "lf\n" 1028 instead of 1074, a float's "f\n" 970
    // instead of 1002, human ones 3-4 more (cachegrind); random lines
    // 0.83-0.97 of the time, human ones 1.00-1.04 in the set where the rows
    // not touched held still (bench/paths_bench, two sets of 16 rounds).
    if (first.n != 0 && certain && first.n != power_of_ten(significant_digits(form, precision))) {
        winner.digits = {true, first.n, first.place, value};
        return precision;
    }
    for (; precision < most_decimals; ++precision, certain = false) {
        if (certain && !text_wanted) return precision;
        const decided_text d = decide_text(digits, value, form, precision);
        const double back = d.decided ? d.back : print_text(value, form, precision, winner);
        if (!certain && !close_enough(value, static_cast<T>(back))) continue;
        winner.digits = d;
        return precision;
    }
    winner.digits = decide_text(digits, value, form, most_decimals);
    // What this text reads back as is not needed.
    if (!winner.digits.decided && text_wanted) print_text(value, form, most_decimals, winner);
    return most_decimals;
}

// The most significant digits that a double's exact decimal value has, and
// room for its %e text: a sign, a point and an exponent of "e-324" more.
constexpr int most_exact_digits = 767;
constexpr std::size_t exact_text_room = 1 + most_exact_digits + 1 + sizeof "e-324";

// The magnitudes outside which the text that the search finds for %g has an
// exponent. Below 10^-4 a text without one rounds the value up to 10^-4:
// the fallback precision of most_decimals does so only within 10^-14 of
// it, and a lower one is found only where it reads back within the
// tolerance, from a value above 10^-4 less the tolerance and the 2.6e-12
// by which the float nearest 10^-4 lies below it; twice the tolerance
// covers both. From 10^most_decimals the exponent reaches every precision.
// Below that rather than 10^-5, a line of "g\n" takes 1118 instructions
// instead of 1143 on random values, "lg\n" 1222 instead of 1246
// (cachegrind), and 0.93-0.99 and 0.94-0.98 of the time (bench/paths_bench,
// five sets of 10 to 20 rounds in turn with and without).
static_assert(general_takes_exponent(general_lowest_plain_exponent - 1, 1));
static_assert(general_takes_exponent(most_decimals, most_decimals));
constexpr double general_exponent_below =
    double_power_of_ten(general_lowest_plain_exponent) - 2 * decimals_tolerance;
constexpr double general_exponent_from = double_power_of_ten(most_decimals);
// From 2^27 on a float's neighbours lie 16 or more away, so its g text with
// as many significant digits as its exponent, rounded to tens and so within
// 5 of it, reads back as it: the precision found is at most the exponent,
// and the text has one. From there rather than from 10^most_decimals, a
// line of "g\n" takes 988 instructions instead of 1031 on random values
// (cachegrind) and 0.96-0.97 of the time, human ones as many and as long
// (bench/paths_bench, two sets of 14 rounds in turn with and without).
constexpr double float_general_exponent_from = 0x1p27;
static_assert(float_general_exponent_from * float_half_gap > 5);

}  // namespace

std::chars_format number_form(char letter) {
    if (letter == 'e' || letter == 'E') return std::chars_format::scientific;
    return letter == 'f' || letter == 'F' ? std::chars_format::fixed : std::chars_format::general;
}

int rounded_exponent(double value, int digits) {
    const decided_text t =
        decide_text(exact_digits_of(std::fabs(value)), value, std::chars_format::scientific, digits - 1);
    if (t.decided) return exponent_of(t, digits);
    // Beyond what the arithmetic decides, the exponent is read from printf's
    // text; rounding to more than a double's exact digits changes nothing.
    char text[exact_text_room];
    if (print_in_c_locale(text, sizeof text, "%.*e", std::min(digits, most_exact_digits) - 1, value) < 0)
        return 0;
    const char* const e = std::strchr(text, 'e');
    int exponent = 0;
    if (e != nullptr) std::from_chars(e + (e[1] == '+' ? 2 : 1), text + sizeof text, exponent);
    return exponent;
}

int fewest_decimals(const void* value, bool is_float, char letter, found_number& winner, bool text_wanted) {
    assert(is_floating_letter(letter));
    if (is_float) return search(load<kind_variable_t<FK_FLOAT>>(value), letter, winner, text_wanted);
    return search(load<kind_variable_t<FK_DOUBLE>>(value), letter, winner, text_wanted);
}

bool certainly_has_exponent(std::chars_format form, double v, bool is_float) {
    const double a = std::fabs(v);
    const double from = is_float ? float_general_exponent_from : general_exponent_from;
    return std::isfinite(v) &&
           (form == std::chars_format::scientific ||
            (form == std::chars_format::general && a != 0 && (a < general_exponent_below || a >= from)));
}

}  // namespace conval::detail
