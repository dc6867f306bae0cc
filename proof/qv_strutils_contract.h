/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/*
 * The contracts that Frama-C's WP plugin proves of the two functions in
 * src/qv_strutils.cpp, for a string of any length.
 *
 * A run is the stretch of bytes that a function passes over: blanks for
 * velkns_qv_find_non_white, word bytes (neither blank nor zero) for
 * velkns_qv_find_white.  qv_blank_run(s, n) says that the run at s is n
 * bytes long: the n bytes from s on belong to it, and s[n] stops it.
 *
 * qv_blank_len(s) and qv_word_len(s) name those lengths.  No axiom defines
 * them: each contract requires that its length is the real one, and holds
 * for whatever string gives it that length.  Every string that a caller may
 * pass has both runs, since its zero byte stops either one.  The contract
 * makes only the bytes from p to the stopping byte readable, and -wp-rte
 * turns every read into a goal, so a proof is also a proof that nothing
 * before p or past the stop is read.
 *
 * The loop invariants sit beside the loops, as comments in the source: each
 * says that p is still in the caller's string and not past the stopping
 * byte, which also bounds the loop variant.  They hold for any loop that
 * tests every byte before it moves past it, whatever its stride, so a new
 * loop shape keeps them; a test that WP cannot decide by itself, such as a
 * bit of a constant mask picked by the byte's value, needs a lemma here
 * that ties it to qv_blank or qv_word_byte (a lemma reaches a goal only
 * through the symbols it names), proved case by case with -wp-auto
 * wp:range.
 */

/*@ predicate qv_blank(char c) = c == ' ' || c == '\t';
    predicate qv_word_byte(char c) = c != ' ' && c != '\t' && c != '\0';

    predicate qv_blank_run{L}(char *s, integer n) =
      n >= 0 && !qv_blank(s[n]) &&
      \forall char *q; s <= q < s + n ==> qv_blank(*q);
    predicate qv_word_run{L}(char *s, integer n) =
      n >= 0 && !qv_word_byte(s[n]) &&
      \forall char *q; s <= q < s + n ==> qv_word_byte(*q);

    // find_non_white's loop in the terms of its code, where d is the
    // byte's value less 9 as an unsigned int: a byte below the tab or above
    // the space has d above 23, and from the tab to the space bit d of the
    // mask says "blank".  The three ranges cover char, signed or not, and
    // give -wp-auto wp:range the values to try.
    lemma qv_below_tab: \forall char x; -128 <= x <= 8 ==>
      !qv_blank(x) && (unsigned)((unsigned char)x - 9) > 23;
    lemma qv_blank_mask: \forall char x; 9 <= x <= 32 ==>
      (qv_blank(x) <==> ((unsigned)((unsigned char)x - 9) <= 23 &&
                         ((0x800001 >> (unsigned)((unsigned char)x - 9)) & 1) != 0));
    lemma qv_above_space: \forall char x; 33 <= x <= 255 ==>
      !qv_blank(x) && (unsigned)((unsigned char)x - 9) > 23;

    axiomatic QvRunLengths {
      logic integer qv_blank_len{L}(char *s) reads s[0 ..];
      logic integer qv_word_len{L}(char *s) reads s[0 ..];
    }
*/

/* The contracts go on plain redeclarations, which Frama-C merges with the
 * header's.  The result is cast only because Frama-C gives the result type
 * the header's function attributes, and will not compare it with a plain
 * pointer otherwise.  The functions claim no "\from" dependencies, which
 * WP would not check. */

/*@ requires qv_blank_run(p, qv_blank_len(p));
    requires \valid_read(p + (0 .. qv_blank_len(p)));
    assigns \nothing;
    ensures result_ends_run: (char const *)\result == p + qv_blank_len(p);
    ensures not_past_zero: \forall char *q; p <= q < (char const *)\result ==> *q != '\0';
*/
const char *velkns_qv_find_non_white(const char *p);

/*@ requires qv_word_run(p, qv_word_len(p));
    requires \valid_read(p + (0 .. qv_word_len(p)));
    assigns \nothing;
    ensures result_ends_run: (char const *)\result == p + qv_word_len(p);
    ensures not_past_zero: \forall char *q; p <= q < (char const *)\result ==> *q != '\0';
*/
const char *velkns_qv_find_white(const char *p);
