#include "reference.h"

#include <iconv.h>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace {

template <class T>
std::string bytes(T v) {
    return {reinterpret_cast<const char*>(&v), sizeof v};
}

bool digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_blanks(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] != '\0' && std::strchr(" \t\n\v\f\r", s[i]) != nullptr) ++i;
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
std::optional<T> parse_floating(const std::string& reply, parse_outcome& outcome) {
    const std::string text = float_prefix(reply);
    outcome = parse_outcome::no_number;
    if (text.empty()) return std::nullopt;
    errno = 0;
    const T v = std::is_same_v<T, float> ? static_cast<T>(std::strtof(text.c_str(), nullptr))
                                         : static_cast<T>(std::strtod(text.c_str(), nullptr));
    outcome = parse_outcome::out_of_range;
    if (errno == ERANGE && std::isinf(v)) return std::nullopt;
    outcome = parse_outcome::value;
    return v;
}

template <class T>
std::optional<T> parse_integer(const std::string& reply, parse_outcome& outcome) {
    const std::string text = integer_prefix(reply);
    outcome = parse_outcome::no_number;
    if (text.empty()) return std::nullopt;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    outcome = parse_outcome::out_of_range;
    if (errno == ERANGE || v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
        return std::nullopt;
    outcome = parse_outcome::value;
    return static_cast<T>(v);
}

// The C library's conversion from UTF-8, which refuses what is not UTF-8
// (overlong forms, surrogates, bytes it never uses) and tells a sequence
// cut short by the end of its input. It calls some such sequences
// incomplete that nothing can complete (F8, ED B0, E0 80, F4 90): those the
// verdict counts as invalid, by the encoder's list of what can go on.
enum class utf8_verdict { whole, incomplete, invalid };

// Every proper prefix of a character's UTF-8 form, from the C library's
// conversion to UTF-8 of every code point it takes, as one bit for each
// text of one to three bytes.
class character_starts {
public:
    character_starts() : bits_((index(3, 0xFFFFFF) >> 6) + 1) {
        const iconv_t cd = iconv_open("UTF-8", "UTF-32LE");
        if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
        for (std::uint32_t code = 0; code < 0x110000; ++code) {
            char unit[4] = {static_cast<char>(code & 0xFF),
                            static_cast<char>(code >> 8 & 0xFF),
                            static_cast<char>(code >> 16 & 0xFF),
                            0};
            char* in = unit;
            std::size_t in_left = sizeof unit;
            char form[8];
            char* to = form;
            std::size_t out_left = sizeof form;
            if (iconv(cd, &in, &in_left, &to, &out_left) == static_cast<std::size_t>(-1)) continue;
            const auto n = static_cast<std::size_t>(to - form);
            if (n > 4) std::abort();  // no code point has a longer form
            std::uint32_t start = 0;
            for (std::size_t k = 1; k < n; ++k) {
                start = start << 8 | static_cast<unsigned char>(form[k - 1]);
                const std::size_t i = index(k, start);
                bits_[i >> 6] |= std::uint64_t{1} << (i & 63);
            }
        }
        iconv_close(cd);
    }

    bool holds(const char* bytes, std::size_t n) const {
        if (n == 0 || n > 3) return false;
        std::uint32_t start = 0;
        for (std::size_t k = 0; k < n; ++k) start = start << 8 | static_cast<unsigned char>(bytes[k]);
        const std::size_t i = index(n, start);
        return (bits_[i >> 6] >> (i & 63) & 1) != 0;
    }

private:
    // The texts of one byte first, then of two, then of three.
    static std::size_t index(std::size_t n, std::uint32_t start) {
        return (n >= 2 ? 0x100 : 0) + (n >= 3 ? 0x10000 : 0) + start;
    }

    std::vector<std::uint64_t> bits_;
};

// Whether more bytes can make the bytes a character.
bool can_go_on(const char* bytes, std::size_t n) {
    static const character_starts starts;
    return starts.holds(bytes, n);
}

utf8_verdict decode(const char* bytes, std::size_t n, std::size_t& decoded) {
    static const iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes);
    std::size_t in_left = n;
    char out[4 * 64];
    utf8_verdict verdict = utf8_verdict::whole;
    while (in_left > 0 && verdict == utf8_verdict::whole) {
        char* to = out;
        std::size_t out_left = sizeof out;
        if (iconv(cd, &in, &in_left, &to, &out_left) == static_cast<std::size_t>(-1) && errno != E2BIG)
            verdict =
                errno == EINVAL && can_go_on(in, in_left) ? utf8_verdict::incomplete : utf8_verdict::invalid;
    }
    decoded = n - in_left;
    return verdict;
}

std::int64_t truncated(double d) {
    if (std::isnan(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return 0;
    return static_cast<std::int64_t>(std::trunc(d));
}

}  // namespace

c_locale_scope::c_locale_scope()
    : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0))), previous_(uselocale(c_)) {}

c_locale_scope::~c_locale_scope() {
    uselocale(previous_);
    freelocale(c_);
}

std::size_t utf8_cut(std::string_view text, std::size_t most) {
    if (text.size() <= most) return text.size();
    std::size_t whole = 0;
    if (decode(text.data(), most, whole) != utf8_verdict::incomplete) return most;
    // A sequence that the cut splits goes before the cut when it is UTF-8
    // as far as the text goes on: a first character decoded whole, or one
    // that the text's end cuts short.
    std::size_t decoded = 0;
    const utf8_verdict next =
        decode(text.data() + whole, std::min<std::size_t>(text.size() - whole, 4), decoded);
    return decoded > 0 || next == utf8_verdict::incomplete ? whole : most;
}

