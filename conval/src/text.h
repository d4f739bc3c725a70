// Small helpers on conversion texts and on the caller's variables.
#ifndef CONVAL_TEXT_H
#define CONVAL_TEXT_H

#include <cstring>

namespace conval::detail {

// The floating conversion letter: the first of "eEfFgG" in the text, or
// nullptr when it holds none.
inline const char* floating_letter(const char* text) {
    return std::strpbrk(text, "eEfFgG");
}

inline bool holds(const char* text, char c) { return std::strchr(text, c) != nullptr; }

// Reads the caller's variable of type T; memcpy keeps an oddly placed
// variable from being an unaligned access.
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

}  // namespace conval::detail

#endif
