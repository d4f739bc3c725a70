/*
 * Asks for one value on a stream, or reads it from a text already at hand, and stores it in the
 * caller's variable. The C entry points wrap the variable as untyped or typed and pass it to one
 * of two workers. Both workers parse the conversion text once, fetch a line, settle failed, ended
 * and empty input, then read the value into a local buffer and copy it to the variable only once
 * accepted. The prompting worker explains a bad reply and asks again; the other makes one attempt
 * and returns its status.
 */
#include <conval/conval.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "display_form.h"
#include "entry_check.h"
#include "prompt_line.h"
#include "reply.h"

namespace conval::detail {

namespace {

// What was typed, for the line that says why it is no value: a control
// character shows as "?", so that a reply cannot move the cursor or clear
// the screen when it is echoed.
void put_typed(std::FILE* out, const char* text, const char* end) {
    for (; text < end; ++text) {
        // Where char is signed, a byte such as 0xE9 would be negative and so pass for a control
        // character; as unsigned it is 233 and is written unchanged.
        const auto c = static_cast<unsigned char>(*text);
        // The unlocked call relies on the caller holding the stream's lock, as say_why does.
        putc_unlocked(c < 0x20 || c == 0x7f ? '?' : c, out);
    }
}

void put_range(std::FILE* out, fkind kind) {
    visit_kind(kind, [out](auto tag) {
        using T = typename decltype(tag)::type;
        // Widening to intmax_t lets one format serve every integer width: a short gives " (-32768
        // to 32767)". A string kind matches neither branch and prints nothing.
        if constexpr (std::is_integral_v<T>) {
            std::fprintf(out,
                         " (%" PRIdMAX " to %" PRIdMAX ")",
                         static_cast<std::intmax_t>(std::numeric_limits<T>::min()),
                         static_cast<std::intmax_t>(std::numeric_limits<T>::max()));
        } else if constexpr (std::is_floating_point_v<T>) {
            std::fputs(std::is_same_v<T, float> ? " for a float" : " for a double", out);
        }
    });
}

// One line: the reply in quotes, then why it is no value.
void say_why(std::FILE* out, const char* line, const reply_line& read, const form_read& f, fkind kind,
             const char* refusal) {
    const char* end = line + read.length;
    // Held for the whole line, so that output from other threads cannot split it; the lock is
    // recursive, so the fputs and fprintf calls inside may take it again.
    flockfile(out);
    putc_unlocked('\'', out);
    put_typed(out, line, end);
    std::fputs(read.cut ? "...': " : "': ", out);
    // Tested before the status, because a value turned down by the caller's check still has the
    // status reply::value.
    if (refusal != nullptr || f.why != nullptr) {
        std::fputs(refusal != nullptr ? refusal : f.why, out);
    } else if (f.status == reply::no_number) {
        std::fputs("no number", out);
    } else if (f.status == reply::out_of_range) {
        std::fputs("out of range", out);
        put_range(out, kind);
    } else if (f.rest == nullptr) {
        std::fprintf(out, "longer than %zu characters", reply_max);
    } else {
        putc_unlocked('"', out);
        put_typed(out, f.rest, end);
        std::fputs("\" after the value", out);
    }
    putc_unlocked('\n', out);
    funlockfile(out);
}

// The outcome of a read that gave no line to read a value from, or of an
// empty line; value where the line is to be read.
reply without_value(const reply_line& read) {
    // Failure and end of input come before the length test, so that neither is taken for an empty
    // line that asks for the default.
    if (read.read == line_read::failed) return reply::read_error;
    if (read.read == line_read::end_of_input) return reply::end_of_input;
    if (read.length == 0) return reply::defaulted;
    return reply::value;
}

reply ask_prompt(std::FILE* in, std::FILE* out, const char* label, variable var, const char* fmt, double dflt,
                 const char* units, conval_check check, void* context) {
    if (in == nullptr || out == nullptr) return reply::refused;
    const parsed_text t = check_entry(fmt, var);
    void* const target = const_cast<void*>(var.address);
    for (;;) {
        if (!show_prompt(out, label, t, var, dflt, units)) return reply::refused;
        char line[reply_size];
        const reply_line read = read_reply(in, line);
        if (const reply r = without_value(read); r != reply::value) {
            // Runs for a failed read and end of input as well as an empty line. The default is a
            // double, so for a string nothing is stored here.
            if (t.kind != FK_STRING) store_default(target, t.kind, dflt);
            return r;
        }
        // Holds a variable of any kind, hence the size of the largest and the alignment of a
        // double.
        alignas(double) char value[string_size];
        const form_read f = read_display_form(read, line, t, units, value);
        const char* refusal = nullptr;
        // The check sees the candidate in the buffer, so a refusal leaves the variable unchanged.
        // A null result accepts; any other is the text that say_why prints, so it must still be
        // valid then.
        if (f.status == reply::value && check != nullptr) refusal = check(value, context);
        if (f.status == reply::value && refusal == nullptr) {
            store_value(target, value, t.kind);
            return reply::value;
        }
        say_why(out, line, read, f, t.kind, refusal);
    }
}

reply ask_text(const char* text, variable var, const char* fmt, const char* units) {
    const parsed_text t = check_entry(fmt, var);
    if (refuses_reply(t, var)) return reply::refused;
    char line[reply_size];
    const reply_line read = reply_of_text(text, line);
    // With no default to store, an empty text returns reply::defaulted and nothing is written to
    // the variable here.
    if (const reply r = without_value(read); r != reply::value) return r;
    alignas(double) char value[string_size];
    const form_read f = read_display_form(read, line, t, units, value);
    if (f.status == reply::value) store_value(const_cast<void*>(var.address), value, t.kind);
    return f.status;
}

}  // namespace

}  // namespace conval::detail

extern "C" int conval_ask(const char* label, void* var, const char* fmt, double dflt, const char* units,
                          conval_check check, void* context) {
    return conval_fask(stdin, stdout, label, var, fmt, dflt, units, check, context);
}

extern "C" int conval_fask(FILE* in, FILE* out, const char* label, void* var, const char* fmt, double dflt,
                           const char* units, conval_check check, void* context) {
    return static_cast<int>(conval::detail::ask_prompt(
        in, out, label, conval::detail::untyped(var), fmt, dflt, units, check, context));
}

extern "C" int conval_ask_typed(const char* label, conval_variable var, const char* fmt, double dflt,
                                const char* units, conval_check check, void* context) {
    return conval_fask_typed(stdin, stdout, label, var, fmt, dflt, units, check, context);
}

extern "C" int conval_fask_typed(FILE* in, FILE* out, const char* label, conval_variable var, const char* fmt,
                                 double dflt, const char* units, conval_check check, void* context) {
    return static_cast<int>(conval::detail::ask_prompt(
        in, out, label, conval::detail::typed(var), fmt, dflt, units, check, context));
}

extern "C" int conval_ask_from_text(const char* reply, void* var, const char* fmt, const char* units) {
    return static_cast<int>(conval::detail::ask_text(reply, conval::detail::untyped(var), fmt, units));
}

extern "C" int conval_ask_from_text_typed(const char* reply, conval_variable var, const char* fmt,
                                          const char* units) {
    return static_cast<int>(conval::detail::ask_text(reply, conval::detail::typed(var), fmt, units));
}
