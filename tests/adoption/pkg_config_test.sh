#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The installed qv_strutils.pc as a consumer uses it, without CMake: the C
# consumer program compiled and linked with nothing but the flags pkg-config
# gives, with `--libs` and, where the static library is installed, with
# `--static --libs` and -static, then run.  What each program loads must be
# exactly what a program without the library loads, plus the shared library
# where it links that.  Both are linked with --no-as-needed, as many
# toolchains link by default, so that a library the flags name needlessly (a
# C++ runtime in Libs) shows as one more; QV_STRUTILS_SHARED in Cflags, which
# declares the functions as imported from a DLL, breaks the static link on
# Windows.  Then the flags of the .pc file installed under /usr, /usr/local
# and other prefixes, which pkg-config is told are system directories.
#
#   pkg_config_test.sh CMAKE BUILD_DIR WORK_DIR CC OBJDUMP [EMULATOR...]
#
# installs BUILD_DIR's library into WORK_DIR/prefix.  EXE, if set, is the
# file name suffix of a program (.exe for Windows).
set -eu
cmake=$1 build=$2 work=$3 cc=$4 objdump=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/../helpers.sh"

prefix=$work/prefix
for component in runtime development; do
  quiet "$cmake" --install "$build" --component "$component" --prefix "$prefix"
done
pc=$(find "$prefix" -name qv_strutils.pc)
[ -n "$pc" ] || fail "no qv_strutils.pc installed"
libdir=$(dirname "$(dirname "$pc")")
# The shared library's name as a program records it, if there is one.
shared=
[ ! -e "$libdir/libqv_strutils.so" ] ||
  shared=$("$objdump" -p "$libdir/libqv_strutils.so" | sed -n 's/^ *SONAME *//p')

# The libraries a program loads, one a line, sorted: an ELF program's NEEDED
# entries or a PE program's DLL imports.
loads() { "$objdump" -p "$1" | sed -n 's/^ *NEEDED *//p; s/^[[:space:]]*DLL Name: //p' | sort; }

echo 'int main(void) { return 0; }' > "$work/base.c"
modes=libs
[ ! -e "$libdir/libqv_strutils.a" ] || modes="libs static"
for mode in $modes; do
  link=-Wl,--no-as-needed
  if [ "$mode" = static ]; then
    link="-static $link"
    flags=$(PKG_CONFIG_LIBDIR=$(dirname "$pc") pkg-config --static --cflags --libs qv_strutils)
  else
    flags=$(PKG_CONFIG_LIBDIR=$(dirname "$pc") pkg-config --cflags --libs qv_strutils)
  fi
  program=$work/consumer_$mode${EXE:-}
  # pkg-config writes a blank in a path as '\ ', for a shell to read: eval does.
  eval "quiet \"\$cc\" $link -std=c99 -o \"\$program\" \"\$here/consumer/consumer.c\" $flags"
  # shellcheck disable=SC2086 # the link options, split on purpose
  quiet "$cc" $link -o "$work/base_$mode${EXE:-}" "$work/base.c"
  want=$(loads "$work/base_$mode${EXE:-}")
  [ "$mode" = static ] || [ -z "$shared" ] || want=$(printf '%s\n%s\n' "$want" "$shared" | sort)
  got=$(loads "$program")
  [ "$got" = "$want" ] || fail "pkg-config $mode: '$flags' gives a program that loads
$got
instead of
$want"
  LD_LIBRARY_PATH=$libdir "$@" "$program" " one  two	three " 3 > "$work/log" 2>&1 ||
    { cat "$work/log"; fail "pkg-config $mode: the program fails"; }
  echo "ok: pkg-config $mode: $flags: loads" $got
done

# Where the .pc file lies decides what it says.  Installed (staged with
# DESTDIR) under /usr or /usr/local, it names its directories literally, so
# pkg-config, told that the staged ones are the system's (with the stage as
# its sysroot, as for a cross build), gives nothing but -lqv_strutils; under
# any other prefix it finds them from where it lies, and still does once the
# installed tree is moved.  PREFIX|KIND, KIND literal or relocatable.  The
# stage lies where its path has no blank: pkg-config writes a blank in a path
# escaped, and would then no longer see the staged directories as the
# system's.
stage=$(mktemp -d /tmp/qv_pkg_config_stage.XXXXXX) || exit 1
trap 'rm -rf "$stage"' EXIT
n=0
while IFS='|' read -r at kind; do
  n=$((n + 1))
  root=$stage/$n
  quiet env DESTDIR="$root" "$cmake" --install "$build" --component development --prefix "$at"
  top=$root$at
  if [ "$kind" = relocatable ]; then
    mv "$top" "$root/moved"
    top=$root/moved
    sysroot=
  else
    sysroot=$root
  fi
  pc=$(find "$top" -name qv_strutils.pc)
  header=$(find "$top" -name qv_strutils.h)
  [ -n "$pc" ] && [ -n "$header" ] || fail "$at: no qv_strutils.pc or qv_strutils.h installed"
  include_dir=$(dirname "$header") libdir=$(dirname "$(dirname "$pc")")
  flags=$(PKG_CONFIG_LIBDIR=$(dirname "$pc") PKG_CONFIG_SYSROOT_DIR=$sysroot \
          PKG_CONFIG_SYSTEM_INCLUDE_PATH=$include_dir PKG_CONFIG_SYSTEM_LIBRARY_PATH=$libdir \
          pkg-config --cflags --libs qv_strutils) || fail "$at: pkg-config fails"
  eval "set -- $flags"
  if [ "$kind" = literal ]; then
    [ "$*" = -lqv_strutils ] || fail "$at: pkg-config gives '$flags', not only -lqv_strutils"
  else
    real() { (cd "$1" 2>/dev/null && pwd -P) || echo "(no directory $1)"; }
    [ $# = 3 ] && [ "$3" = -lqv_strutils ] && [ "$(real "${1#-I}")" = "$(real "$include_dir")" ] &&
      [ "$(real "${2#-L}")" = "$(real "$libdir")" ] ||
      fail "$at, moved: pkg-config gives '$flags', not the moved tree's $include_dir and $libdir"
  fi
  echo "ok: pkg-config under $at: $kind: $flags"
done <<CASES
/usr|literal
/usr/|literal
/usr/local|literal
/usr/local/opt|relocatable
/opt/qv_strutils|relocatable
CASES
echo "pkg-config checks passed"
