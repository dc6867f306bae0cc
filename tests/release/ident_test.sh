#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Builds the library alone from a copy of the sources and follows its
# identification string: "unknown" fields outside a git checkout, the fields
# a release tarball carries when there is one (Mod once the file differs from
# it), the commit's fields once committed, Mod after an edit, staged or not,
# and a new revision after a commit, each picked up by a plain rebuild with no
# reconfigure; an author whose e-mail holds quotes, backslashes, two @ and
# the like; a rebuild with nothing changed that compiles nothing; in shallow
# clones, the true last change where the clone holds it and "unknown" where
# it does not; and which repository git may answer for: the release's
# fields, or "unknown", for a release committed into another project's
# repository, and git's fields for the project's own repository inside
# another project, as a submodule and as a FetchContent checkout.
#
#   ident_test.sh CMAKE SOURCE_DIR WORK_DIR CXX READELF
set -eu
cmake=$1 src=$2 work=$3 cxx=$4 readelf=$5

rm -rf "$work"
mkdir -p "$work/tree"
cp -R "$src/CMakeLists.txt" "$src/LICENSE" "$src/cmake" "$src/packaging" "$src/man" "$src/src" "$work/tree/"
rm -f "$work/tree/cmake/qv_ident_fields.txt"
# Keep git from finding a checkout above the copy.
GIT_CEILING_DIRECTORIES=$work
export GIT_CEILING_DIRECTORIES
# Far from UTC, so that a date or time left in local time shows.
TZ=QVT-9
export TZ

ident() { # BUILD_DIR
  "$cmake" --build "$1" >/dev/null
  obj=$(find "$1" -name 'qv_strutils.cpp.o' | head -n 1)
  "$readelf" -p .comment "$obj" | grep -o '\$Id: .* \$'
}
expect() { # WANT WHAT [BUILD_DIR]
  got=$(ident "${3:-$work/build}")
  if [ "$got" != "$1" ]; then
    echo "FAIL ($2): got '$got', expected '$1'"
    exit 1
  fi
  echo "ok ($2): $got"
}
# The string that a tree's own generator gives for its source, as its
# build's first step does.
generated() { # WANT WHAT TREE
  "$cmake" -DSOURCE="$3/src/qv_strutils.cpp" -DOUTPUT="$work/generated.h" -P "$3/cmake/qv_ident.cmake"
  got=$(sed -n 's/^#define QV_STRUTILS_IDENT "\(.*\)"$/\1/p' "$work/generated.h")
  if [ "$got" != "$1" ]; then
    echo "FAIL ($2): got '$got', expected '$1'"
    exit 1
  fi
  echo "ok ($2): $got"
}
# A build with the string unchanged leaves the header, and so the object and
# the library, as they were.
unchanged() { # WHAT
  touch "$work/before"
  "$cmake" --build "$work/build" >/dev/null
  rebuilt=$(find "$work/build" -newer "$work/before" \( -name ident.h -o -name 'qv_strutils.cpp.o' \
    -o -name 'libqv_strutils.*' \))
  if [ -n "$rebuilt" ]; then
    echo "FAIL ($1): a build with nothing changed wrote" $rebuilt
    exit 1
  fi
  echo "ok ($1): a second build wrote nothing"
}
configure() { # SOURCE BUILD
  "$cmake" -S "$1" -B "$2" -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=Release >/dev/null
}
commit() { # DATE NAME EMAIL GIT_COMMIT_ARGS...
  date=$1 who=$2 email=$3
  shift 3
  GIT_AUTHOR_DATE=$date GIT_AUTHOR_NAME=$who GIT_AUTHOR_EMAIL=$email \
    GIT_COMMITTER_DATE=$date GIT_COMMITTER_NAME=$who GIT_COMMITTER_EMAIL=$email git commit -q "$@"
}

configure "$work/tree" "$work/build"
expect '$Id: qv_strutils.cpp unknown unknown unknown unknown unknown $' "no git checkout"

# The fields a release tarball carries, for the file as it holds it.
cp "$work/tree/src/qv_strutils.cpp" "$work/pristine.cpp"
sum=$("$cmake" -E sha256sum "$work/tree/src/qv_strutils.cpp" | cut -d ' ' -f 1)
echo "qv_strutils.cpp 0123abc 1999/12/31 23:59:58 rel.ease $sum" > "$work/tree/cmake/qv_ident_fields.txt"
expect '$Id: qv_strutils.cpp 0123abc 1999/12/31 23:59:58 rel.ease Exp $' "release fields"
echo '// an edit' >> "$work/tree/src/qv_strutils.cpp"
expect '$Id: qv_strutils.cpp 0123abc 1999/12/31 23:59:58 rel.ease Mod $' "release fields, edited"
cp "$work/pristine.cpp" "$work/tree/src/qv_strutils.cpp"

