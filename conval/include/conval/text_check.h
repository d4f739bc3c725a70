// What a conversion text names and whether it can display a value: the
// rules of cf and of the display's formats, as constant expressions, so that
// the library applies them when it runs and the typed calls when they are
// compiled.
#ifndef CONVAL_TEXT_CHECK_H
#define CONVAL_TEXT_CHECK_H

#include <conval/cxx20.h>

#ifdef CONVAL_CXX20

#include <conval/kinds.h>

namespace conval::detail {

inline constexpr char floating_letters[] = "eEfFgG";
inline constexpr char integer_letters[] = "diouxX";
inline constexpr char flag_letters[] = "-+ #0";

// The first character of text that is one of set, or nullptr.
constexpr const char* find_any(const char* text, const char* set) {
    for (; *text != '\0'; ++text) {
        for (const char* s = set; *s != '\0'; ++s) {
            if (*text == *s) return text;
        }
    }
    return nullptr;
}

constexpr bool holds_any(const char* text, const char* set) { return find_any(text, set) != nullptr; }

constexpr bool holds(const char* text, char c) {
    const char set[2] = {c, '\0'};
    return c != '\0' && holds_any(text, set);
}

constexpr bool is_one_of(char c, const char* set) {
    for (; *set != '\0'; ++set) {
        if (c == *set) return true;
    }
    return false;
}

// The floating conversion letter: the first of "eEfFgG" in the text.
constexpr const char* floating_letter(const char* text) { return find_any(text, floating_letters); }

// cf's rule. Each test asks only whether such a letter stands anywhere in
// the text, trailing words and line feeds included; a later test adjusts
// what an earlier one decided. One pass finds every letter.
constexpr fkind classify(const char* fmt) {
    bool c = false, s = false, d_or_i = false, u = false, floating = false, h = false, l_or_L = false;
    for (const char* p = fmt; *p != '\0'; ++p) {
        switch (*p) {
            case 'c': c = true; break;
            case 's': s = true; break;
            case 'd':
            case 'i': d_or_i = true; break;
            case 'u': u = true; break;
            case 'h': h = true; break;
            case 'l':
            case 'L': l_or_L = true; break;
            default: floating = floating || is_one_of(*p, floating_letters);
        }
    }
    if (c) return FK_CHAR;
    if (s) return FK_STRING;
    int kind = -1;
    if (d_or_i) kind = FK_INT;
    if (u) kind = FK_UINT;
    if (floating) kind = FK_FLOAT;
    if (h) kind -= 2;
    if (l_or_L) kind += kind == FK_FLOAT ? 1 : 2;
    return static_cast<fkind>(kind);
}

// Whether a text that classifies as kind names a variable at all. A string
// must be named by an "s": "lx", "l" and "%lo" come out as FK_STRING by the
// kind arithmetic alone, and a text or a prompt written through an integer
// variable would run past it.
constexpr bool names_a_kind(const char* fmt, fkind kind) {
    return is_kind(kind) && (kind != FK_STRING || holds(fmt, 's'));
}

enum class length { none, hh, h, l, ll, L };

// A width or precision beyond this already runs far past the text buffer,
// so capping it there cuts the same text; it also keeps printf from
// producing millions of characters for nothing.
inline constexpr int max_field = 4095;

// One conversion: "%", flags, width, precision, length modifier, letter.
// A width or precision that the conversion does not give.
inline constexpr int no_field = -1;

struct conversion {
    char flags[sizeof flag_letters] = {};  // each at most once
    int width = no_field;
    int precision = no_field;
    length len = length::none;
    char letter = 0;
};

// A format split at its one conversion. The literal texts still hold "%%".
struct format {
    const char* prefix = "";  // from here up to prefix_end
    const char* prefix_end = prefix;
    conversion conv;
    const char* suffix = "";  // after the conversion letter, to the end
};

constexpr int read_field(const char*& p) {
    int n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (n <= max_field) n = n * 10 + (*p - '0');
    }
    return n > max_field ? max_field : n;
}

constexpr length read_length(const char*& p) {
    if (p[0] == 'h' && p[1] == 'h') return p += 2, length::hh;
    if (p[0] == 'h') return p += 1, length::h;
    if (p[0] == 'l' && p[1] == 'l') return p += 2, length::ll;
    if (p[0] == 'l') return p += 1, length::l;
    if (p[0] == 'L') return p += 1, length::L;
    return length::none;
}

// Reads the conversion that follows a "%" at p; false when it is not one.
constexpr bool parse_conversion(const char*& p, conversion& conv) {
    // Member by member: a whole temporary copied in costs a stall in
    // reading back its narrow stores as one wide load.
    for (char& f : conv.flags) f = '\0';
    conv.width = conv.precision = no_field;
    conv.len = length::none;
    conv.letter = 0;
    std::size_t flags = 0;
    for (; *p != '\0' && is_one_of(*p, flag_letters); ++p) {
        if (!is_one_of(*p, conv.flags)) conv.flags[flags++] = *p;
    }
    if (*p >= '0' && *p <= '9') conv.width = read_field(p);
    if (*p == '.') {
        ++p;
        conv.precision = read_field(p);
    }
    conv.len = read_length(p);
    if (*p == '\0') return false;
    conv.letter = *p++;
    return true;
}

