# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The steps that install_test.sh and package_test.sh share, sourced by both
# once they have set cmake, cc, cxx, src (the source tree) and work (an empty
# directory of their own):
#
#   build_consumer NAME CMAKE_ARGS...  configures tests/adoption/consumer with
#                                      CMAKE_ARGS in $work/NAME and builds it
#   pkg_config_consumer PC_DIR NAME    builds the consumer programs in
#                                      $work/NAME with pkg-config's flags
#   run_consumer DIR                   runs both consumer programs of DIR
#   build_parent NAME CMAKE_ARGS...    configures tests/adoption/parent, which
#                                      builds qv_strutils as its subproject,
#                                      in $work/NAME and builds it
#   run_words PROGRAM                  runs an installed qv_words, with no
#                                      library path: it needs none
#   subproject_tests DIR REGEX         runs the tests of build directory DIR
#                                      whose names REGEX matches; fails if
#                                      there are none, or, with their output,
#                                      if any fails
#
# A step's output is shown only when it fails.

. "$(dirname "$0")/../helpers.sh"

# build_project FOLDER NAME [CMAKE_ARGS...]: tests/adoption/FOLDER built in
# $work/NAME against the library found through the arguments.
build_project() {
  folder=$1 name=$2
  shift 2
  quiet "$cmake" -S "$src/tests/adoption/$folder" -B "$work/$name" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "$@"
  quiet "$cmake" --build "$work/$name"
}
build_consumer() { build_project consumer "$@"; }
build_parent() { build_project parent "$@"; }

pkg_config_consumer() {
  pc_dir=$1 name=$2
  flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs qv_strutils) || fail "pkg-config failed"
  echo "pkg-config: $flags"
  # pkg-config writes a blank inside a path as '\ ' for a shell to read:
  # its output becomes arguments through eval, not by word splitting.
  eval "set -- $flags"
  mkdir -p "$work/$name"
  quiet "$cc" -std=c99 -o "$work/$name/consumer_c" "$src/tests/adoption/consumer/consumer.c" "$@"
  quiet "$cxx" -std=c++11 -o "$work/$name/consumer_cxx" "$src/tests/adoption/consumer/consumer.cpp" "$@"
}

run_consumer() {
  "$1/consumer_c" " one  two	three " 3
  "$1/consumer_cxx" "  hello world" "  Hello World"
}

run_words() {
  words=$(printf ' one  two\tthree \n' | (unset LD_LIBRARY_PATH; "$1")) || fail "$1 does not run"
  [ "$words" = "$(printf 'one\ntwo\nthree')" ] || fail "$1 printed $words"
  echo "ok: ${1#"$work"/} runs"
}

subproject_tests() {
  ctest=$(dirname "$cmake")/ctest
  total=$("$ctest" --test-dir "$1" -N -R "$2" 2>&1 | sed -n 's/^Total Tests: //p')
  [ "${total:-0}" -gt 0 ] || fail "the subproject has no test matching $2: its tests were not built"
  "$ctest" --test-dir "$1" -R "$2" --output-on-failure >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "the tests asked of the subproject ran and failed"; }
  echo "ok: the $total tests asked of the subproject ran and passed"
}
