#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The release tarball: its name says which commit it holds (tried in a clone:
# untagged, tagged, after the tag, tagged with another version); the dist
# target makes the same bytes twice, with a checksum file that matches and an
# SPDX document that describes it (packaging/sbom_check.cmake, which must report each
# field made wrong, one at a time), with a namespace of its own for each
# tarball of one name; its entries are 0644 or 0755, none group- or
# world-writable; the tarball holds the licence, NEWS and the manual pages;
# unpacked where git sees no checkout, it builds and passes its tests
# (reuse_test among them, on the tarball's files), and its object carries
# the identification string of the checkout's object (Exp where the
# checkout's file is Mod: the tarball holds HEAD); committed into another
# project's repository, its generator gives that string still, and with a
# wrong revision in its fields the comparison must refuse it.
#
#   dist_check.sh CMAKE CTEST BUILD_DIR SOURCE_DIR VERSION WORK_DIR READELF OBJECT CMAKE_ARGS...
set -eu
cmake=$1 ctest=$2 build=$3 src=$4 version=$5 work=$6 readelf=$7 object=$8
shift 8
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/../helpers.sh"
# The tarball that the dist run logged in $work/log.
made() { sed -n 's/^-- \(.*[.]tar[.]gz\)$/\1/p' "$work/log"; }

# The name, in a clone of HEAD whose tags are ours to set.
clone=$work/clone
quiet git clone "$src" "$clone"
git -C "$clone" for-each-ref --format='delete %(refname)' refs/tags | git -C "$clone" update-ref --stdin
in_clone() {
  git -C "$clone" -c user.name=dist -c user.email=dist@example.invalid -c commit.gpgSign=false \
    -c tag.gpgSign=false "$@"
}
dist_in_clone() { # EXPECTED: the tarball's name, or "error:" and a pattern of the message
  rm -rf "$work/named"
  if "$cmake" -DSOURCE_DIR="$clone" -DOUTPUT_DIR="$work/named" -DPACKAGE=qv_strutils -DVERSION="$version" \
       -P "$src/packaging/qv_dist.cmake" > "$work/log" 2>&1; then
    case $1 in error:*) cat "$work/log"; fail "dist made a tarball where it must refuse" ;; esac
    [ "$(made)" = "$work/named/$1.tar.gz" ] || { cat "$work/log"; fail "the tarball is not $1.tar.gz"; }
    [ "$(tar tzf "$work/named/$1.tar.gz" | head -n 1)" = "$1/" ] || fail "$1.tar.gz does not unpack to $1/"
    grep -q "  $1[.]tar[.]gz\$" "$work/named/$1.tar.gz.sha256" || fail "the checksum file does not name $1.tar.gz"
  else
    case $1 in error:*) ;; *) cat "$work/log"; fail "dist failed" ;; esac
    tr '\n' ' ' < "$work/log" | tr -s ' ' | grep -q -- "${1#error:}" || { cat "$work/log"; fail "dist's message"; }
  fi
  echo "ok: $(in_clone describe --tags --always): $1"
}
dist_in_clone "qv_strutils-$version-untagged-g$(in_clone rev-parse --short=7 HEAD)"
in_clone tag -a -m "qv_strutils $version" "v$version"
dist_in_clone "qv_strutils-$version"
mv "$work/named" "$work/tagged"
in_clone commit -q --allow-empty -m "after the release"
dist_in_clone "qv_strutils-$version-1-g$(in_clone rev-parse --short=7 HEAD)"
in_clone tag v0.0.1
dist_in_clone "error:HEAD is tagged v0.0.1, but its version is $version"
# The release tag moved to the later commit: another tarball of the same name,
# whose SPDX document must have a namespace of its own.
in_clone tag -d v0.0.1 > /dev/null
in_clone tag -f -a -m "qv_strutils $version, again" "v$version" > /dev/null
dist_in_clone "qv_strutils-$version"
namespace() { sed -n 's/^ *"documentNamespace": "\(.*\)",$/\1/p' "$1/qv_strutils-$version.spdx.json"; }
! cmp -s "$work/tagged/qv_strutils-$version.tar.gz" "$work/named/qv_strutils-$version.tar.gz" ||
  fail "two commits gave the same qv_strutils-$version.tar.gz"
[ -n "$(namespace "$work/tagged")" ] && [ "$(namespace "$work/tagged")" != "$(namespace "$work/named")" ] ||
  fail "two tarballs named qv_strutils-$version.tar.gz have one SPDX namespace, $(namespace "$work/named")"
echo "ok: two tarballs of one name, two SPDX namespaces"

