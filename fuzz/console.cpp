#include "console.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// Memory files standing in for the streams, made once for the run, and
// what a run with a pipe holds.
struct console_state {
    int in = memfd_create("stdin", 0);
    int out = memfd_create("stdout", 0);
    int err = memfd_create("stderr", 0);
    int saved_in = -1;
    int saved_out = -1;
    int saved_err = -1;
    int pipe_read = -1;
    stream how = stream::file;
    bool trickling = false;
};

console_state& state() {
    static console_state s;
    return s;
}

void empty(int fd) {
    if (ftruncate(fd, 0) != 0) std::abort();
    lseek(fd, 0, SEEK_SET);
}

std::string contents(int fd) {
    std::string text(static_cast<std::size_t>(lseek(fd, 0, SEEK_CUR)), '\0');
    if (pread(fd, text.data(), text.size(), 0) < 0) text.clear();
    return text;
}

// Writes the input into the pipe in pieces of one to seven bytes, then,
// past the first 64 KiB where the replies that matter lie, in pieces of
// 64 KiB (a megabyte line a few bytes at a time would take seconds); or,
// growing, in pieces of 1, 2, 4 and so on up to 64 KiB, which a reader
// that does not block often outruns (each time one wait for data, where
// pieces of a few bytes would make a wait every few bytes). Stops when the
// reader has gone.
void trickle(int fd, const std::string& input, bool growing) {
    constexpr std::size_t small_part = 65536;
    std::size_t at = 0;
    for (std::size_t piece = 1; at < input.size();) {
        const std::size_t size = at < small_part ? piece : small_part;
        const ssize_t n = write(fd, input.data() + at, std::min(size, input.size() - at));
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
        piece = growing ? std::min(2 * piece, small_part) : piece % 7 + 1;
    }
    close(fd);
}

// One writer thread for the whole run trickles each input into its pipe.
// A thread for every input would do as well but for the sanitizers, which
// keep a record of every thread ever started: a long campaign would end in
// a false out-of-memory.
class trickler {
public:
    void start(int fd, std::string input, bool growing) {
        std::unique_lock lock(mutex_);
        if (!thread_started_) {
            std::thread([this] { serve(); }).detach();  // it lives as long as the process
            thread_started_ = true;
        }
        fd_ = fd;
        input_ = std::move(input);
        growing_ = growing;
        busy_ = true;
        changed_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !busy_; });
    }

private:
    [[noreturn]] void serve() {
        for (;;) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return busy_; });
            lock.unlock();
            trickle(fd_, input_, growing_);
            lock.lock();
            busy_ = false;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool thread_started_ = false;
    bool busy_ = false;
    int fd_ = -1;
    std::string input_;
    bool growing_ = false;
};

// Never destroyed: its thread may still wait on it while the process exits.
trickler& the_trickler() {
    static trickler* t = new trickler;
    return *t;
}

// Standard input as a pipe; the whole input goes in at once when the pipe
// can hold it, else through the writer, which fills a pipe that does not
// block.
int input_pipe(std::string_view input, stream how, bool& trickling) {
    int ends[2];
    if (pipe(ends) != 0) std::abort();
    if (how == stream::nonblocking && fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0) std::abort();
    if (how == stream::pipe &&
        fcntl(ends[1], F_SETPIPE_SZ, static_cast<int>(std::max<std::size_t>(input.size(), 4096))) >=
            static_cast<int>(input.size())) {
        if (write(ends[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) std::abort();
        close(ends[1]);
    } else {
        the_trickler().start(ends[1], std::string(input), how == stream::nonblocking);
        trickling = true;
    }
    return ends[0];
}

// Puts the real standard error stream back, with what the call wrote on
// the collected one, so that a report made while a call runs (a property
// that does not hold, a sanitizer's) is seen.
void release_err() {
    console_state& s = state();
    if (s.saved_err < 0) return;
    dup2(s.saved_err, STDERR_FILENO);
    const std::string err = contents(s.err);
    if (write(STDERR_FILENO, err.data(), err.size()) < 0) return;
}

}  // namespace

// The sanitizers' runtime, where one is linked in, calls this after its
// report.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace console_detail {

void begin(std::string_view input, stream how) {
    console_state& s = state();
    // A reader that has gone must not end the target.
    std::signal(SIGPIPE, SIG_IGN);
    s.how = how;
    empty(s.out);
    empty(s.err);
    std::fflush(stdout);
    // Drops what stdin still holds of the last input; a seek alone may
    // reuse it when the old and new positions happen to agree.
    std::fflush(stdin);
    __fpurge(stdin);
    std::clearerr(stdin);
    s.saved_in = dup(STDIN_FILENO);
    s.saved_out = dup(STDOUT_FILENO);
    s.saved_err = dup(STDERR_FILENO);
    if (how == stream::file) {
        empty(s.in);
        if (write(s.in, input.data(), input.size()) < 0) std::abort();
        dup2(s.in, STDIN_FILENO);
        std::fseek(stdin, 0, SEEK_SET);
    } else {
        s.pipe_read = input_pipe(input, how, s.trickling);
        dup2(s.pipe_read, STDIN_FILENO);
    }
    dup2(s.out, STDOUT_FILENO);
    dup2(s.err, STDERR_FILENO);
    if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(release_err);
}

console_run end() {
    console_state& s = state();
    std::fflush(stdout);
    console_run run;
    if (s.how == stream::file) run.input_read = std::ftell(stdin);
    dup2(s.saved_in, STDIN_FILENO);
    dup2(s.saved_out, STDOUT_FILENO);
    dup2(s.saved_err, STDERR_FILENO);
    for (int fd : {s.saved_in, s.saved_out, s.saved_err}) close(fd);
    s.saved_err = -1;
    if (s.pipe_read >= 0) {
        close(s.pipe_read);
        s.pipe_read = -1;
    }
    if (s.trickling) {
        the_trickler().wait();
        s.trickling = false;
    }
    __fpurge(stdin);
    std::clearerr(stdin);
    run.out = contents(s.out);
    run.err = contents(s.err);
    return run;
}

}  // namespace console_detail

comma_locale::comma_locale(bool wanted) {
    if (!wanted) return;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            set_ = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
            if (set_) return;
        }
    }
    std::setlocale(LC_ALL, "C");
}

comma_locale::~comma_locale() {
    if (set_) std::setlocale(LC_ALL, "C");
}

void require(bool holds, const char* property) {
    if (holds) return;
    release_err();
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
}
