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
# With --descriptors NM first, the functions' symbols name descriptors
# (64-bit PowerPC ELFv1): NM's synthetic symbols give their code, which goes
# to the plugin as code=NAME:ADDRESS:SIZE arguments.  The program, the last
# word of COMMAND, must then be linked at fixed addresses.
set -u
nm=
if [ "$1" = --descriptors ]; then
  nm=$2
  shift 2
fi
mode=$1
seconds=$2
shift 2
if [ -n "$nm" ]; then
  eval "program=\${$#}"
  code=$("$nm" -S --synthetic "$program" | awk '
    NF == 3 && $2 == "T" && $3 ~ /^\.(velkns_qv_|qv_exact_)/ { code[substr($3, 2)] = $1 }
    NF == 4 && $3 == "D" { size[$4] = $2 }
    END { for (n in code) if (n in size) printf ",code=%s:%s:%s", n, code[n], size[n] }')
  [ -n "$code" ] || { echo "FAIL: no code symbols in $program"; exit 1; }
  after_plugin=no
  for word; do
    shift
    if [ "$after_plugin" = yes ]; then
      word=$word$code
    fi
    after_plugin=no
    [ "$word" = -plugin ] && after_plugin=yes
    set -- "$@" "$word"
  done
fi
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
