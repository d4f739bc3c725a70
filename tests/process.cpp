#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "stdio_capture.h"

namespace {

std::string read_all(int fd) {
    std::string text;
    char chunk[4096];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
    return text;
}

int exit_status(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

finished run_piped(const char* path, std::string_view input, bool merged, const char* argument) {
    return run_with_output(path, input, output::pipe, argument, merged);
}

namespace {

// Where the child's standard input comes from: the pipe fed with input, or
// one that cannot be read.
struct input_source {
    bool readable = true;
    unreadable how = unreadable::closed;
};

// Points the child's standard input at what cannot be read.
void make_unreadable(unreadable how) {
    if (how == unreadable::closed) {
        close(STDIN_FILENO);
        return;
    }
    const int fd =
        how == unreadable::directory ? open("/", O_RDONLY | O_DIRECTORY) : open("/dev/null", O_WRONLY);
    dup2(fd, STDIN_FILENO);
    close(fd);
}

// Runs the program with its standard input fed from input (or unreadable)
// and its standard output sent where to says, and collects what it writes.
finished run_child(const char* path, std::string_view input, input_source from, output to,
                   std::span<const char* const> arguments, bool merged) {
    std::vector<char*> argv{const_cast<char*>(path)};
    for (const char* a : arguments) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    int in[2], out[2], err[2], full[2] = {-1, -1};
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
    if (to == output::full_pipe && !open_full_pipe(full)) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        if (to == output::pipe) dup2(out[1], STDOUT_FILENO);
        if (to == output::full_device) dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
        if (to == output::full_pipe) dup2(full[1], STDOUT_FILENO);
        dup2(merged ? out[1] : err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
        if (!from.readable) make_unreadable(from.how);
        if (to == output::closed) close(STDOUT_FILENO);
        execv(path, argv.data());
        std::_Exit(127);
    }
    for (int fd : {in[0], out[1], err[1], full[1]}) {
        if (fd >= 0) close(fd);
    }
    // The replies are far smaller than a pipe's buffer, so writing them all
    // before reading cannot block. A child that ends without reading (as
    // with --help) may have closed the pipe already: the write then fails
    // instead of stopping the test by SIGPIPE.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    if (write(in[1], input.data(), input.size()) < 0) input = {};
    std::signal(SIGPIPE, previous);
    close(in[1]);
    finished result;
    result.out = read_all(out[0]);
    result.err = read_all(err[0]);
    close(out[0]);
    close(err[0]);
    result.status = exit_status(pid);
    if (full[0] >= 0) close(full[0]);
    return result;
}

// No argument, or the one given.
std::span<const char* const> one_or_none(const char* const& argument) {
    return {&argument, argument != nullptr ? 1u : 0u};
}

}  // namespace

finished run_with_arguments(const char* path, std::string_view input, std::span<const char* const> arguments,
                            bool merged) {
    return run_child(path, input, {}, output::pipe, arguments, merged);
}

finished run_with_output(const char* path, std::string_view input, output to, const char* argument,
                         bool merged) {
    return run_child(path, input, {}, to, one_or_none(argument), merged);
}

finished run_with_input(const char* path, unreadable from) {
    return run_child(path, {}, {false, from}, output::pipe, {}, false);
}

namespace {

// Reads what the terminal shows until it holds `until` (or, for an empty
// one, until the program has closed it); gives up after a quiet ten seconds.
std::string read_terminal(int master, std::string_view until) {
    std::string text;
    pollfd ready{master, POLLIN, 0};
    while (until.empty() || text.find(until) == std::string::npos) {
        if (poll(&ready, 1, 10000) <= 0) break;
        char chunk[256];
        const ssize_t n = read(master, chunk, sizeof chunk);
        if (n <= 0) break;  // EIO once the program's side is closed
        text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
}

// Waits, for up to ten seconds, until the program sleeps, as it does in the
// wait for its reply once the prompt is out: a terminal that hangs up under
// that wait fails the read, where one that hung up before the program
// reached it would read as an end.
void wait_until_sleeping(pid_t pid) {
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    for (int tries = 0; tries < 10000; ++tries) {
        std::ifstream in(stat);
        std::string number, name, state;
        if (in >> number >> name >> state && state == "S") return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

finished run_hung_up(const char* path, std::string_view prompt) {
    finished run;
    int err[2];
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || pipe(err) != 0) return run;
    const char* name = ptsname(master);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        std::signal(SIGHUP, SIG_IGN);
        const int slave = open(name, O_RDWR);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {slave, master, err[0], err[1]}) close(fd);
        execl(path, path, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    close(err[1]);
    run.out = read_terminal(master, prompt);
    wait_until_sleeping(pid);
    close(master);
    run.err = read_all(err[0]);
    close(err[0]);
    run.status = exit_status(pid);
    return run;
}

terminal_session run_on_terminal(const char* path, std::string_view prompt, std::string_view reply) {
    terminal_session session;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return session;
    const char* name = ptsname(master);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int slave = open(name, O_RDWR);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(slave, fd);
        close(slave);
        close(master);
        execl(path, path, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    session.before_reply = read_terminal(master, prompt);
    if (write(master, reply.data(), reply.size()) < 0) reply = {};
    session.after_reply = read_terminal(master, {});
    close(master);
    session.status = exit_status(pid);
    return session;
}
