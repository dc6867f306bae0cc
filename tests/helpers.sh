# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The helpers the test scripts share.  A script in a folder of tests/ sources
# it as
#   . "$(dirname "$0")/../helpers.sh"
# (one sourced by such a script, as adopt.sh, finds it the same way).
#
#   fail MESSAGE...   says what failed and ends the script with status 1;
#   flag MESSAGE...   says what failed and goes on: the script sets failed=0
#                     first and ends with exit "$failed";
#   quiet COMMAND...  runs COMMAND with its output kept in $work/log, shown
#                     only if it fails, which then fails the script.
fail() { echo "FAIL: $*"; exit 1; }
flag() { echo "FAIL: $*"; failed=1; }
quiet() { "$@" >"$work/log" 2>&1 || { cat "$work/log"; fail "$*"; }; }
