// The command line: --help and --version answer and end the run; any other
// argument is ignored, as the calculator takes none.
#ifndef OPTIONS_H
#define OPTIONS_H

// Writes the usage or the version when an argument asks for it, and
// returns true when the run ends there.
bool answer_options(int argc, char** argv);

#endif
