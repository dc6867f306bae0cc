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
# lines ("-" leaves one out) and exits STATUS.  The harness's line gives its
# windows, wrong results and windows faulty by design; the checker's its
# windows, errors of each kind, windows announced faulty and windows found
# otherwise than announced.
set -u
if [ "$1" = fake ]; then
  [ "$3" = - ] || echo "exact_read: $3 windows run, $4 wrong results, $5 faulty by design"
  [ "$6" = - ] || echo "exact_read: $6 windows checked, $7 errors ($8 with reads outside, $9 bytes unread," \
    "${10} with stores, ${11} accesses with no window open; ${12} windows announced faulty, ${13} found" \
    "otherwise; 0 reads of constants in the code, 0 late callbacks ignored) on fake" >&2
  exit "$2"
fi
runner=$1
failures=0 rows=0
# verdict mode status | run wrong faulty | checked errors outside unread stores stray announced differing |
# what the row shows
while read -r verdict mode status run wrong faulty checked errors outside unread stores stray announced differing \
  what; do
  case $verdict in '#'* | '') continue ;; esac
  rows=$((rows + 1))
  out=$(sh "$runner" "$mode" 10 sh "$0" fake "$status" "$run" "$wrong" "$faulty" "$checked" "$errors" \
        "$outside" "$unread" "$stores" "$stray" "$announced" "$differing" 2>&1)
  got=$?
  if [ "$got" != "$verdict" ]; then
    failures=$((failures + 1))
    echo "FAILED: $mode, $what: status $got, not $verdict"
    printf '%s\n' "$out" | sed 's/^/  /'
  fi
done <<'EOF'
0  exact            0   50 0 0    50 0 0 0 0 0 0 0   every window read exactly
1  exact            0   50 0 0    50 1 1 0 0 0 0 0   a window with a read outside
1  exact            0   50 0 0    50 1 0 2 0 0 0 0   bytes left unread
1  exact            0   50 0 0    50 1 0 0 1 0 0 0   a store
1  exact            0   50 0 0    50 1 0 0 0 1 0 0   an access with no window open
1  exact            0   50 0 0    49 0 0 0 0 0 0 0   a window the checker did not see
1  exact            0   50 0 0    51 0 0 0 0 0 0 0   a window the checker saw twice
1  exact            0    0 0 0     0 0 0 0 0 0 0 0   no windows at all
1  exact            1   50 1 0    50 0 0 0 0 0 0 0   a wrong result
1  exact            0   50 1 0    50 0 0 0 0 0 0 0   a wrong result, exit status 0
1  exact            1   50 0 0    50 0 0 0 0 0 0 0   exit status 1 with clean lines
1  exact          139   50 0 0    50 0 0 0 0 0 0 0   a crash
1  exact          124   50 0 0    50 0 0 0 0 0 0 0   the time limit
1  exact            0    - 0 0    50 0 0 0 0 0 0 0   no line from the harness
1  exact            0   50 0 0     - 0 0 0 0 0 0 0   no line from the checker
77 exact          132    - 0 0     - 0 0 0 0 0 0 0   an illegal instruction
77 exact          132   50 0 0    50 1 1 0 0 0 0 0   an illegal instruction after the summaries
1  exact            0   50 0 3    50 3 3 0 0 0 3 0   windows announced faulty in the library's check
1  strict           0   50 0 0    50 0 0 0 0 0 0 0   an unknown mode
0  broken-outside   0   50 0 9    50 9 9 0 0 0 9 0   the reads outside it does
1  broken-outside   0   50 0 9    50 0 0 0 0 0 9 9   nothing found
1  broken-outside   0   50 0 1    50 1 0 0 0 0 1 0   an error of no kind
1  broken-outside   0   50 0 8    50 9 8 0 0 0 8 0   an error of no kind beside them
1  broken-outside   0   50 0 9    50 9 0 9 0 0 9 0   found as bytes unread
1  broken-outside   0   50 0 9    50 9 9 3 0 0 9 0   bytes unread as well
1  broken-outside   0   50 0 9    50 9 9 0 1 0 9 0   a store as well
1  broken-outside   0   50 0 9    50 9 9 0 0 1 9 0   an access with no window open as well
1  broken-outside   0   50 0 9    49 9 9 0 0 0 9 0   a window the checker did not see
1  broken-outside   0   50 2 9    50 9 9 0 0 0 9 0   a wrong result
1  broken-outside   1   50 0 9    50 9 9 0 0 0 9 0   exit status 1
1  broken-outside   0    - 0 9    50 9 9 0 0 0 9 0   no line from the harness
1  broken-outside   0   50 0 9     - 0 0 0 0 0 0 0   no line from the checker
77 broken-outside 132    - 0 9     - 0 0 0 0 0 0 0   an illegal instruction
1  broken-outside   0   50 0 9    50 9 9 0 0 0 8 0   an announcement the checker did not see
1  broken-outside   0   50 0 0    50 0 0 0 0 0 0 0   a copy that commits no fault in these windows
1  broken-outside   0   50 0 9    50 9 9 0 0 0 9 2   the fault found in other windows than announced
1  broken-outside   0   50 0 9    50 8 8 0 0 0 9 1   the fault missed in one window
0  broken-unread    0   50 0 4    50 4 0 4 0 0 4 0   the bytes it leaves unread
1  broken-unread    0   50 0 4    50 4 0 6 0 0 4 0   more than the stopping byte unread
1  broken-unread    0   50 0 4    50 4 4 0 0 0 4 0   found as reads outside
0  broken-unread    0   50 0 4    50 4 4 4 0 0 4 0   with the call's own reads outside (a MIPS offset table)
1  broken-unread    0   50 0 9    50 0 0 0 0 0 9 9   nothing found
1  broken-unread    0   50 0 4    50 5 0 4 0 0 4 0   an error of no kind beside them
0  broken-store     0   50 0 2    50 2 0 0 2 0 2 0   the stores it makes
1  broken-store     0   50 0 2    50 2 2 0 0 0 2 0   found as reads outside
EOF
echo "verdict_test: $rows rows, $failures failed"
[ "$rows" -gt 0 ] && [ "$failures" -eq 0 ]
