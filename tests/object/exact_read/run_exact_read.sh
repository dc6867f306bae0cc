#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Runs an exact-read check and judges its two summary lines: the harness's
# ("N windows run, M wrong results, F faulty by design") and the checker's
# ("N windows checked, E errors (R with reads outside, U bytes unread, S with
# stores, A accesses with no window open; F windows announced faulty, D found
# otherwise...").  The checker must have seen every window the harness ran
# and every window it announced faulty, or it checked nothing; the harness
# must have found every result right and exited 0.
#
#   run_exact_read.sh exact SECONDS COMMAND...          passes when E and F
#       are 0
#   run_exact_read.sh broken-KIND SECONDS COMMAND...    passes when the
#       program is a wrong copy whose harness announced some windows faulty
#       (F, from what the copy is known to do), and the checker found the
#       fault in exactly those (D is 0, E is F), each as one of KIND
#       (outside: R is F; store: S is F; unread: U is F, one byte each) and
#       nothing else
# COMMAND is qemu with exact_read_plugin.so running exact_read.c, or Node.js
# running wasm_exact_read.mjs.  A program that dies of an illegal instruction
# (exit status 132) was built for instructions qemu does not emulate (such as
# -march=native on a processor newer than qemu's): that is reported, and the
# status is 77, which the tests take for skipped.  verdict_test.sh holds the
# runner to these rules.
#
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
case $mode in
  exact | broken-outside | broken-unread | broken-store) ;;
  *) echo "FAIL: unknown mode $mode"; exit 1 ;;
esac
out=$(timeout "$seconds" "$@" 2>&1)
status=$?
printf '%s\n' "$out"
case $status in
  0) ;;
  124) echo "FAIL: no end within $seconds seconds"; exit 1 ;;
  132)
    echo "SKIPPED: qemu cannot run the instructions this build chose: the program died of an illegal"
    echo "instruction (exit status 132), as a build for a newer processor than qemu emulates does"
    echo "(-march=native, say); build for a processor qemu emulates to run this check"
    exit 77 ;;
  *) echo "FAIL: exit status $status"; exit 1 ;;
esac
n='[0-9][0-9]*'
run=$(printf '%s\n' "$out" |
  sed -n "s/^exact_read: \($n\) windows run, \($n\) wrong results, \($n\) faulty by design\$/\1 \2 \3/p")
kinds="(\($n\) with reads outside, \($n\) bytes unread, \($n\) with stores, \($n\) accesses with no window open"
kinds="$kinds; \($n\) windows announced faulty, \($n\) found otherwise[;)]"
checked=$(printf '%s\n' "$out" |
  sed -n "s/^exact_read: \($n\) windows checked, \($n\) errors $kinds.*/\1 \2 \3 \4 \5 \6 \7 \8/p")
# shellcheck disable=SC2086 # the numbers, one word each
set -- $run $checked
[ $# -eq 11 ] || { echo "FAIL: not one summary line each from the harness and the checker"; exit 1; }
[ "$1" -gt 0 ] && [ "$1" = "$4" ] || { echo "FAIL: the harness ran $1 windows, the checker checked $4"; exit 1; }
[ "$2" = 0 ] || { echo "FAIL: $2 wrong results"; exit 1; }
[ "$3" = "${10}" ] || { echo "FAIL: the harness announced $3 windows faulty, the checker saw ${10}"; exit 1; }
faulty=$3 errors=$5 outside=$6 unread=$7 stores=$8 stray=$9 differing=${11}
kind=${mode#broken-}
case $kind in
  exact)
    [ "$errors" = 0 ] || { echo "FAIL: $errors windows not read exactly"; exit 1; }
    [ "$faulty" = 0 ] || { echo "FAIL: $faulty windows announced faulty in a check of the library"; exit 1; }
    exit 0 ;;
  outside) found=$outside others="$unread $stores" ;;
  # The copy that leaves its stopping byte to a function outside the
  # library calls that function, and a call may load its address from the
  # global offset table (MIPS position-independent code does): a read
  # outside that the checker rightly reports, so those are let be here.
  unread) found=$unread others="0 $stores" ;;
  store) found=$stores others="$outside $unread" ;;
esac
[ "$faulty" != 0 ] ||
  { echo "FAIL: the wrong copy commits its fault in none of these windows: the check of it tests nothing"; exit 1; }
[ "$differing" = 0 ] ||
  { echo "FAIL: $differing windows where the check's finding is not the copy's fault (of $faulty it commits)"; exit 1; }
[ "$others $stray" = "0 0 0" ] ||
  { echo "FAIL: a wrong copy with $kind faults alone, found with $outside windows with reads outside," \
         "$unread bytes unread, $stores windows with stores, $stray accesses with no window open"; exit 1; }
# Each faulty window is one error of the kind, and nothing else is one.
[ "$found" = "$faulty" ] || { echo "FAIL: $found $kind faults, not one in each of the $faulty faulty windows"; exit 1; }
[ "$errors" = "$faulty" ] || { echo "FAIL: $errors errors, not the $faulty faulty windows"; exit 1; }
