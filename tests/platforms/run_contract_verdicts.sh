#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Holds run_contract.sh to its rules: it runs the runner on fake programs,
# each printing the output of one row of the table below, shaped as the
# runners of the targets print it (simavr's colour codes, wine's carriage
# returns, qemu's and the shell's words for a signal), and exiting with the
# row's status, and requires the row's verdict (0 passed, 1 failed).
#
#   run_contract_verdicts.sh RUNNER
#
# This script is the fake program too: "fake STATUS OUTPUT" prints OUTPUT,
# with \n, \r and \e read as a line feed, a carriage return and an escape,
# and exits STATUS; the status "sleep" outlasts the runner's time limit.
set -u
if [ "$1" = fake ]; then
  printf "$(printf '%s' "$3" | sed 's/\\e/\\033/g')"
  [ "$2" != sleep ] || { sleep 5; exit 0; }
  exit "$2"
fi
runner=$1
failures=0 rows=0
good='platform: signed char, 64-bit, little-endian\ncontract: 451 passed, 0 failed\n'
# verdict | status | output | what the row shows; fields are separated by |
while IFS='|' read -r verdict status output what; do
  case $verdict in '#'* | '') continue ;; esac
  rows=$((rows + 1))
  output=$(printf '%s' "$output" | sed "s/GOOD/$(printf '%s' "$good" | sed 's/\\/\\\\/g')/g")
  out=$(sh "$runner" 1 sh "$0" fake "$status" "$output" 2>&1)
  got=$?
  if [ "$got" != "$verdict" ]; then
    failures=$((failures + 1))
    echo "FAILED: $what: status $got, not $verdict"
    printf '%s\n' "$out" | sed 's/^/  /'
  fi
done <<'EOF_ROWS'
0|0|GOOD|a clean run
0|0|\e[32mplatform: signed char, 16-bit, little-endian.\n\e[0m\e[32mcontract: 451 passed, 0 failed.\n\e[0mLoaded 6564 .text at address 0x0\n|simavr: a clean run, in colour, each line ended with a full stop
0|0|platform: signed char, 64-bit, little-endian\r\ncontract: 451 passed, 0 failed\r\n|wine: a clean run with carriage returns
1|0||exit status 0 with no output (a bare-metal program with a wrong memory map)
1|0|\e[32mplatform: signed char, 16-bit, little-endian.\n\e[0mLoaded 6564 .text at address 0x0\n|simavr: no summary line, exit status 0
1|0|\e[32mFAILED: random, velkns_qv_find_white (82).\n\e[0m\e[32mcontract: 451 passed, 24 failed.\n\e[0m|simavr: a summary with failures, exit status 0
1|0|contract: 451 passed, 0 failed.\n|a full stop where simavr does not write one
1|0|FAILED: byte value, velkns_qv_find_white (10)\r\ncontract: 451 passed, 10 failed\r\n|wine: a summary with failures, exit status 0
1|0|contract: 451 passed, 1 failed\n|a summary with 1 failure
1|0|contract: 0 passed, 100 failed\n|a summary with 100 failures, which ends in 0 failed
1|0|GOODFAILED: random, velkns_qv_find_white (82)\ncontract: 451 passed, 24 failed\n|a good summary before the real one, with failures
1|0|GOODGOOD|two good summaries
1|0|contract: 451 passed, 0 failed, 3 not run\n|a summary line with more after it
1|0|  contract: 451 passed, 0 failed\n|a summary line that does not start the line
1|0|FAILED: edge case: contract: 451 passed, 0 failed (3)\n|a summary line inside another line
1|0|contract:  passed, 0 failed\n|a summary with no count of passes
1|0|contract: 451 passed,  failed\n|a summary with no count of failures
1|0|contract:  passed, 0 failed\ncontract: 451 passed, 3 failed\n|no count of passes beside a summary with failures
0|0|contract:  passed, 3 failed\nGOOD|no count of passes beside the real summary
0|0|contract: 451 passed,  failed\nGOOD|no count of failures beside the real summary
0|0|FAILED: the case contract: 1 passed, 0 failed\nGOOD|a summary's words inside another line, beside the real summary
0|0|contract: 451 passed, 0 failed, 3 not run\nGOOD|a summary's words with more after them, beside the real summary
1|0|FAILED: the case contract: 1 passed, 0 failed\ncontract: 451 passed, 3 failed\n|a good summary's words inside another line, and failures
1|0|contract: 451 passed, 0 failed, 3 not run\ncontract: 451 passed, 3 failed\n|a good summary's words with more after them, and failures
1|1|GOOD|exit status 1 with a good summary
1|139|platform: signed char, 64-bit, little-endian\nFAULT: during guarded end, velkns_qv_find_non_white: blanks then the zero byte (0)\nSegmentation fault\n|a fault under qemu or natively
1|139|qemu: uncaught target signal 11 (Segmentation fault) - core dumped\nGOOD|a fault after a good summary
1|3|FAULT: exception 04, the test stops\n|a bare-metal fault handler
1|sleep|GOOD|the time limit, with a good summary before it
EOF_ROWS
echo "run_contract_verdicts: $rows rows, $failures failed"
[ "$rows" -gt 0 ] && [ "$failures" -eq 0 ]
