// The caller's variable read and written as bytes: memcpy keeps an oddly
// placed variable from being an unaligned access.
#ifndef CONVAL_VARIABLE_BYTES_H
#define CONVAL_VARIABLE_BYTES_H

#include <conval/kinds.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace conval::detail {

template <class T>
T load(const void* var) {
    T v;
    std::memcpy(&v, var, sizeof v);
    return v;
}

template <class T>
void store(void* var, T v) {
    std::memcpy(var, &v, sizeof v);
}

// The length of a text held in size bytes, read no further than them; an
// untyped variable's size is unknown (the largest size_t), and its text
// must end.
inline std::size_t bounded_length(const char* text, std::size_t size) {
    if (size == std::numeric_limits<std::size_t>::max()) return std::strlen(text);
    return strnlen(text, size);
}

// The integer variable of the kind, sign- or zero-extended by its type; a
// char is signed, as on the machine the library was designed for.
inline std::int64_t load_integer(fkind kind, const void* var) {
    return visit_kind(kind, [var](auto t) -> std::int64_t {
        using T = typename decltype(t)::type;
        if constexpr (std::is_same_v<T, char>)
            return load<signed char>(var);
        else if constexpr (std::is_integral_v<T>)
            return load<T>(var);
        else
            return 0;
    });
}

// The floating variable of the kind, widened to double.
inline double load_floating(fkind kind, const void* var) {
    return visit_kind(kind, [var](auto t) -> double {
        using T = typename decltype(t)::type;
        if constexpr (std::is_floating_point_v<T>)
            return load<T>(var);
        else
            return 0;
    });
}

}  // namespace conval::detail

#endif
