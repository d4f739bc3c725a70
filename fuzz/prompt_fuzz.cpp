// vin, two to four times a run, on any label, conversion text, default,
// unit and standard input. The variable's type is chosen apart from the
// text, and the variable is a heap block of exactly its type's size.
//
// Input: a byte choosing the type (low three bits), the call (typed with
// runtime_text, or through void*), the stream (a file, a pipe holding the
// input, a pipe filled a few bytes at a time, one that does not block), a
// comma-decimal locale and whether the calls take streams of their own (the
// input from memory, the prompts into memory) instead of the standard ones;
// a byte for the number
// of prompts, whether a typed string is a std::span of dynamic extent
// (bit 4), whether the input is a stream that plays a script (bit 5) and
// whether the prompts go to a stream of a buffering chosen below (bit 6),
// each in place of the call's own stream or of the standard one; a byte
// choosing a known text (below 0x80) or, after it, a text of up to 4 KiB;
// the label; the unit; the default's eight bytes; a byte choosing a
// string's array size; a string's present text; with bit 6 a byte choosing
// the buffering (streams.h); with bit 5 the script's choices
// (read_script.h); a piece of input and a byte repeating it up to 65,536
// times (lines of a megabyte from small inputs); the rest of the input.
// from_text reads the input's first lines afterwards, each from a string.
#include <conval/conval.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <stdio.h>
#include <span>

#include "console.h"
#include "fuzz_input.h"
#include "read_script.h"
#include "reference.h"
#include "streams.h"
#include "variables.h"

namespace {

using conval::fkind;

// A string variable for vin has room for 40 characters at least; a span of
// dynamic extent may have less, which the call refuses.
constexpr std::size_t string_sizes[] = {40, 41, 600, 39, 1};

const char* const known_texts[] = {"c",     "%c",     "s",    "%s",  "hd", "hu",   "d",  "%5d",   "u",
                                   "ld",    "%8ld",   "lu",   "f",   "e",  "g",    "lf", "le",    "lg",
                                   "%.2lf", "lf kPa", "lf\n", "%lx", "lx", "%d%d", "x",  "lf psi"};

std::string tail_of(const std::string& units) {
    if (units.empty()) return "] ? ";
    return " " + units.substr(0, utf8_cut(units, conval::unit_max)) + "] ? ";
}

// A typed call that stores into an array too short for a reply does not
// compile.
template <class V>
constexpr bool typed_call_compiles = !std::is_array_v<V> || std::extent_v<V> >= conval::string_size;

// The status a reply line gives by the reference's reading of it.
// A value with more after it than blanks and the unit, or on a line that
// held more than the reply, is extra text: stored all the same.
conval::reply status_of(fkind kind, const reference_line& line, const std::string& units,
                        std::string* parsed = nullptr) {
    if (!line.exists) return conval::reply::end_of_input;
    if (line.reply.empty()) return conval::reply::defaulted;
    if (kind == conval::FK_STRING) return line.more ? conval::reply::extra_text : conval::reply::value;
    parse_outcome outcome = parse_outcome::no_number;
    const std::string value = parsed_value(kind, line.reply, &outcome);
    if (parsed != nullptr) *parsed = value;
    if (outcome == parse_outcome::no_number) return conval::reply::no_number;
    if (outcome == parse_outcome::out_of_range) return conval::reply::out_of_range;
    const std::string after = line.reply.substr(number_length(kind, line.reply));
    const bool whole = kind == conval::FK_CHAR ? after.empty() : only_blanks_and_unit(after, units);
    return whole && !line.more ? conval::reply::value : conval::reply::extra_text;
}

bool stores_value(conval::reply status) {
    return status == conval::reply::value || status == conval::reply::extra_text;
}

// The streams of the calls: the standard ones, or the input in memory and
// the prompts collected in memory.
class own_streams {
public:
    explicit own_streams(const std::string& input)
        : input_(input),
          in_(fmemopen(input_.empty() ? nullptr : input_.data(), input_.size(), "r")),
          out_(open_memstream(&out_text_, &out_size_)) {
        require(in_ != nullptr && out_ != nullptr, "memory streams");
    }
    ~own_streams() {
        std::fclose(in_);
        std::fclose(out_);
        std::free(out_text_);
    }
    own_streams(const own_streams&) = delete;
    own_streams& operator=(const own_streams&) = delete;

