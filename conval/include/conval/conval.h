// conval: console values.
//
// Four operations that prompt for and display one scalar value on the
// console, the type of the value named by a printf-style conversion text
// such as "lf", "%8.3e" or "hu".
//
//   cf    classifies a conversion text into a format kind;
//   ndec  finds the fewest decimals (0 to 9, else 10) whose text of a float
//         or double reads back to within 1e-9;
//   vpr   writes "label = value" (or the value alone for an empty label) on
//         standard output;
//   vin   writes "label [default unit] ? ", reads one line of standard input
//         and stores the value it holds, or the default when it holds none.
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
// Every character of a conversion text counts when it is classified: "lf kPa"
// is a double shown with the unit kPa, but "lf psi" holds an "s" and is a
// string. A text without "%" lets the display choose the decimals of a
// floating value; a text with "%" is a printf format used as it stands.
//
// Example:
//
//   #include <conval/conval.h>
//
//   double pressure = 0;
//   conval::vin("Pressure", &pressure, "lf", 14.696, "psi");
//   // Pressure [14.696 psi] ? 100
//   conval::vpr("Pressure", &pressure, "lf psi\n");
//   // Pressure = 100 psi
//
// Failures never reach the caller as a status: a text of no kind makes cf
// write the line "cf ERROR", then vpr writes "vpr ERROR" or vin "VIN ERROR",
// and the operation does nothing more. A reply that holds no value is
// replaced by the default without a message.
//
// Numbers are read and written with "." as the decimal point whatever locale
// the program has set.
//
// None of the operations allocates memory or keeps state between calls.
// They use the C standard streams stdout and stdin.
#ifndef CONVAL_CONVAL_H
#define CONVAL_CONVAL_H

#include <cstdint>

namespace conval {

// Format kind: the type of the caller's variable; negative when a conversion
// text names no kind.
using fkind = std::int8_t;

inline constexpr fkind FK_CHAR = 0;
inline constexpr fkind FK_STRING = 1;
inline constexpr fkind FK_SHORT = 2;
inline constexpr fkind FK_USHORT = 3;
inline constexpr fkind FK_INT = 4;
inline constexpr fkind FK_UINT = 5;
inline constexpr fkind FK_LONG = 6;
inline constexpr fkind FK_ULONG = 7;
inline constexpr fkind FK_FLOAT = 8;
inline constexpr fkind FK_DOUBLE = 9;

// The kind of a conversion text, decided by which letters it holds anywhere:
// "c" gives FK_CHAR and "s" FK_STRING at once; otherwise "d" or "i" gives
// FK_INT, "u" FK_UINT, any of "eEfFgG" FK_FLOAT; then "h" subtracts 2, and
// "l" or "L" adds 1 to FK_FLOAT and 2 to anything else. A negative result
// (the text names no kind) is returned after the line "cf ERROR" has been
// written on standard output.
fkind cf(const char* fmt);

// The fewest decimals, 0 to 9, with which the value formatted by the first
// of "eEfFgG" in fmt reads back to within 1e-9 of it; 10 when none does.
// value points to a float when fmt is of kind FK_FLOAT, else to a double.
// A text without any of those letters gives 0 and the value is not read.
int ndec(const void* value, const char* fmt);

// Writes "label = " (nothing for an empty label), the value's text, and a
// line feed when fmt holds one that the text lacks.
//
// A floating value whose text holds an "e" or "E" (an exponent, or a unit
// such as "deg") is shown in engineering notation: a mantissa from 1 to
// below 1000 with the fewest decimals that represent it, a blank, "E" and
// an exponent that is a multiple of 3, then the text that follows the
// conversion in fmt ("le" shows 0.000123 as "123 E-6"). The caller's flags,
// width and precision are dropped, and so is any text before a "%". Zero
// shows as "0 E0"; infinities and not-a-number keep their plain text.
//
// The integer digits of FK_INT to FK_DOUBLE values are grouped in threes
// with "," ("1,234,567.5"); a sign, blanks and the text around the number
// are left as they are. Text after the conversion, such as a unit, may hold
// digits and points ("lf m2", "ld 1/min."): only the number is grouped. Mind
// that every letter of it counts for the kind: "lf m/s" holds an "s" and
// names a string.
//
// Without "%" in fmt a floating value gets the decimals that ndec finds
// ("lf" shows 2.5 as 2.5 and 2.0/3 as 0.666666667), and anything after the
// conversion letter follows the value ("lf m/s\n").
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
// value points to the variable of fmt's kind; for FK_STRING it is the text.
// A value's text of more than 511 characters (a width of 600, say) is cut
// there.
void vpr(const char* label, const void* value, const char* fmt);

// Prompts for one value and stores it through var.
//
// The prompt is the label, " [", the default as vpr shows it with fmt, then
// " unit] ? " (or "] ? " for an empty unit), and standard output is flushed
// before the reply is read. A unit is shown with at most 34 characters.
//
// The reply is one line of standard input; a line ending in CR LF is one
// line. Only its first 39 characters count, and the rest of that line is
// read and dropped. A number is read after leading blanks: for the integer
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
void vin(const char* label, void* var, const char* fmt, double dflt,
         const char* units);

}  // namespace conval

#endif
