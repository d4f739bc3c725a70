/*
 * Turns a type and an operation chosen at run time into a C macro call whose argument has a static
 * type. checked_call switches on the type, and each case expands ON_HEAP, which copies the
 * caller's bytes into a new block, expands CHECKED_CALL on the typed pointer, then copies the
 * block back and frees it. The macros use checked_call's own names (call, a, bytes, result), so
 * renaming one there means renaming it in them.
 */
#include "checked_c_calls.h"

#include <conval/conval_c.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

/* An array typedef lets ON_HEAP declare "T* p" for an array too: p is then a char (*)[40], and
   sizeof(T) is 40 rather than 1. */
typedef char name40[40];
typedef char small10[10];

/* Gives the number of bytes that checked_call reads from and writes to its buffer, so each case
   must name the same C type as the case there. A value that is no variable type, such as
   checked_types, gives 0. */
size_t checked_type_size(enum checked_type type) {
    switch (type) {
        case checked_double: return sizeof(double);
        case checked_float: return sizeof(float);
        case checked_int: return sizeof(int);
        case checked_int16: return sizeof(int16_t);
        case checked_int32: return sizeof(int32_t);
        case checked_long: return sizeof(long);
        case checked_char: return sizeof(char);
        case checked_name40: return sizeof(name40);
        case checked_small10: return sizeof(small10);
        case checked_bool: return sizeof(bool);
        default: return 0;
    }
}

/* The call on p, a pointer to the variable. */
#define CHECKED_CALL(p)                                                                                    \
    do {                                                                                                   \
        switch (call) {                                                                                    \
            case call_fvin: result = CONVAL_FVIN(a->in, a->out, "n", p, a->fmt, a->dflt, a->units); break; \
            case call_fask:                                                                                \
                result = CONVAL_FASK(a->in, a->out, "n", p, a->fmt, a->dflt, a->units, NULL, NULL);        \
                break;                                                                                     \
            case call_from_text: result = CONVAL_FROM_TEXT(a->reply, p, a->fmt, a->units); break;          \
            case call_ask_from_text: result = CONVAL_ASK_FROM_TEXT(a->reply, p, a->fmt, a->units); break;  \
            case call_to_text: result = CONVAL_TO_TEXT(p, a->fmt, a->text, a->text_size); break;           \
            case call_fvpr: CONVAL_FVPR(a->out, "n", p, a->fmt); break;                                    \
            case call_ndec: result = CONVAL_NDEC(p, a->fmt); break;                                        \
            default: break;                                                                                \
        }                                                                                                  \
    } while (0)

/* A heap variable of type T holding the bytes, the call on it, and its
 * bytes back. */
#define ON_HEAP(T)                   \
    do {                             \
        T* p = malloc(sizeof(T));    \
        if (p == NULL) abort();      \
        memcpy(p, bytes, sizeof(T)); \
        CHECKED_CALL(p);             \
        memcpy(bytes, p, sizeof(T)); \
        free(p);                     \
    } while (0)

int checked_call(enum checked_type type, enum checked_operation call, const struct checked_args* a,
                 unsigned char* bytes) {
    /* Stays 0 for call_fvpr, whose macro assigns nothing, and for a type or operation that no case
       matches. */
    int result = 0;
    switch (type) {
        /* The breaks inside CHECKED_CALL leave only its inner switch, so the copy back and the
           free still run after the call. */
        case checked_double: ON_HEAP(double); break;
        case checked_float: ON_HEAP(float); break;
        case checked_int: ON_HEAP(int); break;
        case checked_int16: ON_HEAP(int16_t); break;
        case checked_int32: ON_HEAP(int32_t); break;
        case checked_long: ON_HEAP(long); break;
        case checked_char: ON_HEAP(char); break;
        case checked_name40: ON_HEAP(name40); break;
        case checked_small10: ON_HEAP(small10); break;
        case checked_bool: ON_HEAP(bool); break;
        default: break;
    }
    return result;
}
