// What a scripted input stream gives its reader: the input's bytes, at
// most a piece of them for each read, and failures with a chosen errno at
// chosen places in them. The stream (fuzz/streams.h) plays it; the
// reference (fuzz/reference.h) reads replies from it.
//
// Input: a byte with the number of failures (low three bits), the input
// stream's buffering (bits 3 and 4: the C library's buffer, none, one of 7
// bytes, one of 1 byte; an input of more than 64 KiB keeps the C
// library's) and the most bytes one read gives in the first
// 64 KiB (high three bits: as many as asked, or 1, 2, 3, 5, 8, 64 or 512);
// then for each failure two bytes of its place (little-endian, taken
// modulo one more than the input's length, so that it may come after the
// last byte) and a byte choosing its errno (EINTR, EAGAIN, EIO or EBADF).
#ifndef FUZZ_READ_SCRIPT_H
#define FUZZ_READ_SCRIPT_H

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"

struct read_failure {
    std::size_t at;  // how many bytes the stream gives before it
    int error;
};

struct read_script {
    std::string bytes;
    std::vector<read_failure> failures;  // by place; those at one place come one after another
    std::size_t piece = 0;  // the most bytes one read gives in the first 64 KiB; 0: as many as asked
    int buffering = 0;      // 0 the C library's, 1 none, 2 seven bytes, 3 one byte
};

// An interrupted read, or one that found no data yet: the line goes on.
inline bool goes_on_after(int error) { return error == EINTR || error == EAGAIN || error == EWOULDBLOCK; }

// The script's choices, read from the fuzz input before the bytes it plays.
class script_plan {
public:
    explicit script_plan(fuzz_input& in) {
        const std::uint8_t head = in.byte();
        constexpr std::size_t pieces[] = {0, 1, 2, 3, 5, 8, 64, 512};
        piece_ = pieces[head >> 5];
        buffering_ = (head >> 3) & 3;
        for (int i = 0; i < (head & 7); ++i) {
            const std::size_t low = in.byte();
            const std::size_t at = low | std::size_t{in.byte()} << 8;
            constexpr int errors[] = {EINTR, EAGAIN, EIO, EBADF};
            failures_.push_back({at, errors[in.byte() & 3]});
        }
    }

    read_script script(std::string bytes) const {
        read_script s;
        s.piece = piece_;
        s.buffering = buffering_;
        s.failures = failures_;
        for (read_failure& f : s.failures) f.at %= bytes.size() + 1;
        std::stable_sort(s.failures.begin(),
                         s.failures.end(),
                         [](const read_failure& a, const read_failure& b) { return a.at < b.at; });
        s.bytes = std::move(bytes);
        return s;
    }

private:
    std::vector<read_failure> failures_;
    std::size_t piece_ = 0;
    int buffering_ = 0;
};

#endif
