#include "ask_reference.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#include "reference.h"

namespace {

using conval::fkind;

bool digit(char c) { return c >= '0' && c <= '9'; }

bool has(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

template <class T>
std::string bytes_of(T v) {
    return {reinterpret_cast<const char*>(&v), sizeof v};
}

std::size_t skip_blanks(const std::string& s, std::size_t i) {
    while (i < s.size() && is_blank(s[i])) ++i;
    return i;
}

// Past the words at i, where the line holds them there; i where it does not
// or the words are only blanks.
std::size_t skip_words(const std::string& line, std::size_t i, const std::string& words) {
    const std::string w = trimmed(words);
    if (!w.empty() && line.compare(i, w.size(), w) == 0) return i + w.size();
    return i;
}

// The unit as the prompt shows it: at most 34 bytes, fewer where the cut
// would split a UTF-8 character.
std::string shown_unit(const std::string& units) {
    return units.substr(0, whole_characters_cut(units, conval::unit_max));
}

// Where what follows a value begins: past blanks, the conversion's words
// after the value, blanks, the unit and blanks, each where it is there.
std::size_t past_tail(const std::string& line, std::size_t i, const text_words& words,
                      const std::string& units) {
    i = skip_blanks(line, i);
    if (const std::size_t w = skip_words(line, i, words.suffix); w != i) i = skip_blanks(line, w);
    return skip_blanks(line, skip_words(line, i, shown_unit(units)));
}

std::string without_percent_doubled(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return out;
}

// Past a printf conversion's flags, width, precision and length at i; the
// letter is at the result.
std::size_t past_conversion_fields(std::string_view fmt, std::size_t i) {
    while (i < fmt.size() && has("-+ #0", fmt[i])) ++i;
    while (i < fmt.size() && digit(fmt[i])) ++i;
    if (i < fmt.size() && fmt[i] == '.') {
        ++i;
        while (i < fmt.size() && digit(fmt[i])) ++i;
    }
    if (fmt.compare(i, 2, "hh") == 0 || fmt.compare(i, 2, "ll") == 0) return i + 2;
    if (i < fmt.size() && has("hlL", fmt[i])) return i + 1;
    return i;
}

// The bits that the length modifier of the conversion whose fields start
// at i prints, as on the 16-bit machine: hh 8, h and none 16, l 32, ll and
// L 64.
int length_bits(std::string_view fmt, std::size_t i) {
    while (i < fmt.size() && has("-+ #0", fmt[i])) ++i;
    while (i < fmt.size() && digit(fmt[i])) ++i;
    if (i < fmt.size() && fmt[i] == '.') {
        ++i;
        while (i < fmt.size() && digit(fmt[i])) ++i;
    }
    if (fmt.compare(i, 2, "hh") == 0) return 8;
    if (fmt.compare(i, 2, "ll") == 0 || fmt.compare(i, 1, "L") == 0) return 64;
    if (fmt.compare(i, 1, "l") == 0) return 32;
    return 16;
}

// The length of the UTF-8 character of more than one byte at i, whole
// within s; 0 where there is none.
std::size_t utf8_length_at(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) {
        return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
    };
    const unsigned lead = at(0);
    const auto follows = [&](std::size_t k, unsigned low, unsigned high) {
        return at(k) >= low && at(k) <= high;
    };
    if (lead >= 0xc2 && lead <= 0xdf) return follows(1, 0x80, 0xbf) ? 2 : 0;
    if (lead >= 0xe0 && lead <= 0xef) {
        const unsigned low = lead == 0xe0 ? 0xa0 : 0x80;
        const unsigned high = lead == 0xed ? 0x9f : 0xbf;
        return follows(1, low, high) && follows(2, 0x80, 0xbf) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        const unsigned low = lead == 0xf0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xf4 ? 0x8f : 0xbf;
        return follows(1, low, high) && follows(2, 0x80, 0xbf) && follows(3, 0x80, 0xbf) ? 4 : 0;
    }
    return 0;
}

// The precision of the conversion whose fields start at i; -1 for none.
int precision_of(std::string_view fmt, std::size_t i) {
    while (i < fmt.size() && has("-+ #0", fmt[i])) ++i;
    while (i < fmt.size() && digit(fmt[i])) ++i;
    if (i >= fmt.size() || fmt[i] != '.') return -1;
    int precision = 0;
    for (++i; i < fmt.size() && digit(fmt[i]) && precision < 1000; ++i)
        precision = precision * 10 + (fmt[i] - '0');
    return precision;
}

bool equal_ignoring_case(const std::string& s, std::size_t i, const char* word) {
    for (std::size_t k = 0; word[k] != '\0'; ++k) {
        if (i + k >= s.size()) return false;
        char c = s[i + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[k]) return false;
    }
    return true;
}

bool digit_in(char c, int base) {
    if (base == 16) return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    return c >= '0' && c < static_cast<char>('0' + base);
}

// The number of a numeric kind at i: a sign, digits of the base ungrouped
// or grouped as "d{1,3}(,ddd)+" (a hexadecimal one after an optional
// "0x"), and for a floating kind a fraction, an exponent (one blank
// allowed before its letter) or the words inf and nan. Gives the end and
// the number without its grouping (nor its "0x"), or i when there is none.
std::size_t read_number(const std::string& line, std::size_t i, bool floating, int base,
                        std::string& number) {
    number.clear();
    std::size_t p = i;
    if (p < line.size() && (line[p] == '+' || line[p] == '-')) number += line[p++];
    if (floating && (equal_ignoring_case(line, p, "inf") || equal_ignoring_case(line, p, "nan"))) {
        number += line.substr(p, 3);
        return p + 3;
    }
    if (base == 16 && p + 2 < line.size() && line[p] == '0' && (line[p + 1] == 'x' || line[p + 1] == 'X') &&
        digit_in(line[p + 2], 16))
        p += 2;
    std::size_t digits = 0;
    const std::size_t run_start = p;
    while (p < line.size() && digit_in(line[p], base)) number += line[p++], ++digits;
    // Groups of exactly three after a first run of one to three digits.
    if (digits >= 1 && p - run_start <= 3) {
        while (p + 3 < line.size() && line[p] == ',' && digit_in(line[p + 1], base) &&
               digit_in(line[p + 2], base) && digit_in(line[p + 3], base) &&
               !(p + 4 < line.size() && digit_in(line[p + 4], base))) {
            number += line.substr(p + 1, 3);
            p += 4;
            digits += 3;
        }
    }
    if (floating && p < line.size() && line[p] == '.') {
        std::size_t q = p + 1;
        std::size_t fraction = 0;
        while (q < line.size() && digit(line[q])) ++q, ++fraction;
        if (digits + fraction > 0) {
            number += line.substr(p, q - p);
            digits += fraction;
            p = q;
        }
    }
    if (digits == 0) {
        number.clear();
        return i;
    }
    if (floating) {
        std::size_t e = p;
        if (e < line.size() && line[e] == ' ') ++e;
        if (e < line.size() && (line[e] == 'e' || line[e] == 'E')) {
            std::size_t q = e + 1;
            if (q < line.size() && (line[q] == '+' || line[q] == '-')) ++q;
            const std::size_t exponent_digits = q;
            while (q < line.size() && digit(line[q])) ++q;
            if (q > exponent_digits) {
                number += line.substr(e, q - e);
                p = q;
            }
        }
    }
    return p;
}

__extension__ typedef __int128 wide;

// Whether n is a number that the conversion writes for some value of the
// variable: a conversion narrower than the variable writes any number of
// its width; a wider one the variable's values extended (by sign for a
// signed variable) and read in its own signedness.
bool written_by_conversion(wide n, const text_words& w, int var_bits, bool var_signed) {
    const wide one = 1;
    const int b = w.bits;
    if (b < var_bits)
        return w.signed_conversion ? n >= -(one << (b - 1)) && n < (one << (b - 1))
                                   : n >= 0 && n < (one << b);
    const wide half = one << (var_bits - 1);
    if (var_signed) {
        if (w.signed_conversion) return n >= -half && n < half;
        return (n >= 0 && n < half) || (n >= (one << b) - half && n < (one << b));
    }
    if (!w.signed_conversion || b > var_bits) return n >= 0 && n < (one << var_bits);
    return n >= -half && n < half;
}

// Reads the ungrouped number into the variable of kind; false when it lies
// outside the type's range.
bool number_value(fkind kind, const text_words& words, const std::string& number, std::string& value) {
    const c_locale_scope c;
    return conval::visit_kind(kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_floating_point_v<T>) {
            errno = 0;
            const T v = std::is_same_v<T, float> ? static_cast<T>(std::strtof(number.c_str(), nullptr))
                                                 : static_cast<T>(std::strtod(number.c_str(), nullptr));
            if (errno == ERANGE && std::isinf(v)) return false;
            value = bytes_of(v);
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            // An integer stands for the low bits of what its conversion wrote.
            const bool negative = number[0] == '-';
            const std::string digits = number[0] == '-' || number[0] == '+' ? number.substr(1) : number;
            errno = 0;
            const unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, words.base);
            if (errno == ERANGE) return false;
            const wide n = negative ? -static_cast<wide>(magnitude) : static_cast<wide>(magnitude);
            if (!written_by_conversion(n, words, static_cast<int>(sizeof(T) * 8), std::is_signed_v<T>))
                return false;
            // The number where the variable holds it, else the low bits
            // that the conversion names ("-1" for "%hhd" in an unsigned
            // short is 255).
            const int var_bits = static_cast<int>(sizeof(T) * 8);
            const bool holds = n >= static_cast<wide>(std::numeric_limits<T>::min()) &&
                               n <= static_cast<wide>(std::numeric_limits<T>::max());
            std::uint64_t bits = static_cast<std::uint64_t>(n);
            if (!holds && words.bits < var_bits) bits &= (std::uint64_t{1} << words.bits) - 1;
            value = bytes_of(static_cast<T>(bits));
            return true;
        } else {
            return false;
        }
    });
}

