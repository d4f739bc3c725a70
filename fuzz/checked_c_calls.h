/* The checked C calls (CONVAL_FVIN and the others), made from C11 on
 * variables of C's own types, each in a heap block of exactly its size, so
 * that AddressSanitizer sees a write one byte past it. */
#ifndef FUZZ_CHECKED_C_CALLS_H
#define FUZZ_CHECKED_C_CALLS_H

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The variables: int and int32_t are one type here, and long has 64 bits. */
enum checked_type {
    checked_double,
    checked_float,
    checked_int,
    checked_int16,
    checked_int32,
    checked_long,
    checked_char,
    checked_name40,
    checked_small10,
    checked_bool,
    checked_types
};

enum checked_operation {
    call_fvin,
    call_fask,
    call_from_text,
    call_ask_from_text,
    call_to_text,
    call_fvpr,
    call_ndec,
    checked_calls
};

size_t checked_type_size(enum checked_type type);

/* What the calls take besides the variable. */
struct checked_args {
    const char* fmt;
    const char* reply; /* for from_text and ask_from_text */
    const char* units;
    double dflt;
    FILE* in; /* for vin and ask */
    FILE* out;
    char* text; /* for to_text */
    size_t text_size;
};

/* Makes the call through its macro on a variable of the type that holds
 * bytes (checked_type_size of them) before it; bytes gets what the
 * variable holds after. Returns the call's result (0 for vpr). */
int checked_call(enum checked_type type, enum checked_operation call, const struct checked_args* args,
                 unsigned char* bytes);

#ifdef __cplusplus
}
#endif

#endif
