#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# CI judges each workflow by the summaries of its test steps
# (.ci/test_summaries.awk), since cmake --workflow exits 0 when its ctest
# step dies.  Small projects run as workflows, their tests one at a time in
# order, with output on failure as the presets show it; the verdict on each
# log must be the one given.
#
#   ci_summary_test.sh CMAKE SOURCE_DIR WORK_DIR
set -u
cmake=$1 src=$2 work=$3
judge="$src/.ci/test_summaries.awk"
status=0
fake='echo 100% tests passed, 0 tests failed out of 3'

run() { # NAME COMMAND...: the verdict on the workflow log of a project whose
        # tests run the commands in turn
  dir=$work/$1
  shift
  rm -rf "$dir" && mkdir -p "$dir" || exit 1
  {
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(ci NONE)\nenable_testing()\n'
    n=0
    for command; do
      n=$((n + 1))
      printf 'add_test(NAME t%d COMMAND sh -c "%s")\n' "$n" "$command"
    done
  } >"$dir/CMakeLists.txt"
  cat >"$dir/CMakePresets.json" <<'JSON'
{ "version": 6,
  "configurePresets": [{ "name": "p", "binaryDir": "${sourceDir}/build" }],
  "buildPresets": [{ "name": "p", "configurePreset": "p" }],
  "testPresets": [{ "name": "p", "configurePreset": "p", "output": { "outputOnFailure": true },
    "execution": { "jobs": 1 } }],
  "workflowPresets": [{ "name": "p", "steps": [{ "type": "configure", "name": "p" },
    { "type": "build", "name": "p" }, { "type": "test", "name": "p" }] }] }
JSON
  (cd "$dir" && "$cmake" --workflow --preset p) >"$dir/workflow.log" 2>&1
  awk -f "$judge" "$dir/workflow.log"
}

expect() { # WHAT GOT WANT
  if [ "$2" = "$3" ]; then echo "ok: $1: $2"; else echo "FAIL: $1: '$2', not '$3'"; status=1; fi
}

died='0 0;test step "p" died without its summary'
expect "passing tests" "$(run passing 'exit 0' 'exit 0')" '2 0;'
expect "a failing test" "$(run failing 'exit 0' 'exit 1')" '2 1;'
expect "a test that kills ctest" "$(run killed 'exit 0' 'kill -KILL \$PPID')" "$died"
expect "a failing test prints a summary, the next kills ctest" \
  "$(run fake_then_killed "$fake; exit 1" 'kill -KILL \$PPID' 'exit 0')" "$died"
expect "a failing test prints a summary, ctest's own follows" \
  "$(run fake_then_own "$fake; exit 1" 'exit 0' 'exit 0')" '3 1;'
expect "the last test fails and prints a summary" \
  "$(run fake_last 'exit 0' 'exit 0' "$fake; exit 1")" '3 1;'
exit "$status"
