#include <conval/conval.h>

#include "decide.h"
#include "entry_check.h"

namespace conval::detail {

// Through a void pointer the text's letter and kind alone decide, as they
// always have: a text without a floating letter gives 0 and reads nothing.
int decimals(variable var, const char* fmt) {
    const parsed_text t = check_entry(fmt, var);
    if (is_typed(var) && t.fault != text_fault::none) return -1;
    if (t.letter == nullptr) return 0;
    // A typed variable that is no float or double has no decimals to find,
    // whatever floating letter its text holds ("c kg"), and is not read as
    // a double.
    if (is_typed(var) && !is_floating_kind(t.kind)) return -1;
    if (t.fault == text_fault::no_variable) return -1;
    found_number winner;
    return fewest_decimals(var.address, t.kind == FK_FLOAT, *t.letter, winner, false);
}

}  // namespace conval::detail

extern "C" int conval_ndec(const void* value, const char* fmt) {
    return conval::detail::decimals(conval::detail::untyped(value), fmt);
}

extern "C" int conval_ndec_typed(conval_variable var, const char* fmt) {
    return conval::detail::decimals(conval::detail::typed(var), fmt);
}
