#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The project on a toolchain with no C++ compiler that works: CXX names a
# program that does not exist, or one that fails.  It configures as it is
# (the tests, which need C++, are then not built) and with BUILD_TESTING=OFF,
# compiles the library as C99 with every option of the C++ build but those
# of C++ itself, and installs the same files as a build with C++, which a C
# project then builds and runs against, through the CMake package and
# through pkg-config.  Asked for its tests, it stops and says why.
#
#   c_only_test.sh CMAKE SOURCE_DIR WORK_DIR CC CXX READELF
set -eu
cmake=$1 src=$2 work=$3 cc=$4 cxx=$5 readelf=$6
rm -rf "$work" && mkdir -p "$work"
. "$src/tests/adoption/adopt.sh"
printf '#!/bin/sh\nexit 1\n' > "$work/failing-c++"
chmod +x "$work/failing-c++"

files() { (cd "$1" && find . ! -type d | sed 's|^\./||' | sort); }
# The options the library's source is compiled with, one a line, sorted, the
# compiler and the build's own directory left out.
options() { # BUILD_DIR
  sed -n 's|^ *"command": "[^ ]* \(.*qv_strutils\.dir/src/qv_strutils\.cpp.*\)",$|\1|p' \
    "$1/compile_commands.json" | sed "s|$1|BUILD|g" | tr ' ' '\n' | sort
}
configure() { # BUILD_DIR ARGS...
  dir=$1
  shift
  quiet "$cmake" -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_C_COMPILER="$cc" "$@"
}

# The build with C++ that the others are held to.
configure "$work/with-c++" -DBUILD_TESTING=OFF -DCMAKE_CXX_COMPILER="$cxx"
quiet "$cmake" --build "$work/with-c++"
quiet "$cmake" --install "$work/with-c++" --prefix "$work/with-c++-prefix"
want_files=$(files "$work/with-c++-prefix")
want_options=$(options "$work/with-c++" | grep -v -e '^-std=c++11$' -e '^-fvisibility-inlines-hidden$')
lib=lib/libqv_strutils.a
idents() { "$readelf" -p .comment "$1" | grep -o '\$Id: .* \$' || echo none; }
ident=$(idents "$work/with-c++-prefix/$lib")

while IFS='|' read -r way program args; do
  build=$work/$way
  CXX=$work/$program
  export CXX
  # shellcheck disable=SC2086 # the arguments, split on purpose
  configure "$build" $args
  grep -q 'No C++ compiler: the library is compiled as C99' "$work/log" ||
    fail "$way: the configure does not say it builds without C++: $(cat "$work/log")"
  quiet "$cmake" --build "$build"
  got=$(options "$build")
  [ "$got" = "$(printf '%s\n-std=c99\n-x\nc\n' "$want_options" | sort)" ] ||
    fail "$way: the library is compiled with
$got
where the C++ build's options, as C99, are
$want_options"
  prefix=$work/$way-prefix
  quiet "$cmake" --install "$build" --prefix "$prefix"
  [ "$(files "$prefix")" = "$want_files" ] || fail "$way installs
$(files "$prefix")
where the build with C++ installs
$want_files"
  got=$(idents "$prefix/$lib")
  [ "$got" = "$ident" ] || fail "$way: the library carries the identification string $got, not $ident"
  echo "ok: $way: compiled as C99 with the C++ build's options, installs its files, carries $got"

  build_consumer "$way-consumer" -DCMAKE_PREFIX_PATH="$prefix" -DQV_CONSUMER_C_ONLY=ON
  "$work/$way-consumer/consumer_c" " one  two	three " 3
  flags=$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags --libs qv_strutils) ||
    fail "$way: pkg-config fails"
  eval "quiet \"\$cc\" -std=c99 -o \"\$work/\$way-consumer/pc\" \"\$src/tests/adoption/consumer/consumer.c\" $flags"
  "$work/$way-consumer/pc" " one  two	three " 3
  echo "ok: $way: a C program builds and runs against the install, through CMake and pkg-config"
done <<CASES
missing|no-such-c++|
failing|failing-c++|-DBUILD_TESTING=OFF
CASES
unset CXX

# The tests need C++: asked for, they stop the configure, which names it.
if CXX=$work/failing-c++ "$cmake" -S "$src" -B "$work/asked" -DCMAKE_C_COMPILER="$cc" \
     -DQV_STRUTILS_BUILD_TESTS=ON > "$work/log" 2>&1; then
  fail "a build without C++ configures with its tests"
fi
tr -s '\n ' '  ' < "$work/log" | grep -q 'QV_STRUTILS_BUILD_TESTS needs a C++ compiler' ||
  fail "a build without C++ asked for its tests: $(cat "$work/log")"
echo "ok: asked for its tests, a build without C++ stops and says why"
echo "C-only checks passed"
