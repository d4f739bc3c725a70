// What the library should do, worked out a second way, with the C
// library's own conversions (printf, strtod, strtoll) in the C locale and
// none of the library's code, to check the library against.
#ifndef FUZZ_REFERENCE_H
#define FUZZ_REFERENCE_H

#include <conval/kinds.h>
#include <locale.h>

#include <string>
#include <string_view>

#include "read_script.h"

// The C locale for this thread while the object lives, so that the
// reference's own printf and strtod keep "." when a target runs the library
// in another locale.
class c_locale_scope {
public:
    c_locale_scope();
    ~c_locale_scope();
    c_locale_scope(const c_locale_scope&) = delete;
    c_locale_scope& operator=(const c_locale_scope&) = delete;

private:
    locale_t c_;
    locale_t previous_;
};

// One reply as the prompt should read it: the first 39 characters of the
// next line (fewer where the cut would split a UTF-8 character, as the C
// library's own UTF-8 decoder reads them), without the CR of a CR LF
// ending, up to the first NUL; how many bytes of input the line takes, its
// line feed included; and whether there was a line at all.
struct reference_line {
    std::string reply;
    std::size_t consumed = 0;
    bool exists = false;
    bool more = false;  // the line held more than the reply: it was cut, or a NUL ended the reply
};

reference_line next_line(std::string_view input);

// One prompt's read from a stream that plays a script: the reply as
// next_line reads the line's bytes, and the errno of the failure that
// broke the line, 0 where none did. A failure after which the line goes on
// (goes_on_after) changes nothing; another one fails the read, and where
// the line had bytes before it, what the stream still gives of that line,
// to its line feed, the end of input or the next such failure, is read and
// dropped.
struct scripted_reply {
    reference_line line;
    int failure = 0;
};

class script_reader {
public:
    explicit script_reader(const read_script& script) : script_(script) {}
    scripted_reply next();
    // How many of the script's bytes the reads so far took.
    std::size_t consumed() const { return at_; }

private:
    // Takes the failure due at the place, if any.
    bool failure_here(int& error);

    const read_script& script_;
    std::size_t at_ = 0;
    std::size_t next_failure_ = 0;
};

// The bytes of the default brought to the variable of a numeric kind.
std::string expected_default(conval::fkind kind, double dflt);

// What a reply holds for a numeric kind.
enum class parse_outcome { value, no_number, out_of_range };

// The bytes of the value that the reply holds for a numeric kind, or empty
// when it holds none; outcome, if given, says which.
std::string parsed_value(conval::fkind kind, const std::string& reply, parse_outcome* outcome = nullptr);

// How many characters of the reply the number of a numeric kind takes,
// the blanks before it included (one, the character, for a char); 0 when
// it holds none.
std::size_t number_length(conval::fkind kind, const std::string& reply);

// Whether the text is blanks and, once, the unit (its blanks trimmed)
// among them, as the prompt shows it.
bool only_blanks_and_unit(const std::string& text, const std::string& units);

// Where to cut a text of n bytes at most bytes so that no UTF-8 character
// is split, where the text up to that character is UTF-8.
std::size_t utf8_cut(std::string_view text, std::size_t most);

// The fewest decimals, 0 to 9 (else 10), with which printf's text of the
// value by the letter reads back through strtod to within 1e-9; a float is
// read back as a float.
int reference_decimals(double value, bool is_float, char letter);

// A number's text with its integer digits grouped in threes by ",",
// counted leftwards from its last point or, without one, from just after
// its last digit; a comma goes in only after a digit.
std::string grouped(const std::string& number);

// The text without its grouping commas.
std::string ungrouped(const std::string& shown);

#endif
