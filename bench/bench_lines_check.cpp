// The benchmarks' rows write the same lines: each display's four writers
// (rows.h) run once on every value of both sets, each line caught in a
// stream in memory, and these are compared, line by line:
// - each writer writes one line a value: bytes that end in a line feed and
//   hold no other;
// - vpr and the baseline write the same bytes;
// - fmt and the floor write the same bytes for integers, characters and
//   texts; for a floating kind both read back to the value itself (a
//   float's as a float), and the floor's is no longer: it may differ in
//   notation (fmt writes 1e12 in full, to_chars as 1e+12) and in digits
//   (to_chars writes a float's integer digits exactly, 490612256 where
//   fmt writes 490612260);
// - vpr writes fmt's bytes for a character and a text, and for an integer
//   fmt's line with the commas of its grouping.
// A floating display's digits are its own (the fewest decimals within
// 1e-9, engineering notation), which the baseline alone writes too.
// Run as a test: CI builds the benchmarks but does not run them.
#include "rows.h"

#include <cstdlib>
#include <string_view>

namespace {

// Collects what each write puts on its stream.
class line_catcher {
public:
    line_catcher() : file_(open_memstream(&buffer_, &size_)) {}
    ~line_catcher() {
        if (file_ != nullptr) std::fclose(file_);
        std::free(buffer_);
    }
    line_catcher(const line_catcher&) = delete;
    line_catcher& operator=(const line_catcher&) = delete;

    bool open() const { return file_ != nullptr; }

    template <class Write>
    std::string line(Write&& write) {
        std::fflush(file_);
        const std::size_t before = size_;
        write(file_);
        std::fflush(file_);
        return std::string(buffer_ + before, size_ - before);
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

std::string shown(std::string_view bytes) {
    std::string s;
    for (const char c : bytes) {
        if (c == '\n')
            s += "\\n";
        else
            s += c;
    }
    return "\"" + s + "\"";
}

bool one_line(const std::string& s) { return !s.empty() && s.find('\n') == s.size() - 1; }

std::string without_commas(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ','), s.end());
    return s;
}

template <class T>
bool reads_back_to(const std::string& line, T value) {
    T read{};
    const char* end = line.data() + line.size() - 1;
    const auto [ptr, ec] = std::from_chars(line.data(), end, read);
    return ec == std::errc() && ptr == end && read == value;
}

int faults = 0;

void fault(const std::string& row, std::size_t i, const std::string& what) {
    if (++faults <= 20) std::fprintf(stderr, "%s, value %zu: %s\n", row.c_str(), i, what.c_str());
}

template <std::size_t display, class T>
void check_rows(const std::string& row, const std::vector<T>& values) {
    const std::vector<std::string> texts =
        bench::display_texts(values, bench::display_texts_measured[display]);
    line_catcher vpr, baseline, floor, fmt;
    if (!vpr.open() || !baseline.open() || !floor.open() || !fmt.open()) {
        fault(row, 0, "no stream in memory");
        return;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const T& v = values[i];
        const std::string lines[] = {
            vpr.line([&](std::FILE* out) { bench::vpr_line<display>(out, v); }),
            baseline.line([&](std::FILE* out) { bench::baseline_line(out, v, texts[i]); }),
            floor.line([&](std::FILE* out) { bench::floor_line(out, v); }),
            fmt.line([&](std::FILE* out) { bench::fmt_line(out, v); })};
        const char* const writers[] = {"vpr", "baseline", "floor", "fmt"};
        for (std::size_t w = 0; w < std::size(lines); ++w) {
            if (!one_line(lines[w])) fault(row, i, std::string(writers[w]) + " wrote " + shown(lines[w]));
        }
        const std::string& vpr_bytes = lines[0];
        const std::string& fmt_bytes = lines[3];
        if (lines[1] != vpr_bytes) fault(row, i, "vpr " + shown(vpr_bytes) + ", baseline " + shown(lines[1]));
        if constexpr (std::is_floating_point_v<T>) {
            if (!reads_back_to(lines[2], v) || !reads_back_to(fmt_bytes, v) ||
                lines[2].size() > fmt_bytes.size())
                fault(row, i, "floor " + shown(lines[2]) + ", fmt " + shown(fmt_bytes));
        } else {
            if (lines[2] != fmt_bytes)
                fault(row, i, "floor " + shown(lines[2]) + ", fmt " + shown(fmt_bytes));
            const bool grouped = std::is_integral_v<T> && !std::is_same_v<T, char>;
            if ((grouped ? without_commas(vpr_bytes) : vpr_bytes) != fmt_bytes)
                fault(row, i, "vpr " + shown(vpr_bytes) + ", fmt " + shown(fmt_bytes));
        }
    }
}

}  // namespace

int main() {
    std::size_t lines = 0;
    for (const bench::value_set& set : {bench::random_values(), bench::human_values()}) {
        bench::each_display_row([&](auto display) {
            const auto& values = bench::row_values<display>(set);
            check_rows<display>(bench::row_name(bench::display_texts_measured[display]) + "/" + set.name,
                                values);
            lines += values.size();
        });
    }
    if (faults > 0) {
        std::fprintf(stderr, "%d lines differ\n", faults);
        return 1;
    }
    std::printf("the four rows of each display agree on each of %zu values\n", lines);
}
