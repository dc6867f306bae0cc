# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# qv_strutils_warnings(<target>): the strict warnings for this project's own
# targets.  They stay private: nothing reaches a target that links ours.
# qv_strutils_warning_flags holds them for checks that run the compiler
# themselves, and qv_strutils_gnu_warning_flags the same for a GNU-style
# compiler beside an MSVC-style one.
set(qv_strutils_gnu_warning_flags -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
if(MSVC)
  set(qv_strutils_warning_flags /W4)
else()
  set(qv_strutils_warning_flags ${qv_strutils_gnu_warning_flags})
endif()
function(qv_strutils_warnings target)
  target_compile_options(${target} PRIVATE ${qv_strutils_warning_flags})
endfunction()