// The char that a run of blanks shows: the blank other than a space that a
// width pads with spaces, else a space.
char blank_of(const std::string& s, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        if (s[i] != ' ') return s[i];
    }
    return ' ';
}

ask_reading read_char(const text_words& words, const ask_line& line, const std::string& units) {
    const std::string& s = line.text;
    ask_reading r;
    r.status = conval::reply::value;
    if (s.size() == 1) {
        r.value = s;
        return r;
    }
    std::size_t p = skip_blanks(s, 0);
    if (p == s.size()) {
        r.value = std::string(1, blank_of(s, 0, s.size()));
        r.blank_beside_others = r.value[0] != ' ';
        return r;
    }
    // A blank char is the blanks after the words before the conversion, or
    // at the line's start, with nothing but the words after it, the unit
    // and blanks to follow.
    const std::size_t after_words = skip_words(s, p, words.prefix);
    const std::size_t blanks_from = after_words != p ? after_words : 0;
    p = skip_blanks(s, after_words);
    if (p > blanks_from && (p == s.size() || past_tail(s, p, words, units) == s.size())) {
        r.value = std::string(1, blank_of(s, blanks_from, p));
        r.blank_beside_others = true;
        return r;
    }
    if (p == s.size()) {
        // The words alone: what follows which char is open.
        r.status = conval::reply::extra_text;
        r.rest_known = false;
        return r;
    }
    const std::size_t length = std::max<std::size_t>(utf8_length_at(s, p), 1);
    r.lone_high_byte = length == 1 && static_cast<unsigned char>(s[p]) >= 0x80;
    const std::size_t tail = past_tail(s, p + length, words, units);
    if (tail == s.size()) {
        if (length == 1) {
            r.value = std::string(1, s[p]);
            return r;
        }
        r.more_than_one_byte = true;
    }
    r.status = conval::reply::extra_text;
    r.rest = s.substr(tail);
    r.rest_after_char = s.substr(p + length);
    std::size_t continued = p + 1;
    while (continued < s.size() && (static_cast<unsigned char>(s[continued]) & 0xc0) == 0x80) ++continued;
    r.rest_past_continuations = s.substr(continued);
    r.tail_past_continuations = past_tail(s, continued, words, units) == s.size();
    return r;
}

