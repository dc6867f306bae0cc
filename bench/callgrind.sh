#!/bin/sh
# Instructions per scanned byte for each function on 4096-byte runs, counted
# by callgrind inside the function only: a figure that machine load does not
# move.
#
#   bench/callgrind.sh path/to/qv_bench
set -eu
bench=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for fn in white non_white; do
  valgrind --tool=callgrind --toggle-collect="velkns_qv_find_$fn" --callgrind-out-file="$out" \
    "$bench" --scan-only "$fn" >/dev/null 2>&1
  ir=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$out")
  awk -v fn="$fn" -v ir="$ir" 'BEGIN { printf "velkns_qv_find_%-9s %.3f instructions per byte (%d in 1000 scans of 4096 bytes)\n", fn, ir / 4096000, ir }'
done
