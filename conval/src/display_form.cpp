#include "display_form.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

#include "display_text.h"
#include "reply_tail.h"
#include "scan.h"
#include "variable_bytes.h"
#include "whole_characters.h"

namespace conval::detail {

namespace {

bool is_digit_in(char c, int base) {
    if (base == 8) return c >= '0' && c <= '7';
    if (base == 16) return is_digit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
    return is_digit(c);
}

const char* digits_end(const char* p, const char* end, int base = 10) {
    while (p < end && is_digit_in(*p, base)) ++p;
    return p;
}

// A number as vin's scan reads it, copied out of a reply: never longer
// than the reply.
struct number_copy {
    char text[reply_size] = {};
    std::size_t n = 0;

    void add(const char* begin, const char* end) {
        for (; begin < end && n + 1 < sizeof text; ++begin) text[n++] = *begin;
    }
    void add(char c) { add(&c, &c + 1); }
};

bool is_group(const char* p, const char* end, int base) {
    return end - p >= 4 && p[0] == ',' && is_digit_in(p[1], base) && is_digit_in(p[2], base) &&
           is_digit_in(p[3], base) && (end - p == 4 || !is_digit_in(p[4], base));
}

// Integer digits, grouped in threes as the display groups them or not at
// all; the commas are dropped. A comma that does not start a group of
// three ends the number, as in "1,00".
const char* copy_integer_digits(const char* p, const char* end, number_copy& out, int base = 10) {
    const char* q = digits_end(p, end, base);
    out.add(p, q);
    if (q == p || q - p > 3) return q;
    for (; is_group(q, end, base); q += 4) out.add(q + 1, q + 4);
    return q;
}

// How an integer conversion writes its value: in the base of its letter,
// the low bits that its length modifier names, as a signed number for d
// and i and an unsigned one for the others.
struct integer_form {
    int base = 10;
    int bits = 16;
    bool is_signed = true;
};

integer_form integer_form_of(const parsed_text& t) {
    const conversion& conv = t.parts.conv;
    const char l = conv.letter;
    return {l == 'o' ? 8 : l == 'x' || l == 'X' ? 16 : 10, integer_bits(conv.len), l == 'd' || l == 'i'};
}

// Whether the text shows a char as a number ("%d" shows 'A' as 65).
bool shows_char_as_number(const parsed_text& t) {
    return t.fault == text_fault::none && is_integer_letter(t.parts.conv.letter);
}

// The integer that the digits stand for, as the conversion wrote it, into
// the variable of the kind: a number that the conversion cannot have
// written, or whose low bits no value of the variable's type has, is out
// of range. A value of either sign may write the same low bits ("%hx"
// shows 40000 and -25536 alike as 9c40): the one of the letter's sign is
// taken where the variable holds it.
scanned store_integer(const number_copy& copy, const integer_form& form, fkind kind, void* value) {
    const char* p = copy.text;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(p, copy.text + copy.n, magnitude, form.base);
    if (ec != std::errc{} || end != copy.text + copy.n) return scanned::out_of_range;
    const std::uint64_t sign_bit = std::uint64_t{1} << (form.bits - 1);
    const std::uint64_t most = !form.is_signed ? sign_bit + (sign_bit - 1)
                               : negative      ? sign_bit
                                               : sign_bit - 1;
    if (magnitude > most || (negative && !form.is_signed && magnitude != 0)) return scanned::out_of_range;
    const std::uint64_t mask = sign_bit + (sign_bit - 1);
    const std::uint64_t low = (negative ? 0 - magnitude : magnitude) & mask;
    const auto as_signed = static_cast<std::int64_t>((low ^ sign_bit) - sign_bit);  // sign-extended
    return visit_kind(kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_integral_v<T>) {
            constexpr auto min = static_cast<std::int64_t>(std::numeric_limits<T>::min());
            constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
            const bool holds_signed =
                as_signed >= min && (as_signed < 0 || static_cast<std::uint64_t>(as_signed) <= max);
            const bool holds_unsigned = low <= max;
            if (holds_unsigned && (!form.is_signed || !holds_signed))
                store(value, static_cast<T>(low));
            else if (holds_signed)
                store(value, static_cast<T>(as_signed));
            else
                return scanned::out_of_range;
            return scanned::value;
        } else {
            return scanned::no_number;
        }
    });
}

