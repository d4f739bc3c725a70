// vin on any label, conversion text, default, unit and standard input.
#include <conval/conval.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "console.h"
#include "reference.h"

namespace {

conval::fkind quiet_kind(const std::string& fmt) {
    conval::fkind kind = 0;
    on_console({}, [&] { kind = conval::cf(fmt.c_str()); });
    return kind;
}

std::string tail_of(const std::string& units) {
    if (units.empty()) return "] ? ";
    return " " + units.substr(0, 34) + "] ? ";
}

// The standard input: a piece of the data, repeated up to 65,536 times so
// that lines of a megabyte come from small inputs, then the rest.
std::string input_from(FuzzedDataProvider& in) {
    const std::string piece = in.ConsumeRandomLengthString(16);
    const unsigned repeat = in.ConsumeIntegralInRange<unsigned>(0, 16);
    std::string input;
    const std::size_t times = repeat > 1 ? std::size_t{1} << repeat : repeat;
    for (std::size_t i = 0; i < times; ++i) input += piece;
    return input + in.ConsumeRemainingBytesAsString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string label = in.ConsumeRandomLengthString(32);
    const std::string fmt = in.ConsumeRandomLengthString(24);
    const std::string units = in.ConsumeRandomLengthString(48);
    std::string old_text = in.ConsumeRandomLengthString(39);
    old_text = old_text.substr(0, old_text.find('\0'));
    double dflt = 0;
    const std::string dflt_bytes = in.ConsumeBytesAsString(sizeof dflt);
    std::memcpy(&dflt, dflt_bytes.data(), dflt_bytes.size());
    const std::string input = input_from(in);

    const conval::fkind kind = quiet_kind(fmt);
    alignas(8) char var[40];
    std::memset(var, 0x5a, sizeof var);
    if (kind == conval::FK_STRING) std::memcpy(var, old_text.c_str(), old_text.size() + 1);
    const std::string before(var, sizeof var);

    const console_run run = on_console(input, [&] {
        conval::vin(label.c_str(), static_cast<void*>(var), fmt.c_str(), dflt, units.c_str());
    });
    const std::string head = std::string(label.c_str()) + " [";
    require(run.out.compare(0, head.size(), head) == 0, "the prompt starts with the label");
    require(run.err.empty(), "a prompt writes nothing on the standard error stream");

    const bool names_a_string = std::strchr(fmt.c_str(), 's') != nullptr;
    if (kind == conval::FK_STRING && !names_a_string) {
        require(run.out == head + "VIN ERROR\n", "a string kind without an s is refused");
        require(std::string(var, sizeof var) == before, "a refused text leaves the variable alone");
        require(run.input_read == 0, "a refused text reads nothing");
        return 0;
    }
    if (kind < 0) {
        require(run.out == head + "cf ERROR\nVIN ERROR\n", "a text of no kind gives the two error lines");
        require(std::string(var, sizeof var) == before, "a text of no kind leaves the variable alone");
        require(run.input_read == 0, "a text of no kind reads nothing");
        return 0;
    }
    const std::string reply = expected_reply(input);
    if (kind == conval::FK_STRING) {
        require(run.out == head + old_text + "] ? ", "a string prompt shows the present text");
        const std::string after(var);
        require(after == (reply.empty() ? old_text : reply), "a string holds the reply or its old text");
        return 0;
    }
    const std::string tail = tail_of(units.c_str());
    require(run.out.size() >= head.size() + tail.size() &&
                run.out.compare(run.out.size() - tail.size(), tail.size(), tail) == 0,
            "the prompt ends with the unit and the question mark");
    const std::string expected = expected_value(kind, reply, dflt);
    require(std::memcmp(var, expected.data(), expected.size()) == 0,
            "the variable holds the parsed reply or the default");
    require(std::memcmp(
                var + expected.size(), before.data() + expected.size(), sizeof var - expected.size()) == 0,
            "nothing is written past the variable");
    return 0;
}
