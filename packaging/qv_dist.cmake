# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Makes the tarball <PACKAGE>-<version>.tar.gz of HEAD, its SHA-256 checksum
# file and its SPDX 2.3 document (<PACKAGE>-<version>.spdx.json), in
# OUTPUT_DIR:
#
#   cmake -DSOURCE_DIR=<checkout> -DOUTPUT_DIR=<dir> -DPACKAGE=<name> -DVERSION=<x.y.z> -P qv_dist.cmake
#
# The version in its name, and in the name of the directory it unpacks to,
# says which commit it holds: VERSION itself where HEAD is tagged v<VERSION>,
# the release; otherwise git describe's name for HEAD, <tag>-<commits since
# it>-g<hash> (1.0.0-5-gabc1234), or <VERSION>-untagged-g<hash> where no
# version tag comes before HEAD.  A HEAD tagged with another version is an
# error: the tarball would hold a version its name does not give.
#
# The tarball is git archive's, with the tar and gzip settings fixed so that
# the same commit gives the same bytes, and one file added:
# cmake/qv_ident_fields.txt, the identification fields of src/qv_strutils.cpp,
# which a build from the tarball uses where git has nothing to say.

cmake_minimum_required(VERSION 3.25)
find_package(Git REQUIRED)

function(qv_git out)
  execute_process(COMMAND "${GIT_EXECUTABLE}" ${ARGN} WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE text RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(failed)
    set(text "")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
qv_git(tags tag --points-at HEAD --list "v[0-9]*")
string(REPLACE "\n" ";" tags "${tags}")
if("v${VERSION}" IN_LIST tags)
  set(version "${VERSION}")
elseif(tags)
  string(REPLACE ";" ", " tags "${tags}")
  message(FATAL_ERROR "HEAD is tagged ${tags}, but its version is ${VERSION}: tag it v${VERSION}, "
    "or make the tarball from another commit")
else()
  qv_git(described describe --tags --match "v[0-9]*" --abbrev=7 HEAD)
  if(described MATCHES "^v(.+-[0-9]+-g[0-9a-f]+)$")
    set(version "${CMAKE_MATCH_1}")
  else()
    qv_git(hash rev-parse --short=7 HEAD)
    if(hash STREQUAL "")
      message(FATAL_ERROR "${SOURCE_DIR} has no commit to make a tarball of")
    endif()
    set(version "${VERSION}-untagged-g${hash}")
  endif()
endif()
set(NAME "${PACKAGE}-${version}")

execute_process(
  COMMAND "${GIT_EXECUTABLE}" status --porcelain --untracked-files=no
  WORKING_DIRECTORY "${SOURCE_DIR}"
  OUTPUT_VARIABLE changes
  COMMAND_ERROR_IS_FATAL ANY)
if(NOT changes STREQUAL "")
  message(WARNING "The tarball holds HEAD; these uncommitted changes are not in it:\n${changes}")
endif()

file(MAKE_DIRECTORY "${OUTPUT_DIR}")
set(tarball "${OUTPUT_DIR}/${NAME}.tar.gz")
set(fields "${OUTPUT_DIR}/${NAME}.fields")
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${SOURCE_DIR}/src/qv_strutils.cpp" "-DFIELDS_OUTPUT=${fields}"
          "-DPROJECT_DIR=${SOURCE_DIR}" -P "${CMAKE_CURRENT_LIST_DIR}/../cmake/qv_ident.cmake"
  COMMAND_ERROR_IS_FATAL ANY)
file(READ "${fields}" fields_text)
file(REMOVE "${fields}")

execute_process(
  COMMAND "${GIT_EXECUTABLE}" -c tar.umask=0022 -c "tar.tar.gz.command=git archive gzip"
          archive --format=tar.gz
          "--add-virtual-file=${NAME}/cmake/qv_ident_fields.txt:${fields_text}"
          "--prefix=${NAME}/"
          -o "${tarball}" HEAD
  WORKING_DIRECTORY "${SOURCE_DIR}"
  COMMAND_ERROR_IS_FATAL ANY)
# The added file's path is given in full, ahead of --prefix: git 2.39 ignores
# --prefix for it, and a git that honours it applies only an earlier one.
file(SHA256 "${tarball}" sha256)
file(WRITE "${tarball}.sha256" "${sha256}  ${NAME}.tar.gz\n")

# The SPDX document names the package, its version, licence and supplier, and
# the tarball by its SHA-256.  The library depends on nothing, and says so
# (DEPENDS_ON NONE).  Its time is the commit's, in UTC, and its namespace a
# UUID made from the tarball's name and checksum, so one commit always gives
# the same bytes.
set(supplier "Organization: qv_strutils maintainers (maintainers@users.noreply.c-seed-d05bdce5.example)")
qv_git(committed show -s --format=%ct HEAD)
if(NOT committed MATCHES "^[0-9]+$")
  message(FATAL_ERROR "git gives no commit time for HEAD in ${SOURCE_DIR}")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${committed}")
string(TIMESTAMP created "%Y-%m-%dT%H:%M:%SZ" UTC)
string(UUID uuid NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${NAME}.tar.gz ${sha256}" TYPE SHA1)
qv_git(licence show HEAD:LICENSE)
string(REGEX MATCH "Copyright [^\n]*" copyright "${licence}")
if(copyright STREQUAL "")
  set(copyright NOASSERTION)
endif()
set(id "SPDXRef-Package-${PACKAGE}")
string(REPLACE "_" "-" id "${id}")
set(sbom "${OUTPUT_DIR}/${NAME}.spdx.json")
file(WRITE "${sbom}" "{
  \"spdxVersion\": \"SPDX-2.3\",
  \"dataLicense\": \"CC0-1.0\",
  \"SPDXID\": \"SPDXRef-DOCUMENT\",
  \"name\": \"${NAME}\",
  \"documentNamespace\": \"urn:uuid:${uuid}\",
  \"creationInfo\": {
    \"created\": \"${created}\",
    \"creators\": [\"${supplier}\", \"Tool: qv_dist.cmake\"]
  },
  \"packages\": [{
    \"SPDXID\": \"${id}\",
    \"name\": \"${PACKAGE}\",
    \"versionInfo\": \"${version}\",
    \"packageFileName\": \"${NAME}.tar.gz\",
    \"supplier\": \"${supplier}\",
    \"downloadLocation\": \"NOASSERTION\",
    \"filesAnalyzed\": false,
    \"checksums\": [{\"algorithm\": \"SHA256\", \"checksumValue\": \"${sha256}\"}],
    \"licenseConcluded\": \"MIT\",
    \"licenseDeclared\": \"MIT\",
    \"copyrightText\": \"${copyright}\",
    \"primaryPackagePurpose\": \"SOURCE\"
  }],
  \"relationships\": [
    {\"spdxElementId\": \"SPDXRef-DOCUMENT\", \"relationshipType\": \"DESCRIBES\", \"relatedSpdxElement\": \"${id}\"},
    {\"spdxElementId\": \"${id}\", \"relationshipType\": \"DEPENDS_ON\", \"relatedSpdxElement\": \"NONE\"}
  ]
}
")
message(STATUS "${tarball}\nSHA-256 ${sha256}\n${sbom}")
