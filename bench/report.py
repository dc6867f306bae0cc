#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
"""The benchmark's figures, from qv_bench's JSON output: the tables of
docs/benchmarks.md, in Markdown, and its chart.

    bench/report.py [--docs FILE.md] [--chart OUT.png] [--repeats]
                    [--counts LABEL=counts.json]... LABEL=bench.json...

e.g. bench/report.py --docs docs/benchmarks.md --chart docs/bench.png \\
         --counts g++=build/bench/counts.json --counts clang++=build/bench-clang/counts.json \\
         g++=build/bench/bench.json clang++=build/bench-clang/bench.json

The contenders, the walks, the runs and their lengths, and the contenders
with a part to play (the library, its inlined loops, the C library) are read
from the context that qv_bench writes into its JSON, so nothing here names
them.  Only samples taken on a free core count: those whose canary (recorded
before and after each sample by qv_bench) stayed below 1.1.  A benchmark's
time is the median of its free samples, in cycles; every ratio compares two
benchmarks of the same process.  A label given several JSON files (repeated
runs) gets the median of their figures; --repeats adds a column per file to
the summary.  Counts come from bench/counts.py.  The tables go to standard
output, or with --docs between the marker lines of FILE.md, which keeps the
rest of the file as it is.  The chart needs gnuplot.
"""
import argparse
import collections
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

FREE = 1.1  # a canary below this: the core was free
BEGIN = "<!-- The tables below are written by bench/report.py --docs; edit the script, not them. -->"
END = "<!-- End of the tables written by bench/report.py. -->"


def key(name):
    """A benchmark's name without the suffix Google Benchmark adds for a
    manually timed one: walk/WORKLOAD/CONTENDER or run/KIND/N/CONTENDER."""
    return re.sub(r"/manual_time$", "", name)


def words(context, name):
    return context.get(name, "").split()


def load(path):
    """Median cycles per iteration of each benchmark's free samples, what one
    iteration handles, the cycle's length, the counts of free and of all
    samples, and the context."""
    samples = collections.defaultdict(list)
    units = {}
    cycle_ns = []
    free = total = 0
    data = json.load(open(path))
    for b in data["benchmarks"]:
        if b.get("error_occurred") or b.get("run_type") != "iteration":
            continue
        total += 1
        name = key(b["run_name"])
        units[name] = b.get("words", b.get("bytes"))
        if 0 < b.get("canary", 0) < FREE and b.get("cycles", 0) > 0:
            free += 1
            samples[name].append(b["cycles"])
            cycle_ns.append(b.get("cycle_ns", 0))
    cycles = {name: statistics.median(v) for name, v in samples.items()}
    return cycles, units, statistics.median(cycle_ns) if cycle_ns else None, free, total, data.get("context", {})


def figures(path):
    """Everything the tables show, from one process."""
    cycles, units, cycle_ns, free, total, context = load(path)
    f = {"free": free, "total": total, "context": context, "cycle_ns": cycle_ns}

    def per_unit(name):
        return cycles[name] / units[name] if name in cycles else None

    def ratio(name, ours):
        return cycles[name] / cycles[ours] if name in cycles and ours in cycles else None

    library = context["library"]
    for w in words(context, "walks"):
        ours = f"walk/{w}/{library}"
        for c in words(context, "contenders"):
            f[("walk", w, c, "cycles")] = per_unit(f"walk/{w}/{c}")
            f[("walk", w, c, "x")] = ratio(f"walk/{w}/{c}", ours)
    for kind in words(context, "runs"):
        for n in map(int, words(context, f"run_lengths.{kind}")):
            ours = f"run/{kind}/{n}/{library}"
            for c in words(context, "scanners"):
                name = f"run/{kind}/{n}/{c}"
                f[("run", kind, n, c, "x")] = ratio(name, ours)
                f[("run", kind, n, c, "bpc")] = units[name] / cycles[name] if name in cycles else None
    return f