// An exponent as engineering notation writes it (" E3") or as one types it
// ("e3", "E-6"): one blank at most before its letter, and digits after.
const char* copy_exponent(const char* p, const char* end, number_copy& out) {
    const char* q = p;
    if (q < end && *q == ' ') ++q;
    if (q == end || (*q != 'e' && *q != 'E')) return p;
    const char* sign = ++q;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    const char* digits = digits_end(q, end);
    if (digits == q) return p;
    out.add('e');
    out.add(sign, digits);
    return digits;
}

bool starts_with_word(const char* p, const char* end, const char* word) {
    for (; *word != '\0'; ++p, ++word) {
        if (p == end || (*p | 0x20) != *word) return false;
    }
    return true;
}

// "inf" and "nan", in either case, as printf writes an infinity and a
// not-a-number; the sign goes with them.
const char* read_special(const char* p, const char* end, bool negative, fkind kind, void* value) {
    const bool infinite = starts_with_word(p, end, "inf");
    if (!infinite && !starts_with_word(p, end, "nan")) return p;
    visit_kind(kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_floating_point_v<T>) {
            const T magnitude =
                infinite ? std::numeric_limits<T>::infinity() : std::numeric_limits<T>::quiet_NaN();
            store(value, std::copysign(magnitude, negative ? T{-1} : T{1}));
        }
    });
    return p + 3;
}

// Hexadecimal digits, which the display groups where decimal digits fall
// among them ("1,234ab"): a comma between two of them is dropped.
const char* copy_hexadecimal_digits(const char* p, const char* end, number_copy& out) {
    const char* q = digits_end(p, end, 16);
    out.add(p, q);
    while (q != p && end - q >= 2 && q[0] == ',' && is_digit_in(q[1], 16)) {
        const char* next = digits_end(q + 1, end, 16);
        out.add(q + 1, next);
        q = next;
    }
    return q;
}

// An integer as the text's conversion writes it; through a void pointer a
// format that does not fit its kind reads decimal digits, as vin does.
const char* read_integer(const char* p, const char* end, const parsed_text& t, void* value, number_copy& copy,
                         scanned& s) {
    if (t.fault != text_fault::none) {
        const char* r = copy_integer_digits(p, end, copy);
        const char* scanned_end = nullptr;
        if (r != p) s = scan_value(copy.text, t.kind, value, scanned_end);
        return r;
    }
    const integer_form form = integer_form_of(t);
    const char* q = p;
    // The "0x" of "#", where digits follow it; the grouping may have put a
    // comma after its 0, which is a digit to it ("0,X17D").
    if (form.base == 16) {
        const char* x = end - q >= 2 && q[0] == '0' && q[1] == ',' ? q + 2 : q + 1;
        if (end - x >= 2 && q[0] == '0' && (x[0] | 0x20) == 'x' && is_digit_in(x[1], 16)) q = x + 1;
    }
    const char* r = form.base == 16 ? copy_hexadecimal_digits(q, end, copy)
                                    : copy_integer_digits(q, end, copy, form.base);
    if (r == q) return p;
    s = store_integer(copy, form, t.kind, value);
    return r;
}

// The number at p into value; where it ends, or p when there is none.
const char* read_number(const char* p, const char* end, const parsed_text& t, void* value, scanned& s) {
    number_copy copy;
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (q < end && (*q == '+' || *q == '-')) copy.add(*q++);
    if (!is_floating_kind(t.kind)) {
        const char* r = read_integer(q, end, t, value, copy, s);
        return r == q ? p : r;
    }
    if (const char* special = read_special(q, end, negative, t.kind, value); special != q) {
        s = scanned::value;
        return special;
    }
    const char* r = copy_integer_digits(q, end, copy);
    bool digits = r != q;
    if (r < end && *r == '.') {
        const char* fraction = digits_end(r + 1, end);
        if (digits || fraction != r + 1) {
            copy.add(r, fraction);
            r = fraction;
            digits = true;
        }
    }
    if (!digits) return p;
    r = copy_exponent(r, end, copy);
    const char* scanned_end = nullptr;
    s = scan_value(copy.text, t.kind, value, scanned_end);
    return r;
}

// The words around the conversion, which the text holds only where it
// fits its kind (an untyped prompt still reads a reply for a format that
// does not); a bare text has none before its conversion.
words prefix_words(const parsed_text& t) {
    if (!t.is_format || t.fault != text_fault::none) return {t.text, t.text, false};
    return {t.parts.prefix, t.parts.prefix_end, true};
}

words suffix_words(const parsed_text& t) {
    if (t.fault != text_fault::none) return {t.text, t.text, false};
    return {t.parts.suffix, t.parts.suffix_end, t.is_format};
}

