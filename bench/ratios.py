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
fastest runs agree.

    bench/ratios.py [path/to/conval_bench] [repetitions]
"""
import json
import subprocess
import sys
import tempfile


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/bench/conval_bench"
    repetitions = sys.argv[2] if len(sys.argv) > 2 else "15"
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
    print("| display | values | ns per value | times fmt::print | times snprintf | floor, times fmt::print |")
    print("|---|---|---:|---:|---:|---:|")

    def order(name):
        kind, rest = name.split("/", 1)
        text, values = rest.rsplit("/", 1)
        return (kind != "vpr", text, values)

    for name in sorted(fastest, key=order):
        ns = fastest[name]
        kind, text, values = name.split("/", 1)[0], *name.split("/", 1)[1].rsplit("/", 1)
        if kind == "vpr":
            peer = fastest[f"fmt/{text}/{values}"]
            base = fastest[f"baseline/{text}/{values}"]
            floor = fastest[f"floor/{text}/{values}"]
            print(f"| vpr {text} | {values} | {ns:.1f} | {ns / peer:.2f} | {ns / base:.2f} | {floor / peer:.2f} |")
        elif kind == "ndec":
            base = fastest[f"ndec_baseline/{text}/{values}"]
            print(f"| ndec {text} | {values} | {ns:.1f} | | {ns / base:.2f} | |")

if __name__ == "__main__":
    main()
