#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Holds the tags of a lintian run to the list that explains them
# (packaging/debian_lintian.txt): each line of LOG, less lintian's level and package
# in front and the file it names in brackets at the end, must be one of the
# list's tags exactly.  A tag that holds an explained one (another section
# after it, say), or is only part of one, is not explained; nor is a line of
# any other shape.  Every explained tag must be one that LOG gives: one it no
# longer gives would stay in the list for ever.  Prints each line with its
# verdict, and a FAIL line for each explained tag that LOG does not give; the
# status is 1 if any line is not explained or any explained tag is not given.
#
#   lintian_tags.sh EXPLAINED LOG
set -u
for file in "$1" "$2"; do
  [ -r "$file" ] || { echo "lintian_tags.sh: cannot read '$file'"; exit 2; }
done
awk -v list="$1" '
  FILENAME == list {
    if (match($0, /^[^#][^:]*: /)) explained[substr($0, 1, RLENGTH - 2)] = 1
    next
  }
  {
    tag = $0
    sub(/^[A-Z]: [^:]+: /, "", tag)
    sub(/ \[[^]]*\]$/, "", tag)
    if (tag in explained) {
      print "explained: " $0
      given[tag] = 1
    } else {
      print "FAIL: lintian: " $0
      failed = 1
    }
  }
  END {
    for (tag in explained) if (!(tag in given)) { print "FAIL: lintian no longer gives " tag; failed = 1 }
    exit failed
  }' "$1" "$2"
