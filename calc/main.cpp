// boilertemp: prints the temperature at which water boils under a boiler's
// gage pressure, given as arguments or asked for.
#include "calculator.h"
#include "close_stdout.h"
#include "options.h"
#include "pressures.h"
#include "read_error.h"

int main(int argc, char** argv) {
    const command_line line = read_command_line(argc, argv);
    if (line.next == next_step::answered) return close_stdout();
    if (line.next == next_step::refused) return 2;
    if (!line.pressures.empty()) return print_pressures(line.pressures, line.source);
    const int read_failure = ask_pressure();
    const bool reached = print_result(line.source);
    const int written = close_stdout();
    return report_read_error(read_failure) | written | (reached ? 0 : 1);
}
