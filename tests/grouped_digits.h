// The display's grouping of a plain text, as a test works it out apart
// from the library.
#ifndef CONVAL_TESTS_GROUPED_DIGITS_H
#define CONVAL_TESTS_GROUPED_DIGITS_H

#include <cstddef>
#include <string>

// Commas every three digits counted back from the end of a run of digits
// (or from a point), after a digit only: the rule on a plain text, here on
// texts of digits, a sign and a point alone.
inline std::string grouped_digits(const std::string& plain) {
    const std::size_t point = plain.find('.');
    std::size_t end = point == std::string::npos ? plain.size() : point;
    std::string out = plain.substr(end);
    std::size_t count = 0;
    while (end > 0) {
        const char c = plain[--end];
        if (count == 3 && c >= '0' && c <= '9') {
            out.insert(out.begin(), ',');
            count = 0;
        }
        out.insert(out.begin(), c);
        if (c >= '0' && c <= '9') ++count;
    }
    return out;
}

#endif
