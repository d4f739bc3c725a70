#include <conval/conval.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "reply.h"
#include "scan.h"
#include "text.h"

namespace conval {

namespace {

// The text after the default: " unit] ? ", or "] ? " without a unit. The
// unit is cut to the 34 characters that leave room for the rest.
void prompt_tail(char (&tail)[40], const char* units) {
    if (*units == '\0') {
        std::strcpy(tail, "] ? ");
        return;
    }
    constexpr std::size_t max_unit = sizeof tail - (sizeof " ] ? " - 1) - 1;
    std::size_t n = std::strlen(units);
    if (n > max_unit) n = max_unit;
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
    if (std::fabs(d) >= overflow) return d < 0 ? -std::numeric_limits<float>::infinity()
                                               : std::numeric_limits<float>::infinity();
    if (std::fabs(d) > max) return d < 0 ? -std::numeric_limits<float>::max()
                                         : std::numeric_limits<float>::max();
    return static_cast<float>(d);
}

// The default brought to the variable's type, into var.
void store_default(void* var, fkind kind, double dflt) {
    switch (kind) {
        case FK_CHAR: detail::store(var, static_cast<signed char>(truncated(dflt))); break;
        case FK_SHORT:
        case FK_INT: detail::store(var, static_cast<std::int16_t>(truncated(dflt))); break;
        case FK_USHORT:
        case FK_UINT: detail::store(var, static_cast<std::uint16_t>(truncated(dflt))); break;
        case FK_LONG: detail::store(var, static_cast<std::int32_t>(truncated(dflt))); break;
        case FK_ULONG: detail::store(var, static_cast<std::uint32_t>(truncated(dflt))); break;
        case FK_FLOAT: detail::store(var, nearest_float(dflt)); break;
        default: detail::store(var, dflt); break;
    }
}

void prompt_string(char* var) {
    std::fputs(var, stdout);
    std::fputs("] ? ", stdout);
    char reply[detail::reply_size];
    detail::read_reply(reply);
    if (*reply != '\0') std::memcpy(var, reply, std::strlen(reply) + 1);
}

void prompt_number(void* var, const char* fmt, fkind kind, double dflt, const char* tail) {
    alignas(double) unsigned char shown[sizeof(double)];
    store_default(shown, kind, dflt);
    vpr("", shown, fmt);
    std::fputs(tail, stdout);
    char reply[detail::reply_size];
    detail::read_reply(reply);
    if (!detail::scan_value(reply, kind, var)) store_default(var, kind, dflt);
}

}  // namespace

void vin(const char* label, void* var, const char* fmt, double dflt, const char* units) {
    std::fputs(label, stdout);
    std::fputs(" [", stdout);
    char tail[40];
    prompt_tail(tail, units);
    const fkind kind = cf(fmt);
    if (kind < FK_CHAR || kind > FK_DOUBLE) {
        std::fputs("VIN ERROR\n", stdout);
        return;
    }
    if (kind == FK_STRING) {
        prompt_string(static_cast<char*>(var));
    } else {
        prompt_number(var, fmt, kind, dflt, tail);
    }
}

}  // namespace conval
