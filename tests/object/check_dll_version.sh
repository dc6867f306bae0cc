#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Checks a Windows DLL's version resource (cmake/qv_strutils.rc.in): the DLL
# has exactly one, its fixed file and product versions are VERSION.0, and its
# strings name the product qv_strutils, give VERSION as the file and product
# version and the MIT License in the copyright.  Every field that is wrong is
# named, on one line.  Reads the resource with
# llvm-readobj --coff-resources, whose dump of the VERSIONINFO data is the
# bytes of the resource, as 4-byte groups in file order.
#
#   check_dll_version.sh LLVM_READOBJ DLL VERSION
set -u
readobj=$1 dll=$2 version=$3
dump=$("$readobj" --coff-resources "$dll") || { echo "FAIL: $readobj cannot read $dll"; exit 1; }
count=$(printf '%s\n' "$dump" | grep -c '^ *Type: VERSIONINFO (ID 16)')
if [ "$count" -ne 1 ]; then
  echo "FAIL: $count version resources in $dll, not 1"
  exit 1
fi
# The resource's bytes as one hex string, lower case.
hex=$(printf '%s\n' "$dump" | sed -n '/^ *Type: VERSIONINFO (ID 16)/,/^ *Type:/p' |
  sed -n 's/^ *[0-9A-F]\{4\}: \(\([0-9A-F]\{2,8\} \{0,1\}\)*\) *|.*/\1/p' | tr -d ' \n' | tr 'A-F' 'a-f')
# The fixed file information follows its signature, 0xfeef04bd: the
# structure's version, then the file version and the product version, each a
# pair of little-endian 32-bit words, major << 16 | minor and patch << 16 | build.
fixed=$(printf '%s\n' "$hex" | sed -n 's/^\(\(........\)*\)bd04effe\(.\{40\}\).*/\3/p')
[ -n "$fixed" ] || { echo "FAIL: no fixed file information in the version resource of $dll"; exit 1; }
word() { printf '%d' "0x$(printf '%s' "$fixed" | cut -c$(($1 + 3))-$(($1 + 4)))$(printf '%s' "$fixed" | cut -c$(($1 + 1))-$(($1 + 2)))"; }
fixed_version() { echo "$(word $(($1 + 4))).$(word $1).$(word $(($1 + 12))).$(word $(($1 + 8)))"; }
# The strings, UTF-16LE: one line for each run of printable ASCII characters,
# so that each key's line is followed by its value's.
strings=$(printf '%s\n' "$hex" | sed 's/..../& /g' | tr ' ' '\n' | awk '
  function flush() { if (s != "") print s; s = "" }
  /^..00$/ { c = substr($0, 1, 2); n = index("0123456789abcdef", substr(c, 1, 1)) * 16 + index("0123456789abcdef", substr(c, 2, 1)) - 17
             if (n >= 32 && n < 127) { s = s sprintf("%c", n); next } }
  { flush() }
  END { flush() }')
value() { printf '%s\n' "$strings" | sed -n "/^$1\$/{n;p;q}"; }
wrong=""
for field in "FILEVERSION $(fixed_version 8) $version.0" "PRODUCTVERSION $(fixed_version 24) $version.0" \
             "FileVersion $(value FileVersion) $version" "ProductVersion $(value ProductVersion) $version" \
             "ProductName $(value ProductName) qv_strutils"; do
  set -- $field
  [ "$#" -eq 3 ] && [ "$2" = "$3" ] || wrong="$wrong; $1 is ${2:-missing}, not $3"
done
case $(value LegalCopyright) in
  *"MIT License"*) ;;
  *) wrong="$wrong; LegalCopyright names no MIT License" ;;
esac
if [ -n "$wrong" ]; then
  echo "FAIL: the version resource of $dll: ${wrong#; }"
  exit 1
fi
echo "version resource: qv_strutils $version, MIT License: $dll"
