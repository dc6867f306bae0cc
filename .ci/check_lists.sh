#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Holds the tree's lists to its workflows, so that a workflow that
# disappears fails CI:
# - every workflow CI runs (every workflow preset but bench*) has its list
#   of test names, .ci/tests/NAME, and every list there is a workflow's;
# - every preset the table of docs/targets.md names is a workflow, and every
#   workflow of cmake/presets/targets.json has a row there;
# - every entry of .ci/skips names a workflow, a test in its list, and gives
#   a reason.
# Prints each disagreement, and exits 1 if there is one.
#
#   check_lists.sh [SOURCE_DIR]
set -u
cmake=${CMAKE:-cmake}
src=$(cd "${1:-.}" && pwd) || exit 1
status=0
problem() { echo "FAIL: $*"; status=1; }

# The names `cmake --workflow --list-presets` gives in the directory $1.
workflows_in() {
  (cd "$1" && "$cmake" --workflow --list-presets) | sed -n 's/^ *"\([^"]*\)".*/\1/p'
}

ci=$(workflows_in "$src" | grep -v -e '^bench') || { problem "no workflow presets found"; exit 1; }
# cmake/presets/targets.json's own, read through a presets file that
# includes it alone.
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
printf '{ "version": 6, "include": ["%s"] }\n' "$src/cmake/presets/targets.json" >"$scratch/CMakePresets.json"
targets=$(workflows_in "$scratch")
[ -n "$targets" ] || problem "cmake/presets/targets.json holds no workflow preset"
# The first cell of each row of the table under "## The targets", and the
# presets named in it, in backquotes.
table=$(awk '/^## / { in_table = ($0 == "## The targets") } in_table && /^\| `/ {
    split($0, cell, "|"); rest = cell[2]
    while (match(rest, /`[^`]+`/)) { print substr(rest, RSTART + 1, RLENGTH - 2); rest = substr(rest, RSTART + RLENGTH) }
  }' "$src/docs/targets.md")
[ -n "$table" ] || problem "docs/targets.md has no table of targets"

is_in() { printf '%s\n' "$2" | grep -q -x -F -e "$1"; } # NAME LIST
for name in $ci; do
  [ -f "$src/.ci/tests/$name" ] || problem "workflow $name has no list of test names: run .ci/list-tests $name"
done
for file in "$src"/.ci/tests/*; do
  [ -e "$file" ] || continue
  name=${file##*/}
  is_in "$name" "$ci" || problem ".ci/tests/$name is the list of no workflow that CI runs"
done
for name in $table; do
  is_in "$name" "$ci" || problem "docs/targets.md names $name, which is no workflow that CI runs"
done
for name in $targets; do
  is_in "$name" "$table" || problem "workflow $name of cmake/presets/targets.json has no row in docs/targets.md"
done
if [ -f "$src/.ci/skips" ]; then
  sed 's/#.*//' "$src/.ci/skips" | while read -r workflow test reason; do
    [ -n "$workflow" ] || continue
    if [ -z "$reason" ]; then
      echo "FAIL: .ci/skips: $workflow $test gives no reason"
    elif ! is_in "$workflow" "$ci"; then
      echo "FAIL: .ci/skips: $workflow is no workflow that CI runs"
    elif ! sed 's/#.*//' "$src/.ci/tests/$workflow" | grep -q -x -F -e "$test"; then
      echo "FAIL: .ci/skips: $test is not in .ci/tests/$workflow"
    fi
  done >"$scratch/skips"
  [ ! -s "$scratch/skips" ] || { cat "$scratch/skips"; status=1; }
fi
[ "$status" -ne 0 ] || echo "the lists of tests, the workflows and docs/targets.md agree"
exit "$status"
