// ask and ask_from_text on any conversion text, default, unit, check and
// replies, and the checked C calls (CONVAL_FVIN and the others) on C's own
// types. Four properties a run:
//
// - the round trip: what to_text shows of a value, in at most 39
//   characters and with the unit typed after it or not, ask_from_text reads
//   as a value that to_text shows the same way (not for strings, which it
//   takes as the whole line, nor where the display's words or a precision
//   of 0 make the text another number's);
// - ask_from_text on each reply line against the reference's reading of it
//   (ask_reference.h): its status and the value it stores, or leaves;
// - a prompt run of ask on the replies, on memory streams or a pipe in
//   every buffering mode, or on the standard streams: the exact output (the
//   prompt, a line saying why for each reply that is no value, the prompt
//   again), the value stored or the default, the status, how far the input
//   was read, and a check that refuses values by a rule of the input's;
// - each checked C call on a variable of one of C's types in a heap block
//   of exactly its size: a text that does not fit the type is refused with
//   nothing written, one that fits does what the void* call does.
//
// Input: a byte of choices (bits 0-1: the prompt's streams, the input in
// memory, in a pipe, the standard ones, in memory; bits 2-3 and 4-5: the
// buffering of the input and the output streams, as they come, fully or
// line buffered in a small buffer, or unbuffered, or for the standard
// streams how standard input is fed; bit 6: a comma-decimal locale; bit 7:
// the variable's type chosen apart from the text); a byte choosing that type
// (low three bits) and the small buffers' size (the rest); a byte choosing a
// known text (below 0x80) or, after it, a text of up to 64 bytes; the label;
// the unit; the default's eight bytes; the value's eight bytes; a string's
// present text; a byte for the check (bit 3: it refuses values whose first
// byte has the bit that bits 0-2 name, giving the reason that bits 4-5
// choose), the round trip's unit (bit 6) and a value made as a decimal
// (bit 7: the first four bytes over a power of ten that the fifth chooses);
// a byte choosing the C type (low four bits) and the size of to_text's
// buffer (the rest); then the replies.
#include <conval/conval.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ask_reference.h"
#include "checked_c_calls.h"
#include "console.h"
#include "fuzz_input.h"
#include "reference.h"
#include "variables.h"

namespace {

using conval::fkind;

// Texts of every sort: each kind bare and as formats, words before and
// after the conversion, engineering notation, and texts that do not fit.
const char* const known_texts[] = {
    "c",         "%c",    "%3c",      "%-3c",   "x=%c",     "c kg",     "s",       "%s",     "%10s",
    "hd",        "hu",    "d",        "%5d",    "%+d",      "u",        "% d",     "ld",     "%8ld",
    "%010ld",    "%-8ld", "%+ld",     "lu",     "lu rpm",   "ld 1/min", "%.5ld",   "%x d",   "%X u",
    "%o d",      "f",     "e",        "g",      "%.3f",     "%-12g",    "%5.1f%%", "F",      "G",
    "lf",        "le",    "lg",       "%.2lf",  "%12.2le",  "%+lG",     "%#.0lf",  "lf kPa", "lf deg",
    "%le\n",     "x=%lf", "%.2lf kg", "lf\n",   "%010.3lf", "%lE",      "Lf",      "%.0lf",  "%lg%%",
    "T: %8.3lf", "x",     "%d%d",     "lf m/s", "lf psi",   "%n",       "",        "h",      "%*d",
    "%#d",       "l",     "%#lo",     "%hhd h", "%d c",     "%#x d",    "%u c",    "Ld",     "%d u"};

// A string variable for ask has room for 40 characters at least.
constexpr std::size_t string_sizes[] = {40, 41, 600};

const char* const check_reasons[] = {"is refused", "", "must be even: try again", "is odd"};

bool stores_value(conval::reply r) { return r == conval::reply::value; }

// A buffer mode for setvbuf: as the stream comes, fully or line buffered
// in a small buffer, or unbuffered.
void set_buffering(std::FILE* f, unsigned mode, std::vector<char>& buffer) {
    if (mode == 1) std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    if (mode == 2) std::setvbuf(f, buffer.data(), _IOLBF, buffer.size());
    if (mode == 3) std::setvbuf(f, nullptr, _IONBF, 0);
}

// The streams of a call of the target's own: the input in memory or in a
// pipe that holds it whole, the output into a memory file, each in the
// buffering mode chosen, set before their first use.
class own_streams {
public:
    own_streams(const std::string& input, bool pipe_wanted, unsigned in_mode, unsigned out_mode,
                std::size_t buffer_size)
        : input_(input), in_buffer_(buffer_size), out_buffer_(buffer_size) {
        if (pipe_wanted) in_ = pipe_holding(input_);
        if (in_ == nullptr) in_ = fmemopen(input_.empty() ? nullptr : input_.data(), input_.size(), "r");
        out_fd_ = memfd_create("out", 0);
        out_ = out_fd_ >= 0 ? fdopen(out_fd_, "w+") : nullptr;
        require(in_ != nullptr && out_ != nullptr, "own streams");
        set_buffering(in_, in_mode, in_buffer_);
        set_buffering(out_, out_mode, out_buffer_);
    }
    ~own_streams() {
        std::fclose(in_);
        std::fclose(out_);
    }
    own_streams(const own_streams&) = delete;
    own_streams& operator=(const own_streams&) = delete;