# The checkout's tarball.
quiet "$cmake" --build "$build" --target dist
tarball=$(made)
name=$(basename "$tarball" .tar.gz)
[ -f "$tarball" ] || { cat "$work/log"; fail "the dist target names no tarball it made"; }
mv "$tarball" "$work/first.tar.gz"
mv "$tarball.sha256" "$work/first.sha256"
mv "$build/$name.spdx.json" "$work/first.spdx.json"
quiet "$cmake" --build "$build" --target dist
cmp "$work/first.tar.gz" "$tarball" || fail "two runs of dist differ"
cmp "$work/first.sha256" "$tarball.sha256" || fail "two runs of dist give different checksum files"
cmp "$work/first.spdx.json" "$build/$name.spdx.json" || fail "two runs of dist give different SPDX documents"
sum=$("$cmake" -E sha256sum "$tarball")
[ "$sum" = "$(sed "s|  |  $build/|" "$tarball.sha256")" ] || fail "the checksum file does not match: $sum"
echo "ok: the same bytes twice, SHA-256 ${sum%% *}"

# The SPDX document: JSON (python3's parser too, where there is one), its
# fields, the tarball's checksum and the commit's time, in UTC.
sbom=$build/$name.spdx.json
if command -v python3 >/dev/null; then
  python3 -m json.tool "$sbom" > /dev/null || fail "$sbom is not JSON"
fi
created=$(TZ=UTC0 git -C "$src" show -s --format=%cd --date=format-local:%Y-%m-%dT%H:%M:%SZ HEAD)
check_sbom() { "$cmake" -DSBOM="$1" -DTARBALL="$tarball" -DCREATED="$created" -P "$src/packaging/sbom_check.cmake"; }
check_sbom "$sbom" || fail "the SPDX document"
# Each field that sbom_check.cmake holds, made wrong in turn, one at a time:
# the check must report exactly that fault (its "fault: " lines), and no other.
sha256=${sum%% *} id=SPDXRef-Package-qv-strutils supplier=$(sed -n 's/^ *"supplier": "\(.*\)",$/\1/p' "$sbom")
sbom_case() { # SED FAULT...
  sed "$1" "$sbom" > "$work/case.spdx.json"
  ! cmp -s "$sbom" "$work/case.spdx.json" || fail "sbom case '$1' changes nothing in the document"
  shift
  if check_sbom "$work/case.spdx.json" > "$work/log" 2>&1; then
    fail "sbom_check.cmake passed the document with: $*"
  fi
  printf '%s\n' "$@" > "$work/want"
  sed -n 's/^fault: //p' "$work/log" | diff "$work/want" - > "$work/diff" ||
    { cat "$work/log" "$work/diff"; fail "sbom_check.cmake did not report exactly: $*"; }
  cases=$((cases + 1))
}
cases=0
sbom_case 's/"SPDX-2.3"/"SPDX-2.2"/' "spdxVersion is 'SPDX-2.2', not 'SPDX-2.3'"
sbom_case 's/"CC0-1.0"/"MIT"/' "dataLicense is 'MIT', not 'CC0-1.0'"
sbom_case 's/"SPDXID": "SPDXRef-DOCUMENT"/"SPDXID": "SPDXRef-DOC"/' "SPDXID is 'SPDXRef-DOC', not 'SPDXRef-DOCUMENT'"
sbom_case "s/\"name\": \"$name\"/\"name\": \"$name-other\"/" "name is '$name-other', not '$name'"
sbom_case "s/\"created\": \"$created\"/\"created\": \"2000-01-01T00:00:00Z\"/" \
  "creationInfo.created is '2000-01-01T00:00:00Z', not '$created'"
sbom_case 's/"name": "qv_strutils"/"name": "qv-strutils"/' "packages.0.name is 'qv-strutils', not 'qv_strutils'"
sbom_case 's/"versionInfo": "/&0./' "packages.0.versionInfo is '0.${name#qv_strutils-}', not '${name#qv_strutils-}'"
sbom_case 's/"packageFileName": "/&0/' "packages.0.packageFileName is '0$name.tar.gz', not '$name.tar.gz'"
sbom_case 's/"licenseDeclared": "MIT"/"licenseDeclared": "0BSD"/' "packages.0.licenseDeclared is '0BSD', not 'MIT'"
sbom_case 's/"licenseConcluded": "MIT"/"licenseConcluded": "NOASSERTION"/' \
  "packages.0.licenseConcluded is 'NOASSERTION', not 'MIT'"
sbom_case 's/"filesAnalyzed": false/"filesAnalyzed": true/' "packages.0.filesAnalyzed is 'ON', not 'OFF'"
sbom_case 's/"filesAnalyzed": false/"filesAnalyzed": "false"/' "packages.0.filesAnalyzed is 'STRING', not 'BOOLEAN'" \
  "packages.0.filesAnalyzed is 'false', not 'OFF'"
