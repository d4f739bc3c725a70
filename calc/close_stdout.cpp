#include "close_stdout.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int close_stdout() {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && std::ferror(stdout) == 0) return 0;
    // A stream whose earlier write failed may have nothing left to flush:
    // that write's reason is the one to give.
    const int reason = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "boilertemp: write error: %s\n", std::strerror(reason));
    return 1;
}
