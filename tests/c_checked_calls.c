/*
 * Calls the checked conval macros from C on variables of nine C types and hands back what each
 * call did, so that the tests can look at it. Each function fills a fresh set of variables,
 * defines a macro for its one library call and lets ON_VARIABLE pick the variable by its
 * enumerator. The pick must be a switch over real variables, since the checked macros take kind
 * and size from the type of the expression they are given. RECORD then copies the bytes before and
 * after the call, and nothing is shared between calls.
 */
#include "c_checked_calls.h"

#include <conval/conval_c.h>
#include <stdbool.h>
#include <string.h>

/* The variables of the cases, each of its own C type, set before a call. */
struct variables {
    /* The values are chosen to be easy to recognise after a call; set gives them. */
    double d;
    float f;
    int i;
    int16_t i16;
    long l;
    char c;
    char name40[40];
    char small10[10];
    bool b;
};

/* Fills the whole structure with a known byte first, so that the tails of the strings and the
   padding are defined when they are copied. The -1 has all its bits set, so a store into only part
   of the integer would show. */
static void set(struct variables* v) {
    memset(v, 0x5a, sizeof *v);
    v->d = 2.5;
    v->f = 0.5f;
    v->i = -1;
    v->i16 = -1;
    v->l = 7;
    v->c = 'A';
    strcpy(v->name40, "boiler 1");
    strcpy(v->small10, "tank");
    v->b = true;
}

/* The check passed to the asking call: NULL accepts the value, and a text refuses it and is shown
   as the reason. It reads the value as an int16_t, so it suits only calls that store one. */
static const char* below_ten(const void* value, void* context) {
    (void)context;
    return *(const int16_t*)value < 10 ? NULL : "is 10 or more";
}

/* Runs CALL(&variable) on the variable of the case, with its bytes before
 * and after and the reason of a refusal. */
#define ON_VARIABLE(v, fmt, CALL)                           \
    do {                                                    \
        switch (v) {                                        \
            case c_double: CALL(vars.d, fmt); break;        \
            case c_float: CALL(vars.f, fmt); break;         \
            case c_int: CALL(vars.i, fmt); break;           \
            case c_int16: CALL(vars.i16, fmt); break;       \
            case c_long: CALL(vars.l, fmt); break;          \
            case c_char: CALL(vars.c, fmt); break;          \
            case c_name40: CALL(vars.name40, fmt); break;   \
            case c_small10: CALL(vars.small10, fmt); break; \
            case c_bool: CALL(vars.b, fmt); break;          \
        }                                                   \
    } while (0)

/* Uses the local variable call of the function that expands it. The order matters: result_expr is
   the library call itself and runs only where it is assigned, between the two copies. The largest
   variable has 40 bytes, just what before and after can hold. */
#define RECORD(x, fmt, result_expr)                            \
    do {                                                       \
        call.size = (unsigned)sizeof(x);                       \
        memcpy(call.before, &(x), sizeof(x));                  \
        call.result = (result_expr);                           \
        memcpy(call.after, &(x), sizeof(x));                   \
        strcpy(call.reason, CONVAL_REFUSAL(&(x), fmt).reason); \
    } while (0)

struct c_call c_vin(enum c_variable v, const char* fmt, FILE* in, FILE* out) {
    struct variables vars;
    struct c_call call = {0};
    set(&vars);
#define VIN(x, fmt) RECORD(x, fmt, CONVAL_FVIN(in, out, "n", &(x), fmt, 7, ""))
    ON_VARIABLE(v, fmt, VIN);
    return call;
}

struct c_call c_from_text(enum c_variable v, const char* fmt, const char* reply) {
    struct variables vars;
    struct c_call call = {0};
    set(&vars);
#define FROM_TEXT(x, fmt) RECORD(x, fmt, CONVAL_FROM_TEXT(reply, &(x), fmt, "psi"))
    ON_VARIABLE(v, fmt, FROM_TEXT);
    return call;
}

struct c_call c_ask(enum c_variable v, const char* fmt, FILE* in, FILE* out) {
    struct variables vars;
    struct c_call call = {0};
    set(&vars);
/* The 7 is the default offered, and the last NULL is the context, which below_ten ignores. */
#define ASK(x, fmt) RECORD(x, fmt, CONVAL_FASK(in, out, "n", &(x), fmt, 7, "", below_ten, NULL))
    ON_VARIABLE(v, fmt, ASK);
    return call;
}

struct c_call c_vpr(enum c_variable v, const char* fmt, FILE* out) {
    struct variables vars;
    struct c_call call = {0};
    set(&vars);
/* The display's own value is not used; the comma expression supplies a result of 0, so only the
   stream tells whether it was refused. */
#define VPR(x, fmt) RECORD(x, fmt, (CONVAL_FVPR(out, "n", &(x), fmt), 0))
    ON_VARIABLE(v, fmt, VPR);
    return call;
}

struct c_call c_to_text(enum c_variable v, const char* fmt, char* text, unsigned size) {
    struct variables vars;
    struct c_call call = {0};
    set(&vars);
/* The text goes into the caller's buffer, while the recorded bytes are those of the variable that
   is read. */
#define TO_TEXT(x, fmt) RECORD(x, fmt, CONVAL_TO_TEXT(&(x), fmt, text, size))
    ON_VARIABLE(v, fmt, TO_TEXT);
    return call;
}

struct c_call c_ndec(enum c_variable v, const char* fmt) {
    struct variables vars;
    struct c_call call = {0};
    set(&vars);
#define NDEC(x, fmt) RECORD(x, fmt, CONVAL_NDEC(&(x), fmt))
    ON_VARIABLE(v, fmt, NDEC);
    return call;
}
