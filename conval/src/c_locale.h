// The C locale's numeric conventions for one conversion, so that neither
// the program's locale nor another thread's change of it reaches a number's
// text. On glibc the object is the static C locale: nothing is allocated.
#ifndef CONVAL_C_LOCALE_H
#define CONVAL_C_LOCALE_H

#include <locale.h>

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

}  // namespace conval::detail

#endif
