#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Each function of the object starts a block of BYTES bytes: every code
# section is aligned to at least BYTES and each function's offset in it is a
# multiple of BYTES, so that no link can move a loop across a fetch block.
# Reads ELF and PE/COFF alike.
#
#   function_alignment.sh OBJDUMP NM OBJECT BYTES
set -u
objdump=$1 nm=$2 obj=$3 bytes=$4
# GNU objdump's section table, as check_object.sh reads it.
if "$objdump" --version 2>/dev/null | grep -q LLVM; then
  objdump=objdump
fi
sections=$("$objdump" -h "$obj") || exit 1
symbols=$("$nm" "$obj") || exit 1
result=$( { printf '%s\n' "$sections"; echo ---; printf '%s\n' "$symbols"; } | awk -v bytes="$bytes" '
  function hex(s,    i, n) { n = 0; for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1; return n }
  $0 == "---" { symbols = 1; next }
  !symbols && /^ *[0-9]+ / {
    name = $2; size = $3; align = $NF; getline
    if ($0 ~ /CODE/ && size !~ /^0+$/) {
      code++; sub(/^2\*\*/, "", align)
      if (2 ^ align < bytes) printf "section %s aligned to %d bytes\n", name, 2 ^ align
    }
  }
  symbols && $2 ~ /^[Tt]$/ && $3 ~ /velkns_qv_find_(non_)?white$/ {
    functions++
    if (hex($1) % bytes) printf "%s at offset 0x%s\n", $3, $1
  }
  END { if (functions != 2 || !code) print "found " functions + 0 " functions in " code + 0 " code sections" }')
[ -z "$result" ] || { echo "FAIL: the functions do not each start a $bytes-byte block:"; echo "$result"; exit 1; }
echo "both functions start a $bytes-byte block"
