# SPDX-License-Identifier: MIT
# The dist target, cmake --build <build dir> --target dist, makes the release
# tarball qv_strutils-<version>.tar.gz and its .sha256 file in the build
# directory (cmake/qv_dist.cmake).  Only a git checkout of this project has
# one: git archive makes it.
set(qv_strutils_dist_name "${PROJECT_NAME}-${PROJECT_VERSION}")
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
              "-DNAME=${qv_strutils_dist_name}" -P "${PROJECT_SOURCE_DIR}/cmake/qv_dist.cmake"
      COMMENT "Making ${qv_strutils_dist_name}.tar.gz from HEAD"
      VERBATIM)
  endif()
endif()
