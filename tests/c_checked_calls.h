// Calls made from C through the checked macros, for the tests to look at.
#ifndef C_CHECKED_CALLS_H
#define C_CHECKED_CALLS_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

// What one call did: its result, the variable's bytes before and after,
// and the reason that conval_refusal gives for the pair.
struct c_call {
    int result;
    unsigned char before[40];
    unsigned char after[40];
    unsigned size;
    char reason[160];
};

// The variable of each case, as C declares it.
enum c_variable { c_double, c_float, c_int, c_int16, c_long, c_char, c_name40, c_small10, c_bool };

// CONVAL_FVIN on a variable of the type, reading in and writing out.
struct c_call c_vin(enum c_variable v, const char* fmt, FILE* in, FILE* out);
struct c_call c_from_text(enum c_variable v, const char* fmt, const char* reply);
struct c_call c_ask(enum c_variable v, const char* fmt, FILE* in, FILE* out);
// CONVAL_FVPR, CONVAL_TO_TEXT into text and CONVAL_NDEC (result) on the
// variable, which holds a set value.
struct c_call c_vpr(enum c_variable v, const char* fmt, FILE* out);
struct c_call c_to_text(enum c_variable v, const char* fmt, char* text, unsigned size);
struct c_call c_ndec(enum c_variable v, const char* fmt);

#ifdef __cplusplus
}
#endif

#endif
