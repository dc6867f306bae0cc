# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Reads the log of one `cmake --workflow` run and prints
#   TOTAL FAILED;PROBLEM
# the tests run and failed over its test steps, and PROBLEM empty when each
# test step ended with ctest's own summary and that summary agrees with the
# step's result lines.
#
# A test step that died (killed by a signal or a resource limit) prints no
# summary, and cmake --workflow still exits 0 after it.  A test's output,
# which ctest shows after a failing test's result line, may itself hold a
# line shaped like a summary (a nested build's, or one printed on purpose),
# so only a summary after the last of the step's result lines counts, the
# last one there; a step that shows fewer result lines than it announced
# died before its summary.  ctest numbers its result lines "K/N Test #I: ..." in the
# order the tests end, N being the count it set out to run: the step must
# show all N, in order, and its summary must count the same tests (N less
# the disabled ones) and the same failures as those lines.
function problem_of(step, text) {
  problem = problem sep "test step " step " " text
  sep = ", "
}
function close_step() {
  if (open == "") return
  if (summary_total == "") {
    problem_of(open, "died without its summary")
  } else {
    total += summary_total
    failed += summary_failed
    if (summary_total != announced - disabled)
      problem_of(open, "summary counts " summary_total " tests of " announced - disabled)
    else if (summary_failed != failures)
      problem_of(open, "summary counts " summary_failed " failures, its results " failures)
  }
  if (disorder)
    problem_of(open, "has result lines out of order")
  open = ""
}
/^Executing workflow step [0-9]+ of [0-9]+: / {
  close_step()
  if ($0 ~ /: test preset /) {
    open = $NF; steps++
    announced = ""; results = 0; failures = 0; disabled = 0; disorder = 0
    summary_total = ""; summary_failed = ""
  }
  next
}
open != "" && /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  split($1, k, "/")
  if (announced == "") announced = k[2]
  if (k[2] != announced || k[1] != results + 1) disorder = 1
  results++
  if ($0 ~ /\*\*\*Not Run \(Disabled\)/) disabled++
  else if ($0 ~ /\*\*\*/ && $0 !~ /\*\*\*Skipped/) failures++
  summary_total = ""; summary_failed = ""
  next
}
open != "" && results == announced && /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$/ {
  summary_failed = $4; summary_total = $NF
  next
}
END {
  close_step()
  if (steps == 0) problem = problem sep "no test step ran"
  printf "%d %d;%s\n", total, failed, problem
}
