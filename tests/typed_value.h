// A value of any of the library's kinds, for tables of cases, and the same
// value in a variable of its own type, for the typed calls.
#ifndef TYPED_VALUE_H
#define TYPED_VALUE_H

#include <conval/conval.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

struct typed_value {
    alignas(8) unsigned char bytes[8] = {};
    std::size_t size = 0;
    const char* text = nullptr;  // the value itself for a string
    conval::fkind kind = -1;     // the first kind whose variable has the value's type

    const void* ptr() const { return text != nullptr ? static_cast<const void*>(text) : bytes; }
};

template <class T>
typed_value typed(T v) {
    static_assert(conval::kind_of_variable<T>() >= 0, "a value of one of the library's types");
    typed_value x;
    std::memcpy(x.bytes, &v, sizeof v);
    x.size = sizeof v;
    x.kind = conval::kind_of_variable<T>();
    return x;
}

inline typed_value typed(const char* s) {
    typed_value x;
    x.text = s;
    x.kind = conval::FK_STRING;
    return x;
}

// Calls fn with the address of a variable of the value's own type holding
// it, or with a char array holding the text; fn(variable) is what a typed
// call gets.
template <class Fn>
void with_variable(const typed_value& v, Fn&& fn) {
    if (v.kind == conval::FK_STRING) {
        char text[conval::text_max + 2] = {};
        std::strncpy(text, v.text, sizeof text - 1);
        fn(text);
        return;
    }
    conval::visit_kind(v.kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (!std::is_array_v<T>) {
            T var;
            std::memcpy(&var, v.bytes, sizeof var);
            fn(&var);
        }
    });
}

#endif