// Splits a printf format; false unless it holds exactly one conversion.
constexpr bool parse_format(const char* fmt, format& out) {
    int conversions = 0;
    for (const char* p = fmt; *p != '\0';) {
        if (*p != '%') {
            ++p;
        } else if (p[1] == '%') {
            p += 2;
        } else {
            if (++conversions > 1) return false;
            out.prefix = fmt;
            out.prefix_end = p++;
            if (!parse_conversion(p, out.conv)) return false;
            out.suffix = p;
        }
    }
    return conversions == 1;
}

constexpr bool is_lower_case(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_integer_letter(char c) { return c != '\0' && is_one_of(c, integer_letters); }
constexpr bool is_floating_letter(char c) { return c != '\0' && is_one_of(c, floating_letters); }

// C defines "#" only for o, x, X and the floating letters, and "0" only for
// the numeric letters.
constexpr bool flags_defined(const conversion& conv) {
    if (is_one_of('#', conv.flags) && !is_one_of(conv.letter, "oxX") && !is_floating_letter(conv.letter))
        return false;
    if (is_one_of('0', conv.flags) && !is_integer_letter(conv.letter) && !is_floating_letter(conv.letter))
        return false;
    return true;
}

// Whether the conversion prints the one argument that the kind passes: the
// char promoted to int, the text, an integer, or a double.
constexpr bool fits_kind(const conversion& conv, fkind kind) {
    if (!flags_defined(conv)) return false;
    if (kind == FK_CHAR && conv.letter == 'c') return conv.len == length::none && conv.precision < 0;
    if (kind == FK_STRING) return conv.letter == 's' && conv.len == length::none;
    if (is_floating_kind(kind))
        return is_floating_letter(conv.letter) &&
               (conv.len == length::none || conv.len == length::l || conv.len == length::L);
    return is_integer_letter(conv.letter);
}

// Why a text cannot serve a variable.
enum class text_fault {
    none,
    no_kind,      // cf gives no kind (a null or empty text among them), or a string kind without an "s"
    other_kind,   // it names a kind whose variable is of another type than the declared one
    bad_format,   // it is no display format for its kind
    no_variable,  // the variable is a null pointer, which no text serves (known only at run time)
};

// A conversion text read once, at an operation's entry: what every later
// step of the operation needs to know of it.
struct parsed_text {
    const char* text = "";  // the caller's text; "" for a null one
    fkind kind = -1;        // cf's kind
    text_fault fault = text_fault::no_kind;
    bool is_format = false;        // it holds a "%": a printf format for the one value
    bool line_feed = false;        // it holds a line feed, which the display's line ends with
    const char* letter = nullptr;  // the floating conversion letter, if it holds one
    format parts;                  // its conversion and the texts around it, where it fits
    bool e_around = false;         // an "e" or "E" in those texts: a floating value goes to engineering
};

constexpr bool holds_e_around(const format& parts) {
    for (const char* p = parts.prefix; p < parts.prefix_end; ++p) {
        if (*p == 'e' || *p == 'E') return true;
    }
    return holds_any(parts.suffix, "eE");
}

// The conversion that a text without "%" stands for: a floating kind takes
// its letter from the text, the text after it following the value; any
// other kind is the conversion that "%" and the text make.
constexpr bool parse_bare_conversion(const parsed_text& t, format& parts) {
    if (is_floating_kind(t.kind)) {
        parts.conv.letter = *t.letter;
        parts.suffix = t.letter + 1;
        return true;
    }
    const char* p = t.text;
    if (!parse_conversion(p, parts.conv)) return false;
    parts.suffix = p;
    return true;
}

// Reads fmt against a variable of the declared kind; a declared kind below
// zero (a variable behind a void pointer) lets the text alone decide.
constexpr parsed_text parse_text(const char* fmt, fkind declared) {
    parsed_text t;
    if (fmt != nullptr) t.text = fmt;
    t.kind = classify(t.text);
    t.letter = floating_letter(t.text);
    t.is_format = holds(t.text, '%');
    t.line_feed = holds(t.text, '\n');
    if (!names_a_kind(t.text, t.kind)) return t;
    if (declared >= 0 && !same_variable(t.kind, declared)) {
        t.fault = text_fault::other_kind;
        return t;
    }
    const bool parsed = t.is_format ? parse_format(t.text, t.parts) : parse_bare_conversion(t, t.parts);
    t.fault = parsed && fits_kind(t.parts.conv, t.kind) ? text_fault::none : text_fault::bad_format;
    if (t.fault == text_fault::none) t.e_around = holds_e_around(t.parts);
    return t;
}

}  // namespace conval::detail

#endif  // CONVAL_CXX20

#endif
