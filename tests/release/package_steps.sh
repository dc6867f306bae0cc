# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The steps that debian_test.sh and rpm_test.sh share, sourced (after set
# -eu) with their arguments, CMAKE BUILD_DIR WORK_DIR READELF VERSION: it
# makes the work directory and the tarball of HEAD (tarball, name), and
# gives them packaging, the packaging's directory, and the helpers below.
cmake=$1 build=$2 work=$3 readelf=$4 version=$5
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
packaging=$src/packaging
rm -rf "$work" && mkdir -p "$work"

. "$(dirname "$0")/../helpers.sh"

# limit SECONDS PROGRAM [ARG...] runs PROGRAM, stopped after SECONDS (and
# killed ten seconds later if it goes on), and says so when it stops one.
limit() {
  limit_seconds=$1
  shift
  limit_status=0
  timeout -k 10 "$limit_seconds" "$@" || limit_status=$?
  case $limit_status in
    124|137) echo "FAIL: $1 did not finish in $limit_seconds s" >&2 ;;
  esac
  return "$limit_status"
}

# The tarball, as the dist target makes it (packaging/qv_dist_target.cmake),
# in the work directory: the tests that make one do not share a file.
quiet limit 300 "$cmake" -DSOURCE_DIR="$src" -DOUTPUT_DIR="$work/dist" -DPACKAGE=qv_strutils -DVERSION="$version" \
  -P "$packaging/qv_dist.cmake"
tarball=$(sed -n 's/^-- \(.*[.]tar[.]gz\)$/\1/p' "$work/log")
[ -f "$tarball" ] || { cat "$work/log"; fail "qv_dist.cmake names no tarball it made"; }
name=$(basename "$tarball" .tar.gz)

# The identification string in FILE's .comment section.
ident() { limit 60 "$readelf" -p .comment "$1" 2>/dev/null | grep -o '\$Id: .* \$' | sort -u; }
object_ident() { # OBJECT
  object_id=$(ident "$1")
  [ -n "$object_id" ] || { echo "FAIL: the package build's object $1 carries no identification string"; return 1; }
}
# build_ident BUILD_DIR: want is the identification string of the library's
# object in the package build's BUILD_DIR, the string its packaged files
# must carry.  An object without one, which would make that string empty
# and so match files without one, is refused.
build_ident() {
  object=$(find "$1" -path '*/CMakeFiles/qv_strutils.dir/*' -name qv_strutils.cpp.o)
  object_ident "$object" || exit 1
  want=$object_id
  limit 60 objcopy --remove-section=.comment "$object" "$work/no-ident.o"
  if object_ident "$work/no-ident.o" > "$work/log"; then fail "an object without an identification string was taken"; fi
  echo "ok: the object's identification string; an object without one is refused"
}

# The checks a package build runs on each of its two build directories (the
# packaging's own test step names them): the contract tests, the object check
# and, where this build has it (qemu-user), the exact-read check.
package_tests="check_object contract_cxx_test contract_test"
if limit 60 "$(dirname "$cmake")/ctest" --test-dir "$build" -N -R '^exact_read$' | grep -qx 'Total Tests: 1'; then
  package_tests="$package_tests exact_read"
fi

# package_tests_passed LOG: each of package_tests passed in each of the two
# build directories, and no other test ran.
package_tests_passed() {
  for test in $package_tests; do
    passed=$(grep -Ec "^ *[0-9]+/[0-9]+ Test +#[0-9]+: $test [.]+ +Passed" "$1") || true
    [ "$passed" -eq 2 ] || { echo "FAIL: $test passed $passed times in the package build, not once in each build"; return 1; }
  done
  ran=$(grep -Ec '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$1") || true
  [ "$ran" -eq $((2 * $(echo $package_tests | wc -w))) ] ||
    { echo "FAIL: the package build ran $ran tests, not its checks ($package_tests) in each build"; return 1; }
}

# failed_tests LOG: the tests that ctest names as failed in LOG, sorted, on
# one line.
failed_tests() {
  sed -n 's/^[[:space:]]*[0-9][0-9]* - \(.*\) (Failed)$/\1/p' "$1" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'
}

# The fault that the package build's checks must find: a line feed taken for
# a blank.  The contract test finds it and, where it runs, so does the
# exact-read check, which reads on past the line feed; the object check does
# not look at what the code returns.
wrong_source() { # SOURCE
  sed 's/0x800001U/0x800003U/' "$1" > "$work/wrong.cpp"
  ! cmp -s "$1" "$work/wrong.cpp" || fail "the wrong copy of $1 is the same as it"
  cp "$work/wrong.cpp" "$1"
}
wrong_fails="contract_test"
case " $package_tests " in *" exact_read "*) wrong_fails="contract_test exact_read" ;; esac