sbom_case 's|"downloadLocation": "NOASSERTION"|"downloadLocation": "NONE"|' \
  "packages.0.downloadLocation is 'NONE', not 'NOASSERTION'"
sbom_case 's/"primaryPackagePurpose": "SOURCE"/"primaryPackagePurpose": "LIBRARY"/' \
  "packages.0.primaryPackagePurpose is 'LIBRARY', not 'SOURCE'"
sbom_case 's/"algorithm": "SHA256"/"algorithm": "SHA1"/' "packages.0.checksums.0.algorithm is 'SHA1', not 'SHA256'"
sbom_case 's/"checksumValue": "[0-9a-f]/&0/' \
  "packages.0.checksums.0.checksumValue is '$(echo "$sha256" | sed 's/^./&0/')', not '$sha256'"
sbom_case 's/^  }],$/  }, {"SPDXID": "SPDXRef-other", "name": "other"}],/' "it describes 2 packages, not one"
sbom_case "s/$id/SPDXRef-Package-qv_strutils/g" \
  "the package's SPDXID 'SPDXRef-Package-qv_strutils' is not SPDXRef- and letters, digits, . and -"
sbom_case 's/"urn:uuid:/"urn:other:/' \
  "the documentNamespace '$(sed -n 's/^ *"documentNamespace": "urn:uuid:\(.*\)",$/urn:other:\1/p' "$sbom")' is not a UUID's URN"
sbom_case 's/"creators": \[.*\]/"creators": []/' "creationInfo names no creator"
sbom_case 's/"supplier": "Organization: /"supplier": "Person: /' \
  "the supplier '$(echo "$supplier" | sed 's/^Organization: /Person: /')' is not an organisation"
sbom_case 's/"relationshipType": "DESCRIBES"/"relationshipType": "CONTAINS"/' \
  "no relationship says the document DESCRIBES $id"
sbom_case 's/"spdxElementId": "SPDXRef-DOCUMENT", "relationshipType": "DESCRIBES"/"spdxElementId": "SPDXRef-other", "relationshipType": "DESCRIBES"/' \
  "no relationship says the document DESCRIBES $id"
sbom_case "s/\"DESCRIBES\", \"relatedSpdxElement\": \"$id\"/\"DESCRIBES\", \"relatedSpdxElement\": \"SPDXRef-other\"/" \
  "no relationship says the document DESCRIBES $id"
sbom_case '/"DEPENDS_ON"/d; s/\("DESCRIBES".*}\),$/\1/' "no relationship says $id DEPENDS_ON NONE"
sbom_case "s/^  \\]\$/  , {\"spdxElementId\": \"$id\", \"relationshipType\": \"DEPENDS_ON\", \"relatedSpdxElement\": \"SPDXRef-other\"}]/" \
  "the library depends on nothing, but the document says $id DEPENDS_ON SPDXRef-other"
sbom_case 's/"relatedSpdxElement": "NONE"/"relatedSpdxElement": "NOASSERTION"/' \
  "the library depends on nothing, but the document says $id DEPENDS_ON NOASSERTION" \
  "no relationship says $id DEPENDS_ON NONE"
head -c 100 "$sbom" > "$work/case.spdx.json"
if check_sbom "$work/case.spdx.json" > "$work/log" 2>&1 ||
   ! tr '\n' ' ' < "$work/log" | tr -s ' ' | grep -q "case.spdx.json is not JSON"; then
  cat "$work/log"; fail "sbom_check.cmake did not refuse a document that is not JSON as such"
fi
echo "ok: sbom_check.cmake reports exactly the faults of each of $cases documents with one field wrong, and refuses one that is not JSON"

# Every file is 0644, or 0755 where git records it as executable, and every
# directory 0755: nothing is group- or world-writable.  The check's own: git
# archive's default umask, 0002, makes every entry group-writable, and 0020
# every entry world-writable, and it must name each.
modes() { # TARBALL: the entries of another mode
  tar tvzf "$1" | awk '$1 !~ /^(-rw-r--r--|-rwxr-xr-x|drwxr-xr-x)$/ { print $1, $NF }'
}
modes "$tarball" > "$work/modes"
[ ! -s "$work/modes" ] || { cat "$work/modes"; fail "the tarball has entries of another mode than 0644 and 0755"; }
tar tvzf "$tarball" | awk '$1 == "-rwxr-xr-x" { print substr($NF, index($NF, "/") + 1) }' | sort > "$work/executable"
git -C "$src" ls-tree -r HEAD | awk '$1 == "100755" { print $4 }' | sort | diff - "$work/executable" ||
  fail "the tarball's executable files are not those git records as executable"
