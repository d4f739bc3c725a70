#include "prompt_line.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "cf.h"
#include "display_line.h"
#include "entry_check.h"
#include "reply_tail.h"
#include "variable_bytes.h"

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
    const std::size_t n = shown_unit_length(units);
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

// The string's present text, bounded by its array.
void show_string(std::FILE* out, const char* var, std::size_t size) {
    std::fwrite(var, 1, bounded_length(var, size), out);
    std::fputs("] ? ", out);
}

void show_default(std::FILE* out, const parsed_text& t, fkind declared, double dflt, const char* units) {
    alignas(double) unsigned char shown[sizeof(double)];
    store_default(shown, t.kind, dflt);
    put_display_line(out, "", t, {shown, declared, sizeof shown});
    char tail[string_size];
    prompt_tail(tail, units != nullptr ? units : "");
    std::fputs(tail, out);
}

}  // namespace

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

bool show_prompt(std::FILE* out, const char* label, const parsed_text& t, const variable& var, double dflt,
                 const char* units) {
    flockfile(out);
    std::fputs(label != nullptr ? label : "", out);
    std::fputs(" [", out);
    write_kind_error(out, t.kind);
    const bool refused = refuses_reply(t, var);
    if (refused) {
        std::fputs("VIN ERROR\n", out);
    } else if (t.kind == FK_STRING) {
        show_string(out, static_cast<const char*>(var.address), var.size);
    } else {
        show_default(out, t, var.declared, dflt, units);
    }
    std::fflush(out);
    funlockfile(out);
    return !refused;
}

}  // namespace conval::detail