    std::FILE* in() const { return in_; }
    std::FILE* out() const { return out_; }
    std::string written() {
        std::fflush(out_);
        return {out_text_, out_size_};
    }
    long read() const { return std::ftell(in_); }

private:
    std::string input_;
    std::FILE* in_;
    char* out_text_ = nullptr;
    std::size_t out_size_ = 0;
    std::FILE* out_;
};

std::string input_from(fuzz_input& in) {
    const std::string piece = in.text(16);
    const unsigned repeat = in.byte() % 17;
    std::string input;
    const std::size_t times = repeat > 1 ? std::size_t{1} << repeat : repeat;
    for (std::size_t i = 0; i < times; ++i) input += piece;
    return input + in.rest();
}

// What the display shows of the default, or empty when it refuses the
// text: the prompt must show the same.
std::string shown_default(fkind kind, const std::string& bytes, const std::string& fmt, bool& displays) {
    std::string shown;
    conval::visit_kind(kind, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (!std::is_array_v<T>) {
            auto var = std::make_unique<T>();
            std::memcpy(var.get(), bytes.data(), sizeof(T));
            char text[conval::text_max + 2];
            displays =
                conval::to_text(static_cast<const void*>(var.get()), fmt.c_str(), text, sizeof text) >= 0;
            shown = on_console({}, [&] {
                        conval::vpr("", static_cast<const void*>(var.get()), fmt.c_str());
                    }).out;
        }
    });
    return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input in(data, size);
    const std::uint8_t choice = in.byte();
    const fkind var_kind = variable_kind(choice & 7);
    const bool typed = (choice & 8) != 0;
    const stream how = stream_of(choice >> 4);
    const comma_locale locale((choice & 64) != 0);
    const bool own = (choice & 128) != 0;
    const std::uint8_t count_choice = in.byte();
    const int calls = 2 + count_choice % 3;
    const std::uint8_t text_choice = in.byte();
    const std::string fmt =
        (text_choice < 0x80 ? std::string(known_texts[text_choice % std::size(known_texts)]) : in.text(4096))
            .c_str();
    const std::string label = in.text(4096).c_str();
    const std::string units = in.text(4096).c_str();
    double dflt = 0;
    const std::string dflt_bytes = in.bytes(sizeof dflt);
    std::memcpy(&dflt, dflt_bytes.data(), sizeof dflt);
    const std::uint8_t string_pick = in.byte();
    const std::string old_text = in.text(conval::reply_max).c_str();
    const std::uint8_t out_choice = (count_choice & 64) != 0 ? in.byte() : 0;
    buffering out_mode{};
    const bool collected = buffering_of(out_choice, out_mode);
    std::optional<script_plan> plan;
    if ((count_choice & 32) != 0) plan.emplace(in);
    const std::string input = input_from(in);
    std::optional<read_script> script;
    if (plan) script = plan->script(input);

    fkind kind = 0;
    on_console({}, [&] { kind = conval::cf(fmt.c_str()); });
    const bool names = kind >= 0 && (kind != conval::FK_STRING || fmt.find('s') != std::string::npos);
    const bool same = names && conval::same_variable(kind, var_kind);
    // Through void*, a text of another type is the caller's fault.
    if (!typed && names && !same) return 0;

    bool displays = true;
    std::string default_text;
    if (same && kind != conval::FK_STRING)
        default_text = shown_default(kind, expected_default(kind, dflt), fmt, displays);
    if (same && kind == conval::FK_STRING) {
        char text[conval::text_max + 2];
        displays =
            conval::to_text(static_cast<const void*>(old_text.c_str()), fmt.c_str(), text, sizeof text) >= 0;
    }
    // A typed string of dynamic extent says its size when the call runs.
    const bool span = typed && var_kind == conval::FK_STRING && (count_choice & 16) != 0;
    const std::size_t string_size = string_sizes[string_pick % std::size(string_sizes)];
    // Arrays short of a reply's room do not compile; spans are refused.
    if (var_kind == conval::FK_STRING && string_size < conval::string_size && !span) return 0;
    const bool short_span = span && string_size < conval::string_size;
    const bool refused = !names || (typed && (!same || !displays)) || (short_span && same);

