// cf, ndec, vpr and to_text on any conversion text, label and value. The
// variable's type is chosen apart from the text, and the variable is a heap
// block of exactly its type's size, so that AddressSanitizer sees a read
// one byte past it.
//
// Input: a byte choosing the type (low three bits), the call (typed with
// runtime_text, or through void*), a comma-decimal locale, whether the line
// goes to a stream of its own as well (bit 5) and whether a typed string is
// a std::span of dynamic extent (bit 6); a byte
// choosing a known text (below 0x80) or, after it, a text of up to 4 KiB;
// the label; a byte choosing a string's array size; the value's bytes, or
// the string's text; a byte choosing the stream of its own (low three
// bits: a memory stream, or a buffering of streams.h; the next three: a
// small buffer's size) and how many times the line goes to it, each
// followed by the caller's line feed but on a stream made line-buffered
// after output (high two bits: one to four).
#include <conval/conval.h>

#include <stdio.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "console.h"
#include "fuzz_input.h"
#include "reference.h"
#include "streams.h"
#include "variables.h"

namespace {

using conval::fkind;

constexpr std::size_t string_sizes[] = {1, 8, 39, 40, 600};

// Texts whose display printf tells: the kind they are written for, the
// text, and what follows the number.
struct known_text {
    fkind kind;
    const char* text;
    const char* suffix;
};

const known_text known_texts[] = {
    {conval::FK_CHAR, "c", ""},
    {conval::FK_CHAR, "%c", ""},
    {conval::FK_CHAR, "%5c", ""},
    {conval::FK_CHAR, "%-3c|", "|"},
    {conval::FK_CHAR, "%d c", " c"},
    {conval::FK_STRING, "s", ""},
    {conval::FK_STRING, "%s", ""},
    {conval::FK_STRING, "%10s", ""},
    {conval::FK_STRING, "%-10s|", "|"},
    {conval::FK_STRING, "%.3s", ""},
    {conval::FK_SHORT, "hd", ""},
    {conval::FK_SHORT, "hi", ""},
    {conval::FK_INT, "d", ""},
    {conval::FK_INT, "i", ""},
    {conval::FK_INT, "%d", ""},
    {conval::FK_INT, "%6hd", ""},
    {conval::FK_INT, "%-8d|", "|"},
    {conval::FK_INT, "%+d", ""},
    {conval::FK_INT, "% d", ""},
    {conval::FK_INT, "%07d", ""},
    {conval::FK_INT, "%600d", ""},
    {conval::FK_USHORT, "hu", ""},
    {conval::FK_UINT, "u", ""},
    {conval::FK_UINT, "%u", ""},
    {conval::FK_UINT, "%06u", ""},
    {conval::FK_UINT, "%x u", " u"},
    {conval::FK_LONG, "ld", ""},
    {conval::FK_LONG, "li", ""},
    {conval::FK_LONG, "%ld", ""},
    {conval::FK_LONG, "%8ld", ""},
    {conval::FK_LONG, "%010ld", ""},
    {conval::FK_LONG, "%-12ld|", "|"},
    {conval::FK_LONG, "%+ld", ""},
    {conval::FK_LONG, "ld m2", " m2"},
    {conval::FK_ULONG, "lu", ""},
    {conval::FK_ULONG, "%lu", ""},
    {conval::FK_ULONG, "%12lu", ""},
    {conval::FK_ULONG, "%lx u", " u"},
    {conval::FK_FLOAT, "f", ""},
    {conval::FK_FLOAT, "e", ""},
    {conval::FK_FLOAT, "g", ""},
    {conval::FK_FLOAT, "E", ""},
    {conval::FK_FLOAT, "G", ""},
    {conval::FK_FLOAT, "F", ""},
    {conval::FK_FLOAT, "%f", ""},
    {conval::FK_FLOAT, "%.3e", ""},
    {conval::FK_FLOAT, "%10.2f", ""},
    {conval::FK_FLOAT, "%+g", ""},
    {conval::FK_FLOAT, "f kPa", " kPa"},
    {conval::FK_DOUBLE, "lf", ""},
    {conval::FK_DOUBLE, "le", ""},
    {conval::FK_DOUBLE, "lg", ""},
    {conval::FK_DOUBLE, "lE", ""},
    {conval::FK_DOUBLE, "lG", ""},
    {conval::FK_DOUBLE, "%lf", ""},
    {conval::FK_DOUBLE, "%.3le", ""},
    {conval::FK_DOUBLE, "%12.4lg", ""},
    {conval::FK_DOUBLE, "%le\n", "\n"},
    {conval::FK_DOUBLE, "lf kPa", " kPa"},
    {conval::FK_DOUBLE, "lf deg", " deg"},
    {conval::FK_DOUBLE, "Lg", ""},
    {conval::FK_DOUBLE, "%.1Lf", ""},
    {conval::FK_DOUBLE, "%.4095lf", ""},
    {conval::FK_FLOAT, "%g", ""},
    {conval::FK_DOUBLE, "%.12lg", ""},
    {conval::FK_DOUBLE, "%.17lf", ""},
    {conval::FK_LONG, "%0600ld", ""},
    {conval::FK_DOUBLE, "%0600.2lf", ""},
    {conval::FK_STRING, "%-600s|", "|"},
    {conval::FK_STRING, "x=%s", ""},
};

bool names_a_kind(fkind kind, const std::string& fmt) {
    return kind >= 0 && (kind != conval::FK_STRING || fmt.find('s') != std::string::npos);
}

const char* floating_letter(const std::string& fmt) { return std::strpbrk(fmt.c_str(), "eEfFgG"); }

// printf's text of the value with the known text, or with the precision
// of the reference decimals for a floating text without "%".
std::string printf_text(const known_text& known, fkind kind, const std::string& value,
                        std::size_t string_size) {
    const c_locale_scope c;
    const std::string text = known.text;
    std::string pattern = text.find('%') != std::string::npos ? text : "%" + text;
    char out[8192];
    int n = 0;
    auto load = [&value](auto v) {
        std::memcpy(&v, value.data(), sizeof v);
        return v;
    };
    if (kind == conval::FK_FLOAT || kind == conval::FK_DOUBLE) {
        const double v = kind == conval::FK_FLOAT ? load(float{}) : load(double{});
        if (text.find('%') == std::string::npos) {
            const char* letter = floating_letter(text);
            const int decimals = reference_decimals(v, kind == conval::FK_FLOAT, *letter);
            pattern = "%." + std::to_string(decimals) + letter;
        }
        n = pattern.find('L') != std::string::npos
                ? std::snprintf(out, sizeof out, pattern.c_str(), (long double)v)
                : std::snprintf(out, sizeof out, pattern.c_str(), v);
    } else if (kind == conval::FK_STRING) {
        const std::string s = value.substr(0, std::min(string_size, value.size()));
        n = std::snprintf(out, sizeof out, pattern.c_str(), s.c_str());
    } else if (kind == conval::FK_CHAR) {
        n = std::snprintf(
            out, sizeof out, pattern.c_str(), static_cast<int>(static_cast<signed char>(value[0])));
    } else if (kind == conval::FK_SHORT || kind == conval::FK_INT) {
        n = std::snprintf(out, sizeof out, pattern.c_str(), static_cast<int>(load(std::int16_t{})));
    } else if (kind == conval::FK_USHORT || kind == conval::FK_UINT) {
        n = std::snprintf(out, sizeof out, pattern.c_str(), static_cast<unsigned>(load(std::uint16_t{})));
    } else if (kind == conval::FK_LONG) {
        n = std::snprintf(out, sizeof out, pattern.c_str(), static_cast<long>(load(std::int32_t{})));
    } else {
        n = std::snprintf(
            out, sizeof out, pattern.c_str(), static_cast<unsigned long>(load(std::uint32_t{})));
    }
    // The display writes its text as a C string.
    return std::string(out, static_cast<std::size_t>(std::max(n, 0))).c_str();
}

// An engineering text: a mantissa of 1 to below 1000 (or 0), " E" and an
// exponent that is a multiple of 3, standing for the value.
void check_engineering(const std::string& number, double v, fkind kind) {
    if (!std::isfinite(v)) return;
    const std::string plain = ungrouped(number);
    double mantissa = 0;
    int exponent = 0;
    char rest = 0;
    const c_locale_scope c;
    require(std::sscanf(plain.c_str(), "%lf E%d%c", &mantissa, &exponent, &rest) == 2, "engineering form");
    require(exponent % 3 == 0, "engineering exponent");
    require(mantissa == 0 || (std::fabs(mantissa) >= 1 && std::fabs(mantissa) <= 1000),
            "engineering mantissa");
    const long double shown = mantissa * std::pow(10.0L, exponent);
    const long double tolerance =
        kind == conval::FK_FLOAT ? 1e-9L + 1e-6L * std::fabs(v) : 1e-9L + 2e-9L * std::fabs(v);
    require(std::fabs(shown - v) <= tolerance, "engineering value");
}

void check_known(const known_text& known, fkind kind, const std::string& value, std::size_t string_size,
                 const std::string& fmt, const std::string& body) {
    std::string plain = printf_text(known, kind, value, string_size);
    // The display ends the text with the line feed that the text holds.
    if (fmt.find('\n') != std::string::npos && plain.find('\n') == std::string::npos) plain += '\n';
    const bool floating = kind == conval::FK_FLOAT || kind == conval::FK_DOUBLE;
    const bool grouped_kind = kind >= conval::FK_INT;
    if (floating && plain.find_first_of("eE") != std::string::npos) {
        double v = 0;
        std::memcpy(&v, value.data(), sizeof v);
        if (kind == conval::FK_FLOAT) {
            float f = 0;
            std::memcpy(&f, value.data(), sizeof f);
            v = f;
        }
        const std::string suffix = known.suffix;
        require(body.size() >= suffix.size() &&
                    body.compare(body.size() - suffix.size(), suffix.size(), suffix) == 0,
                "engineering suffix");
        const std::string number = body.substr(0, body.size() - suffix.size());
        if (std::isfinite(v)) {
            const std::string mantissa = number.substr(0, number.find(" E"));
            require(grouped(ungrouped(mantissa)) == mantissa, "grouping");
            check_engineering(number, v, kind);
        } else {
            require(body == plain, "plain text");
        }
        return;
    }
    // Only the number is grouped, not the text after it.
    const std::string suffix = known.suffix;
    const std::string number = plain.substr(0, plain.size() - std::min(suffix.size(), plain.size()));
    const std::string expected = grouped_kind ? grouped(number) + plain.substr(number.size()) : plain;
    // A longer text is grouped whole, then cut before a character that the
    // cut would split.
    const std::string kept = expected.substr(0, utf8_cut(expected, conval::text_max));
    require(body == kept,
            expected.size() > conval::text_max ? "cut"
            : grouped_kind                     ? "grouping"
                                               : "plain text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input in(data, size);
    const std::uint8_t choice = in.byte();
    const fkind var_kind = variable_kind(choice & 7);
    const bool typed = (choice & 8) != 0;
    const comma_locale locale((choice & 16) != 0);
    const bool own_stream = (choice & 32) != 0;
    const bool span = typed && var_kind == conval::FK_STRING && (choice & 64) != 0;
    const std::uint8_t text_choice = in.byte();
    const known_text* known =
        text_choice < 0x80 ? &known_texts[text_choice % std::size(known_texts)] : nullptr;
    // The library sees C strings: a text ends at its first NUL.
    const std::string fmt = (known != nullptr ? std::string(known->text) : in.text(4096)).c_str();
    const std::string label = in.text(4096).c_str();
    const std::uint8_t string_pick = in.byte();
    const std::string value = var_kind == conval::FK_STRING ? in.text(700) : in.bytes(8);
    const std::uint8_t out_choice = in.byte();
    buffering out_mode{};
    const bool collected_mode = buffering_of(out_choice, out_mode);
    const int lines = 1 + (out_choice >> 6);

    fkind kind = 0;
    const console_run classified = on_console({}, [&] { kind = conval::cf(fmt.c_str()); });
    require(kind == -3 || kind == -1 || conval::is_kind(kind), "cf range");
    require(classified.out == (kind < 0 ? "cf ERROR\n" : ""), "cf line");
    const bool names = names_a_kind(kind, fmt);
    const bool same = names && conval::same_variable(kind, var_kind);
    const std::string refusal = std::string(kind < 0 ? "cf ERROR\n" : "") + "vpr ERROR\n";

    with_heap_variable<string_sizes>(var_kind, string_pick, value, [&](auto var) {
        using V = std::remove_pointer_t<decltype(var)>;
        const void* untyped = var;
        if (!typed) {
            // Through void*, a text of another type, or a text that does
            // not end within its array, is the caller's fault: only texts
            // that must be refused, or of the variable's own type, are
            // displayed.
            if (names && !same) return;
            if (std::is_array_v<V> && std::memchr(untyped, 0, sizeof(V)) == nullptr) return;
        }
        char out[conval::text_max + 2];
        int length = 0;
        const console_run texted = on_console({}, [&] {
            if constexpr (std::is_array_v<V>) {
                if (span) {
                    length = conval::to_text(
                        std::span<char>(*var), conval::runtime_text(fmt.c_str()), out, sizeof out);
                    return;
                }
            }
            length = typed ? conval::to_text(var, conval::runtime_text(fmt.c_str()), out, sizeof out)
                           : conval::to_text(untyped, fmt.c_str(), out, sizeof out);
        });
        require(texted.out.empty(), "to_text silent");
        // The line on standard output, and the same call on a stream of its own.
        auto display = [&](std::FILE* to) {
            if constexpr (std::is_array_v<V>) {
                if (span)
                    return conval::vpr(
                        to, label.c_str(), std::span<char>(*var), conval::runtime_text(fmt.c_str()));
            }
            if (typed) return conval::vpr(to, label.c_str(), var, conval::runtime_text(fmt.c_str()));
            if (to == stdout) return conval::vpr(label.c_str(), untyped, fmt.c_str());
            conval::vpr(to, label.c_str(), untyped, fmt.c_str());
        };
        const std::string shown = on_console({}, [&] { display(stdout); }).out;
        if (own_stream) {
            // A memory stream, or one in a chosen buffering mode, which
            // shows what reached it after each line.
            char* text = nullptr;
            std::size_t text_size = 0;
            std::FILE* memory = nullptr;
            std::optional<collected_output> collected;
            if (collected_mode) {
                collected.emplace(out_mode, out_choice >> 3);
            } else {
                memory = open_memstream(&text, &text_size);
                require(memory != nullptr, "memory stream");
            }
            std::FILE* const to = collected ? collected->stream() : memory;
            std::vector<std::string> written_by_call;
            std::string expected;
            const console_run run = on_console({}, [&] {
                for (int i = 0; i < lines; ++i) {
                    display(to);
                    written_by_call.push_back(expected + shown);
                    if (collected) collected->call_done();
                    // The caller's own line feed, the unlocked macro's way;
                    // none on a stream made line-buffered after output,
                    // where the C library's putc keeps a line feed in the
                    // buffer (fwrite sends the line on).
                    expected += shown;
                    if (!collected || out_mode != buffering::line_after_first) {
                        putc_unlocked('\n', to);
                        expected += '\n';
                    }
                }
            });
            std::string written;
            if (collected) {
                written = collected->written();
                require(collected->delivered_as_due(written_by_call), "buffering");
            } else {
                std::fclose(memory);
                written.assign(text, text_size);
                std::free(text);
            }
            require(run.out.empty() && written == expected, "own stream");
        }
        int decimals = 0;
        if constexpr (std::is_floating_point_v<V>) {
            if (typed) decimals = conval::ndec(var, conval::runtime_text(fmt.c_str()));
        }
        const bool own_known = known != nullptr && conval::same_variable(known->kind, var_kind);
        if (length == -1) {
            require(out[0] == '\0', "to_text refusal");
            require(shown == refusal, "refusal lines");
            require(!(own_known && same), "known text displays");
            if constexpr (std::is_floating_point_v<V>) require(!typed || decimals == -1, "ndec refusal");
            return;
        }
        require(names && same, "displays its own type only");
        const std::string head = label.empty() ? "" : label + " = ";
        require(shown == head + out && length == static_cast<int>(std::strlen(out)), "to_text text");
        require(std::strlen(out) <= conval::text_max + 1, "text size");
        if constexpr (std::is_floating_point_v<V>) {
            if (typed)
                require(decimals == reference_decimals(*var, std::is_same_v<V, float>, *floating_letter(fmt)),
                        "ndec decimals");
        }
        if (own_known) check_known(*known, kind, value, sizeof(V), fmt, out);
    });
    return 0;
}
