#!/bin/bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The proof must fail on a broken copy of the source: each edit below breaks
# one function on one machine model, and the copy it makes must leave some
# goal of that function unproved on that model.
#
#   broken_copies.sh SOURCE HARNESS MACHDEPS WORK_DIR FRAMA_C ARGS...
#
# Each copy sits in a directory of its own beside a copy of the harness,
# whose #include "qv_strutils.c" then finds the broken copy first, and a copy
# of MACHDEPS (qv_machdeps.ml), which -load-script compiles next to itself;
# only the function that the edit breaks is proved.  An edit that breaks the
# code on one model alone names that model: it shows that the model is the
# one it claims to be.
set -uo pipefail
src=$1 harness=$2 machdeps=$3 work=$4
shift 4
status=0 n=0
while IFS='|' read -r fn model what edit; do
  n=$((n + 1))
  dir=$work/$n
  mkdir -p "$dir"
  sed -e "$edit" "$src" >"$dir/qv_strutils.c"
  cp "$harness" "$machdeps" "$dir/"
  if cmp -s "$src" "$dir/qv_strutils.c"; then
    echo "FAIL: the edit for '$what' changed nothing"; status=1; continue
  fi
  (cd "$dir" && "$@" -load-script "$dir/$(basename "$machdeps")" -machdep "$model" -wp-fct "$fn" \
     "$dir/$(basename "$harness")" >"$dir/wp.log" 2>&1)
  summary=$(grep -E '^\[wp\] Proved goals: +[0-9]+ / [0-9]+$' "$dir/wp.log")
  read -r proved total < <(sed -E 's,.*: +([0-9]+) / ([0-9]+)$,\1 \2,' <<<"$summary")
  if [ -z "$summary" ]; then
    echo "FAIL: no 'Proved goals' line with $what (see $dir/wp.log)"; status=1
  elif [ "$proved" -lt "$total" ]; then
    echo "ok: not proved on $model with $what: $proved of $total goals of $fn"
  else
    echo "FAIL: proved on $model with $what"; status=1
  fi
done <<'EDITS'
velkns_qv_find_non_white|gcc_x86_64|line feed taken for a blank (a wrong bit in the mask)|s/0x800001U/0x800003U/
velkns_qv_find_non_white|gcc_x86_64|the tab not taken for a blank (a bit missing from the mask)|s/0x800001U/0x800000U/
velkns_qv_find_non_white|gcc_x86_64|a stride of five bytes a round of four|s/p += 4/p += 5/
velkns_qv_find_non_white|qv_avr|the mask taken as an unsigned int, 16 bits on the AVR|s/(0x800001U >> d)/((unsigned)0x800001U >> d)/
velkns_qv_find_white|gcc_x86_64|find_white not stopping at the zero byte|s/QV_RARELY(p\[i\] == '\\0')/0/
EDITS
exit "$status"
