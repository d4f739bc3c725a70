// The bytes of one fuzz input, taken apart front to back: single bytes for
// choices, texts that end at the separator 0x1E (or the input's end), fixed
// runs of bytes for values, and the rest. Seeds are easy to write by hand:
//   printf 'A\x00lf kPa\x1eP\x1e...' > seed
#ifndef FUZZ_INPUT_H
#define FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

class fuzz_input {
public:
    static constexpr char separator = '\x1e';

    fuzz_input(const std::uint8_t* data, std::size_t size)
        : p_(reinterpret_cast<const char*>(data)), end_(p_ + size) {}

    // The next byte, or 0 at the end.
    std::uint8_t byte() { return p_ < end_ ? static_cast<std::uint8_t>(*p_++) : 0; }

    // Up to the next separator, which is dropped, or max bytes.
    std::string text(std::size_t max) {
        std::string t;
        while (p_ < end_ && *p_ != separator && t.size() < max) t += *p_++;
        if (p_ < end_ && *p_ == separator) ++p_;
        return t;
    }

    // Exactly n bytes, zeros past the end.
    std::string bytes(std::size_t n) {
        std::string b(n, '\0');
        for (std::size_t i = 0; i < n && p_ < end_; ++i) b[i] = *p_++;
        return b;
    }

    std::string rest() {
        std::string r(p_, end_);
        p_ = end_;
        return r;
    }

private:
    const char* p_;
    const char* end_;
};

#endif
