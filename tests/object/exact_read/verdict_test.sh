#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Holds run_exact_read.sh to its rules: it runs the runner on fake programs,
# each printing the harness's and the checker's summary lines with the
# numbers of one row of the table below and exiting with the row's status,
# and requires the row's verdict (0 passed, 1 failed, 77 skipped).
#
#   verdict_test.sh RUNNER
#
# This script is the fake program too: "fake STATUS RUN CHECKED" prints the
# lines ("-" leaves one out) and exits STATUS.
set -u
if [ "$1" = fake ]; then
  [ "$3" = - ] || echo "exact_read: $3 windows run, $4 wrong results"
  [ "$5" = - ] || echo "exact_read: $5 windows checked, $6 errors ($7 with reads outside, $8 bytes unread," \
    "$9 with stores, ${10} accesses with no window open; 0 reads of constants in the code," \
    "0 late callbacks ignored) on fake" >&2
  exit "$2"
fi
runner=$1
failures=0 rows=0
# verdict mode status | run wrong | checked errors outside unread stores stray | what the row shows
while read -r verdict mode status run wrong checked errors outside unread stores stray what; do
  case $verdict in '#'* | '') continue ;; esac
  rows=$((rows + 1))
  out=$(sh "$runner" "$mode" 10 sh "$0" fake "$status" "$run" "$wrong" "$checked" "$errors" "$outside" \
        "$unread" "$stores" "$stray" 2>&1)
  got=$?
  if [ "$got" != "$verdict" ]; then
    failures=$((failures + 1))
    echo "FAILED: $mode, $what: status $got, not $verdict"
    printf '%s\n' "$out" | sed 's/^/  /'
  fi
done <<'EOF'
0  exact           0    50 0   50 0 0 0 0 0   every window read exactly
1  exact           0    50 0   50 1 1 0 0 0   a window with a read outside
1  exact           0    50 0   50 1 0 2 0 0   bytes left unread
1  exact           0    50 0   50 1 0 0 1 0   a store
1  exact           0    50 0   50 1 0 0 0 1   an access with no window open
1  exact           0    50 0   49 0 0 0 0 0   a window the checker did not see
1  exact           0    50 0   51 0 0 0 0 0   a window the checker saw twice
1  exact           0     0 0    0 0 0 0 0 0   no windows at all
1  exact           1    50 1   50 0 0 0 0 0   a wrong result
1  exact           0    50 1   50 0 0 0 0 0   a wrong result, exit status 0
1  exact           1    50 0   50 0 0 0 0 0   exit status 1 with clean lines
1  exact         139    50 0   50 0 0 0 0 0   a crash
1  exact         124    50 0   50 0 0 0 0 0   the time limit
1  exact           0     - 0   50 0 0 0 0 0   no line from the harness
1  exact           0    50 0    - 0 0 0 0 0   no line from the checker
77 exact         132     - 0    - 0 0 0 0 0   an illegal instruction
77 exact         132    50 0   50 1 1 0 0 0   an illegal instruction after the summaries
1  strict          0    50 0   50 0 0 0 0 0   an unknown mode
0  broken-outside  0    50 0   50 9 9 0 0 0   the reads outside it does
1  broken-outside  0    50 0   50 0 0 0 0 0   nothing found
1  broken-outside  0    50 0   50 1 0 0 0 0   an error of no kind
1  broken-outside  0    50 0   50 9 8 0 0 0   an error of no kind beside them
1  broken-outside  0    50 0   50 9 0 9 0 0   found as bytes unread
1  broken-outside  0    50 0   50 9 9 3 0 0   bytes unread as well
1  broken-outside  0    50 0   50 9 9 0 1 0   a store as well
1  broken-outside  0    50 0   50 9 9 0 0 1   an access with no window open as well
1  broken-outside  0    50 0   49 9 9 0 0 0   a window the checker did not see
1  broken-outside  0    50 2   50 9 9 0 0 0   a wrong result
1  broken-outside  1    50 0   50 9 9 0 0 0   exit status 1
1  broken-outside  0     - 0   50 9 9 0 0 0   no line from the harness
1  broken-outside  0    50 0    - 0 0 0 0 0   no line from the checker
77 broken-outside 132    - 0    - 0 0 0 0 0   an illegal instruction
0  broken-unread   0    50 0   50 4 0 4 0 0   the bytes it leaves unread
1  broken-unread   0    50 0   50 4 4 0 0 0   found as reads outside
0  broken-unread   0    50 0   50 4 4 4 0 0   with the call's own reads outside (a MIPS offset table)
1  broken-unread   0    50 0   50 0 0 0 0 0   nothing found
1  broken-unread   0    50 0   50 5 0 4 0 0   an error of no kind beside them
0  broken-store    0    50 0   50 2 0 0 2 0   the stores it makes
1  broken-store    0    50 0   50 2 2 0 0 0   found as reads outside
EOF
echo "verdict_test: $rows rows, $failures failed"
[ "$rows" -gt 0 ] && [ "$failures" -eq 0 ]
