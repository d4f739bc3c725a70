#include "stdio_capture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Points a standard stream's descriptor at a temporary file for the life of
// the object.
class redirected {
public:
    redirected(int fd, std::FILE* file) : fd_(fd), saved_(dup(fd)) { dup2(fileno(file), fd_); }
    ~redirected() {
        dup2(saved_, fd_);
        close(saved_);
    }
    redirected(const redirected&) = delete;
    redirected& operator=(const redirected&) = delete;

private:
    int fd_;
    int saved_;
};

std::string contents(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    return text;
}

std::string capture(std::FILE* stream, const std::function<void()>& fn) {
    std::FILE* out = std::tmpfile();
    EXPECT_NE(out, nullptr);
    std::fflush(stream);
    {
        redirected guard(fileno(stream), out);
        fn();
        std::fflush(stream);
    }
    std::string text = contents(out);
    std::fclose(out);
    return text;
}

}  // namespace

std::string capture_stdout(const std::function<void()>& fn) { return capture(stdout, fn); }

bool open_full_pipe(int (&ends)[2]) {
    if (pipe(ends) != 0) return false;
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const char block[4096] = {};
    while (write(ends[1], block, sizeof block) > 0) {
    }
    return true;
}

std::string capture_stderr(const std::function<void()>& fn) { return capture(stderr, fn); }

void with_stdin(std::string_view input, const std::function<void()>& fn) {
    std::FILE* in = std::tmpfile();
    EXPECT_NE(in, nullptr);
    std::fwrite(input.data(), 1, input.size(), in);
    std::fflush(in);
    // Drops what stdin still holds of an earlier input; a seek alone may
    // keep it when the old and new positions happen to agree.
    std::fflush(stdin);
    {
        redirected guard(STDIN_FILENO, in);
        // Clears the end-of-file mark and reads the new file from its start.
        std::fseek(stdin, 0, SEEK_SET);
        fn();
    }
    std::fclose(in);
}

std::string capture_stdout(std::string_view input, const std::function<void()>& fn) {
    std::string text;
    with_stdin(input, [&] { text = capture_stdout(fn); });
    return text;
}
