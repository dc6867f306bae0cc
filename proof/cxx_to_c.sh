#!/bin/bash
# SPDX-License-Identifier: MIT
# Writes src/qv_strutils.cpp as the C that Frama-C reads, by three rewrites
# that change no meaning, and fails unless each finds exactly what it
# expects and nothing else of C++ is left, so that the proof can never be
# about other code than the library's:
#   - "static_cast<T>(x)" becomes "QV_STATIC_CAST(T, x)", which the harness
#     defines as "((T)(x))": for the scalar types cast here, the same
#     conversion;
#   - " noexcept" goes from the two definitions (C has no exceptions);
#   - the "#if defined(__ELF__)" block that embeds the identification string
#     in the object goes: it may hold only comments, the include of its
#     header (which exists only in a build tree), #elif branches and
#     top-level asm statements that place QV_STRUTILS_IDENT in a section, so
#     it emits no code of the two functions.
# Dropped lines are left empty and a #line directive names the source file,
# so Frama-C's messages point at the real lines of src/qv_strutils.cpp.
#
#   cxx_to_c.sh SOURCE OUTPUT
set -euo pipefail
src=$1 out=$2

fail() {
  echo "cxx_to_c.sh: $src: $*" >&2
  echo "cxx_to_c.sh: the source no longer has the shape proof/cxx_to_c.sh expects;" \
       "update the script (and the proof) to the new source" >&2
  exit 1
}

mapfile -t lines <"$src"
result=()
definitions=0 ident_blocks=0 in_ident=0 ident_include=0 ident_asm=0
for line in "${lines[@]}"; do
  if [ "$in_ident" -eq 1 ]; then
    case $line in
      '#include "qv_strutils_ident.h"') ident_include=$((ident_include + 1)) ;;
      'asm("'*'" QV_STRUTILS_IDENT "'*'");') ident_asm=$((ident_asm + 1)) ;;
      '#elif defined('*) ;;
      '#endif') in_ident=0 ;;
      '//'*) ;;
      *) fail "unexpected line in the identification block: $line" ;;
    esac
    line=''
  else
    case $line in
      '#if defined(__ELF__)')
        in_ident=1 ident_blocks=$((ident_blocks + 1)) line='' ;;
      'const char *velkns_qv_find_non_white(const char *p) noexcept' | \
      'const char *velkns_qv_find_white(const char *p) noexcept')
        definitions=$((definitions + 1)) line=${line% noexcept} ;;
    esac
  fi
  result+=("$line")
done

[ "$in_ident" -eq 0 ] || fail "the identification block has no #endif"
[ "$ident_blocks" -eq 1 ] && [ "$ident_include" -ge 1 ] && [ "$ident_asm" -ge 1 ] ||
  fail "expected one identification block with its #include and its asm statements"
[ "$definitions" -eq 2 ] || fail "expected the two definitions, each as 'const char *NAME(const char *p) noexcept'"

cast='static_cast<\([A-Za-z_][A-Za-z_ ]*\)>('
body=$(printf '%s\n' "${result[@]}" | sed "s/$cast/QV_STATIC_CAST(\\1, /g")

# What is left must be plain C: no C++ keyword or operator outside comments,
# and nothing whose meaning differs between the two languages (sizeof of a
# character literal, auto, bool).
code=$(sed -e 's,//.*,,' <<<"$body" | tr '\n' '\v' |
       sed -e 's,/\*\([^*]\|\*\+[^*/]\)*\*\+/,,g' | tr '\v' '\n')
cxx_words='static_cast|reinterpret_cast|const_cast|dynamic_cast|noexcept|nullptr|constexpr|'
cxx_words+='namespace|using|template|typename|class|operator|new|delete|throw|try|catch|'
cxx_words+='auto|decltype|sizeof|alignof|bool|true|false|asm|__asm__|extern'
if left=$(grep -n -E -w "$cxx_words" <<<"$code") || left=$(grep -n -F '::' <<<"$code"); then
  fail "C++ left after the rewrite:"$'\n'"$left"
fi
printf '#line 1 "%s"\n%s\n' "$src" "$body" >"$out"
