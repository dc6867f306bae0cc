# SPDX-License-Identifier: MIT
# Makes the release tarball <NAME>.tar.gz of HEAD, and its SHA-256 checksum
# file, in OUTPUT_DIR:
#
#   cmake -DSOURCE_DIR=<checkout> -DOUTPUT_DIR=<dir> -DNAME=<name-version> -P qv_dist.cmake
#
# The tarball is git archive's, with the tar and gzip settings fixed so that
# the same commit gives the same bytes, and one file added:
# cmake/qv_ident_fields.txt, the identification fields of src/qv_strutils.cpp,
# which a build from the tarball uses where git has nothing to say.

cmake_minimum_required(VERSION 3.25)
find_package(Git REQUIRED)

execute_process(
  COMMAND "${GIT_EXECUTABLE}" status --porcelain --untracked-files=no
  WORKING_DIRECTORY "${SOURCE_DIR}"
  OUTPUT_VARIABLE changes
  COMMAND_ERROR_IS_FATAL ANY)
if(NOT changes STREQUAL "")
  message(WARNING "The tarball holds HEAD; these uncommitted changes are not in it:\n${changes}")
endif()

set(tarball "${OUTPUT_DIR}/${NAME}.tar.gz")
set(fields "${OUTPUT_DIR}/${NAME}.fields")
execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${SOURCE_DIR}/src/qv_strutils.cpp" "-DFIELDS_OUTPUT=${fields}"
          -P "${CMAKE_CURRENT_LIST_DIR}/qv_ident.cmake"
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
