/* conval for C: the operations on untyped variables (void *), on the
 * standard streams and on streams of the caller's, the format kinds, the
 * outcomes of a prompt and the library's size limits; with C11, calls
 * checked against the variable's type (CONVAL_VPR and the others, below).
 *
 * C++ programs include <conval/conval.h>, which adds checked calls on typed
 * variables; the rules below are the same. conval_cf, conval_ndec,
 * conval_vpr, conval_vin, conval_to_text, conval_from_text, conval_ask and
 * conval_ask_from_text behave as cf, ndec, vpr, vin, to_text, from_text,
 * ask and ask_from_text in conval(3).
 * Requires C99 or C++20; the checked calls need C11. */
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
    CONVAL_READ_ERROR = 6,   /* the read failed (not the end of input); the default is stored, a
                                string kept; errno says why */
    CONVAL_EXTRA_TEXT = 7    /* the line held a value, stored as for CONVAL_VALUE, and more: text
                                other than blanks and the unit after it, or more than the reply
                                keeps (a string cut at CONVAL_REPLY_MAX, a char reply of more than
                                one character) */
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
/* conval_from_text for a prompt with a unit (null or empty for none): the
 * unit after the number, as blanks, is no extra text. */
CONVAL_API int conval_from_text_units(const char* reply, void* var, const char* fmt, const char* units);

/* The prompt for new programs: a reply that is no value is told apart and
 * asked for again.
 *
 * The check, where not null, gets the address of the value read (for a
 * string, its text) and the context, and returns a null pointer to accept
 * it or a line saying why not. conval_ask writes the prompt as conval_vin
 * does and reads a reply in every form that conval_vpr writes: digits
 * grouped in threes ("4,700"), engineering notation ("4.7 E3", "4.7E3"),
 * the words of the conversion text around the value ("25.5 kPa" for
 * "lf kPa"), the unit after them, and "inf" and "nan" for a float or a
 * double. On a line that holds no number, one out of range, more than
 * such a value, or a value the check refuses, it writes one line on the
 * prompt's stream, the reply in quotes and why ("'12x': "x" after the
 * value"), and asks again. An empty line stores the default
 * (CONVAL_DEFAULTED; a string keeps its text), the end of input the default
 * (CONVAL_END_OF_INPUT), a failed read the default (CONVAL_READ_ERROR); the
 * default is not checked. Returns the outcome of the last read:
 * CONVAL_VALUE when a value was stored. */
typedef const char* (*conval_check)(const void* value, void* context);
CONVAL_API int conval_ask(const char* label, void* var, const char* fmt, double dflt, const char* units,
                          conval_check check, void* context);
CONVAL_API int conval_fask(FILE* in, FILE* out, const char* label, void* var, const char* fmt, double dflt,
                           const char* units, conval_check check, void* context);
/* The reply that a text holds, read as conval_ask reads a line: stores only
 * a value and returns CONVAL_VALUE for it, else CONVAL_DEFAULTED,
 * CONVAL_NO_NUMBER, CONVAL_OUT_OF_RANGE, CONVAL_EXTRA_TEXT (nothing stored),
 * CONVAL_END_OF_INPUT for a null text, or CONVAL_REFUSED. */
CONVAL_API int conval_ask_from_text(const char* reply, void* var, const char* fmt, const char* units);

/* A variable as the checked calls hand it over: its address, the kind that
 * its type declares and its size in bytes. CONVAL_VARIABLE(&var) makes one;
 * the types that no kind takes have codes of their own, which every checked
 * call refuses and conval_refusal names. */
typedef struct conval_variable {
    const void* address;
    conval_fkind declared;
    size_t size;
} conval_variable;

enum {
    CONVAL_NOT_A_KIND = -12,       /* of another type than those below */
    CONVAL_LONG_LONG_TYPE = -11,   /* long long */
    CONVAL_ULONG_LONG_TYPE = -10,  /* unsigned long long */
    CONVAL_LONG_64_TYPE = -9,      /* long, where it has more than 32 bits */
    CONVAL_ULONG_64_TYPE = -8,     /* unsigned long, where it has more than 32 bits */
    CONVAL_LONG_DOUBLE_TYPE = -7,  /* long double */
    CONVAL_BOOL_TYPE = -6,         /* _Bool */
    CONVAL_SIGNED_CHAR_TYPE = -5,  /* signed char */
    CONVAL_UNSIGNED_CHAR_TYPE = -4 /* unsigned char */
};

/* The operations checked against the variable: a text that does not fit it
 * is refused when the call runs, as a typed C++ call refuses a runtime_text
 * (vpr writes "vpr ERROR"; vin and ask write the label, " [" and
 * "VIN ERROR" and return CONVAL_REFUSED; from_text returns CONVAL_REFUSED;
 * to_text and ndec return -1), and nothing is written into the variable.
 * vin, from_text and ask refuse a string array of fewer than
 * CONVAL_STRING_SIZE characters. */
CONVAL_API void conval_vpr_typed(const char* label, conval_variable var, const char* fmt);
CONVAL_API void conval_fvpr_typed(FILE* out, const char* label, conval_variable var, const char* fmt);
CONVAL_API int conval_vin_typed(const char* label, conval_variable var, const char* fmt, double dflt,
                                const char* units);
CONVAL_API int conval_fvin_typed(FILE* in, FILE* out, const char* label, conval_variable var, const char* fmt,
                                 double dflt, const char* units);
CONVAL_API int conval_from_text_typed(const char* reply, conval_variable var, const char* fmt,
                                      const char* units);
