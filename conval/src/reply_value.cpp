#include "reply_value.h"

#include <cstring>

#include "scan.h"

namespace conval::detail {

reply take_reply(line_read read, const char* line, fkind kind, void* var) {
    if (read == line_read::failed) return reply::read_error;
    if (read == line_read::end_of_input) return reply::end_of_input;
    if (*line == '\0') return reply::defaulted;
    if (kind == FK_STRING) {
        std::memcpy(var, line, std::strlen(line) + 1);
        return reply::value;
    }
    switch (scan_value(line, kind, var)) {
        case scanned::value: return reply::value;
        case scanned::out_of_range: return reply::out_of_range;
        default: return reply::no_number;
    }
}

}  // namespace conval::detail