def merge(runs):
    """The median over repeated runs of each figure."""
    merged = {"free": sum(r["free"] for r in runs), "total": sum(r["total"] for r in runs),
              "context": runs[0]["context"]}
    ns = [r["cycle_ns"] for r in runs if r["cycle_ns"]]
    merged["cycle_ns"] = statistics.median(ns) if ns else None
    for k in runs[0]:
        if isinstance(k, tuple):
            v = [r[k] for r in runs if r.get(k) is not None]
            merged[k] = statistics.median(v) if v else None
    return merged


def fmt(v, digits=2):
    return "–" if v is None else f"{v:.{digits}f}"


def pair(values, digits=2):
    return " / ".join(fmt(v, digits) for v in values)


def per(counts, name, what):
    c = None
    if counts:
        c = next((v for k, v in counts.items() if key(k) == name), None)
    return c[what] / c["units"] if c else None


def walk_title(context, w):
    if w != "files":
        return context.get(f"walk.{w}", w)
    files = words(context, "files")
    size = int(context.get("files_bytes", 0)) / 1024
    where = os.path.commonpath(files) if len(files) > 3 else ""
    what = f"the {len(files)} files in {where}" if where else " ".join(f"`{f}`" for f in files)
    return f"{what} ({size:.0f} KiB), each timed walk after 2 MiB of other text"


def walk_tables(labels, figs, counts):
    out = []
    context = figs[labels[0]]["context"]
    for w in words(context, "walks"):
        out.append(f"Word walk over {walk_title(context, w)}, {' / '.join(labels)}:\n")
        out.append("| contender | our speed over its | cycles per word | instructions per word "
                   "| mispredicts per word |")
        out.append("|---|---|---|---|---|")
        for c in words(context, "contenders"):
            if all(figs[lb].get(("walk", w, c, "cycles")) is None for lb in labels):
                continue
            name = f"walk/{w}/{c}"
            x = "1" if c == context["library"] else pair([figs[lb][("walk", w, c, "x")] for lb in labels])
            out.append(f"| `{c}` | {x} | {pair([figs[lb][('walk', w, c, 'cycles')] for lb in labels], 1)} "
                       f"| {pair([per(counts.get(lb), name, 'instructions') for lb in labels], 1)} "
                       f"| {pair([per(counts.get(lb), name, 'mispredicts') for lb in labels])} |")
        out.append("")
    return out


def run_rows(context):
    """The shortest and the longest run of each kind, shortest first."""
    rows = []
    for kind in words(context, "runs"):
        lengths = sorted(map(int, words(context, f"run_lengths.{kind}")))
        rows += [(kind, n) for n in sorted({lengths[0], lengths[-1]})]
    return sorted(rows, key=lambda r: r[1])


def run_table(labels, figs, counts):
    context = figs[labels[0]]["context"]
    library = context["library"]
    others = [c for c in words(context, "scanners") if c != library]
    out = [f"Each function alone on a run of n bytes and the byte that stops it, {' / '.join(labels)}:\n",
           "| run | n | cycles per call | bytes per cycle | instructions per byte | "
           + " | ".join(f"over `{c}`" for c in others) + " |",
           "|---" * (5 + len(others)) + "|"]
    for kind, n in run_rows(context):
        name = f"run/{kind}/{n}/{library}"
        bpc = [figs[lb][("run", kind, n, library, "bpc")] for lb in labels]
        cells = [pair([None if b is None else (n + 1) / b for b in bpc], 1), pair(bpc),
                 pair([per(counts.get(lb), name, "instructions") for lb in labels])]
        cells += [pair([figs[lb][("run", kind, n, c, "x")] for lb in labels]) for c in others]
        title = context.get(f"run.{kind}", kind).replace(", n ", ", ")
        out.append(f"| {title} | {n} | " + " | ".join(cells) + " |")
    out.append("")
    return out