reference_line next_line(std::string_view input) {
    reference_line line;
    if (input.empty()) return line;
    line.exists = true;
    const std::size_t lf = input.find('\n');
    line.consumed = lf == std::string_view::npos ? input.size() : lf + 1;
    std::string_view text = input.substr(0, lf);
    // A CR that ends the line belongs to its CR LF ending: it is no part of
    // a reply that holds it, nor more than the reply where only it is cut.
    const bool cr_ending = lf != std::string_view::npos && !text.empty() && text.back() == '\r';
    if (cr_ending && text.size() <= 39) text.remove_suffix(1);
    line.reply = std::string(text.substr(0, utf8_cut(text, 39)));
    line.more = line.reply.size() + (cr_ending && text.size() == 40 ? 1 : 0) < text.size();
    if (const std::size_t nul = line.reply.find('\0'); nul != std::string::npos) {
        line.reply.resize(nul);
        line.more = true;
    }
    return line;
}

bool script_reader::failure_here(int& error) {
    const std::vector<read_failure>& failures = script_.failures;
    if (next_failure_ == failures.size() || failures[next_failure_].at != at_) return false;
    error = failures[next_failure_++].error;
    return true;
}

scripted_reply script_reader::next() {
    const std::string& bytes = script_.bytes;
    // Where the bytes run on without a failure: to the next failure's place.
    auto run_end = [this, &bytes] {
        return next_failure_ < script_.failures.size() ? script_.failures[next_failure_].at : bytes.size();
    };
    // Takes bytes up to a line feed (taken too), a failure due or the end;
    // true at the line feed.
    auto take = [this, &bytes, &run_end](std::string* kept) {
        const std::size_t end = run_end();
        const std::size_t lf = bytes.find('\n', at_);
        const bool line_feed = lf < end;
        const std::size_t stop = line_feed ? lf : end;
        if (kept != nullptr) kept->append(bytes, at_, stop - at_);
        at_ = line_feed ? lf + 1 : end;
        return line_feed;
    };
    scripted_reply read;
    std::string line;
    bool line_feed = false;
    for (int error = 0; !line_feed;) {
        if (failure_here(error)) {
            if (goes_on_after(error)) continue;
            read.failure = error;
            break;
        }
        if (at_ == bytes.size()) break;
        line_feed = take(&line);
    }
    // A failure before the line's first byte broke no line.
    if (read.failure != 0 && !line.empty()) {
        for (int error = 0;;) {
            if (failure_here(error)) {
                if (goes_on_after(error)) continue;
                break;
            }
            if (at_ == bytes.size() || take(nullptr)) break;
        }
    }
    if (read.failure != 0) return read;
    if (line_feed) line += '\n';
    read.line = next_line(line);
    return read;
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

std::string parsed_value(conval::fkind kind, const std::string& reply, parse_outcome* outcome) {
    const c_locale_scope c;
    parse_outcome own = parse_outcome::no_number;
    parse_outcome& o = outcome != nullptr ? *outcome : own;
    o = parse_outcome::no_number;
    return conval::visit_kind(kind, [&reply, &o](auto tag) -> std::string {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_same_v<T, char>) {
            if (!reply.empty()) {
                o = parse_outcome::value;
                return bytes(reply[0]);
            }
        } else if constexpr (std::is_integral_v<T>) {
            if (const auto v = parse_integer<T>(reply, o)) return bytes(*v);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (const auto v = parse_floating<T>(reply, o)) return bytes(*v);
        }
        return {};
    });
}

std::size_t number_length(conval::fkind kind, const std::string& reply) {
    if (kind == conval::FK_CHAR) return reply.empty() ? 0 : 1;
    const std::string number = conval::is_floating_kind(kind) ? float_prefix(reply) : integer_prefix(reply);
    return number.empty() ? 0 : skip_blanks(reply) + number.size();
}

bool only_blanks_and_unit(const std::string& text, const std::string& units) {
    auto blank = [](char c) { return c != '\0' && std::strchr(" \t\n\v\f\r", c) != nullptr; };
    std::string unit = units.substr(0, utf8_cut(units, conval::unit_max));
    while (!unit.empty() && blank(unit.back())) unit.pop_back();
    unit.erase(0, std::min(unit.size(), skip_blanks(unit)));
    std::size_t i = skip_blanks(text);
    if (!unit.empty() && text.compare(i, unit.size(), unit) == 0) i += unit.size();
    while (i < text.size() && blank(text[i])) ++i;
    return i == text.size();
}

int reference_decimals(double value, bool is_float, char letter) {
    const c_locale_scope c;
    for (int precision = 0; precision <= 9; ++precision) {
        char pattern[8];
        std::snprintf(pattern, sizeof pattern, "%%.%dl%c", precision, letter);
        char text[400];
        std::snprintf(text, sizeof text, pattern, value);
        const double back = std::strtod(text, nullptr);
        const double difference = is_float ? value - static_cast<float>(back) : value - back;
        if (std::fabs(difference) < 1e-9) return precision;
    }
    return 10;
}

std::string grouped(const std::string& number) {
    std::size_t end = number.rfind('.');
    if (end == std::string::npos) {
        end = number.find_last_of("0123456789");
        if (end == std::string::npos) return number;
        ++end;
    }
    std::string out = number;
    // From the right, so that a comma put in leaves the places to its left.
    for (std::size_t at = end; at > 3;) {
        at -= 3;
        if (digit(out[at - 1])) out.insert(at, 1, ',');
    }
    return out;
}

std::string ungrouped(const std::string& shown) {
    std::string plain;
    for (char c : shown) {
        if (c != ',') plain += c;
    }
    return plain;
}
