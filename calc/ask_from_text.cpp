/*
 * Parses a reply in one pass (blanks, number, optional units, end of text) and writes var only
 * after every check has passed.
 */
#include "ask_from_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace stand_in {

namespace {

const char* skip_blanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

}  // namespace

conval::reply ask_from_text(const char* text, double* var, const char*, const char* units) {
    const char* begin = skip_blanks(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    // strtod also takes hexadecimal: of "0x10" it consumes four characters, but only the leading 0
    // is in the set, so 1 < 4 refuses it.
    if (end == begin || std::strspn(begin, "+-.0123456789eE") < static_cast<std::size_t>(end - begin))
        return conval::reply::no_number;
    const char* rest = skip_blanks(end);
    const std::size_t unit_length = std::strlen(units);
    if (std::strncmp(rest, units, unit_length) == 0) rest = skip_blanks(rest + unit_length);
    if (*rest != '\0') return conval::reply::no_number;
    // ERANGE can also mean underflow; that tiny result passes and is stored.
    if (errno == ERANGE && std::fabs(value) > 1) return conval::reply::out_of_range;
    *var = value;
    return conval::reply::value;
}

}  // namespace stand_in
