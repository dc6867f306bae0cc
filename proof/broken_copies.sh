#!/bin/bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The proof must fail on a broken copy of the source: each edit below breaks
# one function, and the copy it makes must leave some goal unproved.
#
#   broken_copies.sh SOURCE HARNESS WORK_DIR FRAMA_C ARGS...
#
# Each copy sits in a directory of its own beside a copy of the harness,
# whose #include "qv_strutils.c" then finds the broken copy first; only the
# function that the edit breaks is proved.
set -uo pipefail
src=$1 harness=$2 work=$3
shift 3
status=0 n=0
while IFS='|' read -r fn what edit; do
  n=$((n + 1))
  dir=$work/$n
  mkdir -p "$dir"
  sed -e "$edit" "$src" >"$dir/qv_strutils.c"
  cp "$harness" "$dir/"
  if cmp -s "$src" "$dir/qv_strutils.c"; then
    echo "FAIL: the edit for '$what' changed nothing"; status=1; continue
  fi
  (cd "$dir" && "$@" -wp-fct "$fn" "$dir/$(basename "$harness")" >"$dir/wp.log" 2>&1)
  summary=$(grep -E '^\[wp\] Proved goals: +[0-9]+ / [0-9]+$' "$dir/wp.log")
  read -r proved total < <(sed -E 's,.*: +([0-9]+) / ([0-9]+)$,\1 \2,' <<<"$summary")
  if [ -z "$summary" ]; then
    echo "FAIL: no 'Proved goals' line with $what (see $dir/wp.log)"; status=1
  elif [ "$proved" -lt "$total" ]; then
    echo "ok: not proved with $what: $proved of $total goals of $fn"
  else
    echo "FAIL: proved with $what"; status=1
  fi
done <<'EDITS'
velkns_qv_find_non_white|line feed taken for a blank (a wrong bit in the mask)|s/0x800001U/0x800003U/
velkns_qv_find_non_white|the tab not taken for a blank (a bit missing from the mask)|s/0x800001U/0x800000U/
velkns_qv_find_non_white|a stride of five bytes a round of four|s/p += 4/p += 5/
velkns_qv_find_white|find_white not stopping at the zero byte|s/QV_RARELY(p\[i\] == '\\0')/0/
EDITS
exit "$status"
