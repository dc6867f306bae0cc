# SPDX-License-Identifier: MIT
# Reads the log of one `cmake --workflow` run and prints
#   TOTAL FAILED;PROBLEM
# the tests run and failed over its test steps, and PROBLEM empty when each
# test step ended with ctest's summary line.  A test step that died (killed
# by a signal or a resource limit) prints no summary, and cmake --workflow
# still exits 0 after it: PROBLEM then names that step.
function close_step() {
  if (open != "") { problem = problem sep "test step " open " died without its summary"; sep = ", " }
  open = ""
}
/^Executing workflow step [0-9]+ of [0-9]+: / {
  close_step()
  if ($0 ~ /: test preset /) { open = $NF; steps++ }
  next
}
/^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+$/ && open != "" {
  failed += $4; total += $NF; open = ""
  next
}
END {
  close_step()
  if (steps == 0) problem = problem sep "no test step ran"
  printf "%d %d;%s\n", total, failed, problem
}
