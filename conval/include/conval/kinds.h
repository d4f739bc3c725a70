// The format kinds: their codes, the type of each kind's variable, and the
// ranges of kinds that the operations treat alike. Every mapping from a kind
// to a type, in the library, its typed calls and its tests, goes through
// kind_variable.
#ifndef CONVAL_KINDS_H
#define CONVAL_KINDS_H

#include <conval/cxx20.h>

#ifdef CONVAL_CXX20

#include <conval/conval_c.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace conval {

// Format kind: the type of the caller's variable; negative when a conversion
// text names no kind.
using fkind = conval_fkind;

inline constexpr fkind FK_CHAR = CONVAL_FK_CHAR;
inline constexpr fkind FK_STRING = CONVAL_FK_STRING;
inline constexpr fkind FK_SHORT = CONVAL_FK_SHORT;
inline constexpr fkind FK_USHORT = CONVAL_FK_USHORT;
inline constexpr fkind FK_INT = CONVAL_FK_INT;
inline constexpr fkind FK_UINT = CONVAL_FK_UINT;
inline constexpr fkind FK_LONG = CONVAL_FK_LONG;
inline constexpr fkind FK_ULONG = CONVAL_FK_ULONG;
inline constexpr fkind FK_FLOAT = CONVAL_FK_FLOAT;
inline constexpr fkind FK_DOUBLE = CONVAL_FK_DOUBLE;

// Sizes in characters; see <conval/conval_c.h> for their reasons.
inline constexpr std::size_t string_size = CONVAL_STRING_SIZE;
inline constexpr std::size_t reply_max = CONVAL_REPLY_MAX;
inline constexpr std::size_t unit_max = CONVAL_UNIT_MAX;
inline constexpr std::size_t text_max = CONVAL_TEXT_MAX;

// The variable of each kind, with the widths of the 16-bit machine that the
// library was designed for: int is 16 bits and long 32. A char is 8 bits
// and read as signed.
template <fkind K>
struct kind_variable;
// clang-format off
template <> struct kind_variable<FK_CHAR> { using type = char; };
template <> struct kind_variable<FK_STRING> { using type = char[string_size]; };
template <> struct kind_variable<FK_SHORT> { using type = std::int16_t; };
template <> struct kind_variable<FK_USHORT> { using type = std::uint16_t; };
template <> struct kind_variable<FK_INT> { using type = std::int16_t; };
template <> struct kind_variable<FK_UINT> { using type = std::uint16_t; };
template <> struct kind_variable<FK_LONG> { using type = std::int32_t; };
template <> struct kind_variable<FK_ULONG> { using type = std::uint32_t; };
template <> struct kind_variable<FK_FLOAT> { using type = float; };
template <> struct kind_variable<FK_DOUBLE> { using type = double; };
// clang-format on

template <fkind K>
using kind_variable_t = typename kind_variable<K>::type;

template <class T>
struct type_tag {
    using type = T;
};

// Calls f with the type_tag of the variable of kind k, which must be one of
// the ten kinds.
template <class F>
constexpr decltype(auto) visit_kind(fkind k, F&& f) {
    switch (k) {
        case FK_CHAR: return f(type_tag<kind_variable_t<FK_CHAR>>{});
        case FK_STRING: return f(type_tag<kind_variable_t<FK_STRING>>{});
        case FK_SHORT: return f(type_tag<kind_variable_t<FK_SHORT>>{});
        case FK_USHORT: return f(type_tag<kind_variable_t<FK_USHORT>>{});
        case FK_INT: return f(type_tag<kind_variable_t<FK_INT>>{});
        case FK_UINT: return f(type_tag<kind_variable_t<FK_UINT>>{});
        case FK_LONG: return f(type_tag<kind_variable_t<FK_LONG>>{});
        case FK_ULONG: return f(type_tag<kind_variable_t<FK_ULONG>>{});
        case FK_FLOAT: return f(type_tag<kind_variable_t<FK_FLOAT>>{});
        default: return f(type_tag<kind_variable_t<FK_DOUBLE>>{});
    }
}

constexpr bool is_kind(fkind k) { return k >= FK_CHAR && k <= FK_DOUBLE; }
constexpr bool is_floating_kind(fkind k) { return k == FK_FLOAT || k == FK_DOUBLE; }
// The kinds whose default is truncated to an integer.
constexpr bool is_integer_kind(fkind k) { return is_kind(k) && k != FK_STRING && !is_floating_kind(k); }
// The kinds whose integer digits are grouped in threes; char and short never are.
constexpr bool is_grouped_kind(fkind k) { return k >= FK_INT && k <= FK_DOUBLE; }

// For each kind, the first kind whose variable is of the same type.
inline constexpr auto first_kind_of_variable = [] {
    std::array<fkind, FK_DOUBLE + 1> first{};
    for (fkind k = FK_CHAR; k <= FK_DOUBLE; ++k) {
        first[static_cast<std::size_t>(k)] = k;
        for (fkind j = FK_CHAR; j < k; ++j) {
            const bool same = visit_kind(k, [j](auto tk) {
                return visit_kind(j, [](auto tj) {
                    return std::is_same_v<typename decltype(tk)::type, typename decltype(tj)::type>;
                });
            });
            if (same) {
                first[static_cast<std::size_t>(k)] = j;
                break;
            }
        }
    }
    return first;
}();

// Whether two kinds take a variable of the same type (FK_SHORT and FK_INT do).
constexpr bool same_variable(fkind a, fkind b) {
    return is_kind(a) && is_kind(b) &&
           first_kind_of_variable[static_cast<std::size_t>(a)] ==
               first_kind_of_variable[static_cast<std::size_t>(b)];
}

// The first kind whose variable is of type T (a text, char[N], counts as a
// string of any size); -1 when T is no kind's variable.
template <class T>
constexpr fkind kind_of_variable() {
    if constexpr (std::is_array_v<T>) {
        return std::is_same_v<std::remove_extent_t<T>, char> && std::rank_v<T> == 1 ? FK_STRING : -1;
    } else {
        for (fkind k = FK_CHAR; k <= FK_DOUBLE; ++k) {
            if (visit_kind(k, [](auto t) { return std::is_same_v<typename decltype(t)::type, T>; })) return k;
        }
        return -1;
    }
}

}  // namespace conval

#endif  // CONVAL_CXX20

#endif
