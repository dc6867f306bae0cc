#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
"""Counts what machine load does not move: instructions and simulated branch
mispredicts per iteration of each benchmark, under valgrind's cachegrind.

    bench/counts.py [--filter=REGEX] QV_BENCH OUT.json [FILE...]

Every word walk is counted, and every function alone on runs of 1 and 4096
bytes (those whose names REGEX matches, if given).  Each runs for N and for 3N iterations in two processes (N is 1 for a
walk, 1000 for a run); the difference over 2N is one iteration, free of
set-up.  OUT.json maps each benchmark to
its instructions, branches and mispredicts per iteration and to the words
(walks) or bytes (runs) one iteration handles, over the iterations the
difference keeps (a walk takes another text each iteration).  valgrind 3.19 miscounts these
loops unless guest chasing is off, hence --vex-guest-chase=no.
"""
import concurrent.futures
import json
import os
import re
import subprocess
import sys

VALGRIND = ["valgrind", "--tool=cachegrind", "--cache-sim=no", "--branch-sim=yes",
            "--vex-guest-chase=no", "--cachegrind-out-file=/dev/null"]
SUMMARY = {"instructions": r"I\s+refs:\s+([\d,]+)",
           "branches": r"Branches:\s+([\d,]+)",
           "mispredicts": r"Mispredicts:\s+([\d,]+)"}


def counted(name):
    return name.startswith("walk/") or re.fullmatch(r"run/[^/]+/(1|4096)/[^/]+", name) is not None


def run(bench, name, iterations, files):
    cmd = VALGRIND + [bench, f"--count={iterations}", f"--benchmark_filter=^{re.escape(name)}(/|$)",
                      "--benchmark_format=json"] + files
    p = subprocess.run(cmd, capture_output=True, text=True, check=True)
    counts = {k: int(re.search(rx, p.stderr).group(1).replace(",", "")) for k, rx in SUMMARY.items()}
    (b,) = json.loads(p.stdout)["benchmarks"]
    counts["units"] = b.get("words", b.get("bytes"))
    return counts


def count(bench, name, files):
    n = 1 if name.startswith("walk/") else 1000
    one, three = run(bench, name, n, files), run(bench, name, 3 * n, files)
    result = {k: (three[k] - one[k]) / (2 * n) for k in SUMMARY}
    result["units"] = (3 * three["units"] - one["units"]) / 2
    return name, result


def main():
    args = sys.argv[1:]
    only = re.compile(args.pop(0)[len("--filter="):]) if args and args[0].startswith("--filter=") else None
    bench, out, files = args[0], args[1], args[2:]
    names = subprocess.run([bench, "--benchmark_list_tests"] + files, capture_output=True, text=True,
                           check=True).stdout.split()
    # A manually timed benchmark's name ends in /manual_time, after the
    # iterations that --count adds: the filter takes the name without it.
    names = [re.sub(r"/manual_time$", "", n) for n in names]
    names = [n for n in names if counted(n) and (only is None or only.search(n))]
    with concurrent.futures.ThreadPoolExecutor(max(1, min(4, (os.cpu_count() or 2) // 2))) as pool:
        results = dict(pool.map(lambda n: count(bench, n, files), names))
    with open(out, "w") as f:
        json.dump(results, f, indent=1, sort_keys=True)
    for name in names:
        r = results[name]
        unit = "word" if name.startswith("walk/") else "byte"
        print(f"{name:36} {r['instructions'] / r['units']:8.2f} instructions/{unit} "
              f"{r['mispredicts'] / r['units']:7.3f} mispredicts/{unit}")


if __name__ == "__main__":
    main()
