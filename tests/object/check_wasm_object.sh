#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The object check for WebAssembly, whose objects have no ELF sections, with
# wabt's wasm-objdump.  The same promises as check_object.sh, in the terms of
# a WebAssembly module:
#   1. its symbol table holds the two functions, defined here and global,
#      and nothing else: no data, global, table or other symbol;
#   2. it imports the linear memory alone: no function, no global (the stack
#      pointer of a shadow stack in memory would be one), no table;
#   3. it has no data, global, table, element or start section, and no
#      relocations, which code that refers to anything outside itself needs;
#   4. the code calls nothing and stores nothing: no call, no indirect call,
#      no store, no bulk memory or atomic operation, and no access to a
#      global;
#   5. it carries one identification string, in the custom section
#      qv_ident, which no engine loads, with the fields git gives for the
#      source file.
# Debug information (-g) is not loaded, as in ELF: its custom sections
# (.debug_*), their relocations and section symbols pass, and so do the
# import and the symbol of the stack pointer, which it names as each
# function's frame base; the code itself must never use it (3. and 4.).
# If a LINKED module is given too (the library alone, linked to be run by the
# byte-level read check), it must export exactly the two functions and import
# only the memory.
#
#   check_wasm_object.sh WASM_OBJDUMP OBJECT SOURCE [LINKED]
set -u
objdump=$1 obj=$2 src=$3 linked=${4:-}
failed=0
. "$(dirname "$0")/../helpers.sh"
non_white=velkns_qv_find_non_white
white=velkns_qv_find_white

details=$("$objdump" -x "$obj") || { echo "FAIL: $objdump cannot read $obj"; exit 1; }
headers=$("$objdump" -h "$obj") || exit 1
echo "checking $obj (wasm)"

# The lines of one part of the details: "Import[1]:" up to the next part.
part() { printf '%s\n' "$details" | awk -v p="$1" '/^[A-Z][A-Za-z]*(\[[0-9]+\])?:$/ { on = ($0 ~ "^" p "(\\[|:)") ; next } on'; }

# 1. Symbols.
symbols=$(printf '%s\n' "$details" | sed -n 's/^   - [0-9]*: //p' | sort)
debug=0
printf '%s\n' "$headers" | grep -q '^ *Custom .*"\.debug_info"$' && debug=1
bad=$(printf '%s\n' "$symbols" | awk -v a="$non_white" -v b="$white" -v debug="$debug" '
  NF == 0 { next }
  $1 == "F" && ($2 == "<" a ">" || $2 == "<" b ">") && $0 ~ /binding=global/ && $0 !~ /undefined/ { seen[$2]++; next }
  $1 == "S" && $2 ~ /^<\.debug_[a-z_]+>$/ && $0 ~ /binding=local/ { next }
  $1 == "G" && $2 == "<env.__stack_pointer>" && $0 ~ /undefined/ && debug { next }
  { print }
  END { if (seen["<" a ">"] != 1 || seen["<" b ">"] != 1) print "the two functions are not each defined once" }')
[ -z "$bad" ] || flag "symbols other than the two functions:
$bad"

# 2. Imports.
imports=$(part Import | sed 's/^ *- //')
if [ "$debug" -eq 1 ]; then
  imports=$(printf '%s\n' "$imports" | grep -v -x 'global\[0\] i32 mutable=1 <- env.__stack_pointer')
fi
case $imports in
  "memory[0] pages: initial="*" <- env.__linear_memory") ;;
  *) flag "imports other than the linear memory:
$imports" ;;
esac

# 3. Sections.
bad=$(printf '%s\n' "$headers" | awk '
  $2 == "start=" || $1 == "" { next }
  $1 == "Type" || $1 == "Import" || $1 == "Function" || $1 == "Code" { next }
  $1 == "Custom" && ($NF == "\"linking\"" || $NF == "\"producers\"" || $NF == "\"target_features\"" || $NF == "\"name\"") { next }
  $1 == "Custom" && $NF == "\"qv_ident\"" { next }
  $1 == "Custom" && $NF ~ /^"(reloc\.)?\.debug_[a-z_]+"$/ { next }
  $2 ~ /^start=/ { print }')
[ -z "$bad" ] || flag "sections other than types, the memory import, functions, code and notes:
$bad"

# 4. Instructions.
code=$("$objdump" -d "$obj") || flag "$objdump cannot disassemble $obj"
bad=$(printf '%s\n' "$code" | sed -n 's/^ *[0-9a-f]*: [0-9a-f ]*| *//p' |
  grep -E '^(call|call_indirect|return_call|return_call_indirect|global\.(get|set)|table\.|memory\.(grow|fill|copy|init)|data\.drop|[if](32|64)\.store|[a-z0-9]+\.atomic)([ .]|$)')
[ -z "$bad" ] || flag "the code calls, stores or uses state outside itself:
$bad"
[ -n "$(printf '%s\n' "$code" | grep -E '\| +i32\.load8_u')" ] || flag "no byte loads: is this the library?"

# 5. The identification string, the one the generator gives for the source
# now.
[ "$(printf '%s\n' "$headers" | grep -c '^ *Custom .*"qv_ident"$')" -eq 1 ] || flag "no custom section qv_ident"
ids=$(LC_ALL=C grep -a -o '\$Id: [^$]* \$' "$obj")
[ "$(printf '%s\n' "$ids" | grep -c '\$Id: ')" -eq 1 ] || flag "not one identification string: $ids"
want=$(sh "$(dirname "$0")/expected_ident.sh" "$src") || flag "the generator failed"
[ "$ids" = "$want" ] || flag "identification string is
  $ids
not
  $want"

# The module the byte-level check runs: the two exports, the memory import.
if [ -n "$linked" ]; then
  details=$("$objdump" -x "$linked") || { echo "FAIL: $objdump cannot read $linked"; exit 1; }
  exports=$(part Export | sed -n 's/^ *- func\[[0-9]*\] <[^>]*> -> "\(.*\)"$/\1/p' | sort)
  others=$(part Export | grep -v -E '^ *- func\[[0-9]*\] ')
  [ "$exports" = "$(printf '%s\n%s' "$non_white" "$white")" ] && [ -z "$others" ] ||
    flag "$linked exports
$(part Export)"
  imports=$(part Import | sed 's/^ *- //')
  case $imports in
    "memory[0] pages: initial="*" <- env.memory") ;;
    *) flag "$linked imports other than the memory:
$imports" ;;
  esac
fi

[ "$failed" -eq 0 ] && echo "object checks passed: $obj"
exit "$failed"
