#include "reference.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <type_traits>

namespace {

template <class T>
std::string bytes(T v) {
    return {reinterpret_cast<const char*>(&v), sizeof v};
}

bool digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_blanks(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && std::strchr(" \t\n\v\f\r", s[i]) != nullptr && s[i] != '\0') ++i;
    return i;
}

// The longest prefix after blanks of the form [sign] digits [. digits]
// [e [sign] digits], or empty when it holds no digit.
std::string float_prefix(const std::string& s) {
    std::size_t i = skip_blanks(s);
    const std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return {};
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t exp_start = j;
        while (j < s.size() && digit(s[j])) ++j;
        if (j > exp_start) i = j;
    }
    return s.substr(start, i - start);
}

std::string integer_prefix(const std::string& s) {
    std::size_t i = skip_blanks(s);
    const std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t first = i;
    while (i < s.size() && digit(s[i])) ++i;
    return i == first ? std::string{} : s.substr(start, i - start);
}

// strtod's answer, or none when the number overflows.
template <class T>
std::optional<T> parse_floating(const std::string& reply) {
    const std::string text = float_prefix(reply);
    if (text.empty()) return std::nullopt;
    errno = 0;
    const T v = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), nullptr))
                                         : static_cast<T>(std::strtod(text.c_str(), nullptr));
    if (errno == ERANGE && std::isinf(v)) return std::nullopt;
    return v;
}

std::optional<long long> parse_integer(const std::string& reply, long long min, long long max) {
    const std::string text = integer_prefix(reply);
    if (text.empty()) return std::nullopt;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v < min || v > max) return std::nullopt;
    return v;
}

template <class T>
std::optional<std::string> integer_bytes(const std::string& reply) {
    const auto v = parse_integer(reply, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    if (!v) return std::nullopt;
    return bytes(static_cast<T>(*v));
}

std::int64_t truncated(double d) {
    if (std::isnan(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return 0;
    return static_cast<std::int64_t>(std::trunc(d));
}

}  // namespace

std::string expected_reply(std::string_view input) {
    const std::size_t lf = input.find('\n');
    std::string_view line = input.substr(0, lf);
    if (lf != std::string_view::npos && line.size() <= 39 && !line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    std::string reply(line.substr(0, 39));
    return reply.substr(0, reply.find('\0'));
}

std::string expected_default(conval::fkind kind, double dflt) {
    return conval::visit_kind(kind, [dflt](auto tag) -> std::string {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_integral_v<T>)
            return bytes(static_cast<T>(truncated(dflt)));
        else if constexpr (std::is_floating_point_v<T>)
            return bytes(static_cast<T>(dflt));  // IEEE: overflow is inf
        else
            return {};
    });
}

std::string expected_value(conval::fkind kind, const std::string& reply, double dflt) {
    const std::optional<std::string> value =
        conval::visit_kind(kind, [&reply](auto tag) -> std::optional<std::string> {
            using T = typename decltype(tag)::type;
            if constexpr (std::is_same_v<T, char>) {
                if (!reply.empty()) return bytes(reply[0]);
            } else if constexpr (std::is_integral_v<T>) {
                return integer_bytes<T>(reply);
            } else if constexpr (std::is_floating_point_v<T>) {
                if (const auto v = parse_floating<T>(reply)) return bytes(*v);
            }
            return std::nullopt;
        });
    return value ? *value : expected_default(kind, dflt);
}