ask_reading read_string(const ask_line& line) {
    ask_reading r;
    if (const std::size_t nul = line.text.find('\0'); nul != std::string::npos) {
        r.status = conval::reply::extra_text;
        r.rest = line.text.substr(nul);
        return r;
    }
    r.status = conval::reply::value;
    r.value = line.text;
    return r;
}

ask_reading read_numeric(fkind kind, const text_words& words, const ask_line& line,
                         const std::string& units) {
    const std::string& s = line.text;
    const bool floating = conval::is_floating_kind(kind);
    ask_reading r;
    // How the display groups hexadecimal digits (from after the last
    // decimal digit, a comma only after one) leaves open which commas a
    // reply may hold.
    r.undecided = words.base == 16 && s.find(',') != std::string::npos;
    const std::size_t first = skip_blanks(s, 0);
    std::size_t p = skip_blanks(s, skip_words(s, first, words.prefix));
    std::string number;
    const std::size_t after = read_number(s, p, floating, floating ? 10 : words.base, number);
    if (after == p) {
        r.status = conval::reply::no_number;
        return r;
    }
    std::size_t shown_end = after;
    if (const std::size_t q = skip_blanks(s, after), w = skip_words(s, q, words.suffix); w != q)
        shown_end = w;
    const std::size_t rest = past_tail(s, after, words, units);
    if (rest != s.size()) {
        r.status = conval::reply::extra_text;
        r.rest = s.substr(rest);
        return r;
    }
    if (!number_value(kind, words, number, r.value)) {
        r.status = conval::reply::out_of_range;
        return r;
    }
    r.status = conval::reply::value;
    r.number = number;
    r.shown = s.substr(first, shown_end - first);
    return r;
}

