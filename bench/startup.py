#!/usr/bin/env python3
"""Times boilertemp on a piped reply against a minimal C program doing the
same job (prompt, one line read, strtod, one logarithm, one line printed),
built with the same hardening flags as Debian's packages and boilertemp, in
interleaved runs (the two in a random order in each round), and prints the
ratio of medians for wall time and peak memory.

    bench/startup.py [path/to/boilertemp] [runs]
"""
import os
import random
import statistics
import subprocess
import sys
import tempfile

MINIMAL = r"""
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
int main(void) {
    char line[40];
    double gage = 0;
    fputs("Boiler Gage Pressure [0 psi] ? ", stdout);
    fflush(stdout);
    if (fgets(line, sizeof line, stdin)) gage = strtod(line, NULL);
    double t = 1.0 / (1.0 / 373.18 - log((gage + 14.696) / 14.696) * 0.0083143 / 40.7) - 273.18;
    printf("Water temperature = %.0f degC = %.0f degF\n", t, t * 1.8 + 32);
    return 0;
}
"""


# Runs the program once on the reply "100" and prints its wall time in
# nanoseconds and its peak resident memory in KiB. A small static launcher
# of its own, because the peak a child reports includes the memory of the
# process it was started from.
LAUNCHER = r"""
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
int main(int argc, char** argv) {
    int reply[2];
    if (argc < 2 || pipe(reply) != 0) return 2;
    write(reply[1], "100\n", 4);
    close(reply[1]);
    struct timespec start, end;
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid = vfork();
    if (pid == 0) {
        dup2(reply[0], 0);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status;
    struct rusage usage;
    wait4(pid, &status, 0, &usage);
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    printf("%lld %ld\n", (end.tv_sec - start.tv_sec) * 1000000000LL + (end.tv_nsec - start.tv_nsec),
           usage.ru_maxrss);
    return 0;
}
"""


def run_once(launcher, path):
    """Wall time in seconds and peak resident memory in KiB of one run."""
    out = subprocess.run([launcher, path], check=True, capture_output=True, text=True).stdout
    nanoseconds, kib = out.split()
    return int(nanoseconds) / 1e9, int(kib)


def main():
    boilertemp = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/calc/boilertemp")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    with tempfile.TemporaryDirectory() as work:
        minimal = os.path.join(work, "minimal")
        launcher = os.path.join(work, "launcher")
        hardened = ["-fstack-protector-strong", "-fcf-protection", "-D_FORTIFY_SOURCE=3", "-Wl,-z,relro,-z,now"]
        for program, text, flags in ((minimal, MINIMAL, [*hardened, "-lm"]), (launcher, LAUNCHER, ["-static"])):
            with open(program + ".c", "w") as f:
                f.write(text)
            subprocess.run(["cc", "-O2", "-o", program, program + ".c", *flags], check=True)
        times = {boilertemp: [], minimal: []}
        memory = {boilertemp: [], minimal: []}
        order = [boilertemp, minimal]
        shuffle = random.Random(20261222).shuffle
        for _ in range(runs):
            shuffle(order)
            for path in order:
                elapsed, rss = run_once(launcher, path)
                times[path].append(elapsed)
                memory[path].append(rss)
    for what, samples, unit, scale in (("wall time", times, "ms", 1e3), ("peak memory", memory, "KiB", 1)):
        ours = statistics.median(samples[boilertemp]) * scale
        theirs = statistics.median(samples[minimal]) * scale
        print(f"{what}: boilertemp {ours:.3f} {unit}, minimal C {theirs:.3f} {unit}, ratio {ours / theirs:.3f}")


if __name__ == "__main__":
    main()
