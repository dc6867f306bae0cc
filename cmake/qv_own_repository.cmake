# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# qv_strutils_own_repository(<out> <dir> <project dir>) sets <out> to ON
# where git finds a repository from <dir> whose top level is <project dir>:
# this project's own checkout (a clone, a submodule, a FetchContent
# checkout).  Anywhere else it is OFF: no git, no repository, or another
# project's repository that holds a copy of this one (as a packaging
# repository imports a release), whose commits are that project's.
function(qv_strutils_own_repository out dir project_dir)
  set(own OFF)
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(
      COMMAND "${GIT_EXECUTABLE}" rev-parse --show-toplevel
      WORKING_DIRECTORY "${dir}"
      RESULT_VARIABLE top_failed
      OUTPUT_VARIABLE top
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
    if(NOT top_failed AND NOT top STREQUAL "")
      file(REAL_PATH "${top}" top)
      file(REAL_PATH "${project_dir}" project_dir)
      if(top STREQUAL project_dir)
        set(own ON)
      endif()
    endif()
  endif()
  set(${out} ${own} PARENT_SCOPE)
endfunction()
