// conval: console values. Requires C++20.
//
// Operations that prompt for and display one scalar value on the console,
// the type of the value named by a printf-style conversion text such as
// "lf", "%8.3e" or "hu".
//
//   cf       classifies a conversion text into a format kind;
//   ndec     finds the fewest decimals (0 to 9, else 10) whose text of a
//            float or double reads back to within 1e-9;
//   vpr      writes "label = value" (or the value alone for an empty label)
//            on standard output;
//   vin      writes "label [default unit] ? ", reads one line of standard
//            input and stores the value it holds, or the default when it
//            holds none;
//   to_text  gives the text that vpr writes after its label, without
//            writing it;
//   from_text reads a reply from a string by the rules of vin;
//   ask      prompts as vin does, reads a reply in every form that vpr
//            writes, and asks again, saying why, until it has a value;
//   ask_from_text reads a text as ask reads a reply.
//
// vpr and vin also take streams of their own (a FILE* before the label),
// and refusal<T>(text) says why a text does not fit a variable of type T.
//
// The variable behind each kind has the widths of the 16-bit machine this
// library was designed for, so declare it with exactly these types:
//
//   kind        conversion texts          variable
//   FK_CHAR     c                         char
//   FK_STRING   s                         char[40] (a text of at most 39)
//   FK_SHORT    hd, hi                    std::int16_t
//   FK_USHORT   hu                        std::uint16_t
//   FK_INT      d, i                      std::int16_t
//   FK_UINT     u                         std::uint16_t
//   FK_LONG     ld, li, Ld                std::int32_t
//   FK_ULONG    lu, Lu                    std::uint32_t
//   FK_FLOAT    e, E, f, F, g, G          float
//   FK_DOUBLE   le, lf, lg, ... Lf, ...   double
//
// Every character of a conversion text counts when it is classified, a unit
// or a line feed after the conversion included: "c" anywhere makes a char,
// else "s" anywhere a string; then "d" or "i" an int, "u" an unsigned int,
// any of "eEfFgG" a float; "h" anywhere subtracts 2, "l" or "L" anywhere
// adds 1 to a float and 2 to anything else. So a unit changes the kind when
// it holds one of these letters:
//
//   "lf kPa"  double               "lf psi"  string (the s)
//   "lf m"    double               "lf m/s"  string (the s)
//   "lf deg"  double, in engineering notation (the e)
//   "lf sec"  char (the c)         "d pcs"   char (the c)
//   "lf mph"  float (the h)        "ld 1/h"  16-bit int (the h)
//   "ld lbf"  double (the f)       "lu rpm"  32-bit unsigned long
//
// The traps: an "s" or a "c" in a unit makes a string or a char; an "e",
// "f" or "g" makes an integer text floating; an "h" makes it narrower; a
// "u" makes it unsigned; an "e" or "E" sends a floating value to
// engineering notation. Put such a unit in the label, or check the kind
// with cf. The typed calls below refuse a text that names another type
// than the variable's when it is compiled.
//
// A text without "%" lets the display choose the decimals of a floating
// value; a text with "%" is a printf format used as it stands.
//
// Example:
//
//   #include <conval/conval.h>
//
//   double pressure = 0;
//   conval::vin("Pressure", &pressure, "lf", 14.696, "psi");
//   // Pressure [14.696 psi] ? 100
//   conval::vpr("Pressure (psi)", &pressure, "lf\n");
//   // Pressure (psi) = 100
//
// Typed calls. vpr, vin, ndec and to_text take the address of a variable of
// one of the types above (or a char array, for a string) and check the
// conversion text against its type: a literal text when the call is
// compiled, as std::format checks its format strings:
//
//   double speed = 0;
//   conval::vpr("Speed", &speed, "lf m/s\n");  // does not compile
//
// (the compiler names the_text_names_a_string_not<double>). vpr, ndec
// and to_text hand the library a literal text as it was read when the
// call was compiled, and the library does not read it again: a display
// runs about 10% fewer instructions than with a runtime_text ("lf\n"),
// about 25% fewer for a format, an integer or a char.
// A text known only when the program runs is passed as
// conval::runtime_text(fmt) and checked then: a text that does not fit
// writes the library's error line ("vpr ERROR"; for vin the label, " [",
// then "cf ERROR" when the text names no kind, then "VIN ERROR"), reads
// nothing and stores nothing. Pointers to other types (int on a machine where it is
// not 32 bits, long, unsigned long, long double, bool, signed char...) do
// not compile, with a message naming the type to declare; vin refuses a
// const variable and a string buffer of fewer than 40 characters. A string
// shown by vpr or to_text is read no further than its array. A string may
// also be a std::span<char> (or std::span<const char> to show it): a fixed
// extent is checked when compiled, as an array is; with a dynamic one, vin
// and from_text refuse a span shorter than 40 when they run (reply::refused,
// "VIN ERROR" for vin, nothing read), and vpr and to_text read no further
// than its size.
//
// Untyped calls. The same operations on a void pointer (void* or const
// void*) check only what the text itself says: the kind it names and, with
// "%", the format. The caller's variable must then be of the text's kind.
//
// Failures never reach the caller of vpr as a status: a text of no kind
// (a null text is one, as the empty text is) makes cf write the line
// "cf ERROR", then vpr writes "vpr ERROR" or vin "VIN ERROR", and the
// operation does nothing more. A null variable is refused alike: vpr
// writes "vpr ERROR", vin the label, " [" and "VIN ERROR", and ndec and
// to_text return -1 (ndec 0 for a text without a floating letter). A string kind that
// holds no "s" ("lx", "l", "%lo") names no kind for vpr and vin, though cf
// gives it FK_STRING. A reply that holds no value is replaced by the
// default without a message; the typed vin says which happened.
//
// Numbers are read and written with "." as the decimal point whatever locale
// the program or another thread has set.
//
// None of the operations allocates memory itself (the C library allocates a
// stream's buffer on its first use) or keeps state between calls.
// They use the C standard streams stdout and stdin, or the streams given:
// a vpr line, and a prompt up to its read, reach their stream whole even
// when other threads write at the same time, and a reply is one whole line.
#ifndef CONVAL_CONVAL_H
#define CONVAL_CONVAL_H

