#include "whole_characters.h"

namespace conval::detail {

namespace {

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the sequence that a lead byte starts, 0 for a byte that
// starts none (a continuation byte, or one that UTF-8 never uses).
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The bounds of a sequence's second byte, which rule out overlong forms,
// surrogates and code points beyond U+10FFFF.
bool second_byte_allowed(unsigned char lead, unsigned char second) {
    if (lead == 0xE0) return second >= 0xA0 && second <= 0xBF;
    if (lead == 0xED) return second >= 0x80 && second <= 0x9F;
    if (lead == 0xF0) return second >= 0x90 && second <= 0xBF;
    if (lead == 0xF4) return second >= 0x80 && second <= 0x8F;
    return is_continuation(second);
}

// The sequence that starts at a byte: how many of its bytes lie before the
// cut, and whether they are all of it; none present when the bytes are no
// UTF-8.
struct sequence {
    std::size_t present;
    bool whole;
};

sequence sequence_at(const unsigned char* b, std::size_t at, std::size_t n) {
    const std::size_t length = sequence_length(b[at]);
    if (length == 0) return {0, false};
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i == n) return {i, false};
        const bool allowed = i == 1 ? second_byte_allowed(b[at], b[at + i]) : is_continuation(b[at + i]);
        if (!allowed) return {0, false};
    }
    return {length, true};
}

}  // namespace

std::size_t whole_characters(const char* text, std::size_t n) {
    const auto* b = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t at = 0; at < n;) {
        const sequence s = sequence_at(b, at, n);
        if (s.present == 0) return n;
        if (!s.whole) return at;
        at += s.present;
    }
    return n;
}

}  // namespace conval::detail
