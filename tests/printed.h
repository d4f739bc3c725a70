// printf's own text of a value, which the library's texts are compared with.
#ifndef CONVAL_TESTS_PRINTED_H
#define CONVAL_TESTS_PRINTED_H

#include <cstdio>
#include <string>

// printf's text of the value with the letter and a precision.
inline std::string printed(double value, char letter, int precision) {
    const char pattern[] = {'%', '.', '*', letter, '\0'};
    char text[400];
    std::snprintf(text, sizeof text, pattern, precision, value);
    return text;
}

#endif
