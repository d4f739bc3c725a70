// Prompts for a long and displays it, through the installed library.
#include <conval/conval.h>

#include <cstdint>

int main() {
    std::int32_t count = 0;
    conval::vin("Count", &count, "ld", 1234567, "");
    conval::vpr("Count", &count, "ld\n");
}
