#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# CI judges each workflow by the summaries and result lines of its test steps
# (.ci/test_summaries.awk), since cmake --workflow exits 0 when its ctest
# step dies, and holds it to the workflow's list of test names (.ci/tests/)
# and to the skips it accepts (.ci/skips).  Small projects run as workflows,
# their tests one at a time in order, with output on failure as the presets
# show it; the verdict on each log, with the lists given, must be the one
# given.  Then .ci/check_lists.sh, which holds the lists to the workflows
# and the workflows to docs/targets.md's table, on small trees.
#
#   ci_summary_test.sh CMAKE SOURCE_DIR WORK_DIR
set -u
cmake=$1 src=$2 work=$3
judge="$src/.ci/test_summaries.awk"
status=0
fake='echo 100% tests passed, 0 tests failed out of 3'

workflow() { # NAME TEST...: runs, as the workflow p, a project whose tests
             # t1, t2, ... run the TESTs in turn.  A TEST is a shell command,
             # "PROPERTIES|COMMAND" with the test's properties, or @missing,
             # a program that is not there.  Its list names every test.
  dir=$work/$1
  shift
  rm -rf "$dir" && mkdir -p "$dir/.ci/tests" || exit 1
  : >"$dir/.ci/tests/p"
  {
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(ci NONE)\nenable_testing()\n'
    n=0
    for test; do
      n=$((n + 1))
      echo "t$n" >>"$dir/.ci/tests/p"
      case $test in
        @missing) printf 'add_test(NAME t%d COMMAND "%s/no_such_program")\n' "$n" "$dir" ;;
        *'|'*) printf 'add_test(NAME t%d COMMAND sh -c "%s")\nset_tests_properties(t%d PROPERTIES %s)\n' \
                 "$n" "${test#*|}" "$n" "${test%%|*}" ;;
        *) printf 'add_test(NAME t%d COMMAND sh -c "%s")\n' "$n" "$test" ;;
      esac
    done
    printf '%s\n' "${extra:-}"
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
}

verdict() { # NAME [LIST [SKIPS]]: CI's verdict on the workflow NAME's log,
            # with its list of test names as workflow() made it, or LIST
            # (lines; "-" for no list file), and the skips SKIPS (lines)
  dir=$work/$1
  [ $# -lt 2 ] || case $2 in
    -) rm -f "$dir/.ci/tests/p" ;;
    *) printf '%s\n' "$2" >"$dir/.ci/tests/p" ;;
  esac
  printf '%s\n' "${3:-# none}" >"$dir/.ci/skips"
  (cd "$dir" && awk -v names=.ci/tests/p -v skips=.ci/skips -v workflow=p -f "$judge" workflow.log)
}

run() { workflow "$@"; verdict "$1"; } # NAME TEST...

expect() { # WHAT GOT WANT
  if [ "$2" = "$3" ]; then echo "ok: $1: $2"; else echo "FAIL: $1: '$2', not '$3'"; status=1; fi
}

# Failing, dying and lying test steps.
died='0 0;test step "p" died without its summary'
expect "passing tests" "$(run passing 'exit 0' 'exit 0')" '2 0;'
expect "a failing test" "$(run failing 'exit 0' 'exit 1')" '2 1;failed: t2 (Failed)'
expect "a test that kills ctest" "$(run killed 'exit 0' 'kill -KILL \$PPID')" "$died"
expect "a failing test prints a summary, the next kills ctest" \
  "$(run fake_then_killed "$fake; exit 1" 'kill -KILL \$PPID' 'exit 0')" "$died; failed: t1 (Failed)"
expect "a failing test prints a summary, ctest's own follows" \
  "$(run fake_then_own "$fake; exit 1" 'exit 0' 'exit 0')" '3 1;failed: t1 (Failed)'
expect "the last test fails and prints a summary" \
  "$(run fake_last 'exit 0' 'exit 0' "$fake; exit 1")" '3 1;failed: t3 (Failed)'
