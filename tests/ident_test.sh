#!/bin/sh
# Builds the library alone from a copy of the sources and follows its
# identification string: "unknown" fields outside a git checkout, the commit's
# fields once committed, Mod after an edit and a new revision after a commit,
# each picked up by a plain rebuild with no reconfigure.
#
#   ident_test.sh CMAKE SOURCE_DIR WORK_DIR CXX READELF
set -eu
cmake=$1 src=$2 work=$3 cxx=$4 readelf=$5

rm -rf "$work"
mkdir -p "$work/tree"
cp -R "$src/CMakeLists.txt" "$src/cmake" "$src/src" "$work/tree/"
# Keep git from finding a checkout above the copy.
GIT_CEILING_DIRECTORIES=$work
export GIT_CEILING_DIRECTORIES

ident() {
  "$cmake" --build "$work/build" >/dev/null
  obj=$(find "$work/build" -name 'qv_strutils.cpp.o' | head -n 1)
  "$readelf" -p .comment "$obj" | grep -o '\$Id: .* \$'
}
expect() {
  got=$(ident)
  if [ "$got" != "$1" ]; then
    echo "FAIL ($2): got '$got', expected '$1'"
    exit 1
  fi
  echo "ok ($2): $got"
}

"$cmake" -S "$work/tree" -B "$work/build" -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release >/dev/null
expect '$Id: qv_strutils.cpp unknown unknown unknown unknown unknown $' "no git checkout"

cd "$work/tree"
git init -q
git add -A
GIT_AUTHOR_DATE='2001-02-03T06:05:06+02:00' GIT_AUTHOR_NAME='Jo' \
  GIT_AUTHOR_EMAIL='jo.smith@example.org' GIT_COMMITTER_NAME='Jo' \
  GIT_COMMITTER_EMAIL='jo.smith@example.org' git commit -qm first
rev=$(git log -1 --format=%h)
expect "\$Id: qv_strutils.cpp $rev 2001/02/03 04:05:06 jo.smith Exp \$" "committed"

echo '// an edit' >> src/qv_strutils.cpp
expect "\$Id: qv_strutils.cpp $rev 2001/02/03 04:05:06 jo.smith Mod \$" "edited"

GIT_AUTHOR_DATE='2002-03-04T05:06:07Z' GIT_AUTHOR_NAME='Al' \
  GIT_AUTHOR_EMAIL='al@example.org' GIT_COMMITTER_NAME='Al' \
  GIT_COMMITTER_EMAIL='al@example.org' git commit -qam second
rev2=$(git log -1 --format=%h)
expect "\$Id: qv_strutils.cpp $rev2 2002/03/04 05:06:07 al Exp \$" "committed again"

# A commit that leaves the source alone leaves its string alone.
echo note > NOTES
git add NOTES
GIT_AUTHOR_NAME='Al' GIT_AUTHOR_EMAIL='al@example.org' GIT_COMMITTER_NAME='Al' \
  GIT_COMMITTER_EMAIL='al@example.org' git commit -qm third
expect "\$Id: qv_strutils.cpp $rev2 2002/03/04 05:06:07 al Exp \$" "other file committed"
