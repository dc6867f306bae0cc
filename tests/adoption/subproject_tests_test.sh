#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Holds adopt.sh's subproject_tests, by which package_test.sh runs the tests
# a parent project asked of the subproject, to its verdicts on three fake
# build directories: tests that pass; one that runs and fails, whose output
# must be shown with a verdict that says it failed; and none at all.
#
#   subproject_tests_test.sh CMAKE SOURCE_DIR WORK_DIR
set -u
cmake=$1 src=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
. "$src/tests/adoption/adopt.sh"
failed=0

# fake NAME COMMAND: a build directory whose one test, contract_test, runs
# COMMAND with sh (no test at all if COMMAND is empty).
fake() {
  mkdir -p "$work/$1"
  if [ -n "$2" ]; then
    printf 'add_test(contract_test "sh" "-c" "%s")\n' "$2" > "$work/$1/CTestTestfile.cmake"
  else
    : > "$work/$1/CTestTestfile.cmake"
  fi
}
# expect NAME STATUS VERDICT [SHOWN]: subproject_tests on NAME exits STATUS
# with VERDICT as its last line, and its output holds the line SHOWN.
expect() {
  out=$( (subproject_tests "$work/$1" '^contract_test$') 2>&1 )
  status=$?
  last=$(printf '%s\n' "$out" | tail -n 1)
  if [ "$status" -ne "$2" ] || [ "$last" != "$3" ]; then
    echo "FAIL: $1: exit $status, last line '$last'; expected exit $2 and '$3'"
    failed=1
  elif [ $# -eq 4 ] && ! printf '%s\n' "$out" | grep -qxF "$4"; then
    echo "FAIL: $1: the test's own output, '$4', is not shown"
    failed=1
  else
    echo "ok: $1: $last"
  fi
}

fake passes 'exit 0'
fake fails 'echo case 7: the stop is not where it should be; exit 1'
fake none ''
expect passes 0 "ok: the 1 tests asked of the subproject ran and passed"
expect fails 1 "FAIL: the tests asked of the subproject ran and failed" \
  "case 7: the stop is not where it should be"
expect none 1 "FAIL: the subproject has no test matching ^contract_test\$: its tests were not built"
exit "$failed"
