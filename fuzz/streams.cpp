#include "streams.h"

#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "console.h"

scripted_input::scripted_input(read_script script) : script_(std::move(script)) {
    cookie_io_functions_t io{};
    io.read = give;
    io.seek = seek;
    stream_ = fopencookie(this, "r", io);
    require(stream_ != nullptr, "scripted stream");
    constexpr std::size_t sizes[] = {0, 0, 7, 1};
    // No buffer, or a small one, makes a read for every few bytes: past
    // 64 KiB of input, where the replies that matter lie, the stream keeps
    // the C library's buffer (a megabyte line a byte at a time would take
    // seconds).
    if (script_.bytes.size() > 65536) script_.buffering = 0;
    if (script_.buffering == 1) {
        std::setvbuf(stream_, nullptr, _IONBF, 0);
    } else if (const std::size_t size = sizes[script_.buffering]; size > 0) {
        buffer_ = std::make_unique<char[]>(size);
        std::setvbuf(stream_, buffer_.get(), _IOFBF, size);
    }
}

scripted_input::~scripted_input() { std::fclose(stream_); }

ssize_t scripted_input::give(void* self, char* to, std::size_t size) {
    auto& s = *static_cast<scripted_input*>(self);
    if (s.hook_) s.hook_();
    const std::vector<read_failure>& failures = s.script_.failures;
    std::size_t end = s.script_.bytes.size();
    if (s.next_failure_ < failures.size()) {
        const read_failure& f = failures[s.next_failure_];
        if (f.at == s.at_) {
            ++s.next_failure_;
            errno = f.error;
            return -1;
        }
        end = f.at;
    }
    std::size_t n = std::min(size, end - s.at_);
    // Past the first 64 KiB, where the replies that matter lie, a read
    // gives what it is asked (a megabyte line a byte at a time would take
    // seconds).
    if (s.script_.piece > 0 && s.at_ < 65536) n = std::min(n, s.script_.piece);
    std::memcpy(to, s.script_.bytes.data() + s.at_, n);
    s.at_ += n;
    return static_cast<ssize_t>(n);
}

// Tells the place, which is all that ftell asks.
int scripted_input::seek(void* self, off64_t* offset, int whence) {
    const auto& s = *static_cast<scripted_input*>(self);
    if (whence != SEEK_CUR || *offset != 0) {
        errno = ESPIPE;
        return -1;
    }
    *offset = static_cast<off64_t>(s.at_);
    return 0;
}

collected_output::collected_output(buffering mode, std::uint8_t size_choice) : mode_(mode) {
    constexpr std::size_t sizes[] = {1, 2, 3, 7, 13, 64, 511, 4097};
    small_size_ = sizes[size_choice & 7];
    cookie_io_functions_t io{};
    io.write = take;
    stream_ = fopencookie(this, "w", io);
    require(stream_ != nullptr, "collected stream");
    switch (mode_) {
        case buffering::full_small:
        case buffering::line_small:
            buffer_ = std::make_unique<char[]>(small_size_);
            std::setvbuf(
                stream_, buffer_.get(), mode_ == buffering::line_small ? _IOLBF : _IOFBF, small_size_);
            break;
        case buffering::line: std::setvbuf(stream_, nullptr, _IOLBF, 0); break;
        case buffering::none: std::setvbuf(stream_, nullptr, _IONBF, 0); break;
        default: break;
    }
}

collected_output::~collected_output() { std::fclose(stream_); }

ssize_t collected_output::take(void* self, const char* from, std::size_t size) {
    static_cast<collected_output*>(self)->delivered_.append(from, size);
    return static_cast<ssize_t>(size);
}

void collected_output::call_done() {
    int mode = _IOFBF;
    switch (mode_) {
        case buffering::line:
        case buffering::line_small: mode = _IOLBF; break;
        case buffering::none: mode = _IONBF; break;
        case buffering::line_after_first: mode = calls_.empty() ? _IOFBF : _IOLBF; break;
        case buffering::none_after_first: mode = calls_.empty() ? _IOFBF : _IONBF; break;
        default: break;
    }
    calls_.push_back({delivered_.size(), mode});
    // Switched after output, which the C library allows: to line buffering
    // it only marks the stream, to none it sends what the buffer holds.
    if (calls_.size() == 1 && mode_ == buffering::line_after_first) std::setvbuf(stream_, nullptr, _IOLBF, 0);
    if (calls_.size() == 1 && mode_ == buffering::none_after_first) std::setvbuf(stream_, nullptr, _IONBF, 0);
}

bool collected_output::delivered_as_due(const std::vector<std::string>& written_by_call) const {
    if (written_by_call.size() != calls_.size()) return false;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const std::string& written = written_by_call[i];
        const std::size_t delivered = calls_[i].delivered;
        if (delivered > written.size() || delivered_.compare(0, delivered, written, 0, delivered) != 0)
            return false;
        std::size_t due = 0;
        if (calls_[i].mode == _IONBF) due = written.size();
        if (calls_[i].mode == _IOLBF) due = written.rfind('\n') + 1;  // 0 without a line feed
        if (delivered < due) return false;
    }
    return true;
}

std::string collected_output::written() {
    std::fflush(stream_);
    return delivered_;
}
