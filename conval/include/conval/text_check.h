// What a conversion text names and whether it can display a value: the
// rules of cf and of the display's formats, as constant expressions, so that
// the library applies them when it runs and the typed calls when they are
// compiled.
#ifndef CONVAL_TEXT_CHECK_H
#define CONVAL_TEXT_CHECK_H

#include <conval/cxx20.h>

#ifdef CONVAL_CXX20

#include <conval/kinds.h>

#include <array>

namespace conval::detail {

inline constexpr char floating_letters[] = "eEfFgG";
inline constexpr char integer_letters[] = "diouxX";
inline constexpr char flag_letters[] = "-+ #0";

// A set of characters as a table, so that a test of a character against
// it is one look, whatever the set.
class char_set {
public:
    constexpr explicit char_set(const char* set) {
        for (; *set != '\0'; ++set) in_[static_cast<unsigned char>(*set)] = true;
    }
    constexpr bool holds(char c) const { return in_[static_cast<unsigned char>(c)]; }

private:
    bool in_[256] = {};
};

inline constexpr char_set floating_set{floating_letters};
inline constexpr char_set integer_set{integer_letters};
inline constexpr char_set flag_set{flag_letters};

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

constexpr bool is_floating_letter(char c) { return floating_set.holds(c); }

// What one pass over a text finds: which of cf's letters it holds, its
// floating conversion letter (the first of "eEfFgG"), and whether it holds
// a "%" or a line feed. Each character's part is looked up in a table.
enum letter_bit : unsigned {
    letter_c = 1u << 0,
    letter_s = 1u << 1,
    letter_d_or_i = 1u << 2,
    letter_u = 1u << 3,
    letter_h = 1u << 4,
    letter_l_or_L = 1u << 5,
    letter_percent = 1u << 6,
    letter_line_feed = 1u << 7,
    letter_floating = 1u << 8,
    letter_e = 1u << 9,  // "e" or "E", one of the floating letters
};

inline constexpr auto letter_bits = [] {
    std::array<unsigned, 256> bits{};
    auto set = [&bits](char c, unsigned bit) { bits[static_cast<unsigned char>(c)] |= bit; };
    set('c', letter_c);
    set('s', letter_s);
    set('d', letter_d_or_i);
    set('i', letter_d_or_i);
    set('u', letter_u);
    set('h', letter_h);
    set('l', letter_l_or_L);
    set('L', letter_l_or_L);
    set('%', letter_percent);
    set('\n', letter_line_feed);
    for (const char* f = floating_letters; *f != '\0'; ++f) set(*f, letter_floating);
    set('e', letter_e);
    set('E', letter_e);
    return bits;
}();

struct text_letters {
    unsigned bits = 0;
    const char* floating = nullptr;
    const char* first_e = nullptr;  // the first "e" or "E", and the last
    const char* last_e = nullptr;
    const char* end = nullptr;  // the text's NUL

