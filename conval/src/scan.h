// The value that a reply holds, read with the number forms of the C scan
// conversions but without their locale and their extensions: no "inf", no
// "nan", no hexadecimal.
#ifndef CONVAL_SCAN_H
#define CONVAL_SCAN_H

#include <conval/kinds.h>

namespace conval::detail {

// Stores the reply's value into var, of the numeric kind's type, and returns
// true; returns false, leaving var alone, when the reply holds no value of
// the kind or one outside the range of its type.
bool scan_value(const char* reply, fkind kind, void* var);

}  // namespace conval::detail

#endif
