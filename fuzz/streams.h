// Streams of a fuzz target's own: an input whose reads play a script
// (fuzz/read_script.h), and an output collected in memory in a chosen
// buffering mode, which tells what reached it when.
#ifndef FUZZ_STREAMS_H
#define FUZZ_STREAMS_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "read_script.h"

// A read-only stream that gives the script's bytes and fails where the
// script says, setting errno; past the last byte it gives the end of input.
class scripted_input {
public:
    explicit scripted_input(read_script script);
    ~scripted_input();
    scripted_input(const scripted_input&) = delete;
    scripted_input& operator=(const scripted_input&) = delete;

    std::FILE* stream() const { return stream_; }
    // Called at the start of every read the stream makes.
    void on_read(std::function<void()> hook) { hook_ = std::move(hook); }
    // How far the stream's reader has read, in bytes.
    long read() const { return std::ftell(stream_); }

private:
    static ssize_t give(void* self, char* to, std::size_t size);
    static int seek(void* self, off64_t* offset, int whence);

    read_script script_;
    std::size_t at_ = 0;
    std::size_t next_failure_ = 0;
    std::function<void()> hook_;
    std::unique_ptr<char[]> buffer_;
    std::FILE* stream_;
};

// How an output stream is buffered: fully, by lines or not at all, with
// the C library's buffer or a heap block of a small size of the input's
// choice (so that a write past it is an AddressSanitizer report), or
// switched by setvbuf after the first call's output.
enum class buffering { full, full_small, line, line_small, none, line_after_first, none_after_first };

// The mode that the low three bits of a choice pick; none for 0, where
// the target keeps its memory stream or the standard one.
inline bool buffering_of(std::uint8_t choice, buffering& mode) {
    if ((choice & 7) == 0) return false;
    mode = static_cast<buffering>((choice & 7) - 1);
    return true;
}

// A write-only stream whose bytes go to memory as the C library hands
// them over.
class collected_output {
public:
    // The small buffer's size is the one that the low three bits of
    // size_choice pick: 1, 2, 3, 7, 13, 64, 511 or 4097 bytes.
    collected_output(buffering mode, std::uint8_t size_choice);
    ~collected_output();
    collected_output(const collected_output&) = delete;
    collected_output& operator=(const collected_output&) = delete;

    std::FILE* stream() const { return stream_; }
    // What has reached memory so far.
    const std::string& delivered() const { return delivered_; }
    // To be called after each call that writes: notes what had reached
    // memory and how the stream was buffered, then makes a switch that is
    // due after the first call.
    void call_done();
    // Whether what reached memory after each call agrees with the
    // buffering, given what the calls wrote in all by then: everything
    // on an unbuffered stream, everything up to the last line feed on a
    // line-buffered one, made so before output or after, and never more
    // than was written. (On a stream made line-buffered after output, the
    // C library's putc keeps a line feed in the buffer, where fwrite sends
    // the line on.)
    bool delivered_as_due(const std::vector<std::string>& written_by_call) const;
    // What had reached memory after the call'th call.
    std::size_t delivered_after(std::size_t call) const {
        return call < calls_.size() ? calls_[call].delivered : 0;
    }
    // What the calls wrote, once flushed.
    std::string written();

private:
    static ssize_t take(void* self, const char* from, std::size_t size);

    struct after_call {
        std::size_t delivered;
        int mode;  // _IOFBF, _IOLBF or _IONBF
    };

    buffering mode_;
    std::size_t small_size_;
    std::unique_ptr<char[]> buffer_;
    std::string delivered_;
    std::vector<after_call> calls_;
    std::FILE* stream_;
};

#endif
