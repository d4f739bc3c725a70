#include <conval/conval.h>

#include "decimals.h"
#include "display.h"

namespace conval::detail {

int decimals(variable var, const char* fmt) {
    if (var.declared >= 0 && check_text(fmt, var.declared) != text_fault::none) return -1;
    const char* letter = floating_letter(fmt);
    if (letter == nullptr) return 0;
    trial_text trial;
    return fewest_decimals(var.address, classify(fmt) == FK_FLOAT, *letter, trial, false);
}

}  // namespace conval::detail

extern "C" int conval_ndec(const void* value, const char* fmt) {
    return conval::detail::decimals(conval::detail::untyped(value), fmt);
}
