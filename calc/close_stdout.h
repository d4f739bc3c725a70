// The end of the run's output: a result that could not be written is a
// failure, not a success.
#ifndef CLOSE_STDOUT_H
#define CLOSE_STDOUT_H

// Flushes standard output and returns the exit status: 0, or 1 after
// "boilertemp: write error: " and the reason on the standard error stream
// when anything written to it was lost (a full disk, a closed descriptor).
int close_stdout();

#endif
