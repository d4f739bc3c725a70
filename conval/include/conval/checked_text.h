// The conversion text of a typed call, checked against the type of its
// variable: a literal when the call is compiled, a runtime_text when it
// runs. Part of <conval/conval.h>.
#ifndef CONVAL_CHECKED_TEXT_H
#define CONVAL_CHECKED_TEXT_H

#include <conval/cxx20.h>

#ifdef CONVAL_CXX20

#include <conval/kinds.h>
#include <conval/text_check.h>

#include <cstddef>
#include <span>
#include <type_traits>

namespace conval {

// A conversion text known only when the program runs, for a typed call.
class runtime_text {
public:
    constexpr explicit runtime_text(const char* text) : text_(text) {}
    constexpr const char* get() const { return text_; }

private:
    const char* text_;
};

namespace detail {

template <class V>
inline constexpr bool is_untyped_pointer =
    std::is_same_v<std::remove_cvref_t<V>, void*> || std::is_same_v<std::remove_cvref_t<V>, const void*>;

template <class V>
concept untyped_pointer = is_untyped_pointer<V>;

// Stands for an argument that is not the address of a variable.
template <class V>
struct not_an_address {};

// The variable that a typed call's argument points to, or is (an array).
template <class V>
struct pointee {
    using type = not_an_address<V>;
};
template <class T>
struct pointee<T*> {
    using type = T;
};
template <class T, std::size_t N>
struct pointee<T[N]> {
    using type = T[N];
};
// A span stands for its characters: an array of its extent, or of unknown
// bound for a dynamic one, whose size the call checks when it runs.
template <class T, std::size_t N>
struct pointee<std::span<T, N>> {
    using type = T[N];
};
template <class T>
struct pointee<std::span<T, std::dynamic_extent>> {
    using type = T[];
};

template <class V>
inline constexpr bool is_span = false;
template <class T, std::size_t N>
inline constexpr bool is_span<std::span<T, N>> = true;

// The argument without its reference, and without the const of a pointer
// or a span object, but an array's const kept: std::remove_cv would take
// it off the array's elements, and a const char array would pass for one
// that vin may store into.
template <class V>
using argument_type = std::conditional_t<std::is_array_v<std::remove_reference_t<V>>,
                                         std::remove_reference_t<V>, std::remove_cvref_t<V>>;

template <class V>
using variable_type = typename pointee<argument_type<V>>::type;

template <class T>
inline constexpr bool is_variable = kind_of_variable<T>() >= 0;

// The type to declare, where the argument's type suggests one.
template <class T>
struct check_variable_type {
    static_assert(is_variable<T> || (!std::is_same_v<T, long> && !std::is_same_v<T, long long>),
                  "conval: the library's long has 32 bits: declare std::int32_t");
    static_assert(is_variable<T> ||
                      (!std::is_same_v<T, unsigned long> && !std::is_same_v<T, unsigned long long>),
                  "conval: the library's unsigned long has 32 bits: declare std::uint32_t");
    static_assert(is_variable<T> || (!std::is_same_v<T, int> && !std::is_same_v<T, short>),
                  "conval: the library's int has 16 bits: declare std::int16_t (std::int32_t for a long)");
    static_assert(
        is_variable<T> || (!std::is_same_v<T, unsigned> && !std::is_same_v<T, unsigned short>),
        "conval: the library's unsigned int has 16 bits: declare std::uint16_t (std::uint32_t for an "
        "unsigned long)");
    static_assert(!std::is_same_v<T, long double>,
                  "conval: the library's doubles have 64 bits: declare double");
    static_assert(!std::is_same_v<T, bool>, "conval: no kind is a bool: declare char or std::int16_t");
    static_assert(!std::is_same_v<T, signed char> && !std::is_same_v<T, unsigned char>,
                  "conval: the library's characters are char: declare char");
    static_assert(is_variable<T>,
                  "conval: a variable must be char, a char array, std::int16_t, std::uint16_t, std::int32_t, "
                  "std::uint32_t, float or double");
    static constexpr bool ok = true;
};

template <class V>
struct check_variable_type<not_an_address<V>> {
    static_assert(sizeof(V) == 0, "conval: pass the address of the variable (&var), or a char array");
    static constexpr bool ok = false;
};

// Compile-time faults. A literal text that does not fit its variable calls
// one of these from a constant expression, which the compiler refuses,
// naming the function.
inline void the_text_names_no_kind() {}
inline void the_format_is_not_one_conversion_for_its_kind() {}
template <class T>
void the_text_names_a_char_not() {}
template <class T>
void the_text_names_a_string_not() {}
template <class T>
void the_text_names_a_short_std_int16_t_not() {}
template <class T>
void the_text_names_an_unsigned_short_std_uint16_t_not() {}
template <class T>
void the_text_names_a_16_bit_int_std_int16_t_not() {}
template <class T>
void the_text_names_a_16_bit_unsigned_std_uint16_t_not() {}
template <class T>
void the_text_names_a_32_bit_long_std_int32_t_not() {}
template <class T>
void the_text_names_a_32_bit_unsigned_long_std_uint32_t_not() {}
template <class T>
void the_text_names_a_float_not() {}
template <class T>
void the_text_names_a_double_not() {}

template <class T>
constexpr void report_other_kind(fkind named) {
    switch (named) {
        case FK_CHAR: the_text_names_a_char_not<T>(); break;
        case FK_STRING: the_text_names_a_string_not<T>(); break;
        case FK_SHORT: the_text_names_a_short_std_int16_t_not<T>(); break;
        case FK_USHORT: the_text_names_an_unsigned_short_std_uint16_t_not<T>(); break;
        case FK_INT: the_text_names_a_16_bit_int_std_int16_t_not<T>(); break;
        case FK_UINT: the_text_names_a_16_bit_unsigned_std_uint16_t_not<T>(); break;
        case FK_LONG: the_text_names_a_32_bit_long_std_int32_t_not<T>(); break;
        case FK_ULONG: the_text_names_a_32_bit_unsigned_long_std_uint32_t_not<T>(); break;
        case FK_FLOAT: the_text_names_a_float_not<T>(); break;
        default: the_text_names_a_double_not<T>(); break;
    }
}

template <class T>
constexpr void report_fault(const parsed_text& t) {
    switch (t.fault) {
        case text_fault::none:
        case text_fault::no_variable: break;
        case text_fault::no_kind: the_text_names_no_kind(); break;
        case text_fault::other_kind: report_other_kind<T>(t.kind); break;
        case text_fault::bad_format: the_format_is_not_one_conversion_for_its_kind(); break;
    }
}

// A conversion text for a variable of type T: checked when compiled for a
// literal, when called for a runtime_text.
template <class T>
class text_for {
    static_assert(check_variable_type<T>::ok);

public:
    consteval text_for(const char* fmt) : text_(fmt) {
        report_fault<T>(parse_text(fmt, kind_of_variable<T>()));
    }
    constexpr text_for(runtime_text fmt) : text_(fmt.get()) {}
    constexpr const char* get() const { return text_; }

private:
    const char* text_;
};

// A literal text for vpr, to_text and ndec, checked and parsed when the call
// is compiled: the library takes it as parsed and does not read it again. A
// runtime_text goes to their other overload, and builds no parsed text.
template <class T>
class parsed_literal {
    static_assert(check_variable_type<T>::ok);

public:
    consteval parsed_literal(const char* fmt) : parsed_(parse_text(fmt, kind_of_variable<T>())) {
        report_fault<T>(parsed_);
    }
    constexpr const parsed_text& get() const { return parsed_; }

private:
    parsed_text parsed_;
};

template <class V>
using text_of_t = text_for<std::remove_const_t<variable_type<V>>>;
template <class V>
using literal_of_t = parsed_literal<std::remove_const_t<variable_type<V>>>;

// A runtime_text for a typed call, once the variable's type is checked.
template <class V>
constexpr const char* checked_runtime_text(runtime_text fmt) {
    return text_of_t<V>(fmt).get();
}

// What ndec asks of its variable.
template <class V>
constexpr void check_ndec_variable() {
    static_assert(is_floating_kind(kind_of_variable<std::remove_const_t<variable_type<V>>>()),
                  "conval::ndec finds the decimals of a float or a double");
}

// What vin and from_text, which store a reply, ask of their variable.
template <class T>
constexpr void check_stored_variable() {
    static_assert(!std::is_const_v<T>,
                  "conval: vin and from_text store the reply: the variable cannot be const");
    if constexpr (std::is_bounded_array_v<T>) {
        static_assert(std::extent_v<T> >= string_size,
                      "conval: a string variable needs room for 40 characters (a reply of 39 and its "
                      "terminator): declare char[40]");
    }
}

}  // namespace detail

}  // namespace conval

#endif  // CONVAL_CXX20

#endif
