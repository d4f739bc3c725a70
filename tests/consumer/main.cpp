// Prompts for a long and displays it, through the installed library, then
// uses the calls on streams of its own, from_text, refusal and a span.
#include <conval/conval.h>

#include <cstdint>
#include <cstdio>
#include <span>

int main() {
    std::int32_t count = 0;
    conval::vin("Count", &count, "ld", 1234567, "");
    conval::vpr("Count", &count, "ld\n");
    char name[48] = "";
    const conval::reply got = conval::from_text("boiler 2", std::span<char>(name), "s");
    conval::vpr(stdout, "Name", std::span<const char>(name), "%s\n");
    const conval::refusal_reason why = conval::refusal<double>("lf m/s");
    std::printf("%d %s\n", got == conval::reply::value, why.c_str());
}