// Past the words that the display writes after a value, with the blanks
// around them.
const char* skip_suffix(const char* p, const char* end, const parsed_text& t) {
    return skip_blanks(skip_words(skip_blanks(p, end), end, suffix_words(t)), end);
}

// Past the unit that the prompt shows, and the blanks after it.
const char* skip_unit(const char* p, const char* end, const char* units) {
    return skip_blanks(skip_words(p, end, unit_words(units)), end);
}

const char* skip_tail(const char* p, const char* end, const parsed_text& t, const char* units) {
    return skip_unit(skip_suffix(p, end, t), end, units);
}

// Whether the text, blanks and line feeds around it taken off, is the
// reply's from begin to end, its blanks taken off too.
bool same_text(const char* text, std::size_t n, const char* begin, const char* end) {
    const char* b = text;
    const char* e = text + n;
    while (b < e && is_blank(*b)) ++b;
    while (e > b && is_blank(e[-1])) --e;
    while (end > begin && is_blank(end[-1])) --end;
    return e - b == end - begin && std::memcmp(b, begin, static_cast<std::size_t>(e - b)) == 0;
}

// Whether the display shows the integer or char read as the reply, from
// begin to end, writes it.
bool shows_as_typed(const void* value, const parsed_text& t, const char* begin, const char* end) {
    char text[text_size];
    const std::size_t size =
        visit_kind(t.kind, [](auto tag) { return sizeof(typename decltype(tag)::type); });
    const std::size_t n = display_text(text, t, {value, t.kind, size});
    return n != no_text && same_text(text, n, begin, end);
}

// How far from the value that a reply's digits read as the display's own
// text of a nearby value may lie, in steps of the value's type: the
// display rounds to the fewest decimals within its tolerance, so that the
// digits of a value at the tolerance's edge (or of a float's engineering
// mantissa) read back as a value one to a few steps away that it shows
// with a decimal fewer. Neighbours within this many steps covered every
// such text in millions of random values of each kind.
constexpr int settle_steps = 32;

// The nearest value to x, within settle_steps steps either way, that shows.
template <class T, class Shows>
bool settle_near(T x, void* value, Shows shows) {
    T up = x;
    T down = x;
    for (int i = 0; i < settle_steps; ++i) {
        up = std::nextafter(up, std::numeric_limits<T>::infinity());
        down = std::nextafter(down, -std::numeric_limits<T>::infinity());
        for (const T w : {up, down}) {
            if (shows(w)) {
                store(value, w);
                return true;
            }
        }
    }
    return false;
}

// Moves a floating value read from the display's own text, begin to end,
// to the nearest value that the display shows as that text, where the
// value read is shown otherwise: what vpr shows, ask reads back as a value
// that vpr shows the same way. Where no near value shows so, one a
// tolerance away may: a "g" text that no decimals within the tolerance
// represent is written with ten significant digits, of which it drops the
// zeros ("lg" shows -120.000000001 as -120, and -120 itself as -120 E0).
// Whether the value shows as the text, in the end.
template <class T>
bool settle_on_shown(void* value, const parsed_text& t, const char* begin, const char* end) {
    const T x = load<T>(value);
    const auto shows_the_reply = [&](T w) {
        char text[text_size];
        const std::size_t n = display_text(text, t, {&w, t.kind, sizeof w});
        return n != no_text && same_text(text, n, begin, end);
    };
    if (shows_the_reply(x) || !std::isfinite(x)) return shows_the_reply(x);
    if (settle_near(x, value, shows_the_reply)) return true;
    const auto tolerance = static_cast<T>(decimals_tolerance);
    for (const T near : {x - tolerance, x + tolerance}) {
        if (shows_the_reply(near)) return store(value, near), true;
        if (settle_near(near, value, shows_the_reply)) return true;
    }
    return false;
}

// The number from p on, the words and unit after it, as a whole value.
// shown tells whether the display shows the value as the reply, from
// begin on, writes it.
form_read read_number_at(const char* p, const char* begin, const char* end, const parsed_text& t,
                         const char* units, void* value, bool& shown) {
    scanned s = scanned::no_number;
    shown = false;
    const char* after = read_number(p, end, t, value, s);
    if (after == p) return {reply::no_number, p};
    const char* shown_end = skip_suffix(after, end, t);
    const char* rest = skip_unit(shown_end, end, units);
    if (rest != end) return {reply::extra_text, rest};
    if (s != scanned::value) return {reply::out_of_range, end};
    if (t.kind == FK_FLOAT)
        shown = settle_on_shown<float>(value, t, begin, shown_end);
    else if (t.kind == FK_DOUBLE)
        shown = settle_on_shown<double>(value, t, begin, shown_end);
    else
        shown = shows_as_typed(value, t, begin, shown_end);
    return {reply::value, end};
}

