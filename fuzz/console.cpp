#include "console.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Memory files standing in for the three streams, made once for the run.
struct memory_files {
    int in = memfd_create("stdin", 0);
    int out = memfd_create("stdout", 0);
    int err = memfd_create("stderr", 0);
    int saved_in = -1;
    int saved_out = -1;
    int saved_err = -1;
};

memory_files& files() {
    static memory_files f;
    return f;
}

void empty(int fd) {
    ftruncate(fd, 0);
    lseek(fd, 0, SEEK_SET);
}

std::string contents(int fd) {
    std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_CUR)), '\0');
    if (pread(fd, text.data(), text.size(), 0) < 0) text.clear();
    return text;
}

}  // namespace

namespace console_detail {

void begin(std::string_view input) {
    memory_files& f = files();
    empty(f.in);
    if (write(f.in, input.data(), input.size()) < 0) std::abort();
    empty(f.out);
    empty(f.err);
    std::fflush(stdout);
    // Drops what stdin still holds of the last input; a seek alone may keep
    // it when the old and new positions happen to agree.
    std::fflush(stdin);
    f.saved_in = dup(STDIN_FILENO);
    f.saved_out = dup(STDOUT_FILENO);
    f.saved_err = dup(STDERR_FILENO);
    dup2(f.in, STDIN_FILENO);
    dup2(f.out, STDOUT_FILENO);
    dup2(f.err, STDERR_FILENO);
    // Clears the end-of-file mark and reads the new input from its start.
    std::fseek(stdin, 0, SEEK_SET);
}

console_run end() {
    memory_files& f = files();
    std::fflush(stdout);
    console_run run;
    run.input_read = std::ftell(stdin);
    dup2(f.saved_in, STDIN_FILENO);
    dup2(f.saved_out, STDOUT_FILENO);
    dup2(f.saved_err, STDERR_FILENO);
    for (int fd : {f.saved_in, f.saved_out, f.saved_err}) close(fd);
    run.out = contents(f.out);
    run.err = contents(f.err);
    return run;
}

}  // namespace console_detail

void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
}
