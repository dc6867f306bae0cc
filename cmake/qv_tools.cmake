# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The tools the checks need.  In CI (the environment sets CI) every check is
# required, so a missing tool is a configure error that names its Debian
# package.  Elsewhere a check whose tool is missing is left out, and
# configure ends with one summary of what it left out and which package
# brings each back; a tool marked REQUIRED is an error everywhere.
#
# qv_strutils_tool(<var> NAMES <name>... PACKAGE <package> FOR <check> [REQUIRED])
#   find_program(<var> NAMES <name>...); <check> says what needs it, e.g.
#   "the REUSE test (reuse_test)".  Test <var> afterwards, as for find_program.
# qv_strutils_leave_out(<check> <what is missing>)
#   the same judgement for something found otherwise (find_package): an error
#   in CI, a line of the summary elsewhere.
function(qv_strutils_leave_out check missing)
  if("$ENV{CI}")
    message(FATAL_ERROR "qv_strutils: ${check} needs ${missing}, which is not here; "
      "CI runs every check (CI is set in the environment)")
  endif()
  string(MD5 key "${check}")
  get_property(known GLOBAL PROPERTY qv_strutils_left_out_${key})
  if(NOT known)
    set_property(GLOBAL APPEND PROPERTY qv_strutils_left_out "${check}")
  endif()
  if(NOT missing IN_LIST known)
    set_property(GLOBAL APPEND PROPERTY qv_strutils_left_out_${key} "${missing}")
  endif()
endfunction()

function(qv_strutils_tool var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "REQUIRED" "PACKAGE;FOR" "NAMES")
  if(NOT arg_NAMES OR NOT arg_PACKAGE OR NOT arg_FOR OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qv_strutils_tool(${var}) needs NAMES, PACKAGE and FOR, and nothing else")
  endif()
  find_program(${var} NAMES ${arg_NAMES})
  if(${var})
    return()
  endif()
  list(JOIN arg_NAMES " or " names)
  set(missing "${names} (Debian: ${arg_PACKAGE})")
  if(arg_REQUIRED)
    message(FATAL_ERROR "qv_strutils: ${arg_FOR} needs ${missing}, which is not found")
  endif()
  qv_strutils_leave_out("${arg_FOR}" "${missing}")
endfunction()

# The summary, once, at the end of this project's configure.
function(qv_strutils_tools_summary)
  get_property(checks GLOBAL PROPERTY qv_strutils_left_out)
  if(NOT checks)
    return()
  endif()
  set(lines "")
  foreach(check IN LISTS checks)
    string(MD5 key "${check}")
    get_property(missing GLOBAL PROPERTY qv_strutils_left_out_${key})
    list(JOIN missing ", " missing)
    string(APPEND lines "\n  ${check}: ${missing}")
  endforeach()
  list(LENGTH checks n)
  message(STATUS "qv_strutils: ${n} checks left out for want of a tool; install the package named "
    "to run each (README.md lists them all):${lines}")
endfunction()
cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL qv_strutils_tools_summary)