# Each way a test can fail other than by its exit status is a failure.
expect "tests that time out, die by a signal and cannot start" \
  "$(run other_failures 'exit 0' 'TIMEOUT 0.2|sleep 9' 'kill -SEGV \$\$' @missing 'exit 0')" \
  '5 3;failed: t2 (Timeout), t3 (Exception: SegFault), t4 (Not Run)'

# A nested ctest's lines in a failing test's output, as dist_check shows
# them when the tarball's own tests fail: the verdict names the test that
# failed, and what failed in it, from the outer step's result lines alone.
# The nested run's third line is numbered as the outer step's next one
# would be, but for a test the outer step has numbered already.
cat >"$work/nested.txt" <<'EOF'
Test project /tmp/dist_work/build
      Start 1: inner_a
1/3 Test #1: inner_a ..........................   Passed    0.01 sec
      Start 3: inner_c
2/3 Test #3: inner_c ..........................***Failed    0.01 sec
inner_c's own output
      Start 2: inner_b
3/3 Test #2: inner_b ..........................***Exception: SegFault  0.01 sec

33% tests passed, 2 tests failed out of 3

The following tests FAILED:
	  3 - inner_c (Failed)
	  2 - inner_b (SEGFAULT)
FAIL: the tests fail in the tarball's build
EOF
expect "a nested ctest's failures in a failing test's output" \
  "$(run nested 'exit 0' "cat '$work/nested.txt'; exit 1" 'exit 0')" \
  '3 1;failed: t2 (Failed), and in its output inner_c (Failed), inner_b (Exception: SegFault)'
# Outside a failing test's output such a line is out of order (a log
# written here: ctest shows no passing test's output).
mkdir -p "$work/out_of_order" && printf '%s\n' 'Executing workflow step 3 of 3: test preset "p"' \
  '1/2 Test #1: t1 ....   Passed    0.01 sec' '1/5 Test #4: x ....   Passed    0.01 sec' \
  '2/2 Test #2: t2 ....   Passed    0.01 sec' '100% tests passed, 0 tests failed out of 2' \
  >"$work/out_of_order/workflow.log" || exit 1
expect "a result-shaped line after a passing test" "$(awk -f "$judge" "$work/out_of_order/workflow.log")" \
  '2 0;test step "p" has result lines out of order'
# A workflow whose configure or build step fails runs no test step: the
# verdict says why, and does not call every listed test missing.
expect "a configure step that fails" \
  "$(extra='message(FATAL_ERROR "qv: the check needs a tool, which is not here")' run configure_failed 'exit 0')" \
  '0 0;configure: qv: the check needs a tool, which is not here; no test step ran'
expect "a build step that fails" \
  "$(extra='add_custom_target(b ALL COMMAND echo "x.c:1:2: error: no such thing" COMMAND false)' \
     run build_failed 'exit 0')" \
  '0 0;build: x.c:1:2: error: no such thing; no test step ran'

# Skips, disabled tests and the list of names, on one run: t2 skips, t3 is
# disabled.  A skip passes only with an entry for this workflow and this
# test that gives a reason; a disabled test never.
workflow skips 'exit 0' 'SKIP_RETURN_CODE 77|exit 77' 'DISABLED TRUE|exit 0'
listed='t1
t2
t3'
skipped='skipped, with no entry in .ci/skips: t2'
expect "a skip with no entry" "$(verdict skips "$listed")" "2 0;$skipped; disabled: t3"
expect "a skip with its entry" "$(verdict skips "$listed" 'p t2 qemu cannot run this build')" '2 0;disabled: t3'
expect "a skip with another workflow's entry" "$(verdict skips "$listed" 'q t2 qemu cannot run this build')" \
  "2 0;$skipped; disabled: t3"
expect "a skip with another test's entry" "$(verdict skips "$listed" 'p t1 qemu cannot run this build')" \
  "2 0;$skipped; disabled: t3"
expect "a skip whose entry gives no reason" "$(verdict skips "$listed" 'p t2')" "2 0;$skipped; disabled: t3"
expect "a commented-out entry" "$(verdict skips "$listed" '# p t2 qemu cannot run this build')" \
  "2 0;$skipped; disabled: t3"
