"""Turns one benchmark run (hyperfine's JSON exports and the peak memory of each command) into the
Markdown table of bench/results.md.

    python3 bench/results_table.py MODE WARMUP_RUNS MEMORY_RUNS RESULTS_FOLDER

RESULTS_FOLDER holds load.txt (the load average over the last minute when the run began),
pairs.tsv (one line per split pair: label, records, line ends, bytes of each split, the load
average when the pair began), and per pair hyperfine's LABEL.I.json for its I-th command and
LABEL-memory.tsv (command name, peak kbytes).
"""
import csv
import datetime
import json
import os
import platform
import statistics
import subprocess
import sys
from pathlib import Path


def machine_line():
    cpu, flags = "unknown processor", set()
    for line in Path("/proc/cpuinfo").read_text().splitlines():
        key, _, value = line.partition(":")
        if key.strip() == "model name":
            cpu = value.strip()
        elif key.strip() in ("flags", "Features"):
            flags = set(value.split())
    known = [("NEON", "asimd")] if "asimd" in flags else [("AVX-512BW", "avx512bw"), ("AVX2", "avx2")]
    extensions = ", ".join(f"{name} {'yes' if flag in flags else 'no'}" for name, flag in known)
    hyperfine = subprocess.run(["hyperfine", "--version"], capture_output=True, text=True).stdout.strip()
    return f"{cpu}, {os.cpu_count()} cores ({extensions}), Linux {platform.release()}, {hyperfine}"


def format_time(seconds):
    return f"{seconds * 1000:.3g} ms" if seconds < 1 else f"{seconds:.3g} s"


def format_ratio(ratio):
    return f"{ratio:.2f}" if ratio < 10 else f"{ratio:.0f}"


def pair_title(records, line_ends, first_bytes, second_bytes, load):
    power = len(records) - 1 if records.strip("0") == "1" else None
    count = f"10^{power}" if power is not None else records
    megabytes = (int(first_bytes) + int(second_bytes)) / 2 / 1e6
    form = {"crlf": "CR LF", "lf": "LF", "csv": "CSV table", "molecules": "CSV tables of distinct molecules",
            "similarity": "a CSV table of distinct molecules, 80 % training"}[line_ends]
    return f"{count} records, {form}, {megabytes:.3g} MB per split (load average {load} before)"


def peak_memory(path):
    kilobytes = {}
    with open(path, newline="") as rows:
        for name, value in csv.reader(rows, delimiter="\t"):
            kilobytes.setdefault(name, []).append(int(value))
    return {name: statistics.median(values) for name, values in kilobytes.items()}


def table_rows(folder):
    with open(folder / "pairs.tsv", newline="") as pairs:
        for label, records, line_ends, first_bytes, second_bytes, load in csv.reader(pairs, delimiter="\t"):
            exports = sorted(folder.glob(f"{label}.*.json"), key=lambda path: int(path.suffixes[-2][1:]))
            results = [result for path in exports for result in json.loads(path.read_text())["results"]]
            memory = peak_memory(folder / f"{label}-memory.tsv")
            cat = next(result["median"] for result in results if result["command"] == "cat")
            title = pair_title(records, line_ends, first_bytes, second_bytes, load)
            for result in results:
                name = result["command"]
                yield (title, f"`{name}`", format_time(result["median"]), format_ratio(result["median"] / cat),
                       f"{memory[name] / 1024:.1f} MiB", str(len(result["times"])))
                title = ""


def main():
    mode, warmup_runs, memory_runs, folder = sys.argv[1], sys.argv[2], sys.argv[3], Path(sys.argv[4])
    print(f"# Benchmark results ({mode} mode)\n")
    print(f"Measured {datetime.date.today().isoformat()} on {machine_line()}.")
    print(f"Load average over the minute before the run: {(folder / 'load.txt').read_text().strip()}.")
    print(f"Time: hyperfine's median over the runs shown, after {warmup_runs} warm-up runs, page cache warm.")
    print("Time / cat: that median over the median of `cat` of the same pair.")
    print(f"Peak memory: median of {memory_runs} runs of the maximum resident set size from `/usr/bin/time -v`.")
    print("Commands that take minutes (canonical SMILES, here and in Python) run twice without warm-up, and")
    print("their memory is measured once.\n")
    print("| Split pair | Command | Median time | Time / cat | Peak memory | Runs |")
    print("|---|---|---:|---:|---:|---:|")
    for row in table_rows(folder):
        print("| " + " | ".join(row) + " |")


main()
