// The value that a reply holds, read with the number forms of the C scan
// conversions but without their locale and their extensions: no "inf", no
// "nan", no hexadecimal.
#ifndef CONVAL_SCAN_H
#define CONVAL_SCAN_H

#include <conval/kinds.h>

namespace conval::detail {

enum class scanned { value, no_number, out_of_range };

// Stores the reply's value into var, of the numeric kind's type; leaves var
// alone when the reply holds no number of the kind, or one outside the
// range of its type, and says which. end is set to where the number ends
// (the reply itself when it holds none), so that the caller can look at
// what follows it.
scanned scan_value(const char* reply, fkind kind, void* var, const char*& end);

}  // namespace conval::detail

#endif
