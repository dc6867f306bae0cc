#!/bin/sh
# SPDX-License-Identifier: MIT
# CI judges each workflow by the summaries of its test steps
# (.ci/test_summaries.awk), since cmake --workflow exits 0 when its ctest
# step dies.  Three small projects run as workflows: one whose test kills
# ctest, one with a failing test and one that passes; the verdict on each
# log must be "died", "one failure" and "clean".
#
#   ci_summary_test.sh CMAKE SOURCE_DIR WORK_DIR
set -u
cmake=$1 src=$2 work=$3
judge="$src/.ci/test_summaries.awk"
status=0

run() { # NAME TEST_COMMAND: the verdict on that project's workflow log
  dir=$work/$1
  rm -rf "$dir" && mkdir -p "$dir" || exit 1
  cat >"$dir/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(ci_$1 NONE)
enable_testing()
add_test(NAME passes COMMAND sh -c "exit 0")
add_test(NAME under_test COMMAND sh -c "$2")
CMAKE
  cat >"$dir/CMakePresets.json" <<'JSON'
{ "version": 6,
  "configurePresets": [{ "name": "p", "binaryDir": "${sourceDir}/build" }],
  "buildPresets": [{ "name": "p", "configurePreset": "p" }],
  "testPresets": [{ "name": "p", "configurePreset": "p", "execution": { "jobs": 1 } }],
  "workflowPresets": [{ "name": "p", "steps": [{ "type": "configure", "name": "p" },
    { "type": "build", "name": "p" }, { "type": "test", "name": "p" }] }] }
JSON
  (cd "$dir" && "$cmake" --workflow --preset p) >"$dir/workflow.log" 2>&1
  awk -f "$judge" "$dir/workflow.log"
}

expect() { # WHAT GOT WANT
  if [ "$2" = "$3" ]; then echo "ok: $1: $2"; else echo "FAIL: $1: '$2', not '$3'"; status=1; fi
}

expect "a test that kills ctest" "$(run killed 'kill -KILL $PPID')" '0 0;test step "p" died without its summary'
expect "a failing test" "$(run failing 'exit 1')" '2 1;'
expect "passing tests" "$(run passing 'exit 0')" '2 0;'
exit "$status"
