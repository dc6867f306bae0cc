# SPDX-License-Identifier: MIT
# qv_strutils_warnings(<target>): the strict warnings for this project's own
# targets.  They stay private: nothing reaches a target that links ours.
function(qv_strutils_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
  endif()
endfunction()
