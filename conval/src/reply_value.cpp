/*
 * Turns a line already read into an outcome, filling the variable for a value. The read's result
 * is settled first, then the empty text; only then does the kind choose copying or scanning. The
 * tail is judged after the scan.
 */
#include "reply_value.h"

#include <cstring>

#include "reply_tail.h"
#include "scan.h"

namespace conval::detail {

namespace {

// What follows the value: only what the caller can expect, or extra text.
reply value_with_tail(const reply_line& read, const char* line, const char* end, fkind kind,
                      const char* units) {
    if (read.cut) return reply::extra_text;
    // Taken from the length, so a NUL inside the line, being no blank, counts as extra text.
    const char* line_end = line + read.length;
    const bool whole = kind == FK_CHAR ? end == line_end : only_unit_follows(end, line_end, units);
    return whole ? reply::value : reply::extra_text;
}

}  // namespace

reply take_reply(const reply_line& read, const char* line, fkind kind, void* var, const char* units) {
    if (read.read == line_read::failed) return reply::read_error;
    if (read.read == line_read::end_of_input) return reply::end_of_input;
    if (*line == '\0') return reply::defaulted;
    if (kind == FK_STRING) {
        const std::size_t n = std::strlen(line);
        std::memcpy(var, line, n + 1);
        // For "ab", a NUL and "cd", n is 2 and length 5: "ab" is stored, with extra_text.
        return read.cut || n < read.length ? reply::extra_text : reply::value;
    }
    const char* end = line;
    switch (scan_value(line, kind, var, end)) {
        case scanned::value: return value_with_tail(read, line, end, kind, units);
        case scanned::out_of_range: return reply::out_of_range;
        default: return reply::no_number;
    }
}

}  // namespace conval::detail
