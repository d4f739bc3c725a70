#include "decimals.h"

#include <charconv>
#include <cmath>

#include "variable_bytes.h"

namespace conval::detail {

namespace {

// The number form of a conversion letter; the case of the letter changes
// only the letters of the text, never its digits.
std::chars_format number_form(char letter) {
    switch (letter) {
        case 'e':
        case 'E': return std::chars_format::scientific;
        case 'f':
        case 'F': return std::chars_format::fixed;
        default: return std::chars_format::general;
    }
}

bool close_enough(double a, double b) { return std::fabs(a - b) < 1e-9; }

// The value as printf would format it with this precision, and read back.
double round_trip(double value, std::chars_format form, int precision, trial_text& trial) {
    const auto written = std::to_chars(trial.text, trial.text + trial_size, value, form, precision);
    trial.len = static_cast<std::size_t>(written.ptr - trial.text);
    double back = 0;
    std::from_chars(trial.text, written.ptr, back, std::chars_format::general);
    return back;
}

// A float is read back as a float, so it gets the decimals that identify
// it as a float rather than those of its exact double value.
template <class T>
int search(T value, char letter, trial_text& winner) {
    const std::chars_format form = number_form(letter);
    for (int precision = 0; precision <= 9; ++precision) {
        const double back = round_trip(value, form, precision, winner);
        if (close_enough(value, static_cast<T>(back))) return precision;
    }
    round_trip(value, form, 10, winner);
    return 10;
}

}  // namespace

int fewest_decimals(const void* value, bool is_float, char letter, trial_text& winner) {
    if (is_float) return search(load<kind_variable_t<FK_FLOAT>>(value), letter, winner);
    return search(load<kind_variable_t<FK_DOUBLE>>(value), letter, winner);
}

}  // namespace conval::detail
