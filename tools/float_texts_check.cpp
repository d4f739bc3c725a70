// Checks every float bit pattern (negatives, zeros, subnormals, infinities
// and not-a-numbers too) against the plain rule for the display's texts
// "f", "e" and "g", worked out here with printf and strtod alone:
//
// - the fewest decimals of a value for a letter: the least precision, 0 to
//   9, whose printf text ("%.*f", "%.*e" or "%.*g" of the value as a double)
//   read back by strtod, then as a float, lies within 1e-9 of the value;
//   else 10. ndec gives it for each of the three texts;
// - "f": that "%.*f" text, its integer digits grouped in threes with ",",
//   cut at conval::text_max characters;
// - "g": that "%.*g" text grouped the same way, unless it holds an
//   exponent: then engineering notation;
// - "e": engineering notation for every finite value; an infinity or a
//   not-a-number keeps its printf text, as "f" and "g" do;
// - engineering notation: the exponent floor(log10 |v|) and the mantissa
//   |v| times ten to its negation (multiplied in long double, stored into
//   a float); then the mantissa times 10, stored into a float, and the
//   exponent one less, until the exponent is a multiple of 3 and the
//   mantissa at least 1. The mantissa takes the value's sign (zero, of
//   either sign, is "0 E0") and is written with its own fewest decimals for
//   "%.*f", its integer digits grouped, then " E" and the exponent.
//
//   float_texts_check [-j THREADS] [FIRST-LAST[/STEP]]...
//
// takes the patterns FIRST to LAST inclusive, every STEP-th (all in hex;
// several ranges may follow each other), every pattern without one, on
// THREADS threads (all the machine's without -j). Prints its progress now
// and then, the number of floats checked and of those that differ for each
// text, the first differences in full, and exits 1 when any differs.
// Every 17th pattern took 5.6 minutes on 8 threads of the development
// machine, so all 2^32 take about 95; the library's calls take about two
// fifths of that, printf and strtod most of the rest.
#include <conval/conval.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Room for any printf text of a float with up to 10 decimals: FLT_MAX has
// 39 integer digits.
using number_text = char[64];

constexpr int most_precision = 10;
constexpr double tolerance = 1e-9;

void print_number(number_text& text, char letter, int precision, float value) {
    const auto v = static_cast<double>(value);
    switch (letter) {
        case 'f': std::snprintf(text, sizeof text, "%.*f", precision, v); return;
        case 'e': std::snprintf(text, sizeof text, "%.*e", precision, v); return;
        default: std::snprintf(text, sizeof text, "%.*g", precision, v); return;
    }
}

bool reads_back(const number_text& text, float value) {
    const auto back = static_cast<float>(std::strtod(text, nullptr));
    return std::fabs(static_cast<double>(value) - static_cast<double>(back)) < tolerance;
}

// The plain search: the fewest decimals and their printf text.
struct plain_number {
    int precision = most_precision;
    number_text text = {};
};

plain_number fewest_decimals(float value, char letter) {
    plain_number n;
    for (int precision = 0; precision < most_precision; ++precision) {
        print_number(n.text, letter, precision, value);
        if (reads_back(n.text, value)) {
            n.precision = precision;
            return n;
        }
    }
    print_number(n.text, letter, most_precision, value);
    return n;
}

// The number's integer digits grouped in threes, counted leftwards from its
// point, or from just after its last digit; a "," goes only after a digit.
std::string grouped(const char* number) {
    const std::size_t length = std::strlen(number);
    const char* point = std::strchr(number, '.');
    std::size_t end = point != nullptr ? static_cast<std::size_t>(point - number) : 0;
    if (point == nullptr) {
        for (std::size_t i = 0; i < length; ++i) {
            if (number[i] >= '0' && number[i] <= '9') end = i + 1;
        }
    }
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        const bool after_digit = i > 0 && number[i - 1] >= '0' && number[i - 1] <= '9';
        if (i < end && (end - i) % 3 == 0 && after_digit) out += ',';
        out += number[i];
    }
    return out;
}

std::string cut_to_text(std::string text) {
    if (text.size() > conval::text_max) text.resize(conval::text_max);
    return text;
}

struct engineering_parts {
    float mantissa = 0;
    int exponent = 0;
};

