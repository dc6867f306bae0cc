#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Holds expect_refusal.sh to its rule: it runs it on fake checks, each
# printing a line and ending as one row of the table below says, and
# requires the row's verdict (0 a refusal, 1 not one).  Only status 1 with
# the rule's message is a refusal: a check that crashes, dies by a signal,
# exits with another status or passes, or refuses for another reason, is not.
#
#   expect_refusal_test.sh EXPECT_REFUSAL
#
# This script is the fake check too: "fake HOW LINE" prints LINE, then exits
# with status HOW, or with HOW "segv" kills itself by SIGSEGV.
set -u
if [ "$1" = fake ]; then
  echo "$3"
  case $2 in
    segv) kill -s SEGV $$; exit 0 ;;
    *) exit "$2" ;;
  esac
fi
expect=$1
failures=0 rows=0
# verdict how | line the check prints | what the row shows
while read -r verdict how line; do
  case $verdict in '#'* | '') continue ;; esac
  rows=$((rows + 1))
  out=$(sh "$expect" '^FAIL: the rule$' sh "$0" fake "$how" "$line" 2>&1)
  got=$?
  if [ "$got" != "$verdict" ]; then
    failures=$((failures + 1))
    echo "FAILED: a check that prints '$line' and ends by $how: status $got, not $verdict"
    printf '%s\n' "$out" | sed 's/^/  /'
  fi
done <<'ROWS'
0 1    FAIL: the rule
1 0    FAIL: the rule
1 2    FAIL: the rule
1 139  FAIL: the rule
1 segv FAIL: the rule
1 1    FAIL: another rule
1 1    FAIL: the rule, and more
ROWS
echo "expect_refusal_test: $rows rows, $failures failed"
[ "$rows" -gt 0 ] && [ "$failures" -eq 0 ]