#include <conval/cxx20.h>

#ifdef CONVAL_CXX20

#include <conval/checked_text.h>
#include <conval/conval_c.h>
#include <conval/kinds.h>
#include <conval/refusal.h>
#include <conval/text_check.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <type_traits>

namespace conval {

// The kind of a conversion text, by the rule above. A negative result (the
// text names no kind) is returned after the line "cf ERROR" has been
// written on standard output.
inline fkind cf(const char* fmt) { return conval_cf(fmt); }

// What a prompt did. vin stores the default for every outcome but value,
// extra_text and refused (a string keeps its text); from_text stores
// nothing for them. ask stores only value and the default.
enum class reply {
    value = CONVAL_VALUE,                // the reply held a value; it is stored
    defaulted = CONVAL_DEFAULTED,        // the reply was an empty line
    end_of_input = CONVAL_END_OF_INPUT,  // the input had ended before the line
    refused = CONVAL_REFUSED,            // the text names no kind or does not fit; nothing is read or stored
    no_number = CONVAL_NO_NUMBER,        // the line holds no number of the kind ("abc", "inf", a lone sign)
    out_of_range =
        CONVAL_OUT_OF_RANGE,         // the line's number lies outside the variable's type ("70000" for hu)
    read_error = CONVAL_READ_ERROR,  // the read failed, not at the end of input; errno says why
    extra_text = CONVAL_EXTRA_TEXT,  // a value, stored as for value, and more: "12x", "1,000", a string
                                     // cut at 39 characters, a char reply of more than one character
};

namespace detail {

// A variable as the library's entry points take it: its address, the kind
// that its type declares (-1 for an untyped pointer, whose kind the text
// alone decides) and its size in bytes.
struct variable {
    const void* address;
    fkind declared;
    std::size_t size;
};

// The typed calls' entry points into the library, part of its interface:
// the layout of variable is fixed as it stands.
CONVAL_API void display(std::FILE* out, const char* label, variable var, const char* fmt);
CONVAL_API reply prompt(std::FILE* in, std::FILE* out, const char* label, variable var, const char* fmt,
                        double dflt, const char* units);
CONVAL_API reply reply_from_text(const char* reply, variable var, const char* fmt);
CONVAL_API int decimals(variable var, const char* fmt);
CONVAL_API int text_of(variable var, const char* fmt, char* out, std::size_t size);
// A literal text as parse_text read it when the call was compiled, which
// the library does not read again.
CONVAL_API void display(std::FILE* out, const char* label, variable var, const parsed_text& fmt);
CONVAL_API int decimals(variable var, const parsed_text& fmt);
CONVAL_API int text_of(variable var, const parsed_text& fmt, char* out, std::size_t size);
// Those of earlier versions, on the standard streams.
CONVAL_API void display(const char* label, variable var, const char* fmt);
CONVAL_API reply prompt(const char* label, variable var, const char* fmt, double dflt, const char* units);

template <class V>
variable variable_of(V&& var) {
    using T = std::remove_const_t<variable_type<V>>;
    if constexpr (is_span<argument_type<V>>)
        return {static_cast<const void*>(var.data()), FK_STRING, var.size()};
    else
        return {static_cast<const void*>(var), kind_of_variable<T>(), sizeof(T)};
}

// The same, as the C entry points take it.
template <class V>
conval_variable c_variable_of(V&& var) {
    const variable v = variable_of(var);
    return {v.address, v.declared, v.size};
}

// The value that a check of ask gets: a string's text, any other
// variable's value.
template <class T>
using checked_value_t = std::conditional_t<std::is_array_v<T>, const char*, T>;

template <class Check, class T>
concept value_check = std::is_invocable_r_v < const char*,
        Check&, const checked_value_t<T>
& > ;

// Accepts every value.
struct accept_every_value {
    template <class T>
    const char* operator()(const T&) const {
        return nullptr;
    }
};

// Calls the caller's check, kept behind context, with the value that the
// library read.
template <class T, class Check>
const char* call_check(const void* value, void* context) {
    Check& check = *static_cast<Check*>(context);
    if constexpr (std::is_array_v<T>) {
        return check(static_cast<const char*>(value));
    } else {
        T v;
        std::memcpy(&v, value, sizeof v);
        return check(static_cast<const T&>(v));
    }
}

template <class V, class Check>
reply ask_on(std::FILE* in, std::FILE* out, const char* label, V&& var, const char* fmt, double dflt,
             const char* units, Check& check) {
    using T = std::remove_const_t<variable_type<V>>;
    check_stored_variable<variable_type<V>>();
    return static_cast<reply>(conval_fask_typed(in,
                                                out,
                                                label,
                                                c_variable_of(var),
                                                fmt,
                                                dflt,
                                                units,
                                                &call_check<T, Check>,
                                                const_cast<void*>(static_cast<const void*>(&check))));
}

}  // namespace detail

// The fewest decimals, 0 to 9, with which the value formatted by the first
// of "eEfFgG" in fmt reads back to within 1e-9 of it; 10 when none does.
// Writes nothing. The typed call takes a float or a double, and gives -1
// for a runtime_text that does not fit it.
template <class V>
requires(!detail::untyped_pointer<V>) int ndec(V&& var, const detail::literal_of_t<V>& fmt) {
    detail::check_ndec_variable<V>();
    return detail::decimals(detail::variable_of(var), fmt.get());
}

template <class V>
requires(!detail::untyped_pointer<V>) int ndec(V&& var, runtime_text fmt) {
    detail::check_ndec_variable<V>();
    return detail::decimals(detail::variable_of(var), detail::checked_runtime_text<V>(fmt));
}

// Untyped: value points to a float when fmt is of kind FK_FLOAT, else to a
// double. A text without any of "eEfFgG" gives 0 and the value is not read.
template <class V>
requires detail::untyped_pointer<V>
int ndec(V value, const char* fmt) { return conval_ndec(value, fmt); }

// Writes "label = " (nothing for an empty or null label), the value's text,
// and a line feed when fmt holds one that the text lacks.
//
// A floating value whose text holds an "e" or "E" (an exponent, or a unit
// such as "deg") is shown in engineering notation: a mantissa of at least
// 1 and below 1000 with the fewest decimals that represent it (which may
// round it up to 1000: 999.9999999999 shows as "1,000 E0"), a blank, "E"
// and an exponent that is a multiple of 3, then the text that follows the
// conversion in fmt ("le" shows 0.000123 as "123 E-6"). The caller's flags,
// width and precision are dropped, and so is any text before a "%". Zero
// shows as "0 E0"; infinities and not-a-number keep their plain text. The
// exponent is looked for in the value's whole text, before any cut.
//
// The integer digits of FK_INT to FK_DOUBLE values are grouped in threes
// with "," ("1,234,567.5"); a sign, blanks and the text around the number
// are left as they are. Text after the conversion, such as a unit, may hold
// digits and points ("lf m2", "ld 1/min."): only the number is grouped.
//
// Without "%" in fmt a floating value gets the decimals that ndec finds
// ("lf" shows 2.5 as 2.5 and 2.0/3 as 0.666666667), and anything after the
// conversion letter follows the value ("lf kPa\n").
//
// With "%" fmt is a printf format for the one value. It must hold exactly
// one conversion (besides "%%"), of a letter for the kind's type: c or an
// integer letter (d, i, o, u, x, X) for FK_CHAR, s for FK_STRING, an integer
// letter for FK_SHORT to FK_ULONG, one of "eEfFgG" for FK_FLOAT and
// FK_DOUBLE; the flags "-+ #0" where C allows them, a width and a precision
// as digits (no "*"), no "%n". A length modifier decides the width of what
// is printed, as on the 16-bit machine: hh 8 bits, h and none 16, l 32, ll
// and L 64; for floating letters L prints a long double, none or l a double.
// A format that does not fit writes the line "vpr ERROR" and nothing else.
//
// A value's text of more than 511 characters (a width of 600, or a long
// string) is cut there, or before a UTF-8 character that the cut would
// split; a grouped number is grouped whole first. The label is written
// whole.
template <class V>
requires(!detail::untyped_pointer<V>) void vpr(const char* label, V&& var,
                                               const detail::literal_of_t<V>& fmt) {
    detail::display(stdout, label, detail::variable_of(var), fmt.get());
}

template <class V>
requires(!detail::untyped_pointer<V>) void vpr(const char* label, V&& var, runtime_text fmt) {
    detail::display(stdout, label, detail::variable_of(var), detail::checked_runtime_text<V>(fmt));
}

// Untyped: value points to the variable of fmt's kind; for FK_STRING it is
// the text.
template <class V>
requires detail::untyped_pointer<V>
void vpr(const char* label, V value, const char* fmt) { conval_vpr(label, value, fmt); }

// The same on another stream: the same bytes, the line written whole under
// out's lock. A null out writes nothing.
template <class V>
requires(!detail::untyped_pointer<V>) void vpr(std::FILE* out, const char* label, V&& var,
                                               const detail::literal_of_t<V>& fmt) {
    detail::display(out, label, detail::variable_of(var), fmt.get());
}

template <class V>
requires(!detail::untyped_pointer<V>) void vpr(std::FILE* out, const char* label, V&& var, runtime_text fmt) {
    detail::display(out, label, detail::variable_of(var), detail::checked_runtime_text<V>(fmt));
}

template <class V>
requires detail::untyped_pointer<V>
void vpr(std::FILE* out, const char* label, V value, const char* fmt) { conval_fvpr(out, label, value, fmt); }

// Prompts for one value and stores it in var.
//
// The prompt is the label, " [", the default as vpr shows it with fmt, then
// " unit] ? " (or "] ? " for an empty or null unit), and standard output is
// flushed before the reply is read. A unit is shown with at most 34
// characters, fewer where the cut would split a UTF-8 character.
//
// The reply is one line of standard input; a line ending in CR LF is one
// line. Only its first 39 characters count (fewer where the cut would split
// a UTF-8 character), and the rest of that line is read and dropped. A read
// that a signal interrupts, or one that finds a non-blocking input empty,
// goes on with the same line: it waits, holding the stream's lock, until
// the input is readable, and leaves the stream's error flag as it stood.
// Any other failure gives the default, leaves the error flag set for the
// caller and errno saying why, and reads and drops what the stream still
// gives of the line it broke, so that a later prompt reads its own line.
// After the end of input the stream stays at its end: a later prompt meets
// it at once unless the caller clears it (clearerr). A number is read after leading blanks: for the integer
// kinds an optional sign and decimal digits, for FK_FLOAT and FK_DOUBLE an
// optional sign, digits with an optional point and an optional exponent
// ("inf", "nan" and "0x1A" are no such number, or only its 0). FK_CHAR takes
// the first character of the reply. The number ends at the first character
// that cannot continue it. When the reply holds no number, or one outside
// the range of var's type, var receives dflt; a number too small for a
// float or double to hold becomes zero.
//
// dflt is brought to the variable's type first: truncated toward zero and
// cut to the variable's low 8, 16 or 32 bits for the integer kinds (-1 shows
// as 65535 for FK_USHORT and FK_UINT; a default that is not a number or lies
// beyond the range of a 64-bit integer gives 0), rounded to the nearest float
// for FK_FLOAT.
//
// For FK_STRING var is the caller's buffer of at least 40 characters holding
// a text: the prompt shows that text, no unit, and a reply that is not empty
// replaces it; an empty reply leaves it unchanged.
//
// The typed call returns what happened; a typed text that does not fit, as
// one of no kind, writes the label, " [" and "VIN ERROR" and returns
// reply::refused. The untyped call returns nothing; with a "%" format that
// does not fit, it shows "vpr ERROR" in place of the default and still
// reads the reply.
template <class V>
requires(!detail::untyped_pointer<V>) reply
    vin(const char* label, V&& var, detail::text_of_t<V> fmt, double dflt, const char* units) {
    detail::check_stored_variable<detail::variable_type<V>>();
    return detail::prompt(stdin, stdout, label, detail::variable_of(var), fmt.get(), dflt, units);
}

template <class V>
requires std::is_same_v<V, void*>
void vin(const char* label, V var, const char* fmt, double dflt, const char* units) {
    conval_vin(label, var, fmt, dflt, units);
}

// The same on other streams: the prompt on out, flushed before the reply is
// read from in, each whole under its stream's lock. A null stream is
// refused: nothing is written, read or stored. The untyped call returns
// what happened too.
template <class V>
requires(!detail::untyped_pointer<V>) reply vin(std::FILE* in, std::FILE* out, const char* label, V&& var,
                                                detail::text_of_t<V> fmt, double dflt, const char* units) {
    detail::check_stored_variable<detail::variable_type<V>>();
    return detail::prompt(in, out, label, detail::variable_of(var), fmt.get(), dflt, units);
}

template <class V>
requires std::is_same_v<V, void*> reply vin(std::FILE* in, std::FILE* out, const char* label, V var,
                                            const char* fmt, double dflt, const char* units) {
    return static_cast<reply>(conval_fvin(in, out, label, var, fmt, dflt, units));
}

// The reply that a text holds, read by exactly the rules of vin: the line up
// to the text's first line feed (or its end), cut at 39 characters, its
// number form and the range of var's type. Writes nothing, stores only a
// value (a string only a reply that is not empty), and returns what vin
// would have returned for that line: value, extra_text (the value is
// stored), defaulted for an empty line, no_number, out_of_range or refused;
// end_of_input for a null reply. units is the prompt's unit (none when null
// or empty), which may follow the number.
template <class V>
requires(!detail::untyped_pointer<V>) reply
    from_text(const char* reply_text, V&& var, detail::text_of_t<V> fmt, const char* units = nullptr) {
    detail::check_stored_variable<detail::variable_type<V>>();
    return static_cast<reply>(
        conval_from_text_typed(reply_text, detail::c_variable_of(var), fmt.get(), units));
}

template <class V>
requires std::is_same_v<V, void*> reply from_text(const char* reply_text, V var, const char* fmt,
                                                  const char* units = nullptr) {
    return static_cast<reply>(conval_from_text_units(reply_text, var, fmt, units));
}

// The prompt for new programs: the prompt of vin, then a reply read in every
// form that vpr writes, asked for again until it is a value that check
// accepts, an empty line or the end of input.
//
// A reply may be what vpr shows for a value of the variable's type, with
// blanks around: digits grouped in threes as the display groups them
// ("4,700", "-1,234,567.5", not "1,00"), or not grouped at all;
// engineering notation for a float or a double ("4.7 E3", "4.7E3",
// "123 E-6"), and "inf", "-inf", "nan" as the display writes them; the
// words of fmt around its conversion ("25.5 kPa" for "lf kPa"); then the
// unit. An integer is read in the base of its conversion ("%x", "%o") and
// as the low bits that the conversion wrote of it ("ffff" is -1 for "%x d").
// Whatever vpr shows for a value with fmt in at most 39 characters, ask
// reads back as a value that vpr shows the same way. A char is one
// character of one byte, blanks around it dropped (a line of blanks is a
// blank), or its number where fmt shows it as one; a string is the line,
// up to 39 characters, as vin takes it (the words of a format around its
// "%s" become part of it).
//
// A line that holds no number, a number out of the range of var's type,
// more than such a value (text after it, or more than 39 characters), or a
// value that check refuses gets one line on out, the reply in quotes and
// why, and the prompt again:
//
//   Count [7] ? 12x
//   '12x': "x" after the value
//   Count [7] ? 1,200
//
// check, where given, is called with the value (a string's text as a
// const char*) and returns a null pointer to accept it, or a short reason,
// which the line gives after the reply. An empty line stores the default (a
// string keeps its text) and returns defaulted, the end of input the
// default and end_of_input, a failed read the default and read_error;
// the default is not checked. Returns value when a value is stored,
// refused, as vin, for a text that does not fit.
template <class V, class Check = detail::accept_every_value>
requires(!detail::untyped_pointer<V> &&
         detail::value_check<Check, std::remove_const_t<detail::variable_type<V>>>) reply
    ask(const char* label, V&& var, detail::text_of_t<V> fmt, double dflt, const char* units,
        Check&& check = {}) {
    return detail::ask_on(stdin, stdout, label, var, fmt.get(), dflt, units, check);
}

// The same on other streams, as vin takes them.
template <class V, class Check = detail::accept_every_value>
requires(!detail::untyped_pointer<V> &&
         detail::value_check<Check, std::remove_const_t<detail::variable_type<V>>>) reply
    ask(std::FILE* in, std::FILE* out, const char* label, V&& var, detail::text_of_t<V> fmt, double dflt,
        const char* units, Check&& check = {}) {
    return detail::ask_on(in, out, label, var, fmt.get(), dflt, units, check);
}

// The reply that a text holds, read as ask reads a line (its first line,
// cut at 39 characters), without writing anything: value, stored, when the
// text is wholly a value ("1,000 psi" for "lf" and the unit "psi"), else
// defaulted, no_number, out_of_range, extra_text, end_of_input for a null
// text, or refused; nothing is stored for them.
template <class V>
requires(!detail::untyped_pointer<V>) reply
    ask_from_text(const char* reply_text, V&& var, detail::text_of_t<V> fmt, const char* units = nullptr) {
    detail::check_stored_variable<detail::variable_type<V>>();
    return static_cast<reply>(
        conval_ask_from_text_typed(reply_text, detail::c_variable_of(var), fmt.get(), units));
}

// The text that vpr writes after its label (with the line feed it adds),
// into out, without writing anything on standard output: snprintf's
// contract, at most size - 1 characters and a NUL, the whole length
// returned. -1, and an empty out, for a text that does not fit the value.
template <class V>
requires(!detail::untyped_pointer<V>) int to_text(V&& var, const detail::literal_of_t<V>& fmt, char* out,
                                                  std::size_t size) {
    return detail::text_of(detail::variable_of(var), fmt.get(), out, size);
}

template <class V>
requires(!detail::untyped_pointer<V>) int to_text(V&& var, runtime_text fmt, char* out, std::size_t size) {
    return detail::text_of(detail::variable_of(var), detail::checked_runtime_text<V>(fmt), out, size);
}

template <class V>
requires detail::untyped_pointer<V>
int to_text(V value, const char* fmt, char* out, std::size_t size) {
    return conval_to_text(value, fmt, out, size);
}

}  // namespace conval

#endif  // CONVAL_CXX20

#endif
