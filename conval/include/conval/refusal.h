// Why a conversion text does not fit a variable's type, as one short
// English line: what the typed calls refuse when they run, in the words of
// their compile-time messages. Part of <conval/conval.h>.
#ifndef CONVAL_REFUSAL_H
#define CONVAL_REFUSAL_H

#include <conval/cxx20.h>

#ifdef CONVAL_CXX20

#include <conval/checked_text.h>
#include <conval/kinds.h>
#include <conval/text_check.h>

#include <cstddef>

namespace conval {

// The reason for a refusal, held in the object itself: c_str() is a null
// pointer when the text fits, else the line. It tests true when there is a
// reason.
class refusal_reason {
public:
    // The longest line: its fixed words, two kinds' names and a word of
    // the text, cut to fit.
    static constexpr std::size_t line_size = 160;

    const char* c_str() const { return length_ == 0 ? nullptr : line_; }
    explicit operator bool() const { return length_ != 0; }

    void add(const char* text, std::size_t n = static_cast<std::size_t>(-1)) {
        for (std::size_t i = 0; i < n && text[i] != '\0' && length_ + 1 < line_size; ++i)
            line_[length_++] = text[i];
        line_[length_] = '\0';
    }
    void add(char c) { add(&c, 1); }

private:
    char line_[line_size] = {};
    std::size_t length_ = 0;
};

namespace detail {

// The names that the compile-time messages use: of a kind, as the text
// names it, and of the type of a variable.
constexpr const char* kind_name(fkind k) {
    switch (k) {
        case FK_CHAR: return "a char";
        case FK_STRING: return "a string";
        case FK_SHORT: return "a short (std::int16_t)";
        case FK_USHORT: return "an unsigned short (std::uint16_t)";
        case FK_INT: return "a 16-bit int (std::int16_t)";
        case FK_UINT: return "a 16-bit unsigned (std::uint16_t)";
        case FK_LONG: return "a 32-bit long (std::int32_t)";
        case FK_ULONG: return "a 32-bit unsigned long (std::uint32_t)";
        case FK_FLOAT: return "a float";
        default: return "a double";
    }
}

template <class T>
constexpr const char* type_name() {
    using namespace std;
    if constexpr (is_array_v<T>)
        return "a char array";
    else if constexpr (is_same_v<T, char>)
        return "a char";
    else if constexpr (is_same_v<T, int16_t>)
        return "std::int16_t";
    else if constexpr (is_same_v<T, uint16_t>)
        return "std::uint16_t";
    else if constexpr (is_same_v<T, int32_t>)
        return "std::int32_t";
    else if constexpr (is_same_v<T, uint32_t>)
        return "std::uint32_t";
    else if constexpr (is_same_v<T, float>)
        return "a float";
    else
        return "a double";
}

// Adds ': the "x" of "word" ' for the first x in the text, the word being
// the run of characters around it up to blanks; the word is left out when
// it is the letter alone.
inline void add_deciding_letter(refusal_reason& r, const char* text, char letter, const char* what) {
    const char* at = text;
    while (*at != letter) ++at;
    const char* begin = at;
    while (begin > text && begin[-1] != ' ') --begin;
    const char* end = at;
    while (*end != '\0' && *end != ' ' && *end != '\n') ++end;
    r.add(": the \"");
    r.add(letter);
    r.add("\"");
    if (end - begin > 1) {
        r.add(" of \"");
        r.add(begin, static_cast<std::size_t>(end - begin));
        r.add("\"");
    }
    r.add(what);
}

// Why the text names another kind than the variable's, where one letter
// decided it.
inline void add_other_kind_cause(refusal_reason& r, const parsed_text& t, fkind declared) {
    if (t.kind == FK_CHAR) return add_deciding_letter(r, t.text, 'c', " makes it one");
    if (t.kind == FK_STRING) return add_deciding_letter(r, t.text, 's', " makes it one");
    if (holds(t.text, 'h')) return add_deciding_letter(r, t.text, 'h', " makes it narrower");
    if (t.kind == FK_FLOAT && declared == FK_DOUBLE) return r.add(": a double needs an \"l\" (\"lf\")");
    if (t.kind == FK_DOUBLE && declared == FK_FLOAT) {
        const char l = holds(t.text, 'l') ? 'l' : 'L';
        return add_deciding_letter(r, t.text, l, " makes it a double");
    }
    if (holds(t.text, 'u') && !is_floating_kind(t.kind))
        return add_deciding_letter(r, t.text, 'u', " makes it unsigned");
    if (t.letter != nullptr && !is_floating_kind(declared))
        return add_deciding_letter(r, t.text, *t.letter, " makes it floating");
}

inline void add_format_cause(refusal_reason& r, const char* text) {
    if (holds(text, '*')) return r.add(": a \"*\" would take a field from an argument");
    for (const char* p = text; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 'n') return r.add(": \"%n\" writes through an argument");
    }
    format f;
    if (holds(text, '%') && !parse_format(text, f))
        return r.add(": it holds no conversion, or more than one");
}

inline void add_no_kind_cause(refusal_reason& r, const parsed_text& t) {
    if (*t.text == '\0') return r.add(": it is empty");
    if (t.kind == FK_STRING) return r.add(": its letters make a string, which needs an \"s\"");
    if (holds(t.text, 'h')) return add_deciding_letter(r, t.text, 'h', " takes it below every kind");
    r.add(": it holds none of c, s, d, i, u, e, f, g");
}

// Why the text cannot serve a variable of the declared kind, whose type is
// called type_name.
inline refusal_reason refusal_for(const char* text, fkind declared, const char* type_name) {
    const parsed_text t = parse_text(text, declared);
    refusal_reason r;
    switch (t.fault) {
        case text_fault::none:
        case text_fault::no_variable: break;
        case text_fault::no_kind:
            r.add("the text names no kind");
            add_no_kind_cause(r, t);
            break;
        case text_fault::other_kind:
            r.add("the text names ");
            r.add(kind_name(t.kind));
            r.add(", not ");
            r.add(type_name);
            add_other_kind_cause(r, t, declared);
            break;
        case text_fault::bad_format:
            r.add("the format is not one conversion for its kind");
            add_format_cause(r, t.text);
            break;
    }
    return r;
}

}  // namespace detail

// Why the text cannot serve a variable of type T (char, a char array,
// std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, float or
// double), or no reason (c_str() a null pointer) when it fits. A null text
// is a text of no kind.
//
//   conval::refusal<double>("lf m/s").c_str()
//   // the text names a string, not a double: the "s" of "m/s" makes it one
template <class T>
refusal_reason refusal(const char* text) {
    static_assert(detail::check_variable_type<T>::ok);
    return detail::refusal_for(text, kind_of_variable<T>(), detail::type_name<T>());
}

}  // namespace conval

#endif  // CONVAL_CXX20

#endif
