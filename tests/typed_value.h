// A value of any of the library's kinds, for tables of cases.
#ifndef TYPED_VALUE_H
#define TYPED_VALUE_H

#include <cstddef>
#include <cstring>

struct typed_value {
    alignas(8) unsigned char bytes[8] = {};
    std::size_t size = 0;
    const char* text = nullptr;  // the value itself for a string

    const void* ptr() const { return text != nullptr ? static_cast<const void*>(text) : bytes; }
};

template <class T>
typed_value typed(T v) {
    typed_value x;
    std::memcpy(x.bytes, &v, sizeof v);
    x.size = sizeof v;
    return x;
}

inline typed_value typed(const char* s) {
    typed_value x;
    x.text = s;
    return x;
}

#endif
