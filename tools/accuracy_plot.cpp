/*
 * Writes the accuracy plot as one SVG image, sent to the stream piece by piece as text with
 * nothing held back. Two panels share the pressure scale of x_of, while y_of takes the panel to
 * draw in, so the same frame and curve code serves both. The upper panel gets the calculator's and
 * the IF97 curves, the lower one their difference, with each value computed as its point is
 * written. SVG paints later elements over earlier ones, so the order of the calls in
 * write_accuracy_plot decides what stays visible.
 */
#include "accuracy_plot.h"

#include <cmath>

#include "boiler.h"
#include "if97_gage.h"

namespace {

constexpr double lowest_gage = -14;
constexpr double highest_gage = 1000;
constexpr double gage_step = 1;

// The image and its two panels, in pixels.
constexpr int width = 760;
constexpr int height = 600;
constexpr double left = 80;
constexpr double right = 730;

// SVG's y grows downwards, so bottom is the larger pixel value though it stands for low. The tick
// must be above zero, or draw_frame's loop would not end, and should divide high - low evenly for
// a grid line to fall on the top edge.
struct panel {
    double top, bottom;  // pixels
    double low, high;    // degC at the bottom and the top
    double tick;         // degC between ticks
    const char* label;
};

constexpr panel temperatures{60, 360, 0, 300, 50, "boiling temperature (degC)"};
// Spans 12 degC in 120 pixels, so 10 pixels per degree, against 1 pixel per degree in the upper
// panel.
constexpr panel differences{410, 530, -9, 3, 3, "boilertemp \u2212 IF97 (degC)"};

// Maps lowest_gage to left and highest_gage to right: 0 psi lands at 80 + 14 / 1014 * 650, about
// 88.97.
double x_of(double gage) {
    return left + (gage - lowest_gage) / (highest_gage - lowest_gage) * (right - left);
}

// Subtracts from the bottom because y grows downwards: 0 degC in the lower panel is 530 - 9 / 12 *
// 120 = 440. Nothing is clamped, so a value outside low to high lands outside the frame.
double y_of(const panel& p, double celsius) {
    return p.bottom - (celsius - p.low) / (p.high - p.low) * (p.bottom - p.top);
}

double model(double gage) { return saturation_temperature(gage); }
// Dereferenced unchecked: the plotted range must stay where if97_temperature gives a result.
double if97(double gage) { return *if97_temperature(gage); }
double difference(double gage) { return model(gage) - if97(gage); }

// The panel's frame, its horizontal grid lines with their labels, the
// vertical ones at every 100 psi, and its axis label.
void draw_frame(std::FILE* out, const panel& p) {
    // The small slack keeps the top line if repeated adding overshoots p.high by a rounding error.
    for (double c = p.low; c <= p.high + 1e-9; c += p.tick) {
        const double y = y_of(p, c);
        std::fprintf(out,
                     "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" class=\"grid\"/>\n",
                     left,
                     y,
                     right,
                     y);
        // The test on c turns a negative zero into a plain one, which would otherwise print as
        // "-0".
        std::fprintf(out,
                     "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"end\">%.0f</text>\n",
                     left - 6,
                     y + 4,
                     c == 0 ? 0.0 : c);
    }
    for (double g = 0; g <= highest_gage; g += 100) {
        const double x = x_of(g);
        std::fprintf(out,
                     "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" class=\"grid\"/>\n",
                     x,
                     p.top,
                     x,
                     p.bottom);
    }
    std::fprintf(out,
                 "<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" class=\"frame\"/>\n",
                 left,
                 p.top,
                 right - left,
                 p.bottom - p.top);
    // The label is turned about its own anchor point, hence the same coordinates appear twice.
    const double middle = (p.top + p.bottom) / 2;
    std::fprintf(
        out,
        "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" transform=\"rotate(-90 %.2f %.2f)\">%s</text>\n",
        left - 48,
        middle,
        left - 48,
        middle,
        p.label);
}

void draw_curve(std::FILE* out, const panel& p, double (*celsius)(double), const char* css_class) {
    std::fprintf(out, "<polyline class=\"%s\" points=\"", css_class);
    int on_line = 0;
    // Whole steps are exact in a double, so the last point falls exactly on 1000: 1015 points in
    // all.
    for (double g = lowest_gage; g <= highest_gage; g += gage_step) {
        std::fprintf(out, "%s%.2f,%.2f", on_line == 0 ? "" : " ", x_of(g), y_of(p, celsius(g)));
        // Breaks the list after eight points; the newline then separates the points in place of
        // the space.
        if (++on_line == 8) {
            std::fputc('\n', out);
            on_line = 0;
        }
    }
    std::fputs("\"/>\n", out);
}

void draw_pressure_axis(std::FILE* out) {
    for (double g = 0; g <= highest_gage; g += 100) {
        std::fprintf(out,
                     "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">%.0f</text>\n",
                     x_of(g),
                     differences.bottom + 18,
                     g);
    }
    std::fprintf(out,
                 "<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\">gage pressure (psi)</text>\n",
                 (left + right) / 2,
                 differences.bottom + 42);
}

void draw_legend(std::FILE* out) {
    // The box spans 460 to 720 across and 290 to 346 down, inside the upper panel.
    const double x = left + 380;
    const double y = temperatures.bottom - 70;
    std::fprintf(out, "<rect x=\"%.2f\" y=\"%.2f\" width=\"260\" height=\"56\" class=\"legend\"/>\n", x, y);
    const struct {
        const char* css_class;
        const char* text;
    } entries[] = {{"model", "boilertemp (Clausius-Clapeyron)"}, {"if97", "IAPWS-IF97 saturation line"}};
    double row = y + 20;
    for (const auto& e : entries) {
        std::fprintf(out,
                     "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" class=\"%s\"/>\n",
                     x + 10,
                     row - 4,
                     x + 40,
                     row - 4,
                     e.css_class);
        std::fprintf(out, "<text x=\"%.2f\" y=\"%.2f\">%s</text>\n", x + 48, row, e.text);
        row += 22;
    }
}

}  // namespace

