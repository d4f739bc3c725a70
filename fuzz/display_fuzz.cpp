// cf, ndec and vpr on any conversion text, label and value of the text's kind.
#include <conval/conval.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "console.h"

namespace {

// Texts that must display and whose number must read back to the value.
const char* const known_texts[] = {
    "d", "i", "hd", "hu", "u",  "ld", "lu",  "Ld",   "%d",      "%8ld",  "%010lu", "f",      "e", "g",
    "E", "G", "lf", "le", "lg", "lE", "%lf", "%.3e", "%12.4lg", "%le\n", "lf kPa", "lf deg", "Lg"};

bool has_floating_letter(const std::string& fmt) { return std::strpbrk(fmt.c_str(), "eEfFgG") != nullptr; }

// The number that a shown text stands for: grouping commas dropped, and an
// engineering "m E e" taken as m times 10 to the e.
bool number_of(const std::string& shown, long double& value) {
    std::string text;
    for (char c : shown) {
        if (c != ',') text += c;
    }
    const char* first = text.c_str();
    while (*first == ' ') ++first;
    const char* last = text.c_str() + text.size();
    double mantissa = 0;
    const auto m = std::from_chars(first, last, mantissa);
    if (m.ec != std::errc{}) return false;
    value = mantissa;
    if (std::strncmp(m.ptr, " E", 2) == 0) {
        int e = 0;
        if (std::from_chars(m.ptr + 2, last, e).ec != std::errc{}) return false;
        value = mantissa * std::pow(10.0L, e);
    }
    return true;
}

long double value_of(conval::fkind kind, const unsigned char* var) {
    return conval::visit_kind(kind, [var](auto tag) -> long double {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_arithmetic_v<T>) {
            T v;
            std::memcpy(&v, var, sizeof v);
            return v;
        } else {
            return 0;
        }
    });
}

void check_number(conval::fkind kind, const unsigned char* var, const std::string& shown) {
    const long double v = value_of(kind, var);
    if (!std::isfinite(v)) return;
    long double back = 0;
    require(number_of(shown, back), "a known text shows a number");
    const long double tolerance =
        kind == conval::FK_FLOAT ? 1e-9L + 1e-6L * std::fabs(v) : 1e-9L + 2e-9L * std::fabs(v);
    if (!conval::is_floating_kind(kind)) {
        require(back == v, "an integer shows exactly");
    } else {
        require(std::fabs(back - v) <= tolerance, "a floating value shows within its tolerance");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool known = in.ConsumeBool();
    const std::string fmt = known ? in.PickValueInArray(known_texts) : in.ConsumeRandomLengthString(64);
    const std::string label = in.ConsumeRandomLengthString(32);
    alignas(8) unsigned char var[8] = {};
    const std::string value_bytes = in.ConsumeBytesAsString(sizeof var);
    std::memcpy(var, value_bytes.data(), value_bytes.size());
    const std::string text = in.ConsumeRemainingBytesAsString();  // the value of a string kind

    conval::fkind kind = 0;
    const console_run classified = on_console({}, [&] { kind = conval::cf(fmt.c_str()); });
    require(kind == -3 || kind == -1 || conval::is_kind(kind), "cf gives -3, -1 or a kind");
    require(classified.out == (kind < 0 ? "cf ERROR\n" : ""), "cf writes its line exactly for no kind");

    if (kind >= 0) {
        int decimals = -1;
        const console_run found =
            on_console({}, [&] { decimals = conval::ndec(static_cast<const void*>(var), fmt.c_str()); });
        require(decimals >= 0 && decimals <= 10, "ndec gives 0 to 10");
        require(has_floating_letter(fmt) || decimals == 0, "ndec gives 0 without a floating letter");
        require(found.out.empty(), "ndec writes nothing");
    }

    const void* value = kind == conval::FK_STRING ? static_cast<const void*>(text.c_str()) : var;
    const console_run shown = on_console({}, [&] { conval::vpr(label.c_str(), value, fmt.c_str()); });
    if (kind < 0) {
        require(shown.out == "cf ERROR\nvpr ERROR\n", "a text of no kind gives the two error lines");
        return 0;
    }
    if (shown.out == "vpr ERROR\n") {
        require(!known, "a known text displays");
        return 0;
    }
    const std::string head = label.c_str()[0] == '\0' ? "" : std::string(label.c_str()) + " = ";
    require(shown.out.compare(0, head.size(), head) == 0, "the display starts with the label");
    std::string body = shown.out.substr(head.size());
    require(body.size() <= 512, "the value's text fits its buffer");
    if (!body.empty() && body.back() == '\n') body.pop_back();
    // A caller's precision ("%.3e") may round as it likes; the display's own
    // choice of decimals must represent the value.
    const bool own_precision = fmt.find('%') == std::string::npos;
    if (known && (own_precision || !conval::is_floating_kind(kind))) {
        // Drop a unit after the number.
        const std::size_t unit =
            body.find(" kPa") != std::string::npos ? body.find(" kPa") : body.find(" deg");
        check_number(kind, var, body.substr(0, unit));
    }
    return 0;
}
