#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Runs a contract test program on any target.  Its exit status alone cannot
# be trusted everywhere: simavr exits 0 whatever happens and never stops
# after a crash, wine exits 0 from a crash unless its debugger is disabled,
# and a bare-metal program built for the wrong memory map exits 0 with no
# output.  It passes only if the program
# exits 0 within the time limit and prints its summary line with no failure
# ("contract: N passed, 0 failed").  Colour codes (simavr) and carriage
# returns (Windows) are taken off its output.
#
#   run_contract.sh SECONDS COMMAND...
set -u
seconds=$1
shift
out=$(timeout "$seconds" "$@" 2>&1)
status=$?
printf '%s\n' "$out" | sed 's/\x1b\[[0-9;]*m//g; s/\r$//'
if [ "$status" -eq 124 ]; then
  echo "FAIL: no end within $seconds seconds"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
printf '%s\n' "$out" | sed 's/\x1b\[[0-9;]*m//g; s/\r$//' |
  grep -Eq 'contract: [0-9]+ passed, 0 failed([^0-9]|$)' || { echo "FAIL: no summary line without failures"; exit 1; }