// The steps between two values of a floating type, by their bits.
template <class T>
long long steps_between(T a, T b) {
    using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    auto ordered = [](T v) {
        U u;
        std::memcpy(&u, &v, sizeof u);
        const U sign = U{1} << (sizeof(U) * 8 - 1);
        return (u & sign) != 0 ? static_cast<long long>(-static_cast<long long>(u & ~sign))
                               : static_cast<long long>(u);
    };
    const long long d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

}  // namespace

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::size_t whole_characters_cut(std::string_view text, std::size_t most) {
    if (text.size() <= most) return text.size();
    for (std::size_t i = 0; i < most;) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = utf8_length_at(text, i);
        // A character that the text's end cuts short is one as far as it
        // goes: it would be whole with continuation bytes after the end.
        for (std::size_t n = text.size() - i + 1; n <= 4 && length == 0; ++n) {
            std::string whole(text.substr(i));
            whole.append(n - whole.size(), '\x80');
            if (utf8_length_at(whole, 0) == n) length = n;
        }
        if (length == 0) return most;  // not UTF-8: cut where the count ends
        if (i + length > most) return i;
        i += length;
    }
    return most;
}

std::string shown_as_typed(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out += u < 0x20 || u == 0x7f ? '?' : c;
    }
    return out;
}

