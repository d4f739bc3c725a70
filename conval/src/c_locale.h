// The C locale's numeric conventions for one conversion, so that neither
// the program's locale nor another thread's change of it reaches a number's
// text. On glibc the object is the static C locale: nothing is allocated.
#ifndef CONVAL_C_LOCALE_H
#define CONVAL_C_LOCALE_H

#include <locale.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdio>

namespace conval::detail {

class c_locale {
public:
    c_locale() : locale_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {}
    ~c_locale() {
        if (available()) freelocale(locale_);
    }
    c_locale(const c_locale&) = delete;
    c_locale& operator=(const c_locale&) = delete;

    bool available() const { return locale_ != static_cast<locale_t>(0); }
    locale_t get() const { return locale_; }

private:
    locale_t locale_;
};

// snprintf in the C locale for this thread alone: neither the program's
// locale nor another thread's change of it reaches the decimal point. -1
// when the C locale cannot be had.
template <class... Args>
int print_in_c_locale(char* out, std::size_t n, const char* pattern, Args... args) {
    const c_locale c;
    if (!c.available()) return -1;
    const locale_t previous = uselocale(c.get());
    const int written = std::snprintf(out, n, pattern, args...);
    uselocale(previous);
    return written;
}

// strtod in the C locale.
inline double read_in_c_locale(const char* text) {
    const c_locale c;
    return c.available() ? strtod_l(text, nullptr, c.get()) : 0;
}

}  // namespace conval::detail

#endif
