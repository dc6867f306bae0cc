#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The version set in project() is the one everything else carries: the
# header's macros, the pkg-config file, the CMake package, the SONAME (of the
# ABI baseline, which abi_test.sh holds the built library to), qv_words
# --version, the manual pages and the top entry of NEWS.md; and a version tag
# on HEAD names it.  "-" stands for a part this build does not make.
#
#   version_test.sh VERSION SOURCE_DIR CMAKE CC BUILD_DIR QV_WORDS ABI_BASELINE
set -u
version=$1 src=$2 cmake=$3 cc=$4 build=$5 qv_words=$6 abi=$7
failed=0
. "$(dirname "$0")/../helpers.sh"
check() { # WHAT GOT: GOT must be the version
  if [ "$2" = "$version" ]; then echo "ok: $1 $2"; else flag "$1 is '$2', not $version"; fi
}
major=${version%%.*}
rest=${version#*.}
minor=${rest%%.*}
patch=${rest#*.}

# The header, as a preprocessor sees it.
got=$(printf '#include "qv_strutils.h"\n#if QV_STRUTILS_VERSION != %d * 10000 + %d * 100 + %d\n#error combined\n#endif\nversion QV_STRUTILS_VERSION_MAJOR QV_STRUTILS_VERSION_MINOR QV_STRUTILS_VERSION_PATCH\n' \
        "$major" "$minor" "$patch" | "$cc" -E -P -I "$src/src" -x c - | sed -n 's/^version //p' | tr ' ' .)
check "the header's macros" "$got"

if [ -f "$build/qv_strutils.pc" ]; then
  check "the pkg-config file" "$(sed -n 's/^Version: //p' "$build/qv_strutils.pc")"
fi
if [ -f "$build/qv_strutilsConfigVersion.cmake" ]; then
  # The package accepts its own major version from x.0 on, and no other.
  script=$(mktemp)
  trap 'rm -f "$script"' EXIT
  cat > "$script" <<CMAKE
string(REPLACE "." ";" parts "\${PACKAGE_FIND_VERSION}")
list(GET parts 0 PACKAGE_FIND_VERSION_MAJOR)
list(GET parts 1 PACKAGE_FIND_VERSION_MINOR)
include("$build/qv_strutilsConfigVersion.cmake")
message("\${PACKAGE_VERSION} \${PACKAGE_VERSION_COMPATIBLE}")
CMAKE
  for ask in "$major.0:TRUE" "$version:TRUE" "$((major + 1)).0:FALSE" "$((major - 1)).0:FALSE"; do
    got=$("$cmake" -DPACKAGE_FIND_VERSION="${ask%:*}" -P "$script" 2>&1)
    [ "$got" = "$version ${ask#*:}" ] || flag "the CMake package, asked for ${ask%:*}: '$got'"
  done
  echo "ok: the CMake package $version, SameMajorVersion"
fi

check "the SONAME in the ABI baseline" \
  "$(sed -n "s/.*soname='libqv_strutils\.so\.\([^']*\)'.*/\1/p" "$abi" | head -n 1).$minor.$patch"

if [ "$qv_words" != - ]; then
  check "qv_words --version" "$("$qv_words" --version | sed -n '1s/^qv_words (qv_strutils) //p')"
fi

for page in "$src"/man/*.[1-9] "$src"/tools/*/*.[1-9]; do
  check "$(basename "$page")" "$(sed -n 's/^\.Os qv_strutils //p' "$page")"
done
for part in MAJOR:"$major" MINOR:"$minor" PATCH:"$patch"; do
  grep -q "^\.Fd #define QV_STRUTILS_VERSION_${part%:*} ${part#*:}\$" "$src/man/qv_strutils.3" ||
    flag "qv_strutils.3 does not give QV_STRUTILS_VERSION_${part%:*} as ${part#*:}"
done

check "the top entry of NEWS.md" "$(sed -n 's/^## \([^ ]*\).*/\1/p' "$src/NEWS.md" | head -n 1)"

# A version tag on HEAD must be this version's.
if tags=$(git -C "$src" tag --points-at HEAD 'v[0-9]*' 2>/dev/null) && [ -n "$tags" ]; then
  for tag in $tags; do
    check "the tag on HEAD" "${tag#v}"
  done
fi

[ "$failed" -eq 0 ] && echo "versions agree: $version"
exit "$failed"