def summary_table(columns):
    """The figures the speed work is held to, one column per label or per run."""
    context = columns[0][1]["context"]
    library, floor, c_library = context["library"], context["inlined"], context["c_library"]
    walks = words(context, "walks")
    names = " / ".join(walks)
    longest = {k: max(map(int, words(context, f"run_lengths.{k}"))) for k in words(context, "runs")}
    shortest = {k: min(map(int, words(context, f"run_lengths.{k}"))) for k in words(context, "runs")}

    def over_floor(f, w):
        x = f.get(("walk", w, floor, "x"))
        return None if x is None else 1 / x

    rows = [(f"cycles per word, library, {names}",
             lambda f: pair([f.get(("walk", w, library, "cycles")) for w in walks], 1)),
            (f"× the C library's walk (`{c_library}`), {names}",
             lambda f: pair([f.get(("walk", w, c_library, "x")) for w in walks])),
            (f"floor: `{floor}` walk, cycles per word, {names}",
             lambda f: pair([f.get(("walk", w, floor, "cycles")) for w in walks], 1)),
            (f"library over floor, {names}", lambda f: pair([over_floor(f, w) for w in walks]))]
    for k in longest:
        rows.append((f"{context.get(f'run.{k}', k).replace(', n ', f', {longest[k]} ')}, bytes per cycle",
                     lambda f, k=k: fmt(f.get(("run", k, longest[k], library, "bpc")))))
    short = [k for k in longest if shortest[k] < longest[k]]
    functions = " / ".join(context.get(f"run.{k}", k).split(",")[0] for k in short)
    sizes = " / ".join(str(shortest[k]) for k in short)
    rows += [(f"shortest runs ({sizes} bytes) × the C library, {functions}",
              lambda f: pair([f.get(("run", k, shortest[k], c_library, "x")) for k in short])),
             ("free-core samples", lambda f: f"{f['free']} of {f['total']}")]
    out = ["| | " + " | ".join(name for name, _ in columns) + " |",
           "|---" * (1 + len(columns)) + "|"]
    for title, get in rows:
        out.append(f"| {title} | " + " | ".join(get(f) for _, f in columns) + " |")
    out.append("")
    return out


def setting(labels, figs):
    """Where and with what the figures were taken, from the context."""
    out = []
    for lb in labels:
        c = figs[lb]["context"]
        parts = [c.get("compiler", lb).strip(), f"Google Benchmark {c['library_version']}" if "library_version" in c else None,
                 f"abseil {c['absl']}" if "absl" in c else None,
                 f"Boost {c['boost'].replace('_', '.')}" if "boost" in c else None]
        ns = figs[lb]["cycle_ns"]
        clock = f", a cycle {ns:.3f} ns ({1 / ns:.2f} GHz)" if ns else ""
        out.append(f"- {lb}: {', '.join(p for p in parts if p)}; {c.get('processor', 'processor unknown')}, "
                   f"{c.get('num_cpus', '?')} cores{clock}; {c.get('date', '')[:10]}")
    return out + [""]