    // The variable's bytes before the call, which a prompt must never show:
    // the string's text and its terminator, or a filler.
    const std::string init = var_kind == conval::FK_STRING ? old_text + '\0' : std::string(8, '\x5a');
    with_heap_variable<string_sizes>(var_kind, string_pick, init, [&](auto var) {
        using V = std::remove_pointer_t<decltype(var)>;
        const std::string before(reinterpret_cast<const char*>(var), sizeof(V));
        std::vector<conval::reply> replies;
        std::vector<std::string> values;
        std::vector<int> errors;  // errno after each call
        own_streams streams(input);
        std::optional<scripted_input> scripted_in;
        if (script) scripted_in.emplace(*script);
        std::optional<collected_output> collected_out;
        if (collected) collected_out.emplace(out_mode, out_choice >> 3);
        // At every read of the scripted input, how far the prompts had
        // reached the collected output, and which prompt read.
        int call = 0;
        std::vector<std::pair<int, std::size_t>> reads;
        if (scripted_in && collected_out)
            scripted_in->on_read([&] { reads.emplace_back(call, collected_out->delivered().size()); });
        std::FILE* const in_stream = scripted_in ? scripted_in->stream() : own ? streams.in() : nullptr;
        std::FILE* const out_stream = collected_out ? collected_out->stream() : own ? streams.out() : nullptr;
        auto prompt = [&](std::FILE* from, std::FILE* to) {
            if constexpr (std::is_array_v<V>) {
                if (span)
                    return conval::vin(from,
                                       to,
                                       label.c_str(),
                                       std::span<char>(*var),
                                       conval::runtime_text(fmt.c_str()),
                                       dflt,
                                       units.c_str());
            }
            if constexpr (typed_call_compiles<V>) {
                if (typed)
                    return conval::vin(
                        from, to, label.c_str(), var, conval::runtime_text(fmt.c_str()), dflt, units.c_str());
            }
            return conval::vin(
                from, to, label.c_str(), static_cast<void*>(var), fmt.c_str(), dflt, units.c_str());
        };
        const console_run run = on_console(
            own || scripted_in ? std::string_view{} : std::string_view{input},
            [&] {
                // Without streams of their own, the calls meet a chosen
                // stream as the standard one.
                std::FILE* const standard_in = stdin;
                std::FILE* const standard_out = stdout;
                if (!own && in_stream != nullptr) stdin = in_stream;
                if (!own && out_stream != nullptr) stdout = out_stream;
                for (call = 0; call < calls; ++call) {
                    errno = 0;
                    if (own) {
                        replies.push_back(prompt(in_stream, out_stream));
                    } else if (typed) {
                        replies.push_back(prompt(stdin, stdout));
                    } else {
                        conval::vin(label.c_str(), static_cast<void*>(var), fmt.c_str(), dflt, units.c_str());
                        replies.push_back(conval::reply::refused);
                    }
                    errors.push_back(errno);
                    values.emplace_back(reinterpret_cast<const char*>(var), sizeof(V));
                    if (collected_out) collected_out->call_done();
                }
                stdin = standard_in;
                stdout = standard_out;
            },
            how);
        require(run.err.empty(), "no stderr");
        if (own || collected_out) require(run.out.empty(), "standard output untouched");
        if (own || scripted_in) require(run.input_read <= 0, "standard input untouched");
        const std::string out = collected_out ? collected_out->written() : own ? streams.written() : run.out;
        const long input_read = scripted_in ? scripted_in->read() : own ? streams.read() : run.input_read;
        const bool status_known = typed || own;

        std::string expected_out;
        std::vector<std::string> written_by_call;
        std::string_view rest = input;
        std::string present = old_text;
        std::size_t consumed = 0;
        std::optional<script_reader> reader;
        if (script) reader.emplace(*script);
        for (int i = 0; i < calls; ++i) {
            const std::string head = label + " [";
            conval::reply status = conval::reply::refused;
            scripted_reply read;
            std::string value = values[i];
            if (refused) {
                expected_out += head + (kind < 0 ? "cf ERROR\n" : "") + "VIN ERROR\n";
                require(value == before, "refused: variable kept");
            } else {
                if (reader) {
                    read = reader->next();
                    consumed = reader->consumed();
                } else {
                    read.line = next_line(rest);
                    rest.remove_prefix(read.line.consumed);
                    consumed += read.line.consumed;
                }
                std::string parsed;
                status = read.failure != 0 ? conval::reply::read_error
                                           : status_of(kind, read.line, units, &parsed);
                if (kind == conval::FK_STRING) {
                    expected_out += head + present + "] ? ";
                    if (stores_value(status)) present = read.line.reply;
                    require(std::string(value.c_str()) == present, "string value");
                } else {
                    expected_out += head + default_text + tail_of(units);
                    const std::string expected = parsed.empty() ? expected_default(kind, dflt) : parsed;
                    require(value.compare(0, expected.size(), expected) == 0, "stored value");
                }
            }
            if (status_known) require(replies[i] == status, "reply status");
            // A read that failed says why in errno, though the rest of its
            // line was read after it.
            if (status == conval::reply::read_error) require(errors[i] == read.failure, "errno says why");
            written_by_call.push_back(expected_out);
        }
        require(out == expected_out, "prompts");
        if (input_read >= 0) require(input_read == static_cast<long>(consumed), "input consumed");
        if (collected_out) {
            // Every prompt, refused or not, is sent on before the call
            // returns and before it reads.
            require(collected_out->delivered_as_due(written_by_call), "buffering");
            for (int i = 0; i < calls; ++i)
                require(collected_out->delivered_after(i) == written_by_call[i].size(), "prompt sent on");
            for (const auto& [i, delivered] : reads)
                require(delivered == written_by_call[i].size(), "prompt sent on before the read");
        }
    });

