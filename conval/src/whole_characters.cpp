#include "whole_characters.h"

#include <cstring>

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

// The bytes of a text on both sides of its cut.
struct cut_text {
    const unsigned char* kept;
    std::size_t n;
    const unsigned char* after;
    std::size_t after_count;

    // The byte at i, counted across the cut; false past what is known.
    bool byte(std::size_t i, unsigned char& b) const {
        if (i < n) {
            b = kept[i];
            return true;
        }
        if (i - n >= after_count) return false;
        b = after[i - n];
        return true;
    }
};

enum class sequence { whole, cut, invalid };

// What the sequence that starts at a kept byte is: whole before the cut,
// cut by it (as far as the bytes after it tell), or no UTF-8.
sequence sequence_at(const cut_text& t, std::size_t at, std::size_t& length) {
    length = sequence_length(t.kept[at]);
    if (length == 0) return sequence::invalid;
    for (std::size_t i = 1; i < length; ++i) {
        unsigned char b = 0;
        if (!t.byte(at + i, b)) return sequence::cut;  // nothing more is known: it may go on
        const bool allowed = i == 1 ? second_byte_allowed(t.kept[at], b) : is_continuation(b);
        if (!allowed) return sequence::invalid;
    }
    return at + length > t.n ? sequence::cut : sequence::whole;
}

}  // namespace

std::size_t whole_characters(const char* text, std::size_t n, const char* after, std::size_t after_count) {
    const cut_text t{reinterpret_cast<const unsigned char*>(text),
                     n,
                     reinterpret_cast<const unsigned char*>(after),
                     after_count < bytes_after_cut ? after_count : bytes_after_cut};
    for (std::size_t at = 0, length = 0; at < n; at += length) {
        switch (sequence_at(t, at, length)) {
            case sequence::whole: break;
            case sequence::cut: return at;
            case sequence::invalid: return n;
        }
    }
    return n;
}

std::size_t character_length(const char* text, std::size_t n) {
    if (n == 0) return 0;
    const cut_text t{reinterpret_cast<const unsigned char*>(text), n, nullptr, 0};
    std::size_t length = 0;
    return sequence_at(t, 0, length) == sequence::whole ? length : 0;
}

std::size_t whole_characters(const char* text, std::size_t n) {
    return whole_characters(text, n, text + n, strnlen(text + n, bytes_after_cut));
}

}  // namespace conval::detail