// The words before a conversion are optional, and engineering notation
// leaves them out ("1%le" shows 12345 as 12.345 E3): where the reply reads
// as a value both with them and without, the reading that the display
// shows as typed is taken.
form_read read_number_form(const char* line, const char* end, const parsed_text& t, const char* units,
                           void* value) {
    const char* start = skip_blanks(line, end);
    const char* after_words = skip_blanks(skip_words(start, end, prefix_words(t)), end);
    bool shown = false;
    if (after_words == start) return read_number_at(start, start, end, t, units, value, shown);
    const form_read bare = read_number_at(start, start, end, t, units, value, shown);
    if (bare.status == reply::value && shown) return bare;
    return read_number_at(after_words, start, end, t, units, value, shown);
}

// The bytes of the UTF-8 character that starts at p; one for a byte that
// starts none.
const char* character_end(const char* p, const char* end) {
    const std::size_t length = character_length(p, static_cast<std::size_t>(end - p));
    return p + (length > 0 ? length : 1);
}

// Whether a cut at "at" splits a UTF-8 character of the text from begin to
// end: one that starts up to three bytes before it and goes on past it.
bool splits_character(const char* begin, const char* at, const char* end) {
    for (std::ptrdiff_t back = 1; back <= 3 && back <= at - begin; ++back) {
        const char* start = at - back;
        if ((static_cast<unsigned char>(*start) & 0xC0) != 0x80)
            return character_length(start, static_cast<std::size_t>(end - start)) >
                   static_cast<std::size_t>(back);
    }
    return false;
}

// One character, with the words of the text around it and the blanks of a
// width: what is left between them, blanks taken off, is the character;
// blanks alone are the one that is no space (printf pads with spaces), or
// a space.
form_read read_char_form(const char* line, const char* end, const parsed_text& t, const char* units,
                         void* value) {
    if (end - line == 1) {
        store(value, *line);
        return {reply::value, end};
    }
    const char* after_prefix = skip_words(skip_blanks(line, end), end, prefix_words(t));
    const char* b = after_prefix != skip_blanks(line, end) ? after_prefix : line;
    // The unit, then the words after the conversion, where a character is
    // left before them: a line that is only the unit is the character.
    const char* e = end;
    for (const words& w : {unit_words(units), suffix_words(t)}) {
        // Nor does a unit split a character: it goes from a continuation
        // byte of UTF-8 only where no byte of a character stands before it.
        const char* before = strip_words_at_end(b, e, w);
        if (before == b) continue;
        if (!splits_character(b, before, e)) e = before;
    }
    if (b == e) return {reply::extra_text, b};
    const char* core = skip_blanks(b, e);
    const char* core_end = e;
    while (core_end > core && is_blank(core_end[-1])) --core_end;
    if (core == core_end) {
        // A blank char, padded by spaces: the blank that is no space, if any.
        const char* c = b;
        while (c < e && *c == ' ') ++c;
        store(value, c < e ? *c : ' ');
        return {reply::value, end};
    }
    const char* c_end = character_end(core, core_end);
    if (c_end == core_end && c_end - core == 1) {
        store(value, *core);
        return {reply::value, end};
    }
    if (c_end == core_end) return {reply::extra_text, core_end, "more than one byte"};
    return {reply::extra_text, skip_tail(c_end, end, t, units)};
}

// The line whole, as vin takes it; a NUL in it would cut it.
form_read read_string_form(const char* line, const char* end, void* value) {
    const std::size_t n = strnlen(line, static_cast<std::size_t>(end - line));
    if (line + n != end) return {reply::extra_text, line + n};
    std::memcpy(value, line, n + 1);
    return {reply::value, end};
}

}  // namespace

form_read read_display_form(const reply_line& read, const char* line, const parsed_text& t, const char* units,
                            void* value) {
    if (read.cut) return {reply::extra_text, nullptr};
    const char* end = line + read.length;
    if (t.kind == FK_STRING) return read_string_form(line, end, value);
    if (t.kind == FK_CHAR && !shows_char_as_number(t)) return read_char_form(line, end, t, units, value);
    return read_number_form(line, end, t, units, value);
}

void store_value(void* var, const void* value, fkind kind) {
    visit_kind(kind, [var, value](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_array_v<T>)
            std::memcpy(var, value, std::strlen(static_cast<const char*>(value)) + 1);
        else
            std::memcpy(var, value, sizeof(T));
    });
}

}  // namespace conval::detail