engineering_parts split_engineering(float value) {
    if (value == 0) return {};
    const float a = std::fabs(value);
    int e = static_cast<int>(std::floor(std::log10(static_cast<double>(a))));
    auto m = static_cast<float>(static_cast<long double>(a) * static_cast<long double>(std::pow(10.0, -e)));
    while (e % 3 != 0 || m < 1) {
        m = static_cast<float>(m * 10);
        e -= 1;
    }
    return {std::copysign(m, value), e};
}

std::string engineering(float value) {
    const engineering_parts parts = split_engineering(value);
    const plain_number mantissa = fewest_decimals(parts.mantissa, 'f');
    return cut_to_text(grouped(mantissa.text) + " E" + std::to_string(parts.exponent));
}

// What the display should show and ndec give for one text.
struct expected_text {
    std::string shown;
    int decimals;
};

// The texts checked, in this order.
constexpr char letters[] = {'f', 'e', 'g'};
constexpr int text_count = sizeof letters;

using expected_texts = std::array<expected_text, text_count>;

// The three texts of a value; its engineering notation, which "e" and "g"
// may both show, is worked out once.
expected_texts expected(float value) {
    const plain_number f = fewest_decimals(value, 'f');
    const plain_number e = fewest_decimals(value, 'e');
    const plain_number g = fewest_decimals(value, 'g');
    const bool finite = std::isfinite(value);
    const std::string notation = finite ? engineering(value) : std::string();
    const bool g_exponent = finite && std::strchr(g.text, 'e') != nullptr;
    return {expected_text{cut_to_text(grouped(f.text)), f.precision},
            expected_text{finite ? notation : std::string(e.text), e.precision},
            expected_text{g_exponent ? notation : cut_to_text(grouped(g.text)), g.precision}};
}

// The library's side, each text a literal so the typed calls check it when
// compiled.
using shown_text = char[conval::text_max + 1];

struct library_text {
    shown_text shown;
    int decimals;
};

void show(float value, char letter, library_text& out) {
    switch (letter) {
        case 'f':
            conval::to_text(&value, "f", out.shown, sizeof out.shown);
            out.decimals = conval::ndec(&value, "f");
            return;
        case 'e':
            conval::to_text(&value, "e", out.shown, sizeof out.shown);
            out.decimals = conval::ndec(&value, "e");
            return;
        default:
            conval::to_text(&value, "g", out.shown, sizeof out.shown);
            out.decimals = conval::ndec(&value, "g");
            return;
    }
}

struct difference {
    std::uint32_t bits;
    char letter;
    std::string shown;
    int decimals;
    expected_text wanted;
};

// The differences found, and the first few of them for each text (the
// lowest patterns, whatever order the threads find them in).
class findings {
public:
    static constexpr std::size_t kept = 5;

    void add(difference d, int text) {
        ++differ_[text];
        const std::lock_guard<std::mutex> lock(mutex_);
        std::vector<difference>& first = first_[text];
        if (first.size() == kept && first.back().bits < d.bits) return;
        first.insert(std::upper_bound(first.begin(),
                                      first.end(),
                                      d.bits,
                                      [](std::uint32_t b, const difference& x) { return b < x.bits; }),
                     std::move(d));
        if (first.size() > kept) first.pop_back();
    }
    std::uint64_t differ(int text) const { return differ_[text].load(); }
    const std::vector<difference>& first(int text) const { return first_[text]; }

private:
    std::atomic<std::uint64_t> differ_[text_count] = {};
    std::mutex mutex_;
    std::vector<difference> first_[text_count];
};

void check_value(std::uint32_t bits, findings& found) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    const expected_texts texts = expected(value);
    for (int text = 0; text < text_count; ++text) {
        const char letter = letters[text];
        library_text library;
        show(value, letter, library);
        const expected_text& wanted = texts[text];
        if (library.shown != wanted.shown || library.decimals != wanted.decimals)
            found.add({bits, letter, library.shown, library.decimals, wanted}, text);
    }
}

struct pattern_range {
    std::uint32_t first;
    std::uint32_t last;
    std::uint32_t step;
};

std::uint64_t patterns_in(const pattern_range& r) { return (std::uint64_t{r.last} - r.first) / r.step + 1; }

// The patterns to check, numbered in order: each range's first, first +
// step, ..., up to its last, then the next range's.
class pattern_list {
public:
    explicit pattern_list(std::vector<pattern_range> ranges) : ranges_(std::move(ranges)) {
        for (const pattern_range& r : ranges_) size_ += patterns_in(r);
    }
    std::uint64_t size() const { return size_; }
    std::uint32_t operator[](std::uint64_t i) const {
        for (const pattern_range& r : ranges_) {
            if (i < patterns_in(r)) return static_cast<std::uint32_t>(r.first + i * r.step);
            i -= patterns_in(r);
        }
        return 0;  // not reached: i < size()
    }

private:
    std::vector<pattern_range> ranges_;
    std::uint64_t size_ = 0;
};

