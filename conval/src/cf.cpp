#include <conval/conval.h>

#include <cstdio>
#include <cstring>

namespace conval {

namespace {
bool holds_any(const char* text, const char* set) { return std::strpbrk(text, set) != nullptr; }
}  // namespace

fkind cf(const char* fmt) {
    // Each test asks only whether such a letter stands anywhere in the text,
    // trailing words and line feeds included; a later test adjusts what an
    // earlier one decided.
    if (holds_any(fmt, "c")) return FK_CHAR;
    if (holds_any(fmt, "s")) return FK_STRING;
    int kind = -1;
    if (holds_any(fmt, "di")) kind = FK_INT;
    if (holds_any(fmt, "u")) kind = FK_UINT;
    if (holds_any(fmt, "eEfFgG")) kind = FK_FLOAT;
    if (holds_any(fmt, "h")) kind -= 2;
    if (holds_any(fmt, "lL")) kind += kind == FK_FLOAT ? 1 : 2;
    if (kind < 0) std::fputs("cf ERROR\n", stdout);
    return static_cast<fkind>(kind);
}

}  // namespace conval
