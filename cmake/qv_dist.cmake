# SPDX-License-Identifier: MIT
# Makes the tarball <PACKAGE>-<version>.tar.gz of HEAD, and its SHA-256
# checksum file, in OUTPUT_DIR:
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
          "-DPROJECT_DIR=${SOURCE_DIR}" -P "${CMAKE_CURRENT_LIST_DIR}/qv_ident.cmake"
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
message(STATUS "${tarball}\nSHA-256 ${sha256}")
