#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The benchmark's figures, from qv_bench's JSON output: the tables of the
README's Benchmarks section, in Markdown on standard output, and its chart.

    bench/report.py [--chart OUT.png] [--repeats] [--counts LABEL=counts.json]...
                    LABEL=bench.json...

e.g. bench/report.py --chart docs/bench.png \\
         --counts g++=build/bench/counts.json --counts clang++=build/bench-clang/counts.json \\
         g++=build/bench/bench.json clang++=build/bench-clang/bench.json

Only samples taken on a free core count: those whose canary (recorded before
and after each sample by qv_bench) stayed below 1.1.  A benchmark's time is the
median of its free samples, in cycles; every ratio compares two benchmarks of
the same process.  A label given several JSON files (repeated runs) gets the
median of their figures; --repeats adds a column per file to the summary.
Counts come from bench/counts.py.  The chart needs gnuplot.
"""
import argparse
import collections
import json
import os
import statistics
import subprocess
import sys
import tempfile

FREE = 1.1  # a canary below this: the core was free
SCANNERS = ["qv", "inline", "byte_loop", "strspn", "table", "string_view"]
WALKERS = SCANNERS + ["istringstream", "strtok_r", "absl", "boost"]
LENGTHS = [1, 2, 4, 8, 16, 64, 256, 4096]
C_LIBRARY = "strspn"
FLOOR = "inline"


def load(path):
    """Median cycles per iteration of each benchmark's free samples, and the
    counts of free and of all samples."""
    samples = collections.defaultdict(list)
    units = {}
    free = total = 0
    data = json.load(open(path))
    for b in data["benchmarks"]:
        if b.get("error_occurred") or b.get("run_type") != "iteration":
            continue
        total += 1
        units[b["run_name"]] = b.get("words", b.get("bytes"))
        if 0 < b.get("canary", 0) < FREE and b.get("cycles", 0) > 0:
            free += 1
            samples[b["run_name"]].append(b["cycles"])
    return ({name: statistics.median(v) for name, v in samples.items()}, units, free, total,
            data.get("context", {}))


def figures(path):
    """Everything the tables show, from one process."""
    cycles, units, free, total, context = load(path)
    f = {"free": free, "total": total, "context": context}
    workloads = []
    for name in units:
        w = name.split("/")[1]
        if name.startswith("walk/") and w not in workloads:
            workloads.append(w)
    order = ["prose", "code", "files"]
    f["workloads"] = sorted(workloads, key=lambda w: order.index(w) if w in order else len(order))

    def per_unit(name):
        return cycles[name] / units[name] if name in cycles else None

    def ratio(name, ours):
        return cycles[name] / cycles[ours] if name in cycles and ours in cycles else None

    for w in workloads:
        ours = f"walk/{w}/qv"
        for c in WALKERS:
            f[("walk", w, c, "cycles")] = per_unit(f"walk/{w}/{c}")
            f[("walk", w, c, "x")] = ratio(f"walk/{w}/{c}", ours)
    for kind in ("white", "non_white", "non_white_spaces", "non_white_tabs"):
        for n in LENGTHS:
            ours = f"run/{kind}/{n}/qv"
            for c in SCANNERS:
                name = f"run/{kind}/{n}/{c}"
                f[("run", kind, n, c, "x")] = ratio(name, ours)
                f[("run", kind, n, c, "bpc")] = (units[name] / cycles[name]
                                                 if name in cycles else None)
    return f


def merge(runs):
    """The median over repeated runs of each figure."""
    merged = {"free": sum(r["free"] for r in runs), "total": sum(r["total"] for r in runs),
              "workloads": runs[0]["workloads"], "context": runs[0]["context"]}
    for key in runs[0]:
        if isinstance(key, tuple):
            v = [r[key] for r in runs if r.get(key) is not None]
            merged[key] = statistics.median(v) if v else None
    return merged


def fmt(v, digits=2):
    return "–" if v is None else f"{v:.{digits}f}"


def pair(values, digits=2):
    return " / ".join(fmt(v, digits) for v in values)


def per(counts, name, what):
    c = counts.get(name) if counts else None
    return c[what] / c["units"] if c else None


def files_title(context):
    files = context.get("files", "").split()
    size = int(context.get("files_bytes", 0)) / 1024
    where = os.path.commonpath(files) if len(files) > 3 else ""
    what = f"the {len(files)} files in {where}" if where else " ".join(f"`{f}`" for f in files)
    return f"{what} ({size:.0f} KiB)"


def walk_tables(labels, figs, counts):
    out = []
    names = {"prose": "1 MiB of generated prose", "code": "1 MiB of generated code",
             "files": files_title(figs[labels[0]]["context"])}
    for w in figs[labels[0]]["workloads"]:
        out.append(f"Word walk over {names.get(w, w)}, {' / '.join(labels)}:\n")
        out.append("| contender | our speed over its | cycles per word | instructions per word "
                   "| mispredicts per word |")
        out.append("|---|---|---|---|---|")
        for c in WALKERS:
            if all(figs[lb].get(("walk", w, c, "cycles")) is None for lb in labels):
                continue
            name = f"walk/{w}/{c}"
            x = "1" if c == "qv" else pair([figs[lb][("walk", w, c, "x")] for lb in labels])
            out.append(f"| `{c}` | {x} | {pair([figs[lb][('walk', w, c, 'cycles')] for lb in labels], 1)} "
                       f"| {pair([per(counts.get(lb), name, 'instructions') for lb in labels], 1)} "
                       f"| {pair([per(counts.get(lb), name, 'mispredicts') for lb in labels])} |")
        out.append("")
    return out


RUN_ROWS = [("`find_non_white`, 1 blank", "non_white", 1),
            ("`find_white`, 1 byte", "white", 1),
            ("`find_non_white`, 4096 spaces", "non_white_spaces", 4096),
            ("`find_non_white`, 4096 tabs", "non_white_tabs", 4096),
            ("`find_non_white`, 4096 mixed blanks", "non_white", 4096),
            ("`find_white`, 4096 bytes", "white", 4096)]


def run_table(labels, figs, counts):
    others = [c for c in SCANNERS if c != "qv"]
    out = [f"Each function alone on a run and the byte that stops it, {' / '.join(labels)}:\n",
           "| run | cycles per call | bytes per cycle | instructions per byte | "
           + " | ".join(f"over `{c}`" for c in others) + " |",
           "|---" * (4 + len(others)) + "|"]
    for title, kind, n in RUN_ROWS:
        name = f"run/{kind}/{n}/qv"
        bpc = [figs[lb][("run", kind, n, "qv", "bpc")] for lb in labels]
        cells = [pair([None if b is None else (n + 1) / b for b in bpc], 1), pair(bpc),
                 pair([per(counts.get(lb), name, "instructions") for lb in labels])]
        cells += [pair([figs[lb][("run", kind, n, c, "x")] for lb in labels]) for c in others]
        out.append(f"| {title} | " + " | ".join(cells) + " |")
    out.append("")
    return out


def summary_table(columns):
    """The goals of the speed work, one column per label or per run."""
    walks = [w for w in ("prose", "code", "files") if w in columns[0][1]["workloads"]]
    names = " / ".join(walks)

    def over_floor(f, w):
        x = f.get(("walk", w, FLOOR, "x"))
        return None if x is None else 1 / x

    rows = [(f"cycles per word, library, {names}",
             lambda f: pair([f.get(("walk", w, "qv", "cycles")) for w in walks], 1)),
            (f"× the C library's walk (strspn/strcspn), {names}",
             lambda f: pair([f.get(("walk", w, C_LIBRARY, "x")) for w in walks])),
            (f"floor: `inline` walk, cycles per word, {names}",
             lambda f: pair([f.get(("walk", w, FLOOR, "cycles")) for w in walks], 1)),
            (f"library over floor, {names}", lambda f: pair([over_floor(f, w) for w in walks])),
            ("`find_white`, 4096 bytes, bytes per cycle",
             lambda f: fmt(f.get(("run", "white", 4096, "qv", "bpc")))),
            ("`find_non_white`, 4096 spaces / tabs / mixed, bytes per cycle",
             lambda f: pair([f.get(("run", k, 4096, "qv", "bpc"))
                             for k in ("non_white_spaces", "non_white_tabs", "non_white")])),
            ("1-byte runs × the C library, `find_non_white` / `find_white`",
             lambda f: pair([f.get(("run", k, 1, C_LIBRARY, "x")) for k in ("non_white", "white")])),
            ("free-core samples", lambda f: f"{f['free']} of {f['total']}")]
    out = ["| | " + " | ".join(name for name, _ in columns) + " |",
           "|---" * (1 + len(columns)) + "|"]
    for title, get in rows:
        out.append(f"| {title} | " + " | ".join(get(f) for _, f in columns) + " |")
    out.append("")
    return out


def chart(path, labels, figs):
    if any(figs[lb]["free"] == 0 for lb in labels):
        sys.exit("report.py: no free-core samples to chart")
    with tempfile.TemporaryDirectory() as dat:
        for i, lb in enumerate(labels):
            f = figs[lb]
            for kind in ("white", "non_white"):
                with open(os.path.join(dat, f"{i}-{kind}.dat"), "w") as out:
                    out.write("length " + " ".join(SCANNERS) + "\n")
                    for n in LENGTHS:
                        out.write(f"{n} " + " ".join(
                            "NaN" if f[("run", kind, n, c, "bpc")] is None else f"{f[('run', kind, n, c, 'bpc')]:.4f}"
                            for c in SCANNERS) + "\n")
            walks = [w for w in f["workloads"] if w in ("prose", "code", "files")]
            with open(os.path.join(dat, f"{i}-walk.dat"), "w") as out:
                out.write("contender " + " ".join(walks) + "\n")
                for c in WALKERS[1:]:
                    r = [f.get(("walk", w, c, "x")) for w in walks]
                    if any(v is not None for v in r):
                        out.write(f"{c} " + " ".join("NaN" if v is None else f"{v:.3f}" for v in r) + "\n")
        gp = [f"set terminal pngcairo size 1500,{450 * len(labels)} font 'DejaVu Sans,10'",
              f"set output '{path}'", "set termoption noenhanced",
              f"set multiplot layout {len(labels)},3", "set key top left font ',9'", "set grid"]
        for i, lb in enumerate(labels):
            state = f"{lb}; free core, {figs[lb]['free']} of {figs[lb]['total']} samples"
            for kind, what in (("white", "word bytes"), ("non_white", "mixed blanks")):
                gp += [f'set title "velkns_qv_find_{kind} alone: n {what} and the stopping byte\\n({state})"',
                       "set logscale x 2; set logscale y; set xlabel 'n (bytes)'",
                       "set ylabel 'bytes per cycle (log scale)'; set style data linespoints",
                       f"plot for [i=2:{1 + len(SCANNERS)}] '{dat}/{i}-{kind}.dat' using 1:i title columnheader(i)"]
            walks = [w for w in figs[lb]["workloads"] if w in ("prose", "code", "files")]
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


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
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

    out = [f"Free-core samples (canary below {FREE}): "
           + ", ".join(f"{lb} {figs[lb]['free']} of {figs[lb]['total']}" for lb in labels)
           + (f", from {len(runs[labels[0]])} runs each" if len(runs[labels[0]]) > 1 else "") + ".", ""]
    out += walk_tables(labels, figs, counts)
    out += run_table(labels, figs, counts)
    columns = [(lb, figs[lb]) for lb in labels]
    if args.repeats:
        columns = [(f"{lb} #{i + 1}", f) for lb in labels for i, (_, f) in enumerate(runs[lb])]
    out += summary_table(columns)
    print("\n".join(out))
    if args.chart:
        chart(args.chart, labels, figs)


if __name__ == "__main__":
    main()