entries=$(tar tzf "$tarball" | wc -l)
for umask in 0002:-....w.... 0020:-.......w.; do
  git -C "$src" -c "tar.umask=${umask%:*}" archive --format=tar.gz --prefix=m/ -o "$work/umask.tar.gz" HEAD
  modes "$work/umask.tar.gz" > "$work/modes"
  [ "$(wc -l < "$work/modes")" -eq "$(($(tar tzf "$work/umask.tar.gz" | wc -l)))" ] &&
    ! grep -v "^[-d]${umask#*:-} " "$work/modes" ||
    fail "with tar.umask=${umask%:*}, the mode check does not name every entry as such"
done
echo "ok: $entries entries, 0644 and 0755 (git's executables); the check names every entry that umask 0002 or 0020 leaves writable"

tar tzf "$tarball" > "$work/contents"
for file in LICENSE NEWS.md SECURITY.md man/qv_strutils.3 tools/qv_words/qv_words.1 cmake/qv_ident_fields.txt; do
  grep -qx "$name/$file" "$work/contents" || fail "the tarball has no $file"
done
echo "ok: LICENSE, NEWS.md, SECURITY.md, the manual pages and the ident fields are in it"

# Where no git checkout can be seen from, build and test it as a user would.
GIT_CEILING_DIRECTORIES=$work
export GIT_CEILING_DIRECTORIES
(cd "$work" && tar xzf "$tarball")
quiet "$cmake" -S "$work/$name" -B "$work/build" "$@"
quiet "$cmake" --build "$work/build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
# Less the tests that build the project yet again, as every test preset but
# default's leaves them out.
"$ctest" --test-dir "$work/build" -j "${CTEST_PARALLEL_LEVEL:-2}" -LE full-build --output-on-failure \
  > "$work/ctest.log" 2>&1 ||
  { cat "$work/ctest.log"; fail "the tests fail in the tarball's build"; }
tail -n 3 "$work/ctest.log"
# reuse_test among them lints the unpacked tarball.  In CI every test runs:
# one that skips, there as anywhere, fails.
if grep -q '^The following tests did not run:' "$work/ctest.log"; then
  sed -n '/^The following tests did not run:/,/^$/p' "$work/ctest.log"
  [ "${CI:-}" != true ] || fail "tests did not run in the tarball's build"
fi
grep -Eq '^ *[0-9]+/[0-9]+ Test +#[0-9]+: reuse_test [.]+ +Passed' "$work/ctest.log" ||
  [ "${CI:-}" != true ] || fail "reuse_test did not pass in the tarball's build: the tarball is not linted"
# No tarball is made there: the dist target fails, and says why.
if "$cmake" --build "$work/build" --target dist > "$work/log" 2>&1; then
  cat "$work/log"; fail "the dist target passed in the tarball's build"
fi
grep -Fqx "dist: $work/$name is no git checkout of qv_strutils, and the tarball is git archive's of one" "$work/log" ||
  { cat "$work/log"; fail "the dist target in the tarball's build does not say that it is no git checkout"; }
echo "ok: the dist target in the tarball's build fails: no git checkout"

ident() { "$readelf" -p .comment "$1" | grep -o '\$Id: .* \$'; }
checkout=$(ident "$object")
echo "checkout: $checkout"
same_ident() { # WHAT STRING: is STRING the checkout's?
  echo "$1: $2"
  [ "$2" = "$(echo "$checkout" | sed 's/ Mod \$$/ Exp $/')" ]
}
same_ident "tarball" "$(ident "$(find "$work/build" -name qv_strutils.cpp.o | head -n 1)")" ||
  fail "the tarball's build carries another identification string"

# Committed into another project's repository, as a packaging repository
# imports it, the tarball's generator still gives the tarball's fields, not
# that commit's.
host=$work/host
mkdir "$host"
(cd "$host" && tar xzf "$tarball")
git -C "$host" init -q
git -C "$host" add -A
git -C "$host" -c user.name=host -c user.email=host@example.invalid -c commit.gpgSign=false commit -q -m import
generated() { CMAKE=$cmake sh "$host/$name/tests/object/expected_ident.sh" "$host/$name/src/qv_strutils.cpp"; }
same_ident "tarball in another repository" "$(generated)" ||
  fail "the tarball in another repository gives another identification string"
# The same tarball with a wrong revision in its fields: the comparison that
# holds the tarball to the checkout refuses it.
fields=$host/$name/cmake/qv_ident_fields.txt
sed 's/^\(qv_strutils[.]cpp\) [^ ]*/\1 0000000/' "$fields" > "$work/fields" && mv "$work/fields" "$fields"
if same_ident "tarball with a wrong revision" "$(generated)"; then
  fail "the comparison of identification strings accepts a wrong revision"
fi
echo "ok: the wrong revision is refused"
echo "dist checks passed"