void write_accuracy_plot(std::FILE* out) {
    std::fprintf(out,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" "
                 "font-family=\"sans-serif\" font-size=\"13\">\n",
                 width,
                 height,
                 width,
                 height);
    std::fputs(
        "<style>\n"
        ".grid { stroke: #dddddd; stroke-width: 1; }\n"
        ".frame { fill: none; stroke: #333333; stroke-width: 1; }\n"
        ".legend { fill: white; stroke: #999999; stroke-width: 1; }\n"
        ".model { fill: none; stroke: #d62728; stroke-width: 2; }\n"
        ".if97 { fill: none; stroke: #1f77b4; stroke-width: 2; stroke-dasharray: 6 3; }\n"
        ".zero { stroke: #333333; stroke-width: 1; }\n"
        "</style>\n",
        out);
    std::fprintf(out, "<rect width=\"%d\" height=\"%d\" fill=\"white\"/>\n", width, height);
    std::fprintf(
        out,
        "<text x=\"%.2f\" y=\"32\" text-anchor=\"middle\" font-size=\"16\">The boiling temperature of "
        "water at a boiler's gage pressure</text>\n",
        (left + right) / 2);
    draw_frame(out, temperatures);
    draw_curve(out, temperatures, model, "model");
    draw_curve(out, temperatures, if97, "if97");
    // Comes after the frame, so the box's white fill hides the grid lines behind it.
    draw_legend(out);
    draw_frame(out, differences);
    // Drawn over the pale grid line at 0 but under the curve.
    std::fprintf(out,
                 "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" class=\"zero\"/>\n",
                 left,
                 y_of(differences, 0),
                 right,
                 y_of(differences, 0));
    draw_curve(out, differences, difference, "model");
    draw_pressure_axis(out);
    std::fputs("</svg>\n", out);
}
