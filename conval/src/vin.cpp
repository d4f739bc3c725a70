#include <conval/conval.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

#include "cf.h"
#include "display_line.h"
#include "entry_check.h"
#include "reply.h"
#include "scan.h"
#include "variable_bytes.h"
#include "whole_characters.h"

namespace conval::detail {

namespace {

// The text after the default: " unit] ? ", or "] ? " without a unit. The
// unit is cut to the characters that leave room for the rest, and never
// inside a character.
void prompt_tail(char (&tail)[string_size], const char* units) {
    if (*units == '\0') {
        std::strcpy(tail, "] ? ");
        return;
    }
    static_assert(sizeof tail == 1 + unit_max + sizeof "] ? ");
    std::size_t n = strnlen(units, unit_max + 1);
    if (n > unit_max) n = whole_characters(units, unit_max);
    tail[0] = ' ';
    std::memcpy(tail + 1, units, n);
    std::strcpy(tail + 1 + n, "] ? ");
}

// The default cut toward zero to 64 bits; one that is not a number or lies
// beyond that range gives 0.
std::int64_t truncated(double d) {
    if (!(d >= -0x1p63 && d < 0x1p63)) return 0;
    return static_cast<std::int64_t>(d);
}

// Rounds to the nearest float; beyond the largest float, halfway to the
// next power of two, lies infinity.
float nearest_float(double d) {
    constexpr double max = std::numeric_limits<float>::max();
    constexpr double overflow = max + 0x1p103;  // half a unit in the last place of max
    if (std::fabs(d) >= overflow)
        return d < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    if (std::fabs(d) > max)
        return d < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return static_cast<float>(d);
}

// The default brought to the variable's type, into var.
void store_default(void* var, fkind kind, double dflt) {
    visit_kind(kind, [var, dflt](auto t) {
        using T = typename decltype(t)::type;
        if constexpr (std::is_integral_v<T>)
            store(var, static_cast<T>(truncated(dflt)));
        else if constexpr (std::is_same_v<T, float>)
            store(var, nearest_float(dflt));
        else if constexpr (std::is_same_v<T, double>)
            store(var, dflt);
    });
}

// The string's present text, bounded by its array.
void show_string(const char* var, std::size_t size) {
    std::fwrite(var, 1, bounded_length(var, size), stdout);
    std::fputs("] ? ", stdout);
}

void show_default(const parsed_text& t, fkind declared, double dflt, const char* tail) {
    alignas(double) unsigned char shown[sizeof(double)];
    store_default(shown, t.kind, dflt);
    put_display_line("", t, {shown, declared, sizeof shown});
    std::fputs(tail, stdout);
}

// A typed prompt takes only a text that fits its variable. An untyped one
// refuses a text of no kind, and shows "vpr ERROR" in place of a default
// that its format cannot display; neither takes a null variable.
bool refuses(const parsed_text& t, const variable& var) {
    if (t.fault == text_fault::no_kind || t.fault == text_fault::no_variable) return true;
    return var.declared >= 0 && t.fault != text_fault::none;
}

// A reply that is not empty replaces the text; an empty one keeps it.
reply store_string(char* var, const char* line, bool read) {
    if (!read) return reply::end_of_input;
    if (*line == '\0') return reply::defaulted;
    std::memcpy(var, line, std::strlen(line) + 1);
    return reply::value;
}

reply store_number(void* var, const char* line, bool read, fkind kind, double dflt) {
    if (read && scan_value(line, kind, var)) return reply::value;
    store_default(var, kind, dflt);
    return read ? reply::defaulted : reply::end_of_input;
}

}  // namespace

// The prompt is written under the stream's lock, released once it is out,
// before the reply is read.
reply prompt(const char* label, variable var, const char* fmt, double dflt, const char* units) {
    const parsed_text t = check_entry(fmt, var);
    flockfile(stdout);
    std::fputs(label != nullptr ? label : "", stdout);
    std::fputs(" [", stdout);
    write_kind_error(t.kind);
    if (refuses(t, var)) {
        std::fputs("VIN ERROR\n", stdout);
        funlockfile(stdout);
        return reply::refused;
    }
    char* const target = static_cast<char*>(const_cast<void*>(var.address));
    if (t.kind == FK_STRING) {
        show_string(target, var.size);
    } else {
        char tail[string_size];
        prompt_tail(tail, units != nullptr ? units : "");
        show_default(t, var.declared, dflt, tail);
    }
    std::fflush(stdout);
    funlockfile(stdout);
    char line[reply_size];
    const bool read = read_reply(line);
    if (t.kind == FK_STRING) return store_string(target, line, read);
    return store_number(target, line, read, t.kind, dflt);
}

}  // namespace conval::detail

extern "C" int conval_vin(const char* label, void* var, const char* fmt, double dflt, const char* units) {
    return static_cast<int>(conval::detail::prompt(label, conval::detail::untyped(var), fmt, dflt, units));
}
