// How ask should read a reply, worked out from its documentation (the
// header's comments on ask and ask_from_text, the README) with strtod,
// strtof and strtoll in the C locale, and none of the library's reading
// code: the forms that the display writes, the line that says why a reply
// is no value, and the kind that a conversion text names.
#ifndef FUZZ_ASK_REFERENCE_H
#define FUZZ_ASK_REFERENCE_H

#include <conval/conval.h>

#include <cstddef>
#include <string>
#include <string_view>

// The kind that cf's documented letter rule gives a text: "c" anywhere a
// char, else "s" a string; then "d" or "i" an int, "u" an unsigned int, one
// of "eEfFgG" a float; "h" subtracts 2, "l" or "L" adds 1 to a float and 2
// to anything else. Negative for no kind.
conval::fkind kind_by_letters(std::string_view fmt);

// Whether the text names a variable: a kind, and a string only by an "s".
bool names_a_kind(std::string_view fmt);

// Whether two kinds take a variable of the same C++ type.
bool same_type(conval::fkind a, conval::fkind b);

// The words of a conversion text around its conversion, as the display
// writes them ("%%" as "%"), the conversion's letter, and whether a
// floating value goes to engineering notation (an "e" or "E" in the words).
struct text_words {
    std::string prefix;
    std::string suffix;
    char letter = 0;
    int precision = -1;  // none
    // For an integer conversion: the bits that its length modifier prints,
    // its base and whether it is signed.
    int bits = 16;
    int base = 10;
    bool signed_conversion = false;
    bool engineering = false;
};

// For a text that fits its kind.
text_words words_of(std::string_view fmt, conval::fkind kind);

// One reply line as ask reads it: up to the line feed, a CR before it
// dropped, its first 39 bytes (fewer where the cut would split a UTF-8
// character); whether it was longer; how many bytes of input it takes.
struct ask_line {
    std::string text;
    bool exists = false;
    bool cut = false;
    std::size_t consumed = 0;
};

ask_line next_ask_line(std::string_view input);

// What a line holds for ask.
struct ask_reading {
    conval::reply status = conval::reply::no_number;  // value, no_number, out_of_range or extra_text
    std::string value;                                // the value's bytes; a string's text
    std::string number;  // for a floating kind, the number without its grouping, as strtod reads it
    std::string shown;   // for a floating kind, the reply from its first non-blank to the end of the words
    std::string rest;    // for extra_text, what follows the value, from its first character that is
                         // neither a blank nor the words nor the unit
    std::string rest_after_char;           // for a char, all that follows it
    std::string rest_past_continuations;   // for a char, what follows the UTF-8 continuation bytes after it
    bool tail_past_continuations = false;  // and whether that is only blanks, words and the unit
    bool more_than_one_byte = false;       // a char of one UTF-8 character of more bytes
    bool lone_high_byte = false;           // a char of one byte from 0x80 up that starts no UTF-8 character
    bool undecided = false;                // a reading that the documentation leaves open
    bool rest_known = true;                // false where the documentation leaves what follows open
    // A blank char read from blanks beside the conversion's words or a
    // width's spaces, or a blank other than a space among them: what the
    // display shows of that char ("x= " for "x=%c", "  \t" for "%3c").
    bool blank_beside_others = false;
};

// The line is not empty. units is the prompt's unit, as given.
ask_reading read_as_ask(conval::fkind kind, const text_words& words, const ask_line& line,
                        const std::string& units);

// The line that ask writes for a line that is no value: the reply in
// quotes, control characters shown as "?", and why; refusal is the
// caller's check's reason, or null.
std::string reason_line(conval::fkind kind, const ask_line& line, const ask_reading& reading,
                        const char* refusal);

// Whether a floating value that ask stored is what the reply's number says:
// strtod's (strtof's) value, or one within 32 steps of it, or of a value
// 1e-9 away from it, that the display shows as the reply shows it (ask may
// take that one so that the reply's text shows again). stored holds the
// value's bytes.
bool floating_value_fits(conval::fkind kind, const std::string& fmt, const ask_reading& reading,
                         const std::string& stored);

// Where to cut a text of more than most bytes: at most, or before the UTF-8
// character that the cut would split where the bytes before it are UTF-8
// (a character that the text's end cuts short counts as one).
std::size_t whole_characters_cut(std::string_view text, std::size_t most);

// What was typed as the line that says why shows it: control characters
// (below 0x20, and 0x7F) as "?".
std::string shown_as_typed(std::string_view text);

// The blanks of the C locale.
bool is_blank(char c);

// The text without blanks at either end.
std::string trimmed(std::string_view text);

#endif
