#!/bin/bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Runs Frama-C's WP plugin and judges its output, since frama-c exits 0
# whatever the provers say.
#
#   prove.sh all  LOG FRAMA_C ARGS...   every goal proved, smoke tests included,
#                                       and each function has its goals
#   prove.sh false LOG FRAMA_C ARGS...  the lemma qv_false (false_lemma.c) is
#                                       not proved
#
# The run is bounded by a prover step limit, not by time, so its result does
# not depend on the speed or load of the machine.
set -uo pipefail
mode=$1 log=$2
shift 2

"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
[ "$status" -eq 0 ] || { echo "prove.sh: frama-c failed with status $status"; exit 1; }

summary=$(grep -E '^\[wp\] Proved goals: +[0-9]+ / [0-9]+$' "$log")
[ -n "$summary" ] || { echo "prove.sh: no 'Proved goals' line in the output"; exit 1; }
read -r proved total < <(sed -E 's,.*: +([0-9]+) / ([0-9]+)$,\1 \2,' <<<"$summary")

case $mode in
  all)
    [ "$total" -gt 0 ] && [ "$proved" -eq "$total" ] ||
      { echo "prove.sh: FAILED: $proved of $total goals proved"; exit 1; }
    # A contract or an annotation that Frama-C dropped would leave nothing
    # to fail: each function must have had its goals.
    for fn in velkns_qv_find_non_white velkns_qv_find_white; do
      for goal in ensures_result_ends_run ensures_not_past_zero assigns loop_variant_decrease \
                  loop_invariant_preserved assert_rte_mem_access smoke_default_requires; do
        grep -q -E "(Goal|Smoke-test) typed_${fn}_(wp_)?${goal}" "$log" ||
          { echo "prove.sh: FAILED: no goal ${goal} for ${fn}"; exit 1; }
      done
    done
    echo "prove.sh: all $total goals proved" ;;
  false)
    # qv_false must not be proved, with the contracts' lemmas as hypotheses.
    grep -q -E '^\[wp\] .*Goal typed_lemma_qv_false( |$)' "$log" ||
      { echo "prove.sh: FAILED: no goal qv_false"; exit 1; }
    ! grep -q -E '^\[wp\] .*Goal typed_lemma_qv_false : Valid' "$log" ||
      { echo "prove.sh: FAILED: qv_false proved, so the contracts' logic is contradictory"; exit 1; }
    echo "prove.sh: qv_false not proved, as it must be" ;;
  *)
    echo "prove.sh: unknown mode $mode"; exit 2 ;;
esac
