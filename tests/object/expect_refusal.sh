#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Runs a check on something it must refuse, and passes only when the check
# exits with status 1 and one line of what it says matches MESSAGE (an
# extended regular expression): a check that lets the fault through, or
# refuses it for another reason alone, fails.
#
#   expect_refusal.sh MESSAGE CHECK [ARGUMENT]...
set -u
message=$1
shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 1 ]; then
  echo "FAIL: the check exited with status $status, not 1"
  exit 1
fi
if ! printf '%s\n' "$output" | grep -E -q -e "$message"; then
  echo "FAIL: the check never said: $message"
  exit 1
fi
echo "refused, as it must be: $message"
