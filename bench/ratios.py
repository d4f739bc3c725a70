#!/usr/bin/env python3
"""Runs conval_bench with its benchmarks interleaved at random, repeated,
and prints for each display and value set its time per value and its
ratio to fmt::print of the same value to the same sink, to the snprintf
baseline (one snprintf of the value, then the same bytes written), and the
floor's ratio to fmt::print (the shortest std::to_chars and a line feed in
one fwrite). ndec rows are divided by one snprintf.

Each time is the fastest repetition of its benchmark. On a machine shared
with others, their load slows runs in bursts, to as little as half their
speed; a median takes in a different share of those bursts for each
benchmark, and moved single ratios by a third from run to run, where the
fastest runs agree. Given a number of runs, it makes them one after the
other and shows each cell as the range over them.

    bench/ratios.py [path/to/conval_bench] [repetitions] [runs]
"""
import json
import subprocess
import sys
import tempfile


def fastest_times(binary, repetitions):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            [binary, f"--benchmark_repetitions={repetitions}", "--benchmark_enable_random_interleaving=true",
             "--benchmark_min_time=0.05",
             f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
            check=True, stderr=subprocess.DEVNULL)
        results = json.load(open(out.name))["benchmarks"]
    fastest = {}
    for r in results:
        if r.get("run_type") == "iteration":
            ns = 1e9 / r["items_per_second"]
            fastest[r["run_name"]] = min(ns, fastest.get(r["run_name"], ns))
    return fastest


def table_rows(fastest):
    """(display, values) -> [ns, times fmt::print, times snprintf, floor times fmt::print], None where blank."""
    def order(name):
        kind, rest = name.split("/", 1)
        text, values = rest.rsplit("/", 1)
        return (kind != "vpr", text, values)

    rows = {}
    for name in sorted(fastest, key=order):
        ns = fastest[name]
        kind, text, values = name.split("/", 1)[0], *name.split("/", 1)[1].rsplit("/", 1)
        if kind == "vpr":
            peer = fastest[f"fmt/{text}/{values}"]
            base = fastest[f"baseline/{text}/{values}"]
            floor = fastest[f"floor/{text}/{values}"]
            rows[(f"vpr {text}", values)] = [ns, ns / peer, ns / base, floor / peer]
        elif kind == "ndec":
            base = fastest[f"ndec_baseline/{text}/{values}"]
            rows[(f"ndec {text}", values)] = [ns, None, ns / base, None]
    return rows


def cell(figures, digits):
    if figures[0] is None:
        return ""
    low, high = f"{min(figures):.{digits}f}", f"{max(figures):.{digits}f}"
    return low if low == high else f"{low}–{high}"


def print_table(runs):
    print("| display | values | ns per value | times fmt::print | times snprintf | floor, times fmt::print |")
    print("|---|---|---:|---:|---:|---:|")
    for key in runs[0]:
        columns = [[run[key][i] for run in runs] for i in range(4)]
        cells = [cell(columns[0], 1)] + [cell(c, 2) for c in columns[1:]]
        print(f"| {key[0]} | {key[1]} | " + " | ".join(cells) + " |")


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/bench/conval_bench"
    repetitions = sys.argv[2] if len(sys.argv) > 2 else "15"
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    print_table([table_rows(fastest_times(binary, repetitions)) for _ in range(runs)])


if __name__ == "__main__":
    main()
