#!/bin/sh
# Draws the benchmark chart from qv_bench's JSON output (--benchmark_out):
# throughput against run length for each function and contender, and our
# speed over each contender's on the word walks.  Uses the fastest repetition
# of each benchmark.  Needs python3 and gnuplot.
#
#   bench/plot.sh OUT.png LABEL=bench.json [LABEL=bench.json]
#
# e.g. bench/plot.sh docs/bench.png g++=build/bench/bench.json clang++=build/bench-clang/bench.json
set -eu
out=$1
shift
dat=$(mktemp -d)
trap 'rm -rf "$dat"' EXIT

python3 - "$dat" "$@" <<'PY'
import json, sys
dat, inputs = sys.argv[1], sys.argv[2:]
contenders = ["qv", "inline", "byte_loop", "strspn", "table", "string_view",
              "istringstream", "strtok_r", "absl", "boost"]
labels = []
for arg in inputs:
    label, path = arg.split("=", 1)
    labels.append(label)
    best = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("error_occurred") or b["run_type"] == "aggregate" and b.get("aggregate_name") != "min":
            continue
        name, t = b["run_name"], b["real_time"]
        best[name] = min(t, best.get(name, t))
    # Throughput in GB/s against run length: a column per contender.
    for fn in ("white", "non_white"):
        with open(f"{dat}/{label}-{fn}.dat", "w") as f:
            f.write("length " + " ".join(contenders[:6]) + "\n")
            for n in (1, 2, 4, 8, 16, 64, 256, 4096):
                row = [str(n)]
                for c in contenders[:6]:
                    t = best.get(f"run/{fn}/{n}/{c}")
                    row.append(f"{(n + 1) / t:.4f}" if t else "NaN")
                f.write(" ".join(row) + "\n")
    # Our speed over each contender's on the walks.
    with open(f"{dat}/{label}-walk.dat", "w") as f:
        f.write("contender prose code\n")
        for c in contenders[1:]:
            r = [best.get(f"walk/{w}/{c}", 0) / best[f"walk/{w}/qv"] for w in ("prose", "code")]
            f.write(f"{c} {r[0]:.3f} {r[1]:.3f}\n")
open(f"{dat}/labels", "w").write(" ".join(labels))
PY

labels=$(cat "$dat/labels")
rows=$(echo "$labels" | wc -w)
{
  echo "set terminal pngcairo size 1500,$((430 * rows)) font 'DejaVu Sans,10'"
  echo "set output '$out'"
  echo "set termoption noenhanced"
  echo "set multiplot layout $rows,3"
  echo "set key top left font ',9'"
  echo "set grid"
  for label in $labels; do
    for fn in white non_white; do
      echo "set title 'velkns_qv_find_${fn} alone, run length + stopping byte ($label)'"
      echo "set logscale x 2; set logscale y; set xlabel 'run length (bytes)'; set ylabel 'GB/s (log scale)'"
      echo "set style data linespoints"
      echo "plot for [i=2:7] '$dat/$label-$fn.dat' using 1:i title columnheader(i)"
    done
    echo "unset logscale x; unset logscale y; set title 'word walk over 1 MiB: our speed / contender speed ($label)'"
    echo "set style data histograms; set style histogram clustered gap 1; set style fill solid 0.8"
    echo "set xtics rotate by -35; set ylabel 'ratio'; set xlabel ''; set yrange [0:*]"
    echo "plot '$dat/$label-walk.dat' using 2:xtic(1) title 'prose', '' using 3 title 'code', 1 with lines lc 'black' notitle"
    echo "set xtics norotate; set yrange [*:*]"
  done
  echo "unset multiplot"
} > "$dat/plot.gp"
gnuplot "$dat/plot.gp"
echo "wrote $out"
