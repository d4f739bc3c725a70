#!/usr/bin/env python3
"""Runs conval_bench and prints each benchmark's median time per value beside
the snprintf("%.17g") baseline measured in the same run.

    bench/ratios.py [path/to/conval_bench]
"""
import json
import subprocess
import sys
import tempfile


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/bench/conval_bench"
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            [binary, "--benchmark_repetitions=9", "--benchmark_report_aggregates_only=true",
             f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
            check=True, stderr=subprocess.DEVNULL)
        results = json.load(open(out.name))["benchmarks"]
    medians = {r["run_name"]: 1e9 / r["items_per_second"]
               for r in results if r.get("aggregate_name") == "median"}
    baseline = medians["snprintf_baseline"]
    print(f"| benchmark | ns per value | times snprintf(\"%.17g\") |")
    print("|---|---:|---:|")
    for name, ns in medians.items():
        print(f"| {name} | {ns:.1f} | {ns / baseline:.2f} |")


if __name__ == "__main__":
    main()
