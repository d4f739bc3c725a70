#include "display_form.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "display_text.h"
#include "reply_tail.h"
#include "scan.h"
#include "variable_bytes.h"

namespace conval::detail {

namespace {

const char* digits_end(const char* p, const char* end) {
    while (p < end && is_digit(*p)) ++p;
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

bool is_group(const char* p, const char* end) {
    return end - p >= 4 && p[0] == ',' && is_digit(p[1]) && is_digit(p[2]) && is_digit(p[3]) &&
           (end - p == 4 || !is_digit(p[4]));
}

// Integer digits, grouped in threes as the display groups them or not at
// all; the commas are dropped. A comma that does not start a group of
// three ends the number, as in "1,00".
const char* copy_integer_digits(const char* p, const char* end, number_copy& out) {
    const char* q = digits_end(p, end);
    out.add(p, q);
    if (q == p || q - p > 3) return q;
    for (; is_group(q, end); q += 4) out.add(q + 1, q + 4);
    return q;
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

// The number at p into value; where it ends, or p when there is none.
const char* read_number(const char* p, const char* end, fkind kind, void* value, scanned& s) {
    number_copy copy;
    const char* q = p;
    const bool negative = q < end && *q == '-';
    if (q < end && (*q == '+' || *q == '-')) copy.add(*q++);
    const bool floating = is_floating_kind(kind);
    if (floating) {
        if (const char* special = read_special(q, end, negative, kind, value); special != q) {
            s = scanned::value;
            return special;
        }
    }
    const char* r = copy_integer_digits(q, end, copy);
    bool digits = r != q;
    if (floating && r < end && *r == '.') {
        const char* fraction = digits_end(r + 1, end);
        if (digits || fraction != r + 1) {
            copy.add(r, fraction);
            r = fraction;
            digits = true;
        }
    }
    if (!digits) return p;
    if (floating) r = copy_exponent(r, end, copy);
    const char* scanned_end = nullptr;
    s = scan_value(copy.text, kind, value, scanned_end);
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
    if (units == nullptr) return p;
    const words unit{units, units + shown_unit_length(units), false};
    return skip_blanks(skip_words(p, end, unit), end);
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

// How far from the value that a reply's digits read as the display's own
// text of a nearby value may lie, in steps of the value's type: the
// display rounds to the fewest decimals within its tolerance, so that the
// digits of a value at the tolerance's edge (or of a float's engineering
// mantissa) read back as a value one to a few steps away that it shows
// with a decimal fewer. Neighbours within this many steps covered every
// such text in millions of random values of each kind.
constexpr int settle_steps = 32;

// Moves a floating value read from the display's own text, begin to end,
// to the nearest value that the display shows as that text, where the
// value read is shown otherwise: what vpr shows, ask reads back as a value
// that vpr shows the same way.
template <class T>
void settle_on_shown(void* value, const parsed_text& t, const char* begin, const char* end) {
    const T x = load<T>(value);
    if (!std::isfinite(x)) return;
    const auto shows_the_reply = [&](T w) {
        char text[text_size];
        const std::size_t n = display_text(text, t, {&w, t.kind, sizeof w});
        return n != no_text && same_text(text, n, begin, end);
    };
    if (shows_the_reply(x)) return;
    T up = x;
    T down = x;
    for (int i = 0; i < settle_steps; ++i) {
        up = std::nextafter(up, std::numeric_limits<T>::infinity());
        down = std::nextafter(down, -std::numeric_limits<T>::infinity());
        for (const T w : {up, down}) {
            if (shows_the_reply(w)) return store(value, w);
        }
    }
}

form_read read_number_form(const char* line, const char* end, const parsed_text& t, const char* units,
                           void* value) {
    const char* p = skip_blanks(skip_words(skip_blanks(line, end), end, prefix_words(t)), end);
    scanned s = scanned::no_number;
    const char* after = read_number(p, end, t.kind, value, s);
    if (after == p) return {reply::no_number, p};
    const char* shown_end = skip_suffix(after, end, t);
    const char* rest = skip_unit(shown_end, end, units);
    if (rest != end) return {reply::extra_text, rest};
    if (s != scanned::value) return {reply::out_of_range, end};
    if (t.kind == FK_FLOAT) settle_on_shown<float>(value, t, skip_blanks(line, end), shown_end);
    if (t.kind == FK_DOUBLE) settle_on_shown<double>(value, t, skip_blanks(line, end), shown_end);
    return {reply::value, end};
}

// One character, with the blanks of a width around it; a line of blanks is
// a blank.
form_read read_char_form(const char* line, const char* end, const parsed_text& t, const char* units,
                         void* value) {
    const char* p = skip_blanks(line, end);
    if (end - line == 1 || p == end) {
        store(value, end - line == 1 ? *line : ' ');
        return {reply::value, end};
    }
    p = skip_blanks(skip_words(p, end, prefix_words(t)), end);
    if (p == end) return {reply::extra_text, line};
    const char c = *p++;
    const char* rest = skip_tail(p, end, t, units);
    if (rest != end) return {reply::extra_text, p};
    store(value, c);
    return {reply::value, end};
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
    if (t.kind == FK_CHAR) return read_char_form(line, end, t, units, value);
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
