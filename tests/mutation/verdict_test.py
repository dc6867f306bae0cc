#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
"""Holds mutate.py to its rules on made-up outcomes, equivalents files and
assembly: each rule must give exactly the failures it exists for."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mutate  # noqa: E402

F = "velkns_qv_find_white"
FAILED = []


def expect(case, got, want):
    if got != want:
        FAILED.append("%s:\n  got  %r\n  want %r" % (case, got, want))


def equivalents(text):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text)
    try:
        return mutate.read_equivalents(f.name), f.name
    finally:
        os.unlink(f.name)


HEADER = "# the file's own header\n\n"

# The judgement of one target's outcomes against the list.  Branch 1 has
# its never-taken mutant survive, branch 2 both killed, branch 3 both
# surviving.
OUTCOMES = {
    ("release", F, 1): ("jbe .L5", {"never": None, "always": "contract"}),
    ("release", F, 2): ("ja .L6", {"never": "contract", "always": "exact_read"}),
}
DEAD = {("release", F, 3): ("je .L7", {"never": None, "always": None})}
KEY = "t release " + F
JUDGE_CASES = [
    ("a survivor listed", OUTCOMES, KEY + " never 1\n", []),
    ("a survivor not listed", OUTCOMES, "",
     ["survives, not listed: %s never 1   (jbe .L5)" % KEY]),
    ("a listed mutant killed by the contract test", OUTCOMES, KEY + " never 1\n" + KEY + " always 1\n",
     ["L:2: listed, but killed: t release %s always 1   (jbe .L5)" % F]),
    ("a listed mutant killed by the exact-read check", OUTCOMES, KEY + " never 1 2\n" + KEY + " always 2\n",
     ["L:1: listed, but killed: t release %s never 2   (ja .L6)" % F,
      "L:2: listed, but killed: t release %s always 2   (ja .L6)" % F]),
    ("a listed mutant that does not exist", OUTCOMES, KEY + " never 1 9\n",
     ["L:1: listed, but no such mutant: t release %s never 9" % F]),
    ("a listed mutant of an object not mutated", OUTCOMES, KEY + " never 1\nt debug " + F + " never 1\n",
     ["L:2: listed for an object this test does not mutate: t debug %s never 1" % F]),
    ("another target's mutants", OUTCOMES, KEY + " never 1\nu release " + F + " never 5\n", []),
    ("dead code, listed", {**OUTCOMES, **DEAD}, KEY + " never 1 3\n" + KEY + " always 3\n",
     ["dead code: t release %s branch 3 (je .L7) makes no difference either way" % F]),
    ("dead code, not listed", {**OUTCOMES, **DEAD}, KEY + " never 1\n",
     ["survives, not listed: %s never 3   (je .L7)" % KEY,
      "survives, not listed: %s always 3   (je .L7)" % KEY,
      "dead code: t release %s branch 3 (je .L7) makes no difference either way" % F]),
]
for case, outcomes, entries, want in JUDGE_CASES:
    (listed, problems), _ = equivalents(HEADER + ("# a reason\n" + entries if entries else ""))
    expect(case + " (file)", problems, [])
    # The line numbers counted from the first entry.
    listed = {key: line - 3 for key, line in listed.items()}
    failures, _ = mutate.judge("t", ["release"], outcomes, listed, "L")
    expect(case, failures, want)

# The equivalents file's own rules.
FILE_CASES = [
    ("a good file", HEADER + "# why\n" + KEY + " never 1 2\n", []),
    ("mutants with no reason", HEADER + KEY + " never 1\n", ["P:3: mutants with no reason"]),
    ("a reason with no mutants", HEADER + "# why\n" + KEY + " never 1\n\n# why not\n",
     ["P:6: a reason with no mutants"]),
    ("a reason after its mutants", HEADER + "# why\n" + KEY + " never 1\n# more\n",
     ["P:5: a reason after the mutants it should explain"]),
    ("a mutant listed twice", HEADER + "# why\n" + KEY + " never 1\n" + KEY + " never 3 1\n",
     ["P:5: listed twice: t release %s never 1" % F]),
    ("neither never nor always", HEADER + "# why\n" + KEY + " sometimes 1\n",
     ["P:4: not TARGET OBJECT FUNCTION never|always BRANCH...: %s sometimes 1" % KEY,
      "P:3: a reason with no mutants"]),
    ("no branch number", HEADER + "# why\n" + KEY + " never\n",
     ["P:4: not TARGET OBJECT FUNCTION never|always BRANCH...: %s never" % KEY,
      "P:3: a reason with no mutants"]),
]
for case, text, want in FILE_CASES:
    (_, problems), path = equivalents(text)
    expect(case, [p.replace(path, "P") for p in problems], want)


# Each processor's branch rules on a function with one conditional branch
# among unconditional ones, and a branch they must refuse.
def function(body):
    lines = ["velkns_qv_find_non_white:", "\tret", "\t.size\tvelkns_qv_find_non_white, .-velkns_qv_find_non_white",
             F + ":"] + ["\t" + line for line in body] + ["\t.size\t%s, .-%s" % (F, F)]
    return lines


BRANCH_CASES = [
    ("x86_64", ["cmpb\t$32, %al", "jbe\t.L5", "jmp\t.L6", "ret"], ("jbe\t.L5", "\tjmp\t.L5")),
    ("aarch64", ["cbz\tw1, .L5", "b\t.L6", "bl\tx", "ret"], ("cbz\tw1, .L5", "\tb\t.L5")),
    ("aarch64", ["tbnz\tx1, 0, .L5", "br\tx3"], ("tbnz\tx1, 0, .L5", "\tb\t.L5")),
    ("arm", ["cmp\tr3, #32", "bls\t.L5", "b\t.L6", "bx\tlr"], ("bls\t.L5", "\tb\t.L5")),
    ("riscv64", ["bleu\ta4,a5,.L5", "j\t.L6", "ret"], ("bleu\ta4,a5,.L5", "\tj\t.L5")),
    ("s390x", ["jle\t.L5", "j\t.L6", "br\t%r14"], ("jle\t.L5", "\tj\t.L5")),
    ("s390x", ["bhr\t%r14", "j\t.L6"], ("bhr\t%r14", "\tbr\t%r14")),
    ("s390x", ["clijh\t%r1,32,.L5", "jg\t.L6"], ("clijh\t%r1,32,.L5", "\tjg\t.L5")),
    ("mips", ["bne\t$2,$0,$L5", "nop", "b\t$L6", "jr\t$31"], ("bne\t$2,$0,$L5", "\tb\t$L5")),
    ("ppc64", ["ble 0,.L5", "b .L6", "blr"], ("ble 0,.L5", "\tb\t.L5")),
    ("ppc64", ["bgtlr 0", "blr"], ("bgtlr 0", "\tblr")),
    ("ppc64", ["bne- 7,.L5", "blr"], ("bne- 7,.L5", "\tb\t.L5")),
]
for arch, body, want in BRANCH_CASES:
    found = mutate.find_branches(function(body), arch)
    expect("%s %s" % (arch, want[0]), [(f, n, text, always) for f, n, _, text, always in found],
           [(F, 1, want[0], want[1])])

REFUSED = [
    ("x86_64", ["jrcxz\t.L5"], "unknown branch jrcxz"),
    ("aarch64", ["braa\tx1, x2"], "unknown branch braa"),
    ("arm", ["bxhi\tlr"], "unknown branch bxhi"),
    ("arm", ["pophi\t{r4, pc}"], "conditional write of pc: pophi {r4, pc}"),
    ("arm", ["it\thi", "bhi\t.L5"], "a conditional branch inside an IT block: bhi\t.L5"),
    ("riscv64", ["bexti\ta0,a1,3"], "unknown branch bexti"),
    ("s390x", ["brct\t%r1,.L5"], "unknown branch brct"),
    ("mips", ["beql\t$2,$0,$L5"], "unknown branch beql"),
    ("ppc64", ["bdnz .L5"], "unknown branch bdnz"),
    ("ppc64", ["beql .L5"], "unknown branch beql"),
]
for arch, body, want in REFUSED:
    try:
        mutate.find_branches(function(body), arch)
        expect("%s refuses %s" % (arch, body[-1]), "no refusal", want)
    except mutate.Refusal as refusal:
        expect("%s refuses %s" % (arch, body[-1]), str(refusal), want)
try:
    mutate.find_branches(function(["ret"])[:-1], "x86_64")
    expect("a function with no end", "no refusal", "no end of " + F + " in the assembly")
except mutate.Refusal as refusal:
    expect("a function with no end", str(refusal), "no end of " + F + " in the assembly")

cases = len(JUDGE_CASES) + len(FILE_CASES) + len(BRANCH_CASES) + len(REFUSED) + 1
if FAILED:
    print("\n".join("FAIL: " + f for f in FAILED))
    sys.exit(1)
print("verdicts: %d cases as expected" % cases)
