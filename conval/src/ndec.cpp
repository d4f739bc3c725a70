#include <conval/conval.h>

#include "decide.h"
#include "entry_check.h"

namespace conval::detail {

namespace {

// Through a void pointer the text's letter and kind alone decide, as they
// always have: a text without a floating letter gives 0 and reads nothing.
[[gnu::always_inline]] inline int decimals_of(const parsed_text& t, const variable& var) {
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

}  // namespace

int decimals(variable var, const char* fmt) { return decimals_of(check_entry(fmt, var), var); }

// A literal text skips the text's reading: "lg" on random values takes 555
// instructions where its runtime text takes 673 (cachegrind). Inlined
// into both entries, the runtime text's cost is as it was.
int decimals(variable var, const parsed_text& fmt) {
    return with_checked_variable(fmt, var, [&](const parsed_text& t) { return decimals_of(t, var); });
}

}  // namespace conval::detail

extern "C" int conval_ndec(const void* value, const char* fmt) {
    return conval::detail::decimals(conval::detail::untyped(value), fmt);
}

extern "C" int conval_ndec_typed(conval_variable var, const char* fmt) {
    return conval::detail::decimals(conval::detail::typed(var), fmt);
}
