// A standard input that could not be read is a failure, reported after the
// result for the default.
#ifndef READ_ERROR_H
#define READ_ERROR_H

// Returns the exit status for a read that failed for the reason (an errno
// value) or did not (0): 0, or 1 after "boilertemp: read error: " and the
// reason on the standard error stream.
int report_read_error(int reason);

#endif