# A narrowed run leaves listed tests out; a test that is not listed is extra.
expect "a listed test not run, a test run not listed" \
  "$(verdict skips 't1
t2
# t3 is disabled
t4
t5' 'p t2 qemu cannot run this build')" \
  '2 0;disabled: t3; listed in .ci/tests/p but not run: t4 t5; run but not listed in .ci/tests/p: t3'
expect "no list of names" "$(verdict skips - 'p t2 qemu cannot run this build')" \
  '2 0;no list of test names .ci/tests/p; disabled: t3'

# .ci/check_lists.sh on a small tree: the workflows a, b and bench-x (which
# CI does not run), and the targets t1 and t2 in cmake/presets/targets.json
# and in docs/targets.md's table; each case changes one thing.
presets() { # NAME...: a presets file with a workflow of each name
  printf '{ "version": 6, %s"configurePresets": [' "$include"
  sep=
  for name; do printf '%s{ "name": "%s", "binaryDir": "b" }' "$sep" "$name"; sep=', '; done
  printf '], "workflowPresets": ['
  sep=
  for name; do
    printf '%s{ "name": "%s", "steps": [{ "type": "configure", "name": "%s" }] }' "$sep" "$name" "$name"
    sep=', '
  done
  printf '] }\n'
}
tree() { # NAME TARGET...: the small tree, with the targets given
  dir=$work/lists_$1
  shift
  rm -rf "$dir" && mkdir -p "$dir/cmake/presets" "$dir/docs" "$dir/.ci/tests" || exit 1
  include='"include": ["cmake/presets/targets.json"], ' presets a b bench-x >"$dir/CMakePresets.json"
  include= presets "$@" >"$dir/cmake/presets/targets.json"
  printf '# Targets\n\n## The targets\n\n| preset | what |\n|---|---|\n| `a` and the others | x |\n| `t1`, `t2` | y |\n\n## After\n\n| `zz` | z |\n' \
    >"$dir/docs/targets.md"
  for name in a b "$@"; do echo "$name-test" >"$dir/.ci/tests/$name"; done
  printf '# a comment\na a-test qemu cannot run this build\n' >"$dir/.ci/skips"
}
lists() { # the verdict on the last tree made, and the exit status
  CMAKE=$cmake sh "$src/.ci/check_lists.sh" "$dir"
  echo "exit $?"
}
agree='the lists of tests, the workflows and docs/targets.md agree'
tree good t1 t2
expect "lists that agree" "$(lists)" "$agree
exit 0"
tree deleted t1
expect "a target's workflow deleted, and its list" "$(lists)" \
  'FAIL: docs/targets.md names t2, which is no workflow that CI runs
exit 1'
tree added t1 t2 t3
expect "a target with no row" "$(lists)" 'FAIL: workflow t3 of cmake/presets/targets.json has no row in docs/targets.md
exit 1'
tree no_list t1 t2
expect "a workflow with no list" "$(rm "$dir/.ci/tests/b"; lists)" \
  'FAIL: workflow b has no list of test names: run .ci/list-tests b
exit 1'
tree stale t1 t2
expect "a list of no workflow" "$(echo x >"$dir/.ci/tests/gone"; echo x >"$dir/.ci/tests/bench-x"; lists)" \
  'FAIL: .ci/tests/bench-x is the list of no workflow that CI runs
FAIL: .ci/tests/gone is the list of no workflow that CI runs
exit 1'
tree skips t1 t2
expect "skips with no reason, of no workflow, of a test not listed" \
  "$(printf 'b b-test\nc a-test a reason\nb a-test a reason\n' >>"$dir/.ci/skips"; lists)" \
  'FAIL: .ci/skips: b b-test gives no reason
FAIL: .ci/skips: c is no workflow that CI runs
FAIL: .ci/skips: a-test is not in .ci/tests/b
exit 1'

exit "$status"
