#include <conval/conval.h>

#include <cstdio>

extern "C" conval_fkind conval_cf(const char* fmt) {
    const conval::fkind kind = conval::detail::classify(fmt);
    if (kind < 0) std::fputs("cf ERROR\n", stdout);
    return kind;
}
