/*
 * Gives only 0 or 1, which main ORs into its exit status.
 */
#include "read_error.h"

#include <cstdio>
#include <cstring>

int report_read_error(int reason) {
    if (reason == 0) return 0;
    std::fprintf(stderr, "boilertemp: read error: %s\n", std::strerror(reason));
    return 1;
}
