/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* Must NOT be proved: if it were, the logic that the contracts use would be
 * contradictory, and every goal of the proof would hold for no reason.  WP
 * hands a lemma only the axioms of the symbols it names, so a bare
 * "lemma \false" would never see them: this one names every symbol of the
 * contracts, under a hypothesis that holds for the empty string. */
#include "qv_strutils.h"
#include "qv_strutils_contract.h"

/*@ lemma qv_false{L}:
      \forall char *s;
        qv_blank_run(s, qv_blank_len(s)) && qv_word_run(s, qv_word_len(s)) ==> \false;
*/
