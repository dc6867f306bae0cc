#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The manual pages: clean under mandoc's lint at warning level, the
# prototypes of qv_strutils(3) exactly those the header declares, and every
# option qv_words --help names listed in qv_words(1).
#
#   man_test.sh MANDOC SOURCE_DIR QV_WORDS      (QV_WORDS "-" when not built)
set -u
mandoc=$1 src=$2 qv_words=$3
failed=0
. "$(dirname "$0")/../helpers.sh"

for page in "$src"/man/*.[1-9] "$src"/tools/*/*.[1-9]; do
  lint=$("$mandoc" -Tlint -W warning "$page" 2>&1) || flag "mandoc -Tlint: $(basename "$page")"
  [ -z "$lint" ] || flag "mandoc -Tlint -W warning: $lint"
done

# "RESULT-TYPE NAME(PARAMETERS)" for each prototype, one per line, sorted.
page_prototypes() {
  awk '/^\.Ft / { type = substr($0, 5); next }
       /^\.Fn / && type != "" { name = $2; sub(/^\.Fn [^ ]+ /, ""); gsub(/"/, "");
                                t = type; if (t !~ /\*$/) t = t " ";
                                print t name "(" $0 ")"; type = "" }' "$src/man/qv_strutils.3" | sort -u
}
header_prototypes() {
  grep -v '^ *\(\*\|/\*\|//\)' "$src/src/qv_strutils.h" | grep '\*velkns_qv_find_[a-z_]*(' |
    sed -e 's/extern "C++"//; s/\<QV_STRUTILS_[A-Z_]*\>//g; s/\<inline\>//g; s/\<noexcept\>//g' \
        -e 's/[;{].*//; s/  */ /g; s/^ //; s/ $//' | sort -u
}
page=$(page_prototypes)
header=$(header_prototypes)
if [ -z "$header" ] || [ "$page" != "$header" ]; then
  flag "the prototypes of qv_strutils(3) are not the header's:
page:
$page
header:
$header"
else
  echo "ok: qv_strutils(3) has the header's $(echo "$header" | wc -l) prototypes"
fi

if [ "$qv_words" != - ]; then
  options=$("$qv_words" --help | grep -o -- '\(^\|[][ |]\)--\?[A-Za-z][-A-Za-z]*' | sed 's/^[][ |]//' | sort -u)
  [ -n "$options" ] || flag "qv_words --help names no option"
  for option in $options; do
    # .It Fl \-help documents --help, .It Fl x documents -x.
    entry=$(printf '%s' "${option#-}" | sed 's/^-/\\\\-/')
    grep -q "^\.It Fl $entry\( \|\$\)" "$src/tools/qv_words/qv_words.1" || flag "qv_words(1) does not list $option"
  done
  echo "ok: qv_words(1) lists" $options
fi

[ "$failed" -eq 0 ] && echo "manual pages checked"
exit "$failed"
