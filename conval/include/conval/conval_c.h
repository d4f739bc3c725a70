/* conval for C: the operations on untyped variables (void *), on the
 * standard streams and on streams of the caller's, the format kinds, the
 * outcomes of a prompt and the library's size limits.
 *
 * C++ programs include <conval/conval.h>, which adds checked calls on typed
 * variables; the rules below are the same. conval_cf, conval_ndec,
 * conval_vpr, conval_vin, conval_to_text and conval_from_text behave as cf,
 * ndec, vpr, vin, to_text and from_text in conval(3).
 * Requires C99 or C++20. */
#ifndef CONVAL_CONVAL_C_H
#define CONVAL_CONVAL_C_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

/* The library's exported names; everything else stays inside it. */
#if defined(__GNUC__)
#define CONVAL_API __attribute__((visibility("default")))
#else
#define CONVAL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Format kind: the type of the caller's variable, with the widths of the
 * 16-bit machine the library was designed for (int 16 bits, long 32);
 * negative when a conversion text names no kind. */
typedef int8_t conval_fkind;

enum {
    CONVAL_FK_CHAR = 0,   /* c                   char               */
    CONVAL_FK_STRING = 1, /* s                   char[40]           */
    CONVAL_FK_SHORT = 2,  /* hd, hi              int16_t            */
    CONVAL_FK_USHORT = 3, /* hu                  uint16_t           */
    CONVAL_FK_INT = 4,    /* d, i                int16_t            */
    CONVAL_FK_UINT = 5,   /* u                   uint16_t           */
    CONVAL_FK_LONG = 6,   /* ld, li, Ld          int32_t            */
    CONVAL_FK_ULONG = 7,  /* lu, Lu              uint32_t           */
    CONVAL_FK_FLOAT = 8,  /* e, E, f, F, g, G    float              */
    CONVAL_FK_DOUBLE = 9  /* le, lf, lg, Lf, ... double             */
};

/* Sizes in characters. */
enum {
    /* A string variable's buffer: a reply of up to CONVAL_REPLY_MAX
     * characters and its terminator. */
    CONVAL_STRING_SIZE = 40,
    /* The characters of a reply line that count; the rest of the line is
     * read and dropped. */
    CONVAL_REPLY_MAX = CONVAL_STRING_SIZE - 1,
    /* The characters of a unit shown in a prompt: the prompt's tail " unit] ? "
     * is held in a buffer of CONVAL_STRING_SIZE. */
    CONVAL_UNIT_MAX = CONVAL_STRING_SIZE - 6,
    /* The characters of a value's text, which holds every number of every
     * kind in full (-DBL_MAX with 10 decimals, grouped, takes 423) with a
     * unit of up to 88 characters; longer texts (a width of 600, a long
     * string or unit) are cut there. Labels are written whole. */
    CONVAL_TEXT_MAX = 511
};

/* What a prompt did. */
enum conval_reply {
    CONVAL_VALUE = 0,        /* the reply held a value; it is stored */
    CONVAL_DEFAULTED = 1,    /* the reply was an empty line; the default is stored, a string kept */
    CONVAL_END_OF_INPUT = 2, /* the input had ended before the line; the default is stored, a string
                                kept */
    CONVAL_REFUSED = 3,      /* the text names no kind or does not fit; nothing is read or stored */
    CONVAL_NO_NUMBER = 4,    /* the line holds no number of the kind; the default is stored */
    CONVAL_OUT_OF_RANGE = 5, /* the line's number lies outside the variable's type; the default is
                                stored */
    CONVAL_READ_ERROR = 6    /* the read failed (not the end of input); the default is stored, a
                                string kept; errno says why */
};

CONVAL_API conval_fkind conval_cf(const char* fmt);
CONVAL_API int conval_ndec(const void* value, const char* fmt);
CONVAL_API void conval_vpr(const char* label, const void* value, const char* fmt);
/* Returns an enum conval_reply. */
CONVAL_API int conval_vin(const char* label, void* var, const char* fmt, double dflt, const char* units);
/* The text that conval_vpr writes after its label, into out, with the
 * contract of snprintf: at most size - 1 characters and a NUL, and the
 * whole length is returned; -1 when fmt is no text for the value. Writes
 * nothing on standard output. */
CONVAL_API int conval_to_text(const void* value, const char* fmt, char* out, size_t size);

/* conval_vpr on another stream than stdout: the same bytes, the line
 * written whole under out's lock. A null out writes nothing. */
CONVAL_API void conval_fvpr(FILE* out, const char* label, const void* value, const char* fmt);
/* conval_vin on other streams: the prompt on out, flushed before the reply
 * is read from in, each whole under its stream's lock. A null stream is
 * refused (CONVAL_REFUSED; nothing written, read or stored). */
CONVAL_API int conval_fvin(FILE* in, FILE* out, const char* label, void* var, const char* fmt, double dflt,
                           const char* units);
/* The reply that the text holds, read by the rules of conval_vin (the line
 * up to the text's first line feed, cut at CONVAL_REPLY_MAX, its number
 * form and range), stored only when it holds a value; writes nothing and
 * returns what conval_vin would have returned for that line. A null reply
 * is no line: CONVAL_END_OF_INPUT. */
CONVAL_API int conval_from_text(const char* reply, void* var, const char* fmt);

#ifdef __cplusplus
}
#endif

#endif