# A release committed into another project's repository, as a packaging
# repository imports it: git would answer with that project's commit and
# author, so the release's fields hold, and without them "unknown".
mkdir -p "$work/host/vendor"
cp -R "$work/tree" "$work/host/vendor/qv_strutils"
git -C "$work/host" init -q
git -C "$work/host" add -A
(cd "$work/host" && commit '2005-06-07T08:09:10Z' Host host@example.org -m import)
generated '$Id: qv_strutils.cpp 0123abc 1999/12/31 23:59:58 rel.ease Exp $' "release in another repository" \
  "$work/host/vendor/qv_strutils"
rm "$work/host/vendor/qv_strutils/cmake/qv_ident_fields.txt"
generated '$Id: qv_strutils.cpp unknown unknown unknown unknown unknown $' \
  "release in another repository, without its fields" "$work/host/vendor/qv_strutils"

# Once git tracks the file, git's fields win over the release fields.
cd "$work/tree"
git init -q
git add -A
commit '2001-02-04T01:05:06+02:00' Jo jo.smith@example.org -m first
rev=$(git log -1 --format=%h)
expect "\$Id: qv_strutils.cpp $rev 2001/02/03 23:05:06 jo.smith Exp \$" "committed"
unchanged "committed"

echo '// an edit' >> src/qv_strutils.cpp
expect "\$Id: qv_strutils.cpp $rev 2001/02/03 23:05:06 jo.smith Mod \$" "edited"
# The state compares the working file with HEAD, whatever the index holds.
git add src/qv_strutils.cpp
expect "\$Id: qv_strutils.cpp $rev 2001/02/03 23:05:06 jo.smith Mod \$" "edit staged"
cp "$work/pristine.cpp" src/qv_strutils.cpp
expect "\$Id: qv_strutils.cpp $rev 2001/02/03 23:05:06 jo.smith Exp \$" "edit staged, working file as committed"
echo '// an edit' >> src/qv_strutils.cpp

# Whatever bytes the e-mail holds, the author is a plain word, from what
# precedes its first @.
commit '2002-03-04T05:06:07Z' Al 'a"l\x|y;z$@host@example.org' -am second
rev2=$(git log -1 --format=%h)
expect "\$Id: qv_strutils.cpp $rev2 2002/03/04 05:06:07 a_l_x_y_z_ Exp \$" "committed again"

# A commit that leaves the source alone leaves its string alone.
echo note > NOTES
git add NOTES
commit '2003-04-05T06:07:08Z' Al al@example.org -m third
expect "\$Id: qv_strutils.cpp $rev2 2002/03/04 05:06:07 a_l_x_y_z_ Exp \$" "other file committed"
unchanged "other file committed"

# A shallow clone that holds the last change of the file names it; one cut
# off after it cannot know it, and says so rather than name the cut.
git clone -q --depth 3 "file://$work/tree" "$work/deep"
configure "$work/deep" "$work/deep-build"
expect "\$Id: qv_strutils.cpp $rev2 2002/03/04 05:06:07 a_l_x_y_z_ Exp \$" "shallow clone holding the change" "$work/deep-build"
git clone -q --depth 1 "file://$work/tree" "$work/shallow"
configure "$work/shallow" "$work/shallow-build"
expect '$Id: qv_strutils.cpp unknown unknown unknown unknown Exp $' "shallow clone cut after the change" "$work/shallow-build"
echo '// an edit' >> "$work/shallow/src/qv_strutils.cpp"
expect '$Id: qv_strutils.cpp unknown unknown unknown unknown Mod $' "shallow clone, edited" "$work/shallow-build"

# The project's own repository inside another project's: a submodule, and
# the clone FetchContent makes in that project's build directory, built as
# that project's part.
git init -q "$work/super"
git -C "$work/super" -c protocol.file.allow=always submodule --quiet add "file://$work/tree" qv_strutils
(cd "$work/super" && commit '2004-05-06T07:08:09Z' Super super@example.org -m submodule)
generated "\$Id: qv_strutils.cpp $rev2 2002/03/04 05:06:07 a_l_x_y_z_ Exp \$" "submodule" "$work/super/qv_strutils"
mkdir "$work/fetching"
cat > "$work/fetching/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(fetching LANGUAGES CXX)
include(FetchContent)
FetchContent_Declare(qv_strutils GIT_REPOSITORY "file://$work/tree" GIT_TAG $(git rev-parse HEAD))
FetchContent_MakeAvailable(qv_strutils)
EOF
git -C "$work/fetching" init -q
git -C "$work/fetching" add -A
(cd "$work/fetching" && commit '2004-05-06T07:08:09Z' Fetch fetch@example.org -m fetching)
configure "$work/fetching" "$work/fetching/build"
expect "\$Id: qv_strutils.cpp $rev2 2002/03/04 05:06:07 a_l_x_y_z_ Exp \$" "FetchContent checkout" \
  "$work/fetching/build"