    std::FILE* in() const { return in_; }
    std::FILE* out() const { return out_; }
    std::string written() const {
        std::fflush(out_);
        struct stat st {};
        fstat(out_fd_, &st);
        std::string text(static_cast<std::size_t>(st.st_size), '\0');
        if (pread(out_fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) text.clear();
        return text;
    }
    // How far the input was read; -1 for a pipe.
    long read() const { return piped_ ? -1 : std::ftell(in_); }

private:
    std::FILE* pipe_holding(const std::string& input) {
        int ends[2];
        if (pipe(ends) != 0) return nullptr;
        const int room =
            fcntl(ends[1], F_SETPIPE_SZ, static_cast<int>(std::max<std::size_t>(input.size(), 4096)));
        if (room < static_cast<int>(input.size()) ||
            write(ends[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
            close(ends[0]);
            close(ends[1]);
            return nullptr;
        }
        close(ends[1]);
        piped_ = true;
        return fdopen(ends[0], "r");
    }

    std::string input_;
    std::vector<char> in_buffer_;
    std::vector<char> out_buffer_;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    int out_fd_ = -1;
    bool piped_ = false;
};

template <class T>
std::string bytes_of(const T& v) {
    return {reinterpret_cast<const char*>(&v), sizeof v};
}

// The variable's value: its bytes, or for a floating kind a decimal made of
// them.
template <class T>
T value_of(const std::string& bytes, bool decimal) {
    T v;
    std::memcpy(&v, bytes.data(), sizeof v);
    if constexpr (std::is_floating_point_v<T>) {
        if (decimal) {
            std::int32_t mantissa;
            std::memcpy(&mantissa, bytes.data(), sizeof mantissa);
            v = static_cast<T>(mantissa / std::pow(10.0, static_cast<unsigned char>(bytes[4]) % 13));
        }
    }
    return v;
}

// Whether the unit typed after a value leaves the value as it was: it
// cannot continue the number or the words (a unit "e5" after "12" makes
// 12e5), and a blank char would be read as its first letter.
bool unit_can_follow(const std::string& unit, const std::string& line, fkind kind) {
    if (unit.empty() || line.size() + 1 + unit.size() > conval::reply_max) return false;
    for (char c : unit) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    if (std::string_view("0123456789.,+-eE").find(unit[0]) != std::string_view::npos) return false;
    return kind != conval::FK_CHAR || trimmed(line).size() == line.size();
}

// Words after the conversion that start like more of the number ("%d5",
// "%lf,5") make another number of the display's: no round trip there.
bool suffix_continues_number(const text_words& words) {
    if (words.suffix.empty()) return false;
    const std::string_view continues = words.base == 16 ? "0123456789.,abcdefABCDEFxX" : "0123456789.,";
    return continues.find(words.suffix[0]) != std::string_view::npos;
}

// Whether a display holds nothing but its words, blanks and a sign.
bool shows_no_digits(const std::string& line, const text_words& words) {
    std::string number = trimmed(line);
    const std::string prefix = trimmed(words.prefix);
    const std::string suffix = trimmed(words.suffix);
    if (!prefix.empty() && number.compare(0, prefix.size(), prefix) == 0) number.erase(0, prefix.size());
    if (!suffix.empty() && number.size() >= suffix.size() &&
        number.compare(number.size() - suffix.size(), suffix.size(), suffix) == 0)
        number.erase(number.size() - suffix.size());
    number = trimmed(number);
    return number.empty() || number == "+" || number == "-";
}

void round_trip(fkind kind, const std::string& fmt, const std::string& value_bytes, const std::string& units,
                std::uint8_t check_choice) {
    if (!names_a_kind(fmt) || kind == conval::FK_STRING) return;
    conval::visit_kind(kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (!std::is_array_v<T>) {
            const T v = value_of<T>(value_bytes, (check_choice & 128) != 0);
            // A char of 0 ends the display's text, which then shows no char.
            if constexpr (std::is_same_v<T, char>) {
                if (v == '\0') return;
            }
            char shown[conval::text_max + 2];
            const int n = conval::to_text(&v, conval::runtime_text(fmt.c_str()), shown, sizeof shown);
            T w;
            std::memset(&w, 0x5a, sizeof w);
            const std::string before = bytes_of(w);
            if (n < 0) {
                const conval::reply r =
                    conval::ask_from_text("1", &w, conval::runtime_text(fmt.c_str()), units.c_str());
                require(r == conval::reply::refused && bytes_of(w) == before, "round trip: text refused");
                return;
            }
            const text_words words = words_of(fmt, kind);
            if (suffix_continues_number(words)) return;
            // A char from 0x80 up and words that start with a UTF-8
            // continuation byte show one character of two bytes.
            if constexpr (std::is_same_v<T, char>) {
                if (static_cast<unsigned char>(v) >= 0x80 && !words.suffix.empty() &&
                    (static_cast<unsigned char>(words.suffix[0]) & 0xc0) == 0x80)
                    return;
            }
            const std::string whole(shown, static_cast<std::size_t>(n));
            const std::string line = whole.substr(0, whole.find('\n'));
            // One reply line: a display with a line feed inside it (a char
            // '\n', a text "lf\nkg") is none.
            if (line.empty() || line.size() > conval::reply_max || (whole != line && whole != line + '\n'))
                return;
            if constexpr (std::is_same_v<T, char>) {
                if (v == '\n') return;
            }
            // A precision of 0 shows an integer 0 as no digits at all.
            if (words.precision == 0 &&
                std::string_view("diouxX").find(words.letter) != std::string_view::npos &&
                shows_no_digits(line, words))
                return;
            std::string typed = line;
            const std::string unit = trimmed(units.substr(0, whole_characters_cut(units, conval::unit_max)));
            const bool with_unit = (check_choice & 64) != 0 && unit_can_follow(unit, line, kind);
            if (with_unit) typed += " " + unit;
            const conval::reply r = conval::ask_from_text(
                typed.c_str(), &w, conval::runtime_text(fmt.c_str()), with_unit ? units.c_str() : nullptr);
            require(r == conval::reply::value, "round trip: a value");
            char again[conval::text_max + 2];
            conval::to_text(&w, conval::runtime_text(fmt.c_str()), again, sizeof again);
            require(whole == again, "round trip: shown again");
        }
    });
}

// Whether the library's value is the one that the reading says.
bool value_fits(fkind kind, const std::string& fmt, const ask_reading& reading, const std::string& stored) {
    if (kind == conval::FK_STRING) return std::string(stored.c_str()) == reading.value;
    if (conval::is_floating_kind(kind)) return floating_value_fits(kind, fmt, reading, stored);
    return stored.compare(0, reading.value.size(), reading.value) == 0;
}

// The value stored fits the reading, or, for a floating text with words
// before its conversion, the reading of the line without them, which
// engineering notation leaves out ("1%le" shows 12345 as 12.345 E3), where
// the display shows that value as typed.
bool stored_value_fits(fkind kind, const std::string& fmt, const text_words& words, const ask_line& line,
                       const std::string& units, const ask_reading& reading, const std::string& stored) {
    if (value_fits(kind, fmt, reading, stored)) return true;
    if (!conval::is_floating_kind(kind) || words.prefix.empty()) return false;
    text_words bare = words;
    bare.prefix.clear();
    const ask_reading without = read_as_ask(kind, bare, line, units);
    return without.status == conval::reply::value && !without.undecided &&
           floating_value_fits(kind, fmt, without, stored);
}

// ask_from_text on each of the reply lines, as a string.
void from_text_readings(fkind kind, const std::string& fmt, const std::string& units,
                        const std::string& replies, const std::string& value_bytes) {
    const bool names = names_a_kind(fmt);
    const fkind var_kind = names ? kind : conval::FK_DOUBLE;
    std::string_view rest = replies;
    for (int i = 0; i < 8 && !rest.empty(); ++i) {
        const std::size_t lf = rest.find('\n');
        const std::string text(rest.substr(0, lf == std::string_view::npos ? rest.size() : lf + 1));
        rest.remove_prefix(text.size());
        with_heap_variable<string_sizes>(var_kind, 0, value_bytes.substr(0, 7), [&](auto var) {
            using V = std::remove_pointer_t<decltype(var)>;
            const std::string before(reinterpret_cast<const char*>(var), sizeof(V));
            // Only a text that names no kind, or does not display, is refused.
            char shown[conval::text_max + 2];
            const bool displays =
                names &&
                conval::to_text(static_cast<const void*>(var), fmt.c_str(), shown, sizeof shown) >= 0;
            const conval::reply r =
                conval::ask_from_text(text.c_str(), var, conval::runtime_text(fmt.c_str()), units.c_str());
            const std::string after(reinterpret_cast<const char*>(var), sizeof(V));
            if (!displays) {
                require(r == conval::reply::refused && after == before, "ask_from_text: refused");
                return;
            }
            const ask_line line = next_ask_line(text.c_str());
            if (!line.exists || (line.text.empty() && !line.cut)) {
                require(r == conval::reply::defaulted && after == before, "ask_from_text: empty line");
                return;
            }
            const ask_reading reading = read_as_ask(kind, words_of(fmt, kind), line, units);
            if (reading.undecided) return;
            require(r == reading.status, "ask_from_text: status");
            if (stores_value(r))
                require(stored_value_fits(kind, fmt, words_of(fmt, kind), line, units, reading, after),
                        "ask_from_text: value");
            else
                require(after == before, "ask_from_text: stores only a value");
        });
    }
}

// Compares an output with what it should be, piece by piece.
class output_check {
public:
    explicit output_check(std::string out) : out_(std::move(out)) {}
    void expect(const std::string& text) {
        require(out_.compare(at_, text.size(), text) == 0, "ask: output");
        at_ += text.size();
    }
    void expect_one_of(std::initializer_list<std::string> texts) {
        for (const std::string& text : texts) {
            if (out_.compare(at_, text.size(), text) == 0) {
                at_ += text.size();
                return;
            }
        }
        require(false, "ask: output");
    }
    // A line that starts with the text, the rest of it left open.
    void expect_line_starting(const std::string& text) {
        expect(text);
        const std::size_t lf = out_.find('\n', at_);
        require(lf != std::string::npos, "ask: output");
        at_ = lf + 1;
    }
    void expect_end() const { require(at_ == out_.size(), "ask: output ends"); }

private:
    std::string out_;
    std::size_t at_ = 0;
};

std::string unit_tail(const std::string& units) {
    if (units.empty()) return "] ? ";
    return " " + units.substr(0, whole_characters_cut(units, conval::unit_max)) + "] ? ";
}

struct prompt_setup {
    fkind kind;
    fkind var_kind;
    std::string fmt;
    std::string label;
    std::string units;
    double dflt;
    std::string present;
    std::string replies;
    std::uint8_t choice;
    std::uint8_t type_choice;
    std::uint8_t check_choice;
};

void prompt_run(const prompt_setup& s) {
    const bool names = names_a_kind(s.fmt);
    const bool string = s.var_kind == conval::FK_STRING;
    const std::string dflt_bytes = string ? std::string{} : expected_default(s.var_kind, s.dflt);
    // What the prompt shows of the default, as to_text shows it; none where
    // the text does not display.
    std::string default_text;
    bool displays = false;
    if (names && same_type(s.kind, s.var_kind)) {
        char text[conval::text_max + 2];
        const std::string scratch = string ? s.present : dflt_bytes;
        const int n =
            conval::to_text(static_cast<const void*>(scratch.c_str()), s.fmt.c_str(), text, sizeof text);
        displays = n >= 0;
        if (displays) default_text.assign(text, static_cast<std::size_t>(n));
    }
    const bool refused = !displays;
    const bool with_check = (s.check_choice & 8) != 0;
    const unsigned bit = s.check_choice & 7;
    const char* const reason = check_reasons[(s.check_choice >> 4) & 3];
    auto refuses = [&](const std::string& value) {
        return with_check && !value.empty() && ((static_cast<unsigned char>(value[0]) >> bit) & 1) != 0;
    };
    const unsigned streams_choice = s.choice & 3;
    const bool standard = streams_choice == 2;
    const std::string init = string ? s.present + '\0' : std::string(8, '\x5a');

    with_heap_variable<string_sizes>(s.var_kind, s.type_choice >> 3, init, [&](auto var) {
        using V = std::remove_pointer_t<decltype(var)>;
        const std::string before(reinterpret_cast<const char*>(var), sizeof(V));
        std::vector<std::string> seen;
        auto check = [&](const auto& v) -> const char* {
            std::string value;
            if constexpr (std::is_pointer_v<std::decay_t<decltype(v)>>)
                value = v;
            else
                value = bytes_of(v);
            seen.push_back(value);
            return refuses(value) ? reason : nullptr;
        };
        conval::reply status{};
        auto ask = [&](std::FILE* in, std::FILE* out) {
            const auto fmt = conval::runtime_text(s.fmt.c_str());
            if (in == nullptr) {
                return with_check ? conval::ask(s.label.c_str(), var, fmt, s.dflt, s.units.c_str(), check)
                                  : conval::ask(s.label.c_str(), var, fmt, s.dflt, s.units.c_str());
            }
            return with_check
                       ? conval::ask(in, out, s.label.c_str(), var, fmt, s.dflt, s.units.c_str(), check)
                       : conval::ask(in, out, s.label.c_str(), var, fmt, s.dflt, s.units.c_str());
        };
        own_streams streams(s.replies,
                            streams_choice == 1,
                            (s.choice >> 2) & 3,
                            (s.choice >> 4) & 3,
                            1 + (s.type_choice >> 3));
        const console_run run = on_console(
            standard ? std::string_view{s.replies} : std::string_view{},
            [&] { status = standard ? ask(nullptr, nullptr) : ask(streams.in(), streams.out()); },
            standard ? stream_of(s.choice >> 2) : stream::file);
        require(run.err.empty(), "no stderr");
        if (!standard) require(run.out.empty() && run.input_read <= 0, "standard streams untouched");
        const long input_read = standard ? run.input_read : streams.read();
        output_check out(standard ? run.out : streams.written());
        const std::string after(reinterpret_cast<const char*>(var), sizeof(V));

        if (refused) {
            out.expect(s.label + " [" + (kind_by_letters(s.fmt) < 0 ? "cf ERROR\n" : "") + "VIN ERROR\n");
            out.expect_end();
            require(status == conval::reply::refused && after == before && seen.empty(), "ask: refused");
            require(input_read <= 0, "ask: refused reads nothing");
            return;
        }
        const text_words words = words_of(s.fmt, s.kind);
        const std::string prompt =
            s.label + " [" + (string ? s.present : default_text) + (string ? "] ? " : unit_tail(s.units));
        std::string_view rest = s.replies;
        std::size_t consumed = 0;
        std::size_t checked = 0;
        conval::reply expected = conval::reply::end_of_input;
        std::string stored;
        for (;;) {
            out.expect(prompt);
            const ask_line line = next_ask_line(rest);
            if (!line.exists) {
                expected = conval::reply::end_of_input;
                break;
            }
            rest.remove_prefix(line.consumed);
            consumed += line.consumed;
            if (line.text.empty() && !line.cut) {
                expected = conval::reply::defaulted;
                break;
            }
            const ask_reading reading = read_as_ask(s.kind, words, line, s.units);
            if (reading.undecided) return;
            const char* refusal = nullptr;
            if (reading.status == conval::reply::value) {
                // The check sees the value read; without a check, the value stored is it.
                const std::string& value =
                    with_check ? (checked < seen.size() ? seen[checked] : std::string{}) : after;
                require(!with_check || checked++ < seen.size(), "ask: a value is checked");
                require(stored_value_fits(s.kind, s.fmt, words, line, s.units, reading, value),
                        "ask: value read");
                if (!refuses(value)) {
                    expected = conval::reply::value;
                    stored = value;
                    break;
                }
                refusal = reason;
            }
            if (!reading.rest_known) {
                out.expect_line_starting("'" + shown_as_typed(line.text) + "': \"");
            } else {
                out.expect(reason_line(s.kind, line, reading, refusal));
            }
        }
        out.expect_end();
        require(status == expected, "ask: status");
        require(checked == seen.size(), "ask: only values are checked");
        if (input_read >= 0) require(input_read == static_cast<long>(consumed), "ask: input consumed");
        if (expected == conval::reply::value) {
            if (string)
                require(std::string(after.c_str()) == std::string(stored.c_str()), "ask: string stored");
            else
                require(after.compare(0, stored.size(), stored) == 0, "ask: value stored");
        } else if (string) {
            require(std::string(after.c_str()) == s.present, "ask: string kept");
        } else {
            require(after.compare(0, dflt_bytes.size(), dflt_bytes) == 0, "ask: default stored");
        }
    });
}

// The kind that each C type declares: int and long by their widths here.
fkind declared_kind(checked_type type) {
    auto by_size = [](std::size_t size) -> fkind {
        return size == 2 ? conval::FK_INT : size == 4 ? conval::FK_LONG : static_cast<fkind>(-1);
    };
    switch (type) {
        case checked_double: return conval::FK_DOUBLE;
        case checked_float: return conval::FK_FLOAT;
        case checked_int: return by_size(sizeof(int));
        case checked_int16: return conval::FK_SHORT;
        case checked_int32: return conval::FK_LONG;
        case checked_long: return by_size(sizeof(long));
        case checked_char: return conval::FK_CHAR;
        case checked_name40:
        case checked_small10: return conval::FK_STRING;
        default: return -1;
    }
}

// The same call through void* on a copy of the variable, a string's copy
// ended by a NUL past its array, as the checked call reads no further.
int untyped_call(checked_operation call, const checked_args& a, unsigned char* var) {
    switch (call) {
        case call_fvin: return conval_fvin(a.in, a.out, "n", var, a.fmt, a.dflt, a.units);
        case call_fask: return conval_fask(a.in, a.out, "n", var, a.fmt, a.dflt, a.units, nullptr, nullptr);
        case call_from_text: return conval_from_text_units(a.reply, var, a.fmt, a.units);
        case call_ask_from_text: return conval_ask_from_text(a.reply, var, a.fmt, a.units);
        case call_to_text: return conval_to_text(var, a.fmt, a.text, a.text_size);
        case call_fvpr: conval_fvpr(a.out, "n", var, a.fmt); return 0;
        case call_ndec: return conval_ndec(var, a.fmt);
        default: return 0;
    }
}

void c_calls(std::uint8_t c_choice, const std::string& fmt, const std::string& units, double dflt,
             const std::string& value_bytes, const std::string& present, const std::string& replies) {
    const auto type = static_cast<checked_type>((c_choice & 15) % checked_types);
    const std::size_t size = checked_type_size(type);
    const fkind declared = declared_kind(type);
    const fkind kind = kind_by_letters(fmt);
    const bool string = declared == conval::FK_STRING;
    const bool fits_type = names_a_kind(fmt) && same_type(kind, declared);
    std::string init = string ? present : value_bytes;
    init.resize(size, '\0');
    // The sanitizer's printf reads a whole string for "%.0s", which reads
    // none of it: such an array is given its NUL.
    if (string && fits_type && size > 0 && words_of(fmt, kind).precision == 0) init[size - 1] = '\0';
    if (type == checked_bool) init[0] = static_cast<char>(init[0] & 1);
    constexpr std::size_t text_sizes[] = {0, 1, 8, 40, 600};
    const std::size_t text_size = text_sizes[(c_choice >> 4) % std::size(text_sizes)];
    const std::string reply = replies.substr(0, replies.find('\n'));

    for (int c = 0; c < checked_calls; ++c) {
        const auto call = static_cast<checked_operation>(c);
        const bool stores =
            call == call_fvin || call == call_fask || call == call_from_text || call == call_ask_from_text;
        // The copy for the void* call and for the display's own verdict.
        std::vector<unsigned char> copy(init.begin(), init.end());
        copy.resize(std::max<std::size_t>(size + 1, 8), 0);
        char scratch[conval::text_max + 2];
        const bool displays =
            fits_type && conval_to_text(copy.data(), fmt.c_str(), scratch, sizeof scratch) >= 0;
        const bool fits = displays && (!string || !stores || size >= conval::string_size);

        std::vector<unsigned char> bytes(init.begin(), init.end());
        own_streams streams(replies, false, 0, 0, 1);
        auto text = std::make_unique<char[]>(std::max<std::size_t>(text_size, 1));
        text[0] = 'x';
        const checked_args args{fmt.c_str(),
                                reply.c_str(),
                                units.c_str(),
                                dflt,
                                streams.in(),
                                streams.out(),
                                text.get(),
                                text_size};
        const int result = checked_call(type, call, &args, bytes.data());
        const std::string out = streams.written();
        const std::string after(bytes.begin(), bytes.end());

        if (!fits) {
            require(after == init, "C: refused, nothing written");
            const std::string cf_error = kind < 0 ? "cf ERROR\n" : "";
            switch (call) {
                case call_fvin:
                case call_fask:
                    require(result == CONVAL_REFUSED && out == "n [" + cf_error + "VIN ERROR\n" &&
                                streams.read() == 0,
                            "C: vin and ask refused");
                    break;
                case call_from_text:
                case call_ask_from_text: require(result == CONVAL_REFUSED, "C: from_text refused"); break;
                case call_to_text:
                    require(result == -1 && (text_size == 0 || text[0] == '\0'), "C: to_text refused");
                    break;
                case call_fvpr: require(out == cf_error + "vpr ERROR\n", "C: vpr refused"); break;
                case call_ndec: require(result == -1, "C: ndec refused"); break;
                default: break;
            }
            continue;
        }
        if (call == call_ndec && !conval::is_floating_kind(declared)) {
            // No float or double to find the decimals of: the variable is not
            // read, and a floating letter in the text is refused.
            const bool floating_letter = fmt.find_first_of("eEfFgG") != std::string::npos;
            require(result == (floating_letter ? -1 : 0) && after == init, "C: ndec of no float or double");
            continue;
        }
        own_streams untyped_streams(replies, false, 0, 0, 1);
        auto untyped_text = std::make_unique<char[]>(std::max<std::size_t>(text_size, 1));
        untyped_text[0] = 'x';
        const checked_args untyped_args{fmt.c_str(),
                                        reply.c_str(),
                                        units.c_str(),
                                        dflt,
                                        untyped_streams.in(),
                                        untyped_streams.out(),
                                        untyped_text.get(),
                                        text_size};
        const int untyped_result = untyped_call(call, untyped_args, copy.data());
        require(result == untyped_result, "C: result as through void*");
        require(after == std::string(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(size)),
                "C: stored as through void*");
        require(out == untyped_streams.written() && streams.read() == untyped_streams.read(),
                "C: streams as through void*");
        if (call == call_to_text)
            require(std::string_view(text.get(), strnlen(text.get(), text_size)) ==
                        std::string_view(untyped_text.get(), strnlen(untyped_text.get(), text_size)),
                    "C: text as through void*");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input in(data, size);
    prompt_setup s{};
    s.choice = in.byte();
    s.type_choice = in.byte();
    const std::uint8_t text_choice = in.byte();
    s.fmt =
        (text_choice < 0x80 ? std::string(known_texts[text_choice % std::size(known_texts)]) : in.text(64))
            .c_str();
    s.label = in.text(64).c_str();
    s.units = in.text(48).c_str();
    const std::string dflt_bytes = in.bytes(sizeof s.dflt);
    std::memcpy(&s.dflt, dflt_bytes.data(), sizeof s.dflt);
    const std::string value_bytes = in.bytes(8);
    s.present = in.text(conval::reply_max).c_str();
    s.check_choice = in.byte();
    const std::uint8_t c_choice = in.byte();
    s.replies = in.rest();

    const comma_locale locale((s.choice & 64) != 0);
    s.kind = kind_by_letters(s.fmt);
    const bool names = names_a_kind(s.fmt);
    s.var_kind = (s.choice & 128) != 0 || !names ? variable_kind(s.type_choice & 7) : s.kind;
    round_trip(s.kind, s.fmt, value_bytes, s.units, s.check_choice);
    from_text_readings(s.kind, s.fmt, s.units, s.replies, value_bytes);
    prompt_run(s);
    c_calls(c_choice, s.fmt, s.units, s.dflt, value_bytes, s.present, s.replies);
    return 0;
}
