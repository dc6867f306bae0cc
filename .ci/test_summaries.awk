# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Reads the log of one `cmake --workflow` run and prints
#   TOTAL FAILED;PROBLEMS
# the tests run and failed over its test steps, and PROBLEMS, "; " between
# them, empty when the run passes.  Given (awk -v)
#   names=FILE     the names of the tests the workflow must run, one a line
#                  (.ci/tests/WORKFLOW, made by .ci/list-tests);
#   skips=FILE     the skips CI accepts, "WORKFLOW TEST REASON" a line
#                  (.ci/skips); workflow=NAME, this workflow's name,
# the run passes only if every test listed ran and no other did, and no
# test failed, was disabled, or skipped unless its skip is listed.
#
# A test step that died (killed by a signal or a resource limit) prints no
# summary, and cmake --workflow still exits 0 after it.  ctest numbers its
# result lines "K/N Test #I: NAME ... STATUS" in the order the tests end, N
# being the count it set out to run, and shows a failing test's output after
# its result line.  That output may hold lines shaped like result lines or a
# summary (a nested ctest's, as dist_check shows when the tarball's tests
# fail, or lines printed on purpose): only the result line numbered K+1 of
# N after K, for a test not yet numbered, counts, and only a summary after
# the last of them, the last one there.  The failures such output shows are
# named with the test that showed them; a result-shaped line elsewhere is
# out of order.  A step must show
# all N result lines, and its summary must count the same tests (N less the
# disabled ones) and the same failures as those lines.
function problem_of(text) {
  problem = problem sep text
  sep = "; "
}
function step_problem(text) { problem_of("test step " open " " text) }
function close_step() {
  if (open == "") return
  if (summary_total == "") {
    step_problem("died without its summary")
    died = 1
  } else {
    total += summary_total
    failed += summary_failed
    if (summary_total != announced - disabled)
      step_problem("summary counts " summary_total " tests of " announced - disabled)
    else if (summary_failed != failures)
      step_problem("summary counts " summary_failed " failures, its results " failures)
  }
  if (disorder)
    step_problem("has result lines out of order")
  open = ""
}
# A list file's lines, less comments and blank lines, with at least `least`
# fields: the number read, -1 if the file cannot be read.
function read_list(file, least, entries,    line, n, status, f) {
  n = 0
  while ((status = (getline line < file)) > 0) {
    sub(/#.*/, "", line)
    if (split(line, f) >= least && least > 0) entries[++n] = line
  }
  close(file)
  return status < 0 ? -1 : n
}
function join(list, n,    i, s) {
  s = ""
  for (i = 1; i <= n; i++) s = s (i > 1 ? " " : "") list[i]
  return s
}
BEGIN {
  if (names != "") {
    if ((n_want = read_list(names, 1, want_lines)) < 0) problem_of("no list of test names " names)
    for (i = 1; i <= n_want; i++) { split(want_lines[i], f); want[f[1]] = 1; want_order[i] = f[1] }
  }
  # An entry with no reason is no entry.
  if (skips != "") {
    if ((n_skip = read_list(skips, 3, skip_lines)) < 0) problem_of("no list of skips " skips)
    for (i = 1; i <= n_skip; i++) { split(skip_lines[i], f); if (f[1] == workflow) skip_ok[f[2]] = 1 }
  }
}
# Before any test step, the first CMake error or compiler error says why
# none ran.
steps == 0 && grabbing && /^  / { t = $0; sub(/^ +/, "", t); early = early " " t; next }
steps == 0 { grabbing = 0 }
steps == 0 && early == "" && /^CMake Error/ {
  early = "configure:"
  if (sub(/^CMake Error: /, "")) early = early " " $0
  else grabbing = 1
  next
}
steps == 0 && early == "" && /: (fatal )?error: / { early = "build: " $0; next }
/^Executing workflow step [0-9]+ of [0-9]+: / {
  close_step()
  if ($0 ~ /: test preset /) {
    open = $NF; steps++
    announced = ""; results = 0; failures = 0; disabled = 0; disorder = 0; in_output = ""
    split("", numbered)
    summary_total = ""; summary_failed = ""
  }
  next
}
open != "" && /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
  split($1, k, "/")
  if (announced == "") announced = k[2]
  status = $0
  sub(/ +[0-9.]+ sec$/, "", status)
  status = index(status, "***") ? substr(status, index(status, "***") + 3) : "Passed"
  number = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#/, "", number); sub(/:.*/, "", number)
  if (k[2] != announced || k[1] != results + 1 || (number in numbered)) {
    # A failing test's output: note what failed in it, for the verdict.
    if (in_output != "") {
      if (status != "Passed" && status != "Skipped" && status != "Not Run (Disabled)") {
        name = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name); split(name, f, " ")
        nested[in_output] = nested[in_output] (nested[in_output] == "" ? "" : ", ") f[1] " (" status ")"
      }
    } else {
      disorder = 1
    }
    next
  }
  results++; numbered[number] = 1
  name = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name); split(name, f, " "); name = f[1]
  ran[name] = 1; ran_order[++n_ran] = name
  in_output = ""
  if (status == "Not Run (Disabled)") { disabled++; disabled_names[++n_disabled] = name }
  else if (status == "Skipped") { if (!(name in skip_ok)) skipped_names[++n_skipped] = name }
  else if (status != "Passed") {
    failures++; failed_names[++n_failed] = name; failed_status[n_failed] = status
    in_output = n_failed
  }
  summary_total = ""; summary_failed = ""
  next
}
open != "" && results == announced && /^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$/ {
  summary_failed = $4; summary_total = $NF
  next
}
END {
  close_step()
  if (steps == 0) problem_of((early == "" ? "" : early "; ") "no test step ran")
  if (n_failed) {
    s = ""
    for (i = 1; i <= n_failed; i++) {
      s = s (i > 1 ? ", " : "") failed_names[i] " (" failed_status[i] ")"
      if (i in nested) s = s ", and in its output " nested[i]
    }
    problem_of("failed: " s)
  }
  if (n_skipped) problem_of("skipped, with no entry in " (skips == "" ? "the list of skips" : skips) ": " join(skipped_names, n_skipped))
  if (n_disabled) problem_of("disabled: " join(disabled_names, n_disabled))
  # A step that died, or no step at all, leaves tests out: that is said.
  if (names != "" && n_want >= 0 && steps > 0) {
    n = 0
    for (i = 1; i <= n_want; i++) if (!died && !(want_order[i] in ran)) missing[++n] = want_order[i]
    if (n) problem_of("listed in " names " but not run: " join(missing, n))
    n = 0
    for (i = 1; i <= n_ran; i++)
      if (!(ran_order[i] in want) && !(ran_order[i] in extra)) extra[ran_order[i]] = ++n
    for (name in extra) extra_order[extra[name]] = name
    if (n) problem_of("run but not listed in " names ": " join(extra_order, n))
  }
  printf "%d %d;%s\n", total, failed, problem
}
