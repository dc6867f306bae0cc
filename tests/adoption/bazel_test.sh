#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Builds and tests the library with Bazel, offline, from a copy of the files
# a Bazel build reads (BUILD.bazel, WORKSPACE, .bazelignore, bazel/, src/ and
# the contract test) in a temporary directory, which also holds Bazel's
# output, its server's files and its home; the server is stopped and the
# directory removed at the end, so that nothing is left behind.  (Bazel
# refuses to work in a path that holds a blank, as a build directory's may.)
# Both contract tests, on the static and on the shared library, must have run
# and passed; the shared library must need no other library (no NEEDED
# entry); both libraries carry the identification string with its fields
# unknown (docs/ident.md); and .bazelignore keeps a build directory out.
# Two faults must be refused, each as a whole: the shared library linked
# without --as-needed (the C++ toolchain's libraries come back as NEEDED), and
# contract tests that fail (built for another platform).  Exits 77 (skipped)
# where there is no bazel, except in CI.
#
#   bazel_test.sh SOURCE_DIR READELF
set -eu
src=$1 readelf=$2
. "$(dirname "$0")/../helpers.sh"
if ! command -v bazel > /dev/null; then
  [ "${CI:-}" != true ] || fail "no bazel here (Debian: bazel-bootstrap), and CI=true: every test must run"
  echo "SKIP: no bazel here"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/qv_strutils_bazel.XXXXXX")
case $work in *[[:space:]]*) rm -rf "$work"; fail "Bazel cannot work in $work: set TMPDIR to a path with no blank" ;; esac
tree=$work/tree
mkdir -p "$tree/tests" "$work/home"
cp -R "$src/BUILD.bazel" "$src/WORKSPACE" "$src/.bazelignore" "$src/bazel" "$src/src" "$tree"
cp -R "$src/tests/contract" "$tree/tests"
# CMake's build directory, which .bazelignore keeps out of //...
mkdir "$tree/build"
echo 'cc_library(name = "not_ignored", srcs = ["missing.c"])' > "$tree/build/BUILD.bazel"
HOME=$work/home
export HOME
cd "$tree"
# The server leaves by itself after a minute idle, or at the end.
bazel() { command bazel --output_user_root="$work/output" --max_idle_secs=60 "$@"; }
# Bazel leaves its output read-only.
trap 'bazel shutdown > /dev/null 2>&1 || :; chmod -R u+w "$work"; rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
# run LOG COMMAND...: a Bazel command whose output goes to LOG; prints its
# exit status.
run() { log=$1; shift; status=0; bazel "$@" > "$work/$log" 2>&1 || status=$?; echo "$status"; }
tests="contract_test contract_test_shared"
# not_passed: the contract tests whose own log holds no summary line without
# a failure.
not_passed() {
  for t in $tests; do
    grep -Eq '^contract: [0-9]+ passed, 0 failed$' "bazel-testlogs/$t/test.log" 2> /dev/null || printf '%s ' "$t"
  done
}
# needs: the shared library's NEEDED entries, one line.
needs() { "$readelf" -d bazel-bin/libqv_strutils.so | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' '; }

status=$(run test.log test //... --spawn_strategy=standalone)
[ "$status" -eq 0 ] || { cat "$work/test.log"; fail "bazel test //... exited $status"; }
grep -q 'Executed 2 out of 2 tests: 2 tests pass' "$work/test.log" || { cat "$work/test.log"; fail "bazel ran not both tests"; }
bad=$(not_passed)
[ -z "$bad" ] || fail "no passing summary line from $bad"
echo "ok: bazel test //... ran and passed $tests"
needed=$(needs)
[ -z "$needed" ] || fail "the shared library needs $needed"
echo "ok: the shared library needs no other library"
ident='$Id: qv_strutils.cpp unknown unknown unknown unknown unknown $'
for lib in libqv_strutils.a libqv_strutils.so; do
  found=$("$readelf" -p .comment "bazel-bin/$lib" | grep -c 'qv_strutils\.cpp' || :)
  "$readelf" -p .comment "bazel-bin/$lib" | grep -qF "$ident" && [ "$found" -eq 1 ] ||
    fail "$lib carries not the one identification string $ident"
done
echo "ok: both libraries carry $ident"

# The faults.  The toolchain's own link libraries, as Debian's gcc toolchain
# names them, and libc.
status=$(run broken_link.log build //:libqv_strutils.so --spawn_strategy=standalone --linkopt=-Wl,--no-as-needed)
[ "$status" -eq 0 ] || { cat "$work/broken_link.log"; fail "the shared library without --as-needed did not build"; }
needed=$(needs)
[ "$needed" = "libstdc++.so.6 libm.so.6 libc.so.6 " ] ||
  fail "linked without --as-needed, the shared library needs '$needed', not libstdc++, libm and libc"
echo "ok: refused: linked without --as-needed, it needs ${needed% }"
status=$(run broken_test.log test //... --spawn_strategy=standalone '--copt=-DQV_EXPECT_PLATFORM="no such platform"')
bad=$(not_passed)
[ "$status" -eq 3 ] && [ "$bad" = "contract_test contract_test_shared " ] ||
  { cat "$work/broken_test.log"; fail "tests built for another platform: bazel exited $status, failing '$bad'"; }
echo "ok: refused: built for another platform, bazel exits 3 and ${bad% } fail"
echo "bazel checks passed"