std::string trimmed(std::string_view text) {
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && is_blank(text[b])) ++b;
    while (e > b && is_blank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

fkind kind_by_letters(std::string_view fmt) {
    if (has(fmt, 'c')) return conval::FK_CHAR;
    if (has(fmt, 's')) return conval::FK_STRING;
    int kind = -1;
    if (has(fmt, 'd') || has(fmt, 'i')) kind = conval::FK_INT;
    if (has(fmt, 'u')) kind = conval::FK_UINT;
    if (fmt.find_first_of("eEfFgG") != std::string_view::npos) kind = conval::FK_FLOAT;
    if (has(fmt, 'h')) kind -= 2;
    if (has(fmt, 'l') || has(fmt, 'L')) kind += kind == conval::FK_FLOAT ? 1 : 2;
    return static_cast<fkind>(kind >= conval::FK_CHAR && kind <= conval::FK_DOUBLE ? kind : -1);
}

bool names_a_kind(std::string_view fmt) {
    const fkind kind = kind_by_letters(fmt);
    return kind >= 0 && (kind != conval::FK_STRING || has(fmt, 's'));
}

bool same_type(fkind a, fkind b) {
    // The variable of each kind: char, char[40], int16, uint16, int16,
    // uint16, int32, uint32, float, double.
    constexpr int type_of[] = {0, 1, 2, 3, 2, 3, 4, 5, 6, 7};
    return a >= 0 && b >= 0 && a <= conval::FK_DOUBLE && b <= conval::FK_DOUBLE && type_of[a] == type_of[b];
}

text_words words_of(std::string_view fmt, fkind kind) {
    text_words w;
    const bool floating = conval::is_floating_kind(kind);
    std::size_t suffix = 0;
    std::size_t conversion_start = std::string_view::npos;
    std::string_view prefix;
    if (has(fmt, '%')) {
        for (std::size_t i = 0; i < fmt.size(); ++i) {
            if (fmt[i] != '%') continue;
            if (i + 1 < fmt.size() && fmt[i + 1] == '%') {
                ++i;
                continue;
            }
            prefix = fmt.substr(0, i);
            conversion_start = i + 1;
            w.precision = precision_of(fmt, i + 1);
            const std::size_t letter = past_conversion_fields(fmt, i + 1);
            w.letter = letter < fmt.size() ? fmt[letter] : '\0';
            suffix = letter + 1;
            break;
        }
    } else if (floating) {
        const std::size_t letter = fmt.find_first_of("eEfFgG");
        w.letter = fmt[letter];
        suffix = letter + 1;
    } else {
        conversion_start = 0;
        w.precision = precision_of(fmt, 0);
        const std::size_t letter = past_conversion_fields(fmt, 0);
        w.letter = letter < fmt.size() ? fmt[letter] : '\0';
        suffix = letter + 1;
    }
    if (conversion_start != std::string_view::npos) w.bits = length_bits(fmt, conversion_start);
    w.base = w.letter == 'o' ? 8 : w.letter == 'x' || w.letter == 'X' ? 16 : 10;
    w.signed_conversion = w.letter == 'd' || w.letter == 'i';
    const std::string_view after = suffix <= fmt.size() ? fmt.substr(suffix) : std::string_view{};
    w.prefix = without_percent_doubled(prefix);
    w.suffix = has(fmt, '%') ? without_percent_doubled(after) : std::string(after);
    w.engineering = floating && (prefix.find_first_of("eE") != std::string_view::npos ||
                                 after.find_first_of("eE") != std::string_view::npos);
    return w;
}

ask_line next_ask_line(std::string_view input) {
    ask_line line;
    if (input.empty()) return line;
    line.exists = true;
    const std::size_t lf = input.find('\n');
    line.consumed = lf == std::string_view::npos ? input.size() : lf + 1;
    std::string_view text = input.substr(0, lf);
    if (lf != std::string_view::npos && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    const std::size_t kept = whole_characters_cut(text, conval::reply_max);
    line.text = std::string(text.substr(0, kept));
    line.cut = kept < text.size();
    return line;
}

ask_reading read_as_ask(fkind kind, const text_words& words, const ask_line& line, const std::string& units) {
    if (line.cut) {
        ask_reading r;
        r.status = conval::reply::extra_text;
        return r;
    }
    if (kind == conval::FK_STRING) return read_string(line);
    if (kind == conval::FK_CHAR && words.letter == 'c') return read_char(words, line, units);
    return read_numeric(kind, words, line, units);
}

std::string reason_line(fkind kind, const ask_line& line, const ask_reading& reading, const char* refusal) {
    std::string out = "'" + shown_as_typed(line.text) + (line.cut ? "...': " : "': ");
    if (refusal != nullptr) {
        out += refusal;
    } else if (reading.status == conval::reply::no_number) {
        out += "no number";
    } else if (reading.status == conval::reply::out_of_range) {
        out += "out of range";
        switch (kind) {
            case conval::FK_CHAR: out += " (-128 to 127)"; break;
            case conval::FK_SHORT:
            case conval::FK_INT: out += " (-32768 to 32767)"; break;
            case conval::FK_USHORT:
            case conval::FK_UINT: out += " (0 to 65535)"; break;
            case conval::FK_LONG: out += " (-2147483648 to 2147483647)"; break;
            case conval::FK_ULONG: out += " (0 to 4294967295)"; break;
            case conval::FK_FLOAT: out += " for a float"; break;
            case conval::FK_DOUBLE: out += " for a double"; break;
            default: break;
        }
    } else if (line.cut) {
        out += "longer than 39 characters";
    } else if (reading.more_than_one_byte) {
        out += "more than one byte";
    } else {
        out += "\"" + shown_as_typed(reading.rest) + "\" after the value";
    }
    return out + "\n";
}

bool floating_value_fits(fkind kind, const std::string& fmt, const ask_reading& reading,
                         const std::string& stored) {
    if (stored == reading.value) return true;
    return conval::visit_kind(kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_floating_point_v<T>) {
            T expected;
            T got;
            std::memcpy(&expected, reading.value.data(), sizeof expected);
            std::memcpy(&got, stored.data(), sizeof got);
            if (std::isnan(expected) || std::isnan(got))
                return std::isnan(expected) && std::isnan(got) && std::signbit(expected) == std::signbit(got);
            if (std::isinf(expected) || std::isinf(got)) return false;
            // Within 32 steps of the number, or of a value the display's
            // tolerance, 1e-9, away from it.
            const T tolerance = static_cast<T>(1e-9);
            if (steps_between(expected, got) > 32 && steps_between(expected - tolerance, got) > 32 &&
                steps_between(expected + tolerance, got) > 32)
                return false;
            char text[conval::text_max + 2];
            if (conval::to_text(static_cast<const void*>(&got), fmt.c_str(), text, sizeof text) < 0)
                return false;
            return trimmed(text) == trimmed(reading.shown);
        } else {
            return false;
        }
    });
}
