# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The dist target, cmake --build <build dir> --target dist, makes the tarball
# of HEAD, qv_strutils-<version>.tar.gz, its .sha256 file and its SPDX
# document, qv_strutils-<version>.spdx.json, in the build directory
# (packaging/qv_dist.cmake); <version> is the project's version only
# where HEAD carries its release tag.  Only a git checkout of this project has
# the target: git archive makes the tarball.
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" rev-parse --show-toplevel
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    OUTPUT_VARIABLE qv_strutils_git_top
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  file(REAL_PATH "${PROJECT_SOURCE_DIR}" qv_strutils_source_dir)
  if(qv_strutils_git_top STREQUAL qv_strutils_source_dir)
    add_custom_target(dist
      COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DOUTPUT_DIR=${PROJECT_BINARY_DIR}"
              "-DPACKAGE=${PROJECT_NAME}" "-DVERSION=${PROJECT_VERSION}"
              -P "${PROJECT_SOURCE_DIR}/packaging/qv_dist.cmake"
      COMMENT "Making the tarball of HEAD"
      VERBATIM)
  endif()
endif()
