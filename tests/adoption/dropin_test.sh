#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The two files dropped into another project's build: qv_strutils.cpp and
# qv_strutils.h alone in a directory, compiled by hand as C++ (in the
# compiler's own standard and in C++11) and, where a GNU or Clang C compiler
# is given, as C (C99 and the compiler's own standard).  Each compile must
# give no warning under the project's warning flags, and its object must
# carry the identification string with every field unknown, since no
# generated header came with the files.  With the header that qv_ident.cmake
# writes for the source put beside it, as qv_strutils/ident.h, the object
# carries that header's string instead.
#
#   dropin_test.sh SOURCE_DIR WORK_DIR CMAKE READELF CXX CC|-
# The environment's WARNINGS go to every compile, CXXFLAGS to the C++ ones
# and CFLAGS to the C ones.
set -u
src=$1 work=$2 cmake=$3 readelf=$4 cxx=$5 cc=$6
rm -rf "$work" && mkdir -p "$work" || exit 1
cp "$src/src/qv_strutils.cpp" "$src/src/qv_strutils.h" "$work/" || exit 1
cd "$work" || exit 1
failed=0

compile() { # NAME COMPILER ARGS...: the object NAME.o must carry $want
  name=$1
  shift
  # shellcheck disable=SC2086 # the flags are lists of words
  if ! "$@" ${WARNINGS-} -c qv_strutils.cpp -o "$name.o" > "$name.log" 2>&1; then
    echo "FAIL ($name): does not compile: $*"
    cat "$name.log"
    failed=1
    return
  fi
  if [ -s "$name.log" ]; then
    echo "FAIL ($name): warnings: $*"
    cat "$name.log"
    failed=1
  fi
  got=$("$readelf" -p .comment "$name.o" | grep -o '\$Id: .* \$')
  if [ "$got" != "$want" ]; then
    echo "FAIL ($name): the identification string is '$got', not '$want'"
    failed=1
    return
  fi
  echo "ok ($name): $*: $got"
}

want='$Id: qv_strutils.cpp unknown unknown unknown unknown unknown $'
# shellcheck disable=SC2086
compile c++ "$cxx" ${CXXFLAGS-}
# shellcheck disable=SC2086
compile c++11 "$cxx" -std=c++11 ${CXXFLAGS-}
if [ "$cc" != - ]; then
  # shellcheck disable=SC2086
  compile c99 "$cc" -x c -std=c99 -O2 ${CFLAGS-}
  # shellcheck disable=SC2086
  compile c "$cc" -x c ${CFLAGS-}
fi

"$cmake" -DSOURCE="$src/src/qv_strutils.cpp" -DOUTPUT=qv_strutils/ident.h -P "$src/cmake/qv_ident.cmake" || exit 1
want=$(grep -o '\$Id: .* \$' qv_strutils/ident.h)
# shellcheck disable=SC2086
compile c++-with-ident "$cxx" ${CXXFLAGS-}
exit "$failed"