// The threads take the patterns in runs of this many, the next free run
// each time, so that a slow stretch holds up no other.
constexpr std::uint64_t run_patterns = 1 << 12;

// Progress goes out at every 2^26 patterns: 64 lines for all of them.
constexpr std::uint64_t progress_patterns = std::uint64_t{1} << 26;

void check_runs(const pattern_list& patterns, std::atomic<std::uint64_t>& next_run,
                std::atomic<std::uint64_t>& checked, findings& found) {
    for (;;) {
        const std::uint64_t first = next_run++ * run_patterns;
        if (first >= patterns.size()) return;
        const std::uint64_t end = std::min(first + run_patterns, patterns.size());
        for (std::uint64_t i = first; i < end; ++i) check_value(patterns[i], found);
        const std::uint64_t before = checked.fetch_add(end - first);
        const std::uint64_t after = before + (end - first);
        if (after / progress_patterns != before / progress_patterns) {
            std::printf("%llu of %llu patterns checked\n",
                        static_cast<unsigned long long>(after),
                        static_cast<unsigned long long>(patterns.size()));
            std::fflush(stdout);
        }
    }
}

bool parse_hex(const char* text, const char* end, std::uint32_t& out) {
    if (text == end) return false;
    errno = 0;
    char* stop = nullptr;
    const unsigned long long n = std::strtoull(text, &stop, 16);
    if (stop != end || errno != 0 || n > UINT32_MAX || *text == '-' || *text == '+') return false;
    out = static_cast<std::uint32_t>(n);
    return true;
}

// FIRST-LAST or FIRST-LAST/STEP, in hex.
bool parse_range(const char* arg, pattern_range& r) {
    const char* dash = std::strchr(arg, '-');
    if (dash == nullptr) return false;
    const char* slash = std::strchr(dash, '/');
    const char* end = arg + std::strlen(arg);
    r.step = 1;
    if (!parse_hex(arg, dash, r.first) || !parse_hex(dash + 1, slash != nullptr ? slash : end, r.last))
        return false;
    if (slash != nullptr && (!parse_hex(slash + 1, end, r.step) || r.step == 0)) return false;
    return r.first <= r.last;
}

struct options {
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<pattern_range> ranges;
};

bool parse_options(int argc, char** argv, options& o) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-j") == 0) {
            if (++i == argc) return false;
            char* end = nullptr;
            const long n = std::strtol(argv[i], &end, 10);
            if (*end != '\0' || n < 1 || n > 1024) return false;
            o.threads = static_cast<unsigned>(n);
            continue;
        }
        pattern_range r{};
        if (!parse_range(argv[i], r)) return false;
        o.ranges.push_back(r);
    }
    if (o.ranges.empty()) o.ranges.push_back({0, UINT32_MAX, 1});
    return true;
}

void print_difference(const difference& d) {
    float value = 0;
    std::memcpy(&value, &d.bits, sizeof value);
    std::printf("  %08x %a \"%c\": shown \"%s\" (ndec %d), expected \"%s\" (ndec %d)\n",
                static_cast<unsigned>(d.bits),
                static_cast<double>(value),
                d.letter,
                d.shown.c_str(),
                d.decimals,
                d.wanted.shown.c_str(),
                d.wanted.decimals);
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    if (!parse_options(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: float_texts_check [-j THREADS] [FIRST-LAST[/STEP]]... (patterns in hex)\n");
        return 2;
    }
    const pattern_list patterns(o.ranges);
    findings found;
    std::atomic<std::uint64_t> next_run{0};
    std::atomic<std::uint64_t> checked{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < o.threads; ++t)
        workers.emplace_back([&] { check_runs(patterns, next_run, checked, found); });
    for (std::thread& w : workers) w.join();

    bool any = false;
    for (int text = 0; text < text_count; ++text) {
        std::printf("\"%c\": %llu floats checked, %llu differ\n",
                    letters[text],
                    static_cast<unsigned long long>(patterns.size()),
                    static_cast<unsigned long long>(found.differ(text)));
        for (const difference& d : found.first(text)) print_difference(d);
        any = any || found.differ(text) != 0;
    }
    return any ? 1 : 0;
}