    // from_text on each of the input's first lines, from a string: the
    // status of that line, and a value stored only when there is one.
    std::string_view rest = input;
    for (int i = 0; i < calls; ++i) {
        const reference_line line = next_line(rest);
        if (!line.exists) break;
        const std::string text(rest.substr(0, line.consumed));
        rest.remove_prefix(line.consumed);
        with_heap_variable<string_sizes>(var_kind, string_pick, init, [&](auto var) {
            using V = std::remove_pointer_t<decltype(var)>;
            const std::string before(reinterpret_cast<const char*>(var), sizeof(V));
            conval::reply status{};
            const console_run run = on_console({}, [&] {
                if constexpr (std::is_array_v<V>) {
                    if (span) {
                        status = conval::from_text(text.c_str(),
                                                   std::span<char>(*var),
                                                   conval::runtime_text(fmt.c_str()),
                                                   units.c_str());
                        return;
                    }
                }
                if constexpr (typed_call_compiles<V>) {
                    if (typed) {
                        status = conval::from_text(
                            text.c_str(), var, conval::runtime_text(fmt.c_str()), units.c_str());
                        return;
                    }
                }
                status = conval::from_text(text.c_str(), static_cast<void*>(var), fmt.c_str(), units.c_str());
            });
            require(run.out.empty() && run.err.empty(), "from_text writes nothing");
            const std::string after(reinterpret_cast<const char*>(var), sizeof(V));
            if (refused) {
                require(status == conval::reply::refused && after == before, "from_text refused");
                return;
            }
            // The text that from_text reads ends at the line's first NUL,
            // where the stream's reply goes on past it: a character that
            // the NUL cuts short goes before the cut, as the end of a text
            // does. A text is a line even when it is empty.
            reference_line text_line = next_line(std::string_view(text.c_str()));
            text_line.exists = true;
            std::string parsed;
            const conval::reply expected = status_of(kind, text_line, units, &parsed);
            require(status == expected, "from_text status");
            if (!stores_value(expected))
                require(after == before, "from_text stores only a value");
            else if (kind == conval::FK_STRING)
                require(std::string(after.c_str()) == text_line.reply, "from_text string");
            else
                require(after.compare(0, parsed.size(), parsed) == 0, "from_text value");
        });
    }
    return 0;
}
