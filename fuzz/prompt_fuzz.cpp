// vin, two to four times a run, on any label, conversion text, default,
// unit and standard input. The variable's type is chosen apart from the
// text, and the variable is a heap block of exactly its type's size.
//
// Input: a byte choosing the type (low three bits), the call (typed with
// runtime_text, or through void*), the stream (a file, a pipe holding the
// input, a pipe filled a few bytes at a time) and a comma-decimal locale; a
// byte for the number of prompts; a byte choosing a known text (below 0x80)
// or, after it, a text of up to 4 KiB; the label; the unit; the default's
// eight bytes; a byte choosing a string's array size; a string's present
// text; a piece of input and a byte repeating it up to 65,536 times (lines
// of a megabyte from small inputs); the rest of the input.
#include <conval/conval.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "console.h"
#include "fuzz_input.h"
#include "reference.h"
#include "variables.h"

namespace {

using conval::fkind;

// A string variable for vin has room for 40 characters at least.
constexpr std::size_t string_sizes[] = {40, 41, 600};

const char* const known_texts[] = {"c",     "%c",     "s",    "%s",  "hd", "hu",   "d",  "%5d",   "u",
                                   "ld",    "%8ld",   "lu",   "f",   "e",  "g",    "lf", "le",    "lg",
                                   "%.2lf", "lf kPa", "lf\n", "%lx", "lx", "%d%d", "x",  "lf psi"};

std::string tail_of(const std::string& units) {
    if (units.empty()) return "] ? ";
    return " " + units.substr(0, conval::unit_max) + "] ? ";
}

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
    const int calls = 2 + in.byte() % 3;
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
    const std::string input = input_from(in);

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
    const bool refused = !names || (typed && (!same || !displays));

    // The variable's bytes before the call, which a prompt must never show:
    // the string's text and its terminator, or a filler.
    const std::string init = var_kind == conval::FK_STRING ? old_text + '\0' : std::string(8, '\x5a');
    with_heap_variable<string_sizes>(var_kind, string_pick, init, [&](auto var) {
        using V = std::remove_pointer_t<decltype(var)>;
        const std::string before(reinterpret_cast<const char*>(var), sizeof(V));
        std::vector<conval::reply> replies;
        std::vector<std::string> values;
        const console_run run = on_console(
            input,
            [&] {
                for (int i = 0; i < calls; ++i) {
                    if (typed) {
                        replies.push_back(conval::vin(
                            label.c_str(), var, conval::runtime_text(fmt.c_str()), dflt, units.c_str()));
                    } else {
                        conval::vin(label.c_str(), static_cast<void*>(var), fmt.c_str(), dflt, units.c_str());
                    }
                    values.emplace_back(reinterpret_cast<const char*>(var), sizeof(V));
                }
            },
            how);
        require(run.err.empty(), "no stderr");

        std::string expected_out;
        std::string_view rest = input;
        std::string present = old_text;
        std::size_t consumed = 0;
        for (int i = 0; i < calls; ++i) {
            const std::string head = label + " [";
            conval::reply status = conval::reply::refused;
            std::string value = values[i];
            if (refused) {
                expected_out += head + (kind < 0 ? "cf ERROR\n" : "") + "VIN ERROR\n";
                require(value == before, "refused: variable kept");
            } else {
                const reference_line line = next_line(rest);
                rest.remove_prefix(line.consumed);
                consumed += line.consumed;
                if (kind == conval::FK_STRING) {
                    expected_out += head + present + "] ? ";
                    if (line.exists && !line.reply.empty()) present = line.reply;
                    status = !line.exists         ? conval::reply::end_of_input
                             : line.reply.empty() ? conval::reply::defaulted
                                                  : conval::reply::value;
                    require(std::string(value.c_str()) == present, "string value");
                } else {
                    expected_out += head + default_text + tail_of(units);
                    parse_outcome outcome = parse_outcome::no_number;
                    const std::string parsed =
                        line.exists ? parsed_value(kind, line.reply, &outcome) : std::string();
                    status = !line.exists                          ? conval::reply::end_of_input
                             : line.reply.empty()                  ? conval::reply::defaulted
                             : outcome == parse_outcome::value     ? conval::reply::value
                             : outcome == parse_outcome::no_number ? conval::reply::no_number
                                                                   : conval::reply::out_of_range;
                    const std::string expected = parsed.empty() ? expected_default(kind, dflt) : parsed;
                    require(value.compare(0, expected.size(), expected) == 0, "stored value");
                }
            }
            if (typed) require(replies[i] == status, "reply status");
        }
        require(run.out == expected_out, "prompts");
        if (run.input_read >= 0) require(run.input_read == static_cast<long>(consumed), "input consumed");
    });
    return 0;
}
