// Calls that the typed operations must refuse when they are compiled, one
// case a macro; with no macro, the well-formed calls they are near copies of,
// which must compile without a warning.
#include <conval/conval.h>

#include <cstdint>
#include <cstdio>
#include <span>

// At most one branch is compiled, so most of these variables go unused in any one build; the
// attributes keep that from raising warnings, which would spoil the check on the well-formed
// calls.
void calls() {
    [[maybe_unused]] double speed = 0;
    [[maybe_unused]] float flow = 0;
    [[maybe_unused]] std::int16_t count = 0;
    [[maybe_unused]] std::int32_t mask = 0;
    [[maybe_unused]] char name[40] = "";
#if defined(SPEED_AS_STRING)
    // The s of the unit makes the text name a string, while the variable is a double.
    conval::vpr("Speed", &speed, "lf m/s\n");
#elif defined(MASK_AS_NO_KIND)
    conval::vin("Mask", &mask, "%lx", 0, "hex");
#elif defined(COUNT_AS_CHAR)
    // The c of pcs decides, so the text names a char and not the 16-bit integer.
    conval::vpr("Count", &count, "d pcs");
#elif defined(INT_AS_16_BITS)
    // A plain d names a 16-bit integer, but an int is wider here.
    int n = 0;
    conval::vin("n", &n, "d", 0, "");
#elif defined(FLOAT_AS_DOUBLE)
    conval::vpr("Flow", &flow, "lf");
#elif defined(SHORT_STRING_BUFFER)
    char small[10] = "";
    conval::vin("Name", small, "s", 0, "");
#elif defined(STRING_BUFFER_OF_39)
    // One byte short of the 40 that a string variable must have, to test the limit itself.
    char almost[39] = "";
    conval::vin("Name", almost, "s", 0, "");
#elif defined(PERCENT_N)
    // In the printf family this conversion stores through its argument instead of showing it.
    conval::vpr("n", &count, "%n");
#elif defined(TWO_CONVERSIONS)
    // Only one variable is passed, so a second conversion would have no value to show.
    conval::vpr("n", &count, "%d%d");
#elif defined(LONG)
    // The ld text names 32 bits whatever the platform's long is, so a long is refused.
    long l = 0;
    conval::vpr("l", &l, "ld");
#elif defined(UNSIGNED_LONG)
    unsigned long l = 0;
    conval::vpr("l", &l, "lu");
#elif defined(LONG_DOUBLE)
    long double x = 0;
    conval::vpr("x", &x, "lf");
#elif defined(BOOL)
    bool b = false;
    conval::vpr("b", &b, "d");
#elif defined(CONST_VARIABLE)
    const double fixed = 1;
    conval::vin("x", &fixed, "lf", 0, "");
#elif defined(CONST_STRING_ARRAY)
    static const char fixed_name[40] = "boiler";
    conval::vin("Name", fixed_name, "s", 0, "");
#elif defined(CONST_STRING_ARRAY_FROM_TEXT)
    static const char fixed_name[40] = "boiler";
    conval::from_text("boiler 2", fixed_name, "s");
#elif defined(VALUE_NOT_ADDRESS)
    conval::vpr("Speed", speed, "lf");
#elif defined(TEXT_NOT_CONSTANT)
    // A pointer's text is not known to the compiler. The well-formed calls wrap such a text in
    // runtime_text, which leaves the check to the run.
    const char* fmt = "lf";
    conval::vpr("Speed", &speed, fmt);
#elif defined(DECIMALS_OF_AN_INTEGER)
    conval::ndec(&count, "d");
#elif defined(SHORT_STATIC_SPAN)
    // The span carries its length of 10 in its type, so it can be refused like the short array.
    char small[10] = "";
    conval::from_text("boiler", std::span<char, 10>(small), "s");
#elif defined(SPAN_OF_INTEGERS)
    std::int16_t counts[4] = {};
    conval::vpr("n", std::span<std::int16_t>(counts), "d");
#elif defined(STREAM_SPEED_AS_STRING)
    conval::vpr(stderr, "Speed", &speed, "lf m/s\n");
#else
    // The unit m holds no letter that names a kind, so the text still names a double, unlike the
    // near copy with m/s.
    conval::vpr("Speed", &speed, "lf m\n");
    conval::vpr("Flow", &flow, "f");
    conval::vpr("n", &count, "%5hd");
    conval::vpr("Name", name, "s");
    conval::vpr("Name", "boiler", "%-10s|");
    const char* fmt = "ld";
    conval::vpr("Mask", &mask, conval::runtime_text(fmt));
    [[maybe_unused]] const conval::reply r = conval::vin("Name", name, "s", 0, "");
    conval::vin("Mask", &mask, "%8ld", 0, "");
    char out[40];
    [[maybe_unused]] const int n = conval::to_text(&speed, "le", out, sizeof out) + conval::ndec(&flow, "e");
    void* untyped = &speed;
    // A void pointer has lost its type, so the text that is refused for a double compiles here.
    conval::vin("Speed", untyped, "lf m/s", 0, "");  // untyped: checked by the text alone
    char roomy[64] = "";
    // This span's length is known only at run time, so the compiler has no size to refuse.
    conval::vpr(stderr, "Name", std::span<char>(roomy), "s");
    conval::vpr("Name", std::span<const char, 64>(roomy), "%s");
    static const char fixed_name[40] = "boiler";
    conval::vpr("Name", fixed_name, "s");  // a const array is shown, only not stored into
    char out_name[40];
    [[maybe_unused]] const int m = conval::to_text(fixed_name, "%s", out_name, sizeof out_name);
    [[maybe_unused]] const conval::reply q =
        conval::vin(stdin, stderr, "Name", std::span<char, 40>(name), "s", 0, "");
    [[maybe_unused]] const conval::reply t = conval::from_text("35", &speed, "lf");
    [[maybe_unused]] const conval::refusal_reason why = conval::refusal<double>("lf m/s");
#endif
}