    constexpr bool has(letter_bit bit) const { return (bits & bit) != 0; }
};

constexpr text_letters letters_of(const char* fmt) {
    text_letters t;
    const char* p = fmt;
    for (; *p != '\0'; ++p) {
        const unsigned bits = letter_bits[static_cast<unsigned char>(*p)];
        if ((bits & letter_floating) != 0) {
            if (t.floating == nullptr) t.floating = p;
            if ((bits & letter_e) != 0) {
                if (t.first_e == nullptr) t.first_e = p;
                t.last_e = p;
            }
        }
        t.bits |= bits;
    }
    t.end = p;
    return t;
}

// cf's rule. Each test asks only whether such a letter stands anywhere in
// the text, trailing words and line feeds included; a later test adjusts
// what an earlier one decided.
constexpr fkind kind_of_letters(const text_letters& t) {
    if (t.has(letter_c)) return FK_CHAR;
    if (t.has(letter_s)) return FK_STRING;
    int kind = -1;
    if (t.has(letter_d_or_i)) kind = FK_INT;
    if (t.has(letter_u)) kind = FK_UINT;
    if (t.has(letter_floating)) kind = FK_FLOAT;
    if (t.has(letter_h)) kind -= 2;
    if (t.has(letter_l_or_L)) kind += kind == FK_FLOAT ? 1 : 2;
    return static_cast<fkind>(kind);
}

constexpr fkind classify(const char* fmt) { return kind_of_letters(letters_of(fmt)); }

// Whether a text that classifies as kind names a variable at all. A string
// must be named by an "s": "lx", "l" and "%lo" come out as FK_STRING by the
// kind arithmetic alone, and a text or a prompt written through an integer
// variable would run past it.
constexpr bool names_a_kind(const text_letters& t, fkind kind) {
    return is_kind(kind) && (kind != FK_STRING || t.has(letter_s));
}

enum class length { none, hh, h, l, ll, L };

// Bits of the type that a length modifier names for an integer letter, with
// the widths of the 16-bit machine: int is 16 bits, long 32.
constexpr int integer_bits(length len) {
    switch (len) {
        case length::hh: return 8;
        case length::l: return 32;
        case length::ll:
        case length::L: return 64;
        default: return 16;
    }
}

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
    const char* suffix = "";  // after the conversion letter, up to suffix_end
    const char* suffix_end = suffix;
};

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr int read_field(const char*& p) {
    int n = 0;
    for (; is_digit(*p); ++p) {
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
    for (; flag_set.holds(*p); ++p) {
        if (!is_one_of(*p, conv.flags)) conv.flags[flags++] = *p;
    }
    if (is_digit(*p)) conv.width = read_field(p);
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
constexpr bool is_integer_letter(char c) { return integer_set.holds(c); }

// C defines "#" only for o, x, X and the floating letters, and "0" only for
// the numeric letters.
constexpr bool flags_defined(const conversion& conv) {
    if (conv.flags[0] == '\0') return true;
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
// step of the operation needs to know of it. A typed call with a literal
// text hands it to the library as its header parsed it when compiled
// (display, decimals, text_of), so its layout, and that of format and conversion,
// is part of the library's interface as it stands, as variable's is; and
// so is what parse_text puts in it.
struct parsed_text {
    const char* text = "";  // the caller's text; "" for a null one
    fkind kind = -1;        // cf's kind
    text_fault fault = text_fault::no_kind;
    bool is_format = false;        // it holds a "%": a printf format for the one value
    bool line_feed = false;        // it holds a line feed, which the display's line ends with
    const char* letter = nullptr;  // the floating conversion letter, if it holds one
    format parts;                  // its conversion and the texts around it, where it fits
    bool e_around = false;         // for a floating kind, an "e" or "E" in those texts: engineering notation
};

// Whether the characters from begin to end hold an "e" or "E": one look at
// each, where a search for either of two takes two.
constexpr bool holds_e(const char* begin, const char* end) {
    for (const char* p = begin; p != end; ++p) {
        if (*p == 'e' || *p == 'E') return true;
    }
    return false;
}

// Whether the texts around the conversion hold an "e" or "E", from where
// the look at each character found the first and the last. A text without
// "%" has nothing before its conversion.
constexpr bool holds_e_around(const parsed_text& t, const text_letters& letters) {
    const format& parts = t.parts;
    if (t.is_format && letters.first_e != nullptr && letters.first_e < parts.prefix_end) return true;
    return letters.last_e != nullptr && letters.last_e >= parts.suffix;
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
    const text_letters letters = letters_of(t.text);
    t.kind = kind_of_letters(letters);
    t.letter = letters.floating;
    t.is_format = letters.has(letter_percent);
    t.line_feed = letters.has(letter_line_feed);
    if (!names_a_kind(letters, t.kind)) return t;
    if (declared >= 0 && !same_variable(t.kind, declared)) {
        t.fault = text_fault::other_kind;
        return t;
    }
    const bool parsed = t.is_format ? parse_format(t.text, t.parts) : parse_bare_conversion(t, t.parts);
    t.fault = parsed && fits_kind(t.parts.conv, t.kind) ? text_fault::none : text_fault::bad_format;
    if (t.fault != text_fault::none) return t;
    t.parts.suffix_end = letters.end;
    if (is_floating_kind(t.kind)) t.e_around = holds_e_around(t, letters);
    return t;
}

}  // namespace conval::detail

#endif  // CONVAL_CXX20

#endif