CONVAL_API int conval_to_text_typed(conval_variable var, const char* fmt, char* out, size_t size);
CONVAL_API int conval_ndec_typed(conval_variable var, const char* fmt);
CONVAL_API int conval_ask_typed(const char* label, conval_variable var, const char* fmt, double dflt,
                                const char* units, conval_check check, void* context);
CONVAL_API int conval_fask_typed(FILE* in, FILE* out, const char* label, conval_variable var, const char* fmt,
                                 double dflt, const char* units, conval_check check, void* context);
CONVAL_API int conval_ask_from_text_typed(const char* reply, conval_variable var, const char* fmt,
                                          const char* units);

/* Why a text does not fit the variable, as one line in reason (the words
 * of conval::refusal in C++); an empty line when it fits. */
typedef struct conval_reason {
    char reason[160];
} conval_reason;
CONVAL_API conval_reason conval_refusal(conval_variable var, const char* fmt);

#ifdef __cplusplus
}
#endif

/* The checked calls for C11: each takes the address of the variable, as
 * the void * calls do, and hands the library its kind and size. A string
 * is a char array passed by its address (&name), so that its size goes
 * with it; a char * is the address of one char.
 *
 *   double speed = 0;
 *   CONVAL_VIN("Speed", &speed, "lf m/s", 0, "");  // CONVAL_REFUSED: "s" names a string
 *   char name[40] = "boiler 1";
 *   CONVAL_VIN("Name", &name, "s", 0, "");         // fits
 */
#if !defined(__cplusplus) && defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L

#include <limits.h>

#if LONG_MAX > 0x7fffffffL
#define CONVAL_LONG_TYPES_ long : CONVAL_LONG_64_TYPE, unsigned long : CONVAL_ULONG_64_TYPE,
#else
#define CONVAL_LONG_TYPES_
#endif

/* The kind that the type of *p declares; a char array's *p is a char *. */
#define CONVAL_KIND_OF(p) \
    _Generic(*(p),                                                                                        \
        char: CONVAL_FK_CHAR,                                                                             \
        char*: CONVAL_FK_STRING,                                                                          \
        const char*: CONVAL_FK_STRING,                                                                    \
        int16_t: CONVAL_FK_SHORT,                                                                         \
        uint16_t: CONVAL_FK_USHORT,                                                                       \
        int32_t: CONVAL_FK_LONG,                                                                          \
        uint32_t: CONVAL_FK_ULONG,                                                                        \
        float: CONVAL_FK_FLOAT,                                                                           \
        double: CONVAL_FK_DOUBLE,                                                                         \
        CONVAL_LONG_TYPES_ long long: CONVAL_LONG_LONG_TYPE,                                              \
        unsigned long long: CONVAL_ULONG_LONG_TYPE,                                                       \
        long double: CONVAL_LONG_DOUBLE_TYPE,                                                             \
        _Bool: CONVAL_BOOL_TYPE,                                                                          \
        signed char: CONVAL_SIGNED_CHAR_TYPE,                                                             \
        unsigned char: CONVAL_UNSIGNED_CHAR_TYPE,                                                         \
        default: CONVAL_NOT_A_KIND)

#define CONVAL_VARIABLE(p) ((conval_variable){(p), (conval_fkind)CONVAL_KIND_OF(p), sizeof *(p)})

/* A variable that the call stores into: a pointer to const does not
 * convert to void * without a warning. */
static inline const void* conval_writable_(void* p) { return p; }
#define CONVAL_WRITABLE_VARIABLE(p) \
    ((conval_variable){conval_writable_(p), (conval_fkind)CONVAL_KIND_OF(p), sizeof *(p)})

#define CONVAL_VPR(label, p, fmt) conval_vpr_typed((label), CONVAL_VARIABLE(p), (fmt))
#define CONVAL_FVPR(out, label, p, fmt) conval_fvpr_typed((out), (label), CONVAL_VARIABLE(p), (fmt))
#define CONVAL_VIN(label, p, fmt, dflt, units) \
    conval_vin_typed((label), CONVAL_WRITABLE_VARIABLE(p), (fmt), (dflt), (units))
#define CONVAL_FVIN(in, out, label, p, fmt, dflt, units) \
    conval_fvin_typed((in), (out), (label), CONVAL_WRITABLE_VARIABLE(p), (fmt), (dflt), (units))
#define CONVAL_FROM_TEXT(reply, p, fmt, units) \
    conval_from_text_typed((reply), CONVAL_WRITABLE_VARIABLE(p), (fmt), (units))
#define CONVAL_TO_TEXT(p, fmt, out, size) conval_to_text_typed(CONVAL_VARIABLE(p), (fmt), (out), (size))
#define CONVAL_NDEC(p, fmt) conval_ndec_typed(CONVAL_VARIABLE(p), (fmt))
#define CONVAL_ASK(label, p, fmt, dflt, units, check, context) \
    conval_ask_typed((label), CONVAL_WRITABLE_VARIABLE(p), (fmt), (dflt), (units), (check), (context))
#define CONVAL_FASK(in, out, label, p, fmt, dflt, units, check, context) \
    conval_fask_typed(                                                   \
        (in), (out), (label), CONVAL_WRITABLE_VARIABLE(p), (fmt), (dflt), (units), (check), (context))
#define CONVAL_ASK_FROM_TEXT(reply, p, fmt, units) \
    conval_ask_from_text_typed((reply), CONVAL_WRITABLE_VARIABLE(p), (fmt), (units))
/* The reason line for the variable and text: CONVAL_REFUSAL(&x, fmt).reason. */
#define CONVAL_REFUSAL(p, fmt) conval_refusal(CONVAL_VARIABLE(p), (fmt))

#endif

#endif
