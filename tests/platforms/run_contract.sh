#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Runs a contract test program on any target.  Its exit status alone cannot
# be trusted everywhere: simavr exits 0 whatever happens and never stops
# after a crash, wine exits 0 from a crash unless its debugger is disabled,
# and a bare-metal program built for the wrong memory map exits 0 with no
# output.  It passes only if the program
# exits 0 within the time limit and its output holds exactly one summary
# line, and that line counts no failure ("contract: N passed, 0 failed"), so
# that a good summary printed before the real one, or a second program's,
# counts for nothing.  simavr's colour codes and the full stop it ends each
# line of the program's with, and Windows' carriage returns, are taken off
# its output.  run_contract_verdicts.sh holds it to these rules.
#
#   run_contract.sh SECONDS COMMAND...
set -u
seconds=$1
shift
out=$(timeout "$seconds" "$@" 2>&1)
status=$?
out=$(printf '%s\n' "$out" | sed '/\x1b\[/{s/\x1b\[[0-9;]*m//g; s/\.$//;}; s/\r$//')
printf '%s\n' "$out"
if [ "$status" -eq 124 ]; then
  echo "FAIL: no end within $seconds seconds"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
summaries=$(printf '%s\n' "$out" | grep -Ec '^contract: [0-9]+ passed, [0-9]+ failed$')
[ "$summaries" -eq 1 ] || { echo "FAIL: $summaries summary lines, not 1"; exit 1; }
printf '%s\n' "$out" | grep -Eq '^contract: [0-9]+ passed, 0 failed$' ||
  { echo "FAIL: the summary line counts failures"; exit 1; }
