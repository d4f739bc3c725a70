// A stand-in for conval::ask_from_text, until the library has it: whether a
// text is wholly a number of psi, with the call the library's will take.
// It reads no grouping ("1,000" is refused).
#ifndef ASK_FROM_TEXT_H
#define ASK_FROM_TEXT_H

#include <conval/conval.h>

namespace stand_in {

// reply::value, with the number stored, when the text is a decimal number
// as a reply holds it (no "inf", "nan" or hexadecimal), then blanks, units
// and blanks at most; else reply::no_number, or reply::out_of_range for a
// number beyond a double. fmt is "lf".
conval::reply ask_from_text(const char* text, double* var, const char* fmt, const char* units);

}  // namespace stand_in

#endif