def chart(path, labels, figs):
    if any(figs[lb]["free"] == 0 for lb in labels):
        sys.exit("report.py: no free-core samples to chart")
    context = figs[labels[0]]["context"]
    scanners = words(context, "scanners")
    walkers = [c for c in words(context, "contenders") if c != context["library"]]
    walks = words(context, "walks")
    kinds = [k for k in words(context, "runs") if len(words(context, f"run_lengths.{k}")) > 1]
    with tempfile.TemporaryDirectory() as dat:
        for i, lb in enumerate(labels):
            f = figs[lb]
            for kind in kinds:
                with open(os.path.join(dat, f"{i}-{kind}.dat"), "w") as out:
                    out.write("length " + " ".join(scanners) + "\n")
                    for n in map(int, words(context, f"run_lengths.{kind}")):
                        out.write(f"{n} " + " ".join(
                            "NaN" if f[("run", kind, n, c, "bpc")] is None else f"{f[('run', kind, n, c, 'bpc')]:.4f}"
                            for c in scanners) + "\n")
            with open(os.path.join(dat, f"{i}-walk.dat"), "w") as out:
                out.write("contender " + " ".join(walks) + "\n")
                for c in walkers:
                    r = [f.get(("walk", w, c, "x")) for w in walks]
                    if any(v is not None for v in r):
                        out.write(f"{c} " + " ".join("NaN" if v is None else f"{v:.3f}" for v in r) + "\n")
        gp = [f"set terminal pngcairo size {500 * (len(kinds) + 1)},{450 * len(labels)} font 'DejaVu Sans,10'",
              f"set output '{path}'", "set termoption noenhanced",
              f"set multiplot layout {len(labels)},{len(kinds) + 1}", "set key top left font ',9'", "set grid"]
        for i, lb in enumerate(labels):
            state = f"{lb}; free core, {figs[lb]['free']} of {figs[lb]['total']} samples"
            for kind in kinds:
                what = context.get(f"run.{kind}", kind).replace("`", "")
                gp += [f'set title "{what} and the stopping byte\\n({state})"',
                       "set logscale x 2; set logscale y; set xlabel 'n (bytes)'",
                       "set ylabel 'bytes per cycle (log scale)'; set style data linespoints",
                       f"plot for [i=2:{1 + len(scanners)}] '{dat}/{i}-{kind}.dat' using 1:i title columnheader(i)"]
            gp += ["unset logscale x; unset logscale y",
                   f'set title "word walks: our speed over each contender\\n({state})"',
                   "set style data histograms; set style histogram clustered gap 1; set style fill solid 0.8",
                   "set xtics rotate by -35; set ylabel 'ratio'; set xlabel ''; set yrange [0:*]",
                   f"plot '{dat}/{i}-walk.dat' using 2:xtic(1) title columnheader(2)"
                   + "".join(f", '' using {j + 3} title columnheader({j + 3})" for j in range(len(walks) - 1))
                   + ", 1 with lines lc 'black' notitle",
                   "set xtics norotate; set yrange [*:*]"]
        gp.append("unset multiplot")
        subprocess.run(["gnuplot"], input="\n".join(gp) + "\n", text=True, check=True)


def write_docs(path, lines):
    text = open(path).read()
    if text.count(BEGIN) != 1 or text.count(END) != 1 or text.index(BEGIN) > text.index(END):
        sys.exit(f"report.py: {path} needs one line\n  {BEGIN}\nand after it one line\n  {END}")
    head, rest = text.split(BEGIN)
    tail = rest.split(END)[1]
    with open(path, "w") as out:
        out.write(head + BEGIN + "\n\n" + "\n".join(lines).strip("\n") + "\n\n" + END + tail)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--docs", metavar="FILE.md", help="write the tables between the marker lines of FILE.md")
    ap.add_argument("--chart", metavar="OUT.png")
    ap.add_argument("--repeats", action="store_true", help="a summary column per JSON file")
    ap.add_argument("--counts", action="append", default=[], metavar="LABEL=counts.json")
    ap.add_argument("runs", nargs="+", metavar="LABEL=bench.json")
    args = ap.parse_args()
    runs = collections.defaultdict(list)
    for arg in args.runs:
        label, path = arg.split("=", 1)
        runs[label].append((path, figures(path)))
    labels = list(runs)
    figs = {lb: merge([f for _, f in runs[lb]]) for lb in labels}
    counts = {}
    for arg in args.counts:
        label, path = arg.split("=", 1)
        counts[label] = json.load(open(path))

    n = len(runs[labels[0]])
    out = [f"From {n} process{'es' if n > 1 else ''} (runs of qv_bench) each, above 1 where we are faster. "
           f"Free-core samples (canary below {FREE}): "
           + ", ".join(f"{lb} {figs[lb]['free']} of {figs[lb]['total']}" for lb in labels)
           + (". Instructions and mispredicts from cachegrind." if counts else "."), ""]
    out += setting(labels, figs)
    out += walk_tables(labels, figs, counts)
    out += run_table(labels, figs, counts)
    columns = [(lb, figs[lb]) for lb in labels]
    if args.repeats:
        columns = [(f"{lb} #{i + 1}", f) for lb in labels for i, (_, f) in enumerate(runs[lb])]
    out += summary_table(columns)
    if args.docs:
        write_docs(args.docs, out)
    else:
        print("\n".join(out))
    if args.chart:
        chart(args.chart, labels, figs)


if __name__ == "__main__":
    main()
