#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Prints the identification string that cmake/qv_ident.cmake gives for
# SOURCE now (run by the cmake in $CMAKE, or on the PATH): what an object
# built from it must carry.  The generator's own test, ident_test.sh, holds
# it to git, shallow clones and release tarballs.
#
#   expected_ident.sh SOURCE
set -u
header=$(mktemp) || exit 1
trap 'rm -f "$header"' EXIT
"${CMAKE:-cmake}" -DSOURCE="$1" -DOUTPUT="$header" -P "$(dirname "$0")/../../cmake/qv_ident.cmake" || exit 1
sed -n 's/^#define QV_STRUTILS_IDENT "\(.*\)"$/\1/p' "$header"
