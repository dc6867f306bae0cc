#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the exact-read harness under qemu with exact_read_plugin.so and judges
# the two summary lines: the harness's ("N windows run, M wrong results")
# and the plugin's ("N windows checked, E errors ...").  The plugin must have
# seen every window the harness ran, or it checked nothing.
#
#   run_exact_read.sh exact SECONDS COMMAND...   passes when E and M are 0
#   run_exact_read.sh broken SECONDS COMMAND...  passes when E is not 0: the
#                                                program is a wrong copy
set -u
mode=$1
seconds=$2
shift 2
out=$(timeout "$seconds" "$@" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -eq 124 ]; then
  echo "FAIL: no end within $seconds seconds"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
run=$(printf '%s\n' "$out" | sed -n 's/^exact_read: \([0-9]*\) windows run, \([0-9]*\) wrong results$/\1 \2/p')
checked=$(printf '%s\n' "$out" | sed -n 's/^exact_read: \([0-9]*\) windows checked, \([0-9]*\) errors .*/\1 \2/p')
[ -n "$run" ] || { echo "FAIL: no summary line from the harness"; exit 1; }
[ -n "$checked" ] || { echo "FAIL: no summary line from the plugin"; exit 1; }
set -- $run $checked
[ "$1" -gt 0 ] && [ "$1" = "$3" ] || { echo "FAIL: the harness ran $1 windows, the plugin checked $3"; exit 1; }
[ "$2" = 0 ] || { echo "FAIL: $2 wrong results"; exit 1; }
case $mode in
  exact) [ "$4" = 0 ] || { echo "FAIL: $4 windows not read exactly"; exit 1; } ;;
  broken) [ "$4" != 0 ] || { echo "FAIL: the check found nothing wrong in a wrong copy"; exit 1; } ;;
  *) echo "FAIL: unknown mode $mode"; exit 1 ;;
esac
