#include <conval/conval.h>

#include <charconv>
#include <cmath>

#include "text.h"

namespace conval {

namespace {

// The number form of a conversion letter; the case of the letter changes
// only the letters of the text, never its digits.
std::chars_format number_form(char letter) {
    switch (letter) {
        case 'e': case 'E': return std::chars_format::scientific;
        case 'f': case 'F': return std::chars_format::fixed;
        default: return std::chars_format::general;
    }
}

// Room for the longest trial: -DBL_MAX in fixed notation with 9 decimals.
constexpr int trial_size = 352;

// The value as printf would format it with this precision, read back.
double round_trip(double value, std::chars_format form, int precision) {
    char text[trial_size];
    const auto written = std::to_chars(text, text + sizeof text, value, form, precision);
    double back = 0;
    std::from_chars(text, written.ptr, back, std::chars_format::general);
    return back;
}

bool close_enough(double a, double b) { return std::fabs(a - b) < 1e-9; }

// A float is read back as a float, so it gets the decimals that identify
// it as a float rather than those of its exact double value.
int fewest_decimals(float value, char letter) {
    for (int precision = 0; precision <= 9; ++precision) {
        const double back = round_trip(value, number_form(letter), precision);
        if (close_enough(value, static_cast<float>(back))) return precision;
    }
    return 10;
}

int fewest_decimals(double value, char letter) {
    for (int precision = 0; precision <= 9; ++precision) {
        if (close_enough(value, round_trip(value, number_form(letter), precision))) return precision;
    }
    return 10;
}

}  // namespace

int ndec(const void* value, const char* fmt) {
    const char* letter = detail::floating_letter(fmt);
    if (letter == nullptr) return 0;
    if (cf(fmt) == FK_FLOAT) return fewest_decimals(detail::load<float>(value), *letter);
    return fewest_decimals(detail::load<double>(value), *letter);
}

}  // namespace conval
