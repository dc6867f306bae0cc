#!/bin/sh
# Checks the library's object file: it defines the two functions and no other
# global symbol, refers to nothing outside itself, holds no data, and carries
# one identification string in an unloaded section, with the fields git gives
# for the source file.
#
#   check_object.sh NM READELF OBJECT SOURCE
set -u
nm=$1 readelf=$2 obj=$3 src=$4
failed=0
fail() { echo "FAIL: $*"; failed=1; }

defined=$("$nm" -g --defined-only "$obj" | awk '{print $2, $3}' | sort)
expected=$(printf 'T velkns_qv_find_non_white\nT velkns_qv_find_white\n')
[ "$defined" = "$expected" ] || fail "global symbols are not exactly the two functions:
$defined"

undefined=$("$nm" -u "$obj")
[ -z "$undefined" ] || fail "undefined symbols: $undefined"

# Every section whose name starts .data, .bss or .rodata must be empty.
data=$("$readelf" -SW "$obj" | sed -n 's/^ *\[ *[0-9]*\] *//p' |
       awk '$1 ~ /^\.(data|bss|rodata)/ && $5 !~ /^0+$/ {print $1, $5}')
[ -z "$data" ] || fail "data in sections: $data"

ids=$("$readelf" -p .comment "$obj" | grep -o '\$Id: .* \$')
count=$(printf '%s\n' "$ids" | grep -c '\$Id: ')
[ "$count" -eq 1 ] || fail "$count identification strings in .comment, not 1"

flags=$("$readelf" -SW "$obj" | sed -n 's/^ *\[ *[0-9]*\] *//p' | awk '$1 == ".comment" {print $7}')
case $flags in
  *A*) fail ".comment is loaded (flags $flags)" ;;
  "") fail "no .comment section" ;;
esac

# The string must be the one cmake/qv_ident.cmake gives for the source now
# (run by the cmake in $CMAKE, or on the PATH); its own test, ident_test.sh,
# holds the generator to git, shallow clones and release tarballs.
gen=$(dirname "$0")/../cmake/qv_ident.cmake
header=$(mktemp)
"${CMAKE:-cmake}" -DSOURCE="$src" -DOUTPUT="$header" -P "$gen" || fail "the generator failed"
want=$(sed -n 's/^#define QV_STRUTILS_IDENT "\(.*\)"$/\1/p' "$header")
rm -f "$header"
[ "$ids" = "$want" ] || fail "identification string is
  $ids
not
  $want"

[ "$failed" -eq 0 ] && echo "object checks passed: $obj"
exit "$failed"
