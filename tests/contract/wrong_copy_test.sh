#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Runs the contract test linked with a wrong copy of the library
# (wrong_copies.c) and requires it to fail naming exactly the cases that
# wrong_copies.txt lists for that copy on this target: its FAILED lines, its
# FAULT line and the number of failures of its summary line, no more and no
# fewer.  TAGS says what the target has (guarded or unguarded; asan, mte),
# which chooses the lines of the table that hold here.
#
#   wrong_copy_test.sh TABLE COPY "TAGS" COMMAND...
# COMMAND runs the program through run_contract.sh.
set -u
table=$1 copy=$2 tags=$3
shift 3
out=$("$@" 2>&1)
status=$?
printf '%s\n' "$out"
[ "$status" -ne 0 ] || { echo "FAIL: the contract test passes the wrong copy $copy"; exit 1; }
got=$(printf '%s\n' "$out" | sed -n 's/^\(FAILED: .*\|FAULT: during .*\)$/\1/p; s/^contract: [0-9]* passed, \([0-9]*\) failed$/contract: \1 failed/p' |
      LC_ALL=C sort)
want=$(awk -v copy="$copy" -v tags=" all $tags " '
  /^#/ || NF == 0 { next }
  $1 == copy && index(tags, " " $2 " ") { sub(/^[^ ]+ +[^ ]+ +/, ""); print }' "$table" | LC_ALL=C sort)
[ -n "$want" ] || { echo "FAIL: $table holds no line for $copy where the tags are: $tags"; exit 1; }
if [ "$got" != "$want" ]; then
  echo "FAIL: the contract test on the wrong copy $copy did not name exactly the cases of $table"
  echo "--- named here, not in the table:"
  printf '%s\n' "$got" | LC_ALL=C comm -23 - "$(printf '%s\n' "$want" > "${TMPDIR:-/tmp}/qv_want.$$"; echo "${TMPDIR:-/tmp}/qv_want.$$")"
  echo "--- in the table, not named here:"
  printf '%s\n' "$want" | LC_ALL=C comm -23 - "$(printf '%s\n' "$got" > "${TMPDIR:-/tmp}/qv_got.$$"; echo "${TMPDIR:-/tmp}/qv_got.$$")"
  rm -f "${TMPDIR:-/tmp}/qv_want.$$" "${TMPDIR:-/tmp}/qv_got.$$"
  exit 1
fi
echo "wrong copy $copy: the contract test fails and names its $(printf '%s\n' "$want" | wc -l | tr -d ' ') lines"
