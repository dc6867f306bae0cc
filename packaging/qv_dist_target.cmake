# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The dist target, cmake --build <build dir> --target dist, makes the tarball
# of HEAD, qv_strutils-<version>.tar.gz, its .sha256 file and its SPDX
# document, qv_strutils-<version>.spdx.json, in the build directory
# (packaging/qv_dist.cmake); <version> is the project's version only
# where HEAD carries its release tag.  git archive makes the tarball, so only
# a git checkout of this project can: elsewhere (a build from the tarball,
# a copy inside another project's repository) the target fails and says
# why.  qv_strutils_dist says which it is.
include("${PROJECT_SOURCE_DIR}/cmake/qv_own_repository.cmake")
qv_strutils_own_repository(qv_strutils_dist "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}")
if(qv_strutils_dist)
  add_custom_target(dist
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DOUTPUT_DIR=${PROJECT_BINARY_DIR}"
            "-DPACKAGE=${PROJECT_NAME}" "-DVERSION=${PROJECT_VERSION}"
            -P "${PROJECT_SOURCE_DIR}/packaging/qv_dist.cmake"
    COMMENT "Making the tarball of HEAD"
    VERBATIM)
else()
  add_custom_target(dist
    COMMAND "${CMAKE_COMMAND}" -E echo
            "dist: ${PROJECT_SOURCE_DIR} is no git checkout of ${PROJECT_NAME}, and the tarball is git archive's of one"
    COMMAND "${CMAKE_COMMAND}" -E false
    VERBATIM)
endif()
