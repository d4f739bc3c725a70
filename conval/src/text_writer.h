// A value's text written into its buffer of text_size characters, cut at
// its end without splitting a character.
#ifndef CONVAL_TEXT_WRITER_H
#define CONVAL_TEXT_WRITER_H

#include <conval/kinds.h>

#include <cstddef>

#include "whole_characters.h"

namespace conval::detail {

inline constexpr std::size_t text_size = text_max + 1;

// The length given for a text that could not be written: printf failed, or
// the conversion text does not fit the variable.
inline constexpr std::size_t no_text = static_cast<std::size_t>(-1);

// Appends to a text, cutting at its end; the first bytes cut off tell
// whether the cut splits a character.
struct text_writer {
    char (&text)[text_size];
    std::size_t len = 0;
    char cut_off[bytes_after_cut] = {};
    std::size_t cut_count = 0;
    bool cut = false;

    void put(char c) {
        if (len + 1 < text_size)
            text[len++] = c;
        else
            keep_cut_off(&c, 1);
    }
    // Runs are a few characters long: a loop copies them faster than a
    // call would. Kept in locals, which the characters it stores cannot
    // alias, the place and the buffer stay in registers.
    void put(const char* s, std::size_t n) {
        char* const to = text + len;
        const std::size_t room = text_size - 1 - len;
        const std::size_t count = n < room ? n : room;
        for (std::size_t i = 0; i < count; ++i) to[i] = s[i];
        len += count;
        if (count < n) keep_cut_off(s + count, n - count);
    }
    // Literal text of a format, up to end: "%%" stands for "%", which
    // stands nowhere else in it.
    void put_literal(const char* s, const char* end) {
        while (s < end) {
            const char* run = s;
            while (run < end && *run != '%') ++run;
            put(s, static_cast<std::size_t>(run - s));
            if (run == end) return;
            put('%');
            s = run + 2;
        }
    }
    // Ends the text with its NUL; returns its length.
    std::size_t finish() {
        if (cut) len = whole_characters(text, len, cut_off, cut_count);
        text[len] = '\0';
        return len;
    }

private:
    void keep_cut_off(const char* s, std::size_t n) {
        cut = true;
        for (std::size_t i = 0; i < n && cut_count < bytes_after_cut; ++i) cut_off[cut_count++] = s[i];
    }
};

}  // namespace conval::detail

#endif
